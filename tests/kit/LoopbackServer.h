#pragma once

#include <string>
#include <sys/types.h>

namespace kit {

/// A Python HTTP server script on the loopback address, started for the life of the
/// object: the script prints its port first, and ends when its stdin closes.
class LoopbackServer {
public:
    /// Runs python3 with the script (a path under the source tree) and one optional argument.
    explicit LoopbackServer(const std::string& scriptInSourceTree, const std::string& argument = "");
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// The port it listens on; 0 when it could not be started (no python3).
    int port() const { return port_; }
    /// "http://127.0.0.1:port" followed by the path.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

}  // namespace kit
