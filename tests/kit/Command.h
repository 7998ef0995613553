#pragma once

#include <string>

namespace kit {

/// What a command line run through the shell left: its exit status (-1 when it did not
/// exit normally) and its standard output and error together.
struct CommandRun {
    int status = -1;
    std::string output;
};

/// Runs the command line through /bin/sh, its standard error into its output.
CommandRun runCommand(const std::string& command);

/// The text quoted for the shell as one word, quotes and backslashes kept as they are.
std::string shellQuoted(const std::string& text);

}  // namespace kit
