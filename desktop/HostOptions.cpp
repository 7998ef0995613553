/*
 * Turns the command line into a HostOptions and supplies the usage text and the default data
 * folder. Parsing starts from the defaults and goes left to right, checking values as they are met
 * and stopping at the first bad argument with a message. What depends on several options together
 * is settled after the loop. An empty data folder in the result means the default, which is not
 * filled in here.
 */
#include "HostOptions.h"

#include <cstdlib>

#include "TextNumbers.h"

namespace desktop {

namespace {

// Splits at the first 'x': "640x1136" gives 640 and 1136. Width and height are written once both
// numbers have passed, so a bad size leaves them as they were.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    long w = 0, h = 0;
    if (!parseLong(text.substr(0, x), w) || !parseLong(text.substr(x + 1), h))
        return false;
    // A phone screen is at most a few thousand pixels a side; beyond that the
    // frame buffer alone would take gigabytes, so the size is surely a typo.
    if (w < 1 || h < 1 || w > 8192 || h > 8192)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool isHttpAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

}  // namespace

// A repeated option overrides its earlier value. After a failure, options still holds what was
// read before the bad argument, so it should not be used. --help does not end the parsing, so a
// bad argument after it still fails.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
    options = HostOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name == "--test-scene") {
            options.testScene = true;
            continue;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // This list decides which names take a value, and the chain below stores them. A new
        // option needs an entry in both: with the list entry alone, its value would be consumed
        // and ignored.
        static const char* const kWithValue[] = {"--data-dir",   "--resource-dir", "--seconds",
                                                 "--screenshot", "--script",       "--size",
                                                 "--lang",       "--game-mode",    "--server"};
        bool known = false;
        for (const char* option : kWithValue)
            known = known || name == option;
        if (!known) {
            error = "unknown argument '" + name + "'";
            return false;
        }
        // An empty value counts as missing, so "" cannot be passed to ask for a default.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = name + " needs a value";
            return false;
        }
        // Takes the next argument whatever it looks like and moves i past it. In "--seconds -1"
        // the -1 therefore reaches the range check below instead of being reported as an unknown
        // argument.
        const std::string& value = args[++i];
        if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--resource-dir") {
            options.resourceDir = value;
        } else if (name == "--seconds") {
            if (!parseDouble(value, options.seconds) || options.seconds < 0) {
                error = "--seconds takes a number of seconds of at least 0, not '" + value + "'";
                return false;
            }
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                error = "--size takes WxH in pixels (for example 640x1136), not '" + value + "'";
                return false;
            }
            options.sizeGiven = true;
        } else if (name == "--lang") {
            options.lang = value;
        } else if (name == "--game-mode") {
            long mode = 0;
            // long can be wider than int, so the range is checked before the cast below.
            if (!parseLong(value, mode) || mode < -2147483647 || mode > 2147483647) {
                error = "--game-mode takes a whole number, not '" + value + "'";
                return false;
            }
            options.gameMode = static_cast<int>(mode);
        } else if (name == "--server") {
            if (!isHttpAddress(value)) {
                error = "--server takes an http:// or https:// address, not '" + value + "'";
                return false;
            }
            options.server = value;
        }
    }
    // The landscape game mode starts on a landscape screen unless told otherwise.
    if (!options.sizeGiven && options.gameMode == 2) {
        // Done after the loop so that the order of the arguments does not matter: "--game-mode 2
        // --size 640x1136" and the reverse both keep 640x1136.
        options.width = 1024;
        options.height = 768;
    }
    return true;
}

// Built on each call, because the default folder shown depends on the environment. The sizes in
// the text repeat the defaults in HostOptions and parseHostOptions() and must change with them.
std::string hostUsage() {
    return "usage: kestrow-desktop [options]\n"
           "  --headless            run on the virtual clock without a window, as fast as possible\n"
           "  --data-dir DIR        the writable directory (default " +
           defaultDataDir() +
           ")\n"
           "  --resource-dir DIR    the resource root (default: the build's generated resources)\n"
           "  --seconds S           game time to run, then quit\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --script FILE         play the events of a script (one per line)\n"
           "  --size WxH            window size in pixels (default 640x1136, 1024x768 with --game-mode 2)\n"
           "  --lang CODE           language the Java side answers (default: the locale's)\n"
           "  --game-mode N         what getGameModeValue answers (2 is landscape)\n"
           "  --server URL          the game server; without it the device is offline\n"
           "  --test-scene          show the engine test scene instead of the game\n"
           "script lines: <seconds> tap X Y | drag X1 Y1 X2 Y2 [duration] | back | background |\n"
           "              foreground | screenshot FILE | dump FILE | type TEXT | hide X Y | quit\n"
           "  (type hands TEXT to the text field that has the keyboard as one insertion; \\n in it is\n"
           "  the return key; hide hides the topmost picture, colour or text drawn at X Y, for\n"
           "  pictures of a screen without it)\n";
}

// Takes the first variable that is set and not empty: XDG_DATA_HOME, then HOME. With neither, the
// result is a relative path, so it depends on the working directory. This just builds the name; it
// creates no folder.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/kestrow";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/kestrow";
    return "kestrow-data";
}

}  // namespace desktop
