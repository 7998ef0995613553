#pragma once

#include <functional>
#include <jni.h>
#include <string>

namespace desktop {

/// What the desktop Java side is told about this run (read there as system properties).
struct JavaSettings {
    std::string classPath;  ///< folder of the compiled desktop Java side
    std::string lang;       ///< "" for the locale's
    int gameMode = 1;
    std::string server;  ///< "" for offline
};

/// The process's one Java VM with the desktop Java side, as a phone's app process has.
/// A process can make one VM only, so this is created once and never destroyed;
/// every call but create() runs on the thread that created it, the engine thread.
class HostJava {
public:
    /// Creates the VM; false with a message when it cannot be made.
    static bool create(const JavaSettings& settings, std::string& error);
    /// Whether create() succeeded.
    static bool isCreated();
    /// The VM, or null before create().
    static JavaVM* vm();
    /// The engine thread's environment.
    static JNIEnv* env();

    /// Where the Java side's log lines go (default: standard error).
    static void setLogSink(std::function<void(const std::string&)> sink);
    /// What the host does when the library asks to turn the screen (1 portrait, 2 landscape).
    static void setOrientationHandler(std::function<void(int)> handler);

    /// Java loads the library with System.load, so its natives bind and its
    /// JNI_OnLoad runs, as on the phone.
    static bool loadLibrary(const std::string& path, std::string& error);

    /// Reports a surface size through the engine's Java renderer to the library's
    /// surface-size entry point; false when the library has none.
    static bool reportSurfaceSize(int width, int height);

    /// Runs the work the Java side queued for the engine thread; how many ran.
    static int runPending();
    /// Waits up to `millis` until no server exchange is under way; true when none is.
    static bool awaitRequests(int millis);
    /// Waits up to `millis` for queued work; true when some is queued.
    static bool awaitPending(int millis);

    /// Clears a pending Java exception, returning its text ("" when none).
    static std::string takeException(JNIEnv* env);
};

}  // namespace desktop
