#pragma once

#include "engine/Application.h"

/// The library's one application object: the launch (window, frame rate, design
/// size, search paths, shared sprite sheets, splash screen), the trips to the
/// background and back, and the rebuild of a screen after an orientation switch.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    /// Makes the window if there is none, sets up the view and files, runs the splash screen.
    bool onLaunch() override;
    /// Stops the frame loop; the play screen, when showing, stops its clock and saves its game.
    void onEnterBackground() override;
    /// Restarts the frame loop.
    void onEnterForeground() override;
    /// 8-bit colour and alpha, a 24-bit depth and an 8-bit stencil buffer.
    void initGLContextAttrs() override;
    /// Completes a pending orientation switch: the new frame size and the screen rebuilt.
    void onScreenSizeChanged(int width, int height) override;
    /// Rebuilds the screen a pending orientation switch names, in the new orientation's
    /// design size, whatever the frame size is; nothing when no switch is pending.
    static void rebuildScreenAfterRotation();

    /// Adds the shared sprite sheets to the frame cache.
    void loadPlistFiles();
};
