#pragma once

#include <string>
#include <vector>

namespace desktop {

/// What the command line asks the host to do.
struct HostOptions {
    bool headless = false;
    bool help = false;
    bool testScene = false;   ///< show the engine test scene even when the game is there
    std::string dataDir;      ///< the writable directory; "" means the per-user default
    std::string resourceDir;  ///< the resource root; "" means the build's generated resources
    double seconds = -1.0;    ///< game time to run; negative when not given
    std::string screenshot;   ///< PNG of the last frame; "" for none
    std::string script;       ///< script file; "" for none
    int width = 640;          ///< window (and frame) size in pixels
    int height = 1136;
    bool sizeGiven = false;
    std::string lang;    ///< language code; "" means the locale's
    int gameMode = 1;    ///< what the Java side answers to getGameModeValue
    std::string server;  ///< game-server base address; "" means offline
};

/// Reads the arguments after the program name; false with a message on the first bad one.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

/// The usage text printed by --help and after a bad argument (desktop/usage.txt, which
/// scripts/play prints before anything is built).
std::string hostUsage();

/// The per-user data folder used when --data-dir is not given.
std::string defaultDataDir();

}  // namespace desktop
