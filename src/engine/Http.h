#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpResponse {
    enum class Result { Success, ConnectionError, ProtocolError, DataProcessingError };
    Result result = Result::Success;
    long status = 0;   // HTTP status code, 0 when no reply came
    std::string body;  // also kept for protocol errors
    std::string error; // what went wrong, empty on success
    // The body passed the request's limit: the transfer was cut off there, a
    // DataProcessingError, and nothing of the body is kept.
    bool tooLarge = false;
};

std::string_view ResultName(HttpResponse::Result result);

// HTTP GET for the game. Completions are delivered from Poll(), which the frame calls on the
// main thread, so callbacks never race the game and nothing is locked.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr std::size_t kNoBodyLimit = std::numeric_limits<std::size_t>::max();

    virtual ~HttpClient() = default;
    // Starts a GET; `done` runs exactly once from a later Poll() unless the request is cancelled.
    // A body longer than maxBodyBytes ends the transfer as soon as it shows (see tooLarge).
    virtual RequestId Get(std::string url, Callback done, std::size_t maxBodyBytes) = 0;
    RequestId Get(std::string url, Callback done) {
        return Get(std::move(url), std::move(done), kNoBodyLimit);
    }
    // Drops a request that has not completed; its callback never runs. Unknown ids are ignored.
    virtual void Cancel(RequestId id) = 0;
    // Advances transfers and delivers finished ones. A callback may start or cancel requests.
    virtual void Poll() = 0;
};

// libcurl multi interface, driven only from Poll(): no threads of its own. Only http and
// https URLs are fetched; certificates are verified.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        long connectTimeoutSeconds = 10;
        // A stalled transfer would otherwise never report and never be retried.
        long totalTimeoutSeconds = 30;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    using HttpClient::Get;
    RequestId Get(std::string url, Callback done, std::size_t maxBodyBytes) override;
    void Cancel(RequestId id) override;
    void Poll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Test stand-in: remembers every GET and answers open requests, oldest first, with scripted
// replies when polled. A scripted body over the request's limit arrives as the real client
// reports it: tooLarge, without the body.
class ScriptedHttpClient final : public HttpClient {
public:
    using HttpClient::Get;
    RequestId Get(std::string url, Callback done, std::size_t maxBodyBytes) override;
    void Cancel(RequestId id) override;
    // Delivers queued replies to open requests until either runs out, including requests
    // that a delivered callback starts.
    void Poll() override;

    void Reply(HttpResponse response);
    void ReplySuccess(std::string body);
    void ReplyError(HttpResponse::Result result);

    const std::vector<std::string>& requested() const { return requested_; }
    std::size_t openCount() const { return open_.size(); }

private:
    struct Open {
        RequestId id;
        Callback done;
        std::size_t maxBodyBytes;
    };
    RequestId nextId_ = 1;
    std::vector<std::string> requested_;
    std::deque<Open> open_;
    std::deque<HttpResponse> replies_;
};

} // namespace engine
