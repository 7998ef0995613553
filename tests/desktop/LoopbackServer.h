/*
 * Takes connections one at a time on a thread of its own, which the constructor starts and the
 * destructor wakes and joins. Each request is stored under a mutex before its answer is worked
 * out, so a test that has its reply can already find the request in requests().
 */
#pragma once
// An HTTP server on the loopback for the length of a test: answers every request
// with one status and body (or what a function of the request says), and keeps
// each request as it arrived.

#include <arpa/inet.h>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace desktoptest {

class LoopbackServer {
public:
    /// The status and body of the answer to a request (whole, as it arrived).
    struct Answer {
        int status;
        std::string body;
    };
    using Answering = std::function<Answer(const std::string& request)>;

    LoopbackServer(int status, std::string reply)
        : LoopbackServer([status, reply](const std::string&) {
              return Answer{status, reply};
          }) {}
    explicit LoopbackServer(Answering answering) : answering_(std::move(answering)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at zero, so the system picks a free one; getsockname below reads it
        // back for base().
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because serve() uses the listener set up above.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // Shutting the listener down makes a blocked accept return with an error, which ends
        // serve() and lets join() finish.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    // The thread holds this, so the object must stay where it was built.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:<port>"
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Every request answered so far, whole (request line, headers, body).
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        for (;;) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;  // shut down
            std::string request;
            char buffer[4096];
            // npos means the length is not known yet. Once the blank line is found it becomes
            // headers + 4 + body: headers ending at 80 with a body of 5 give 89.
            size_t expected = std::string::npos;
            while (request.size() < expected) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
                const auto headersEnd = request.find("\r\n\r\n");
                if (headersEnd != std::string::npos && expected == std::string::npos) {
                    const auto at = request.find("Content-Length: ");
                    const size_t body = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
                    expected = headersEnd + 4 + body;
                }
            }
            {
                // The lock ends with this block, so the answering function may itself call
                // requests() without deadlock.
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            // Runs on the server thread, so anything it shares with the test needs its own
            // guarding.
            const Answer reply = answering_(request);
            const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                                       " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + reply.body;
            // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process
            // with SIGPIPE.
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    const Answering answering_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace desktoptest
