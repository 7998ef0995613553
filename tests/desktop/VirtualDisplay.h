#pragma once
// A virtual X display (Xvfb) for the length of a test.

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace desktoptest {

class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipeFds[2];
        if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(pipeFds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeFds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(pipeFds[1]);
            // -displayfd picks a free display and writes its number to the pipe once it
            // takes clients. -noreset: by default the server resets when its last client
            // leaves, and SDL's video set-up opens a connection to probe the display and
            // closes it before opening its own; the one that arrives during that reset
            // is refused or dropped ("XIO: fatal IO error 11", or no x11 for SDL at all),
            // the more often the more loaded the machine.
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // The server writes the number and its newline in two writes, and ends itself
        // when the second finds the pipe closed: the pipe is read to the newline.
        std::string number;
        char c = 0;
        while (number.size() < 16) {
            const ssize_t n = read(pipeFds[0], &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || c == '\n')
                break;
            number += c;
        }
        close(pipeFds[0]);
        if (c == '\n' && !number.empty())
            display_ = std::string(":") + std::to_string(std::atoi(number.c_str()));
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    /// The display's name (":99"), or "" when none could be started.
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

/// Points this process's DISPLAY at a display while it lives.
class UseDisplay {
public:
    explicit UseDisplay(const std::string& name) { setenv("DISPLAY", name.c_str(), 1); }
    ~UseDisplay() { unsetenv("DISPLAY"); }
    UseDisplay(const UseDisplay&) = delete;
    UseDisplay& operator=(const UseDisplay&) = delete;
};

}  // namespace desktoptest
