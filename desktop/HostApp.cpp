#include "HostApp.h"

#include "TestScene.h"

#include "engine/Director.h"

namespace desktop {

namespace {

/// The engine test scene, shown while the library has no application object.
/// It does what an application's hooks do with the engine itself.
class TestSceneApp : public HostApp {
public:
    explicit TestSceneApp(int gameMode) : gameMode_(gameMode) {}

    void launch() override {
        auto* director = engine::Director::getInstance();
        if (!director->hasView()) director->createView("Kestrow");
        director->setAnimationInterval(1.0 / 60);
        // The game's own design sizes: portrait, or landscape in game mode 2.
        if (gameMode_ == 2) {
            director->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::NO_BORDER);
        } else {
            director->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::NO_BORDER);
        }
        director->runWithScene(createTestScene());
    }

    void enterBackground() override { engine::Director::getInstance()->stopAnimation(); }

    void enterForeground() override { engine::Director::getInstance()->startAnimation(); }

    void screenSizeChanged(int width, int height) override {
        auto* director = engine::Director::getInstance();
        director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }

private:
    int gameMode_;
};

}  // namespace

std::unique_ptr<HostApp> makeHostApp(int gameMode) {
    // The switch to the game: once the library has its application object, return
    // an adapter here that forwards these four hooks to it (launch, background,
    // foreground, surface size through the library's surface-size entry point).
    // Nothing else in the host changes.
    return std::make_unique<TestSceneApp>(gameMode);
}

}  // namespace desktop
