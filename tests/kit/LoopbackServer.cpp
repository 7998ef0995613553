/*
 * Runs a Python script as a child process, with one pipe feeding its stdin and another carrying
 * back the port it prints.
 */
#include "kit/LoopbackServer.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace kit {

LoopbackServer::LoopbackServer(const std::string& scriptInSourceTree, const std::string& argument) {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0)
        return;
    const std::string script = std::string(KESTROW_SOURCE_DIR) + "/" + scriptInSourceTree;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // Were this write end left open here, the script would hold its own stdin open and not see
        // it end.
        close(in[1]);
        close(out[0]);
        if (argument.empty())
            execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
        else
            execlp("python3", "python3", script.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; the output pipe then closes and the port stays 0.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    FILE* printed = fdopen(out[0], "r");
    if (printed && fscanf(printed, "%d", &port_) != 1)
        port_ = 0;
    if (printed)
        fclose(printed);
}

LoopbackServer::~LoopbackServer() {
    if (stdin_ >= 0)
        close(stdin_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace kit
