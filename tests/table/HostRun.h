#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "kit/TempDir.h"

// Runs the desktop host headless on a script, for the tests that play the whole
// library through it.
namespace hostrun {

inline const std::string kHost = std::string(KESTROW_BINARY_DIR) + "/desktop/kestrow-desktop";

/// Writes the script into the folder and runs the host there on the data folder;
/// true when it exited with 0. Its output is in the folder's "host-output.txt".
inline bool runHost(const kit::TempDir& folder, const std::string& script, const std::string& dataDir) {
    folder.write("script.txt", script);
    const std::string command = "cd '" + folder.path() + "' && '" + kHost + "' --headless --data-dir '" + dataDir +
                                "' --script script.txt > host-output.txt 2>&1";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace hostrun
