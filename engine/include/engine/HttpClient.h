#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

/// One HTTP request: address, method, body, a tag, and the completion that
/// receives its response. Reference-counted; the client holds it until the
/// completion has run.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    /// A new autoreleased GET request with no address.
    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    /// The body sent with a POST.
    void setRequestData(const char* data, size_t length) { body_.assign(data, data + length); }
    const std::vector<char>& getRequestData() const { return body_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    /// The most body bytes taken before every request names its own limit.
    static constexpr size_t kDefaultMaxResponseBytes = 8u * 1024u * 1024u;
    /// The most body bytes this request may bring, for what the body is for. A body
    /// announced over it is refused before it is read, one that grows past it is cut
    /// off there; either way the request fails and keeps none of the body.
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }
    /// Seconds this request's whole transfer may take, in line with what waits for
    /// it (0: the client's own; never more than that, see HttpClient::setTimeouts).
    void setTimeoutSeconds(long seconds) { timeoutSeconds_ = seconds; }
    long getTimeoutSeconds() const { return timeoutSeconds_; }

    /// The completion, run on the engine thread at a frame. Setting an empty one
    /// detaches it: an owner that goes away first does this, and nothing is called.
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> body_;
    std::string tag_;
    Callback callback_;
    size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
    long timeoutSeconds_ = 0;
};

/// What came back for a request.
class HttpResponse : public Ref {
public:
    HttpRequest* getHttpRequest() const { return request_.get(); }
    /// The transfer completed with a status from 200 to 299.
    bool isSucceed() const { return succeeded_; }
    /// The HTTP status code; 0 when no answer came at all.
    long getResponseCode() const { return code_; }
    /// Why it failed ("" on success).
    const std::string& getErrorBuffer() const { return error_; }
    /// The body bytes as received (also for an error status); none when the
    /// transfer broke off or the body passed the request's limit.
    const std::vector<char>& getResponseData() const { return data_; }

private:
    friend class HttpClient;
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long code_ = 0;
    std::string error_;
    std::vector<char> data_;
};

/// The one HTTP client of the process. Requests run on worker threads, several at
/// once; every completion is delivered on the engine thread at the next frame. A
/// request never waits behind stalled ones while fewer than kMaxWorkers run: a worker
/// is added whenever every one is busy.
class HttpClient {
public:
    /// Workers kept ready, and the most that run at once.
    static constexpr int kReadyWorkers = 4;
    static constexpr int kMaxWorkers = 16;

    static HttpClient* getInstance();

    /// Starts the request (retained until its completion has run). Only http and
    /// https addresses are fetched; anything else completes as a failure.
    void send(HttpRequest* request);
    /// Seconds allowed to connect, and the most any whole transfer may take: the
    /// time of a request that names none, a cap on one that names its own (0: no limit).
    void setTimeouts(long connectSeconds, long transferSeconds);
    /// Requests sent whose completion has not run yet.
    int getPendingCount() const;

private:
    HttpClient();
    ~HttpClient() = delete;
    struct Workers;
    /// Runs on the engine thread: builds the response and calls the completion.
    void deliver(HttpRequest* request, bool transferred, long code, std::string error, std::vector<char> data);
    std::unique_ptr<Workers> workers_;
    int pending_ = 0;
};

}  // namespace engine
