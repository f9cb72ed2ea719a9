/*
 * Exercises two HTTP clients through the same calls: Get registers a callback, Poll delivers the
 * answer, Cancel withdraws the request. The scripted client is answered by the test itself, so
 * order and body limits can be checked without a network. The curl client talks over real loopback
 * sockets to OneReplyServer, which runs on its own thread and serves one connection. Because
 * answers arrive through Poll, the curl tests keep polling until a callback sets a flag or a ten
 * second deadline passes.
 */
#include "engine/Http.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

using engine::HttpResponse;
using Result = engine::HttpResponse::Result;

// Replies pair with requests by age, not by url. With b cancelled, "1" goes to a and "2" passes
// over b to c. The cancelled url still counts as requested.
TEST(ScriptedHttpClient, AnswersOldestFirstAndSkipsCancelled) {
    engine::ScriptedHttpClient http;
    std::vector<std::string> got;
    http.Get("a", [&](const HttpResponse& r) { got.push_back("a:" + r.body); });
    const auto b = http.Get("b", [&](const HttpResponse& r) { got.push_back("b:" + r.body); });
    http.Get("c", [&](const HttpResponse& r) { got.push_back("c:" + r.body); });
    http.Cancel(b);
    http.ReplySuccess("1");
    http.ReplySuccess("2");
    EXPECT_TRUE(got.empty()); // nothing before Poll
    http.Poll();
    EXPECT_EQ(got, (std::vector<std::string>{"a:1", "c:2"}));
    EXPECT_EQ(http.requested(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ScriptedHttpClient, CallbackMayStartTheNextRequest) {
    engine::ScriptedHttpClient http;
    std::vector<Result> got;
    // The callback is a named std::function because it passes itself to Get again; a lambda held
    // in an auto variable could not refer to itself in its own initialiser.
    std::function<void(const HttpResponse&)> again = [&](const HttpResponse& r) {
        got.push_back(r.result);
        if (r.result != Result::Success) http.Get("retry", again);
    };
    http.Get("first", again);
    http.ReplyError(Result::ConnectionError);
    // Queued while "first" is the only request made, and that one already has its error. The
    // single Poll below must deliver the error, let the callback open "retry", and then hand this
    // reply to it.
    http.ReplySuccess("{}");
    http.Poll();
    EXPECT_EQ(got, (std::vector<Result>{Result::ConnectionError, Result::Success}));
    EXPECT_EQ(http.openCount(), 0u);
}

namespace {

// A one-shot HTTP server on a loopback port, answering the first connection with `reply`
// and then `filler` bytes of body, until the client stops taking them.
class OneReplyServer {
public:
    // On a socket failure the constructor returns early with port_ still 0 and no thread started,
    // which is why tests assert on port() before connecting. Listening begins before the thread
    // does, so a client may connect as soon as the constructor returns; the backlog holds it until
    // accept.
    explicit OneReplyServer(std::string reply, std::size_t filler = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in addr is zero, so bind picks a free one and getsockname writes the chosen
        // number back into addr.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, reply = std::move(reply), filler] {
            const int c = ::accept(fd_, nullptr, nullptr);
            // Reached when no client ever came and the destructor shut the listening socket down.
            if (c < 0) return;
            std::string request;
            char buf[1024];
            // The request may arrive in several pieces, so reading goes on to the blank line that
            // ends the headers, or until the client closes.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            firstLine_ = request.substr(0, request.find("\r\n"));
            (void)!::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            const std::string chunk(64 * 1024, 'x');
            while (fillerSent_ < filler) {
                // send may take less than it was offered, so the count grows by its return value.
                // MSG_NOSIGNAL turns a write to a closed connection into an error return; without
                // it SIGPIPE would end the whole test process.
                const ssize_t n =
                    ::send(c, chunk.data(), std::min(chunk.size(), filler - fillerSent_), MSG_NOSIGNAL);
                if (n <= 0) break; // the client hung up
                fillerSent_ += static_cast<std::size_t>(n);
            }
            ::close(c);
        });
    }
    // The order matters: shutdown wakes a thread still blocked in accept, join waits for it, and
    // only then is the descriptor closed, so the thread never uses a closed or reused number.
    ~OneReplyServer() {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    // The request line the server read; waits for the server to finish.
    const std::string& firstLine() {
        // The join also makes the thread's writes visible here, so the results need no lock. The
        // joinable check lets the getters and the destructor follow one another in any order.
        if (thread_.joinable()) thread_.join();
        return firstLine_;
    }
    // The filler bytes the client took (into its socket at least); waits likewise.
    std::size_t fillerSent() {
        // This blocks for as long as the thread is stuck sending, so with a large filler the
        // client must have finished or hung up first.
        if (thread_.joinable()) thread_.join();
        return fillerSent_;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string firstLine_;
    std::size_t fillerSent_ = 0;
};

// Polls about every 2 ms until the callback has run. An empty result means ten seconds went by
// without one, which callers tell apart from an error response by ASSERT_TRUE.
std::optional<HttpResponse> Fetch(engine::HttpClient& http, const std::string& url) {
    std::optional<HttpResponse> got;
    http.Get(url, [&](const HttpResponse& r) { got = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

} // namespace

TEST(CurlHttpClient, FetchesABody) {
    OneReplyServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 18\r\nConnection: close\r\n\r\n{\"currentLocal\":1}");
    ASSERT_NE(server.port(), 0);
    // Declared after the server and so destroyed before it: the client's connection is gone by the
    // time the server's destructor joins its thread.
    engine::CurlHttpClient http;
    const auto r = Fetch(http, server.url("/api/TimeZone/zone?timeZone=UTC"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, Result::Success) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "{\"currentLocal\":1}");
    EXPECT_EQ(server.firstLine(), "GET /api/TimeZone/zone?timeZone=UTC HTTP/1.1");
}

// An error status does not discard the answer: the status code and the body stay readable beside
// the ProtocolError result.
TEST(CurlHttpClient, ErrorStatusIsAProtocolError) {
    OneReplyServer server(
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy");
    ASSERT_NE(server.port(), 0);
    engine::CurlHttpClient http;
    const auto r = Fetch(http, server.url("/"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, Result::ProtocolError);
    EXPECT_EQ(r->status, 503);
    EXPECT_EQ(r->body, "busy");
}

TEST(CurlHttpClient, UnreachableOrForeignSchemeIsAConnectionError) {
    int closedPort = 0;
    {
        // Built just to learn a port number. Once the block ends the listener is closed, so a
        // connection to that port should be refused.
        OneReplyServer gone("");
        closedPort = gone.port();
    }
    engine::CurlHttpClient http;
    // The second address is wrapped in std::string because the elements of a braced list must
    // share one type for the loop to deduce it. libcurl can itself read file urls, so this case
    // pins that the client reports them as errors.
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(closedPort) + "/", std::string("file:///etc/hostname")}) {
        const auto r = Fetch(http, url);
        ASSERT_TRUE(r) << url;
        EXPECT_EQ(r->result, Result::ConnectionError) << url;
        EXPECT_FALSE(r->error.empty());
    }
}

TEST(CurlHttpClient, CancelledRequestNeverCallsBack) {
    OneReplyServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    ASSERT_NE(server.port(), 0);
    engine::CurlHttpClient http;
    bool called = false;
    const auto id = http.Get(server.url("/"), [&](const HttpResponse&) { called = true; });
    // One Poll before the Cancel gives the transfer a chance to get under way, so the test covers
    // more than a request that never started.
    http.Poll();
    http.Cancel(id);
    for (int i = 0; i < 50; ++i)
        http.Poll();
    EXPECT_FALSE(called);
}

TEST(CurlHttpClient, ABodyOverItsLimitEndsTheTransferWithoutBeingKept) {
    // The limit is 65536 bytes and huge is 256 MiB. An empty head sends no Content-Length, so the
    // client learns the size just by counting what arrives. The 65537 and 65536 byte cases show
    // that the limit itself is still allowed.
    constexpr std::size_t limit = 64 * 1024, huge = 256u << 20;
    const struct {
        const char* name;
        std::string head;
        std::size_t body;
        bool tooLarge;
    } cases[] = {
        {"announced length", "Content-Length: " + std::to_string(huge) + "\r\n", huge, true},
        {"read until close", "", huge, true},
        {"one byte over", "", limit + 1, true},
        {"at the limit", "Content-Length: " + std::to_string(limit) + "\r\n", limit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneReplyServer server("HTTP/1.1 200 OK\r\n" + c.head + "Connection: close\r\n\r\n", c.body);
        ASSERT_NE(server.port(), 0);
        // Kept outside the client's scope because it is examined after the client is gone.
        // Destroying the client first closes the connection, so the join inside fillerSent()
        // cannot wait on an unfinished send.
        std::optional<HttpResponse> r;
        {
            engine::CurlHttpClient http;
            // The callback assigns through *r, so the optional must already hold a value.
            r.emplace();
            bool done = false;
            http.Get(
                server.url("/"),
                [&](const HttpResponse& got) {
                    *r = got;
                    done = true;
                },
                limit);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done && std::chrono::steady_clock::now() < deadline) {
                http.Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ASSERT_TRUE(done);
        } // the client hangs up here at the latest
        EXPECT_EQ(r->tooLarge, c.tooLarge);
        if (c.tooLarge) {
            EXPECT_EQ(r->result, Result::DataProcessingError);
            EXPECT_TRUE(r->body.empty());
            // The message is expected to state the limit in bytes, 64 * 1024 = 65536.
            EXPECT_NE(r->error.find("65536"), std::string::npos) << r->error;
            // Cut off on the way: most of a huge body was never even sent.
            if (c.body == huge) {
                // The bound is loose on purpose, at 128 MiB: bytes resting in socket buffers count
                // as sent although the client never read them.
                EXPECT_LT(server.fillerSent(), huge / 2);
            }
        } else {
            EXPECT_EQ(r->result, Result::Success) << r->error;
            EXPECT_EQ(r->body.size(), limit);
        }
    }
}

// The scripted client applies the limit given to Get as well: five bytes against a limit of 4 fail
// with an emptied body, four bytes pass, and a request made without a limit takes all nine.
TEST(ScriptedHttpClient, ABodyOverTheRequestsLimitArrivesAsTooLarge) {
    engine::ScriptedHttpClient http;
    std::vector<HttpResponse> got;
    http.Get(
        "small", [&](const HttpResponse& r) { got.push_back(r); }, 4);
    http.Get(
        "fits", [&](const HttpResponse& r) { got.push_back(r); }, 4);
    http.Get("free", [&](const HttpResponse& r) { got.push_back(r); });
    http.ReplySuccess("12345");
    http.ReplySuccess("1234");
    http.ReplySuccess("123456789");
    http.Poll();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].tooLarge);
    EXPECT_EQ(got[0].result, Result::DataProcessingError);
    EXPECT_TRUE(got[0].body.empty());
    EXPECT_FALSE(got[1].tooLarge);
    EXPECT_EQ(got[1].body, "1234");
    EXPECT_EQ(got[2].body, "123456789");
}
