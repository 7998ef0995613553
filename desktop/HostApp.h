#pragma once

#include <memory>

namespace desktop {

/// What the host runs inside the engine, seen through the hooks a phone's engine
/// calls: launch, the trips to the background and back, and surface-size reports.
class HostApp {
public:
    virtual ~HostApp() = default;
    /// The app has launched: it sets up the view and shows its first scene.
    virtual void launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    /// The drawing surface is now width x height pixels.
    virtual void screenSizeChanged(int width, int height) = 0;
};

/// The app this host runs; the one place that chooses it. With `testScene` it is
/// the engine test scene whatever the library holds.
std::unique_ptr<HostApp> makeHostApp(int gameMode, bool testScene);

}  // namespace desktop
