/*
 * Runs shell command lines and collects what they print, with a quoting helper for building their
 * words.
 */
#include "kit/Command.h"

#include <cstdio>
#include <sys/wait.h>

namespace kit {

CommandRun runCommand(const std::string& command) {
    CommandRun result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t read = 0;
    // Reads to the end before pclose(), so a command with much output is not left blocked on a
    // full pipe.
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    // Single quotes allow no escape inside, so each quote closes the word, adds an escaped one and
    // reopens it: it's becomes 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace kit
