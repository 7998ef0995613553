#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostApp.h"
#include "HostOptions.h"
#include "HostScript.h"

namespace desktop {

/// The engine side of the host: files, the director's view, the renderer, the Java
/// side and the app, and what the frame loop does each frame. Touches come in frame
/// pixels from the top-left, as a phone's surface reports them.
class EngineHost {
public:
    EngineHost();
    ~EngineHost();

    /// Sets up the folders, the view, the renderer and the Java VM, lets Java load
    /// the library and launches the app; false with a message.
    bool start(const HostOptions& options, std::string& error);

    /// A touch, the back key, or a trip to the background and back.
    void apply(const HostInput& input);
    /// The surface changed size (a window resize, a turn of the phone).
    void surfaceChanged(int width, int height);
    /// What turning the phone does to the surface: by default the surface takes the
    /// turned size at once; a window resizes itself and reports its new size.
    void setTurnHandler(std::function<void(int width, int height)> handler);
    /// One frame: the Java side's queued answers, then the engine's frame of dt seconds.
    /// Headless, a server exchange takes no game time: the frame after a request
    /// waits for the exchange, so its answer arrives then, on any machine.
    void frame(float dt);

    /// The time between frames the app asked for, in seconds.
    double frameInterval() const;
    /// The frame's size in pixels.
    int frameWidth() const;
    int frameHeight() const;
    /// The last drawn frame as RGBA rows top to bottom, with its size (which lags the
    /// frame size until the next drawing); the clear colour before the first.
    const std::vector<unsigned char>& framePixels(int& width, int& height);
    /// Whether the app asked to end.
    bool hasEnded() const;

    /// Writes the last drawn frame as a PNG; false with a message.
    bool saveScreenshot(const std::string& path, std::string& error);
    /// Writes the running scene's node tree; false with a message.
    bool saveDump(const std::string& path, std::string& error);

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
    std::unique_ptr<HostApp> app_;
    std::vector<unsigned char> pixels_;
    std::function<void(int, int)> turn_;
    bool ended_ = false;
    bool background_ = false;
    bool instantNetwork_ = false;
};

/// The full path of the loaded libkestrow.so, for Java to load the same copy; "" if unknown.
std::string loadedLibraryPath();

}  // namespace desktop
