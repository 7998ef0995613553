#include "engine/HttpClient.h"

#include <algorithm>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

namespace {

// What a worker needs and gives back: plain data only, so no reference-counted
// object is touched off the engine thread.
struct Job {
    HttpRequest* request = nullptr;  // retained; read and released on the engine thread
    std::string url;
    bool post = false;
    std::vector<char> body;
    size_t maxResponseBytes = HttpRequest::kDefaultMaxResponseBytes;
    long connectTimeout = 30;
    long transferTimeout = 60;
};

struct Result {
    bool transferred = false;
    long code = 0;
    std::string error;
    std::vector<char> data;
};

// Where the body goes as it arrives: never past the request's limit, announced or not.
struct Sink {
    std::vector<char>* data;
    size_t limit;
    bool overLimit = false;
};

size_t collect(char* bytes, size_t size, size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    const size_t n = size * count;
    if (n > sink->limit - std::min(sink->limit, sink->data->size())) {
        // Taking fewer bytes than given makes curl end the transfer at once.
        sink->overLimit = true;
        return 0;
    }
    sink->data->insert(sink->data->end(), bytes, bytes + n);
    return n;
}

Result perform(const Job& job) {
    Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not start a transfer";
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not take signals
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.transferTimeout);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // An announced size over the limit is refused before any of the body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxResponseBytes));
    Sink sink{&result.data, job.maxResponseBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (job.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }
    const CURLcode status = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    if (status == CURLE_OK) {
        result.transferred = true;
    } else if (sink.overLimit || status == CURLE_FILESIZE_EXCEEDED) {
        result.error = "body over the limit of " + std::to_string(job.maxResponseBytes) + " bytes";
    } else {
        result.error = errorText[0] ? errorText : curl_easy_strerror(status);
    }
    curl_easy_cleanup(curl);
    if (!result.transferred) {
        // A broken-off body is of no use to anyone, and must not be held until delivery.
        std::vector<char>().swap(result.data);
    }
    return result;
}

}  // namespace

// A small pool: enough threads for a screen full of picture downloads at once, and
// one more whenever a request would otherwise wait behind busy ones (a host that
// stalls after its headers holds its worker until the request's deadline).
struct HttpClient::Workers {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    int threads = 0;  // guarded by mutex, as are the rest
    int idle = 0;
    long connectTimeout = 30;
    long transferTimeout = 60;

    Workers() {
        std::lock_guard<std::mutex> lock(mutex);
        while (threads < kReadyWorkers)
            start();
    }

    // Called with the mutex held.
    void start() {
        ++threads;
        std::thread([this] { run(); }).detach();
    }

    // Called with the mutex held, after a job was queued.
    void addWorkerIfAllBusy() {
        if (jobs.size() > static_cast<size_t>(idle) && threads < kMaxWorkers)
            start();
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                ++idle;
                wake.wait(lock, [this] { return !jobs.empty(); });
                --idle;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            auto result = std::make_shared<Result>(perform(job));
            HttpRequest* request = job.request;
            Director::getInstance()->getScheduler()->runOnEngineThread([request, result] {
                HttpClient::getInstance()->deliver(request, result->transferred, result->code, std::move(result->error),
                                                   std::move(result->data));
            });
        }
    }
};

HttpClient::HttpClient() : workers_(new Workers()) {}

HttpClient* HttpClient::getInstance() {
    // Never torn down: worker threads may still be waiting when the process ends.
    static HttpClient* instance = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return new HttpClient();
    }();
    return instance;
}

void HttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    request->retain();
    ++pending_;
    Job job;
    job.request = request;
    job.url = request->getUrl();
    job.post = request->getRequestType() == HttpRequest::Type::POST;
    job.body = request->getRequestData();
    job.maxResponseBytes = request->getMaxResponseBytes();
    {
        std::lock_guard<std::mutex> lock(workers_->mutex);
        job.connectTimeout = workers_->connectTimeout;
        // The client's time is the most any transfer takes; a request may name less.
        const long own = request->getTimeoutSeconds();
        const long most = workers_->transferTimeout;
        job.transferTimeout = own <= 0 ? most : most <= 0 ? own : std::min(own, most);
        workers_->jobs.push_back(std::move(job));
        workers_->addWorkerIfAllBusy();
    }
    workers_->wake.notify_one();
}

void HttpClient::setTimeouts(long connectSeconds, long transferSeconds) {
    std::lock_guard<std::mutex> lock(workers_->mutex);
    workers_->connectTimeout = connectSeconds;
    workers_->transferTimeout = transferSeconds;
}

int HttpClient::getPendingCount() const { return pending_; }

void HttpClient::deliver(HttpRequest* request, bool transferred, long code, std::string error, std::vector<char> data) {
    --pending_;
    auto* response = new HttpResponse();
    response->request_ = request;
    response->code_ = code;
    response->data_ = std::move(data);
    response->succeeded_ = transferred && code >= 200 && code < 300;
    if (transferred && !response->succeeded_)
        response->error_ = "HTTP status " + std::to_string(code);
    else
        response->error_ = std::move(error);
    // Read the completion now, not at send: an owner may have detached it meanwhile.
    HttpRequest::Callback callback = request->getCallback();
    if (callback)
        callback(this, response);
    response->release();
    request->release();
}

}  // namespace engine
