/*
 * Fetches URLs without blocking the frame, and offers a scripted client that answers from a
 * prepared list. In the curl client, Get starts a transfer, Poll moves it along, turns its end
 * into an HttpResponse and then calls the callback. Requests that fail to start take the same way
 * out through the finished queue, so a callback runs from Poll and not from inside Get. Poll
 * therefore has to be called regularly, or nothing advances or is delivered. Both clients apply
 * the caller's body limit and report a breach through TooLarge.
 */
#include "engine/Http.h"

#include "engine/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <string>

namespace engine {

// With no default case, a compiler can warn when a new enumerator is missing here; the last return
// covers values outside the enum.
std::string_view ResultName(HttpResponse::Result result) {
    switch (result) {
    case HttpResponse::Result::Success:
        return "Success";
    case HttpResponse::Result::ConnectionError:
        return "ConnectionError";
    case HttpResponse::Result::ProtocolError:
        return "ProtocolError";
    case HttpResponse::Result::DataProcessingError:
        return "DataProcessingError";
    }
    return "Unknown";
}

// ---------------------------------------------------------------------------------------------
// libcurl

namespace {

bool CurlReady() {
    // Runs once per process, at the first client. A failure is remembered and not tried again.
    static const bool ready = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) Log::Error(std::string("HTTP: curl init failed: ") + curl_easy_strerror(code));
        return code == CURLE_OK;
    }();
    return ready;
}

// A reply over its limit, whether its announced length or the bytes it sends give it away.
HttpResponse TooLarge(long status, std::size_t limit) {
    HttpResponse r;
    r.result = HttpResponse::Result::DataProcessingError;
    r.status = status;
    r.tooLarge = true;
    r.error = "the body is larger than " + std::to_string(limit) + " bytes";
    return r;
}

// Here the reply arrived but its bytes could not be used; anything else, timeouts included, counts
// as a connection error. Poll deals with bodies over the limit before it asks this.
HttpResponse::Result ResultOf(CURLcode code) {
    switch (code) {
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
        return HttpResponse::Result::DataProcessingError;
    default:
        return HttpResponse::Result::ConnectionError;
    }
}

} // namespace

struct CurlHttpClient::Impl {
    // Curl keeps raw pointers to this struct and to its error buffer, so it must stay at one
    // address until the easy handle is cleaned up. That is why transfers holds unique_ptrs.
    struct Transfer {
        RequestId id = 0;
        CURL* easy = nullptr;
        std::string body;
        std::size_t maxBody = kNoBodyLimit;
        bool tooLarge = false;
        Callback done;
        char error[CURL_ERROR_SIZE] = {};
    };

    // Returning less than it was given makes curl end the transfer with a write error.
    static std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // The body never grows past maxBody, so the subtraction cannot wrap, while adding n to the
        // size could. With a limit of 10 and 8 bytes held, 2 more are taken and 3 are refused.
        if (n > t.maxBody - t.body.size()) {
            t.tooLarge = true;
            return 0;
        }
        t.body.append(data, n);
        return n;
    }
    // Keeps the id so that Cancel can still find a request whose transfer is over.
    struct Finished {
        RequestId id;
        Callback done;
        HttpResponse response;
    };

    Options options;
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::deque<Finished> finished; // waiting for delivery in Poll

    // An easy handle has to leave the multi handle before it is cleaned up. The Transfer itself
    // stays in the list for the caller to erase.
    void Release(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Queues the failure instead of calling done, so the caller of Get has the id before the
    // callback runs.
    void Fail(RequestId id, Callback done, std::string error) {
        HttpResponse r;
        r.result = HttpResponse::Result::ConnectionError;
        r.error = std::move(error);
        finished.push_back({id, std::move(done), std::move(r)});
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    if (CurlReady()) impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::Error("HTTP: no curl multi handle; every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
    // Requests still open are dropped without their callbacks being called. The easy handles must
    // go before the multi handle.
    for (auto& t : impl_->transfers)
        impl_->Release(*t);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient::RequestId CurlHttpClient::Get(std::string url, Callback done, std::size_t maxBodyBytes) {
    const RequestId id = impl_->nextId++;
    CURL* easy = impl_->multi ? curl_easy_init() : nullptr;
    if (!easy) {
        impl_->Fail(id, std::move(done), "no curl handle");
        return id;
    }
    auto t = std::make_unique<Impl::Transfer>();
    t->id = id;
    t->easy = easy;
    t->done = std::move(done);
    t->maxBody = maxBodyBytes;
    // Curl copies the string, so url may end with this call.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name, on top of the chain check above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which does not go well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, impl_->options.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, impl_->options.totalTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    // A reply that announces a longer body is refused before any of it is read.
    if (maxBodyBytes < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        // The handle never joined the multi handle, so it is cleaned up directly and not through
        // Release.
        curl_easy_cleanup(easy);
        impl_->Fail(id, std::move(t->done), "could not start the transfer");
        return id;
    }
    impl_->transfers.push_back(std::move(t));
    return id;
}

// A request is either still transferring or waiting for delivery, so both lists are searched. An
// unknown id changes nothing.
void CurlHttpClient::Cancel(RequestId id) {
    auto& ts = impl_->transfers;
    auto it = std::find_if(ts.begin(), ts.end(), [id](const auto& t) { return t->id == id; });
    if (it != ts.end()) {
        impl_->Release(**it);
        ts.erase(it);
    }
    auto& fs = impl_->finished;
    fs.erase(std::remove_if(fs.begin(), fs.end(), [id](const Impl::Finished& f) { return f.id == id; }),
             fs.end());
}

void CurlHttpClient::Poll() {
    if (impl_->multi && !impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto& ts = impl_->transfers;
            auto it = std::find_if(ts.begin(), ts.end(),
                                   [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == ts.end()) continue;
            Impl::Transfer& t = **it;
            HttpResponse r;
            // Copied because msg is no longer valid once Release has removed the handle.
            const CURLcode code = msg->data.result;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.body = std::move(t.body);
            // The flag is set when the received bytes pass the limit; the curl code comes from an
            // announced length that is too long. The new response also drops the part of the body
            // already received.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                r = TooLarge(r.status, t.maxBody);
            } else if (code != CURLE_OK) {
                r.result = ResultOf(code);
                // The buffer holds the more detailed text, but curl may leave it empty.
                r.error = t.error[0] ? t.error : curl_easy_strerror(code);
            } else if (r.status >= 400) {
                r.result = HttpResponse::Result::ProtocolError;
                r.error = "HTTP " + std::to_string(r.status);
            }
            impl_->finished.push_back({t.id, std::move(t.done), std::move(r)});
            impl_->Release(t);
            ts.erase(it);
        }
    }
    // Deliver what finished before this call; requests the callbacks start wait for the next.
    for (std::size_t n = impl_->finished.size(); n > 0 && !impl_->finished.empty(); --n) {
        // Taken off the queue before the callback runs, because the callback may start or cancel
        // requests and so change the queue. Such a cancel can empty it early, hence the second
        // condition of the loop.
        Impl::Finished f = std::move(impl_->finished.front());
        impl_->finished.pop_front();
        f.done(f.response);
    }
}

// ---------------------------------------------------------------------------------------------
// Scripted stand-in

HttpClient::RequestId ScriptedHttpClient::Get(std::string url, Callback done, std::size_t maxBodyBytes) {
    requested_.push_back(std::move(url));
    open_.push_back({nextId_, std::move(done), maxBodyBytes});
    return nextId_++;
}

void ScriptedHttpClient::Cancel(RequestId id) {
    open_.erase(std::remove_if(open_.begin(), open_.end(), [id](const Open& o) { return o.id == id; }),
                open_.end());
}

// Pairs the oldest open request with the oldest reply until one side runs out; a cancelled request
// uses up no reply. A request started by a callback is answered in the same call if a reply is
// left, unlike in the curl client.
void ScriptedHttpClient::Poll() {
    while (!open_.empty() && !replies_.empty()) {
        Open o = std::move(open_.front());
        open_.pop_front();
        HttpResponse r = std::move(replies_.front());
        replies_.pop_front();
        // A body of exactly the limit is accepted, as in AppendBody.
        if (r.body.size() > o.maxBodyBytes) r = TooLarge(r.status, o.maxBodyBytes);
        o.done(r);
    }
}

void ScriptedHttpClient::Reply(HttpResponse response) {
    replies_.push_back(std::move(response));
}

void ScriptedHttpClient::ReplySuccess(std::string body) {
    HttpResponse r;
    r.status = 200;
    r.body = std::move(body);
    Reply(std::move(r));
}

void ScriptedHttpClient::ReplyError(HttpResponse::Result result) {
    HttpResponse r;
    r.result = result;
    // Only a protocol error implies that a server answered, so the other results carry status 0.
    r.status = result == HttpResponse::Result::ProtocolError ? 500 : 0;
    r.error = std::string(ResultName(result));
    Reply(std::move(r));
}

} // namespace engine
