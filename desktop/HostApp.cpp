#include "HostApp.h"

#include "HostJava.h"
#include "TestScene.h"
#include "engine/Application.h"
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
        if (!director->hasView())
            director->createView("Kestrow");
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

/// The library's own application object, made by its start function when Java
/// loaded the library: the hooks go to it as the phone's engine calls them.
class LibraryApp : public HostApp {
public:
    explicit LibraryApp(engine::Application* app) : app_(app) {}

    void launch() override { app_->run(); }
    void enterBackground() override { app_->onEnterBackground(); }
    void enterForeground() override { app_->onEnterForeground(); }
    // As on the phone, the report goes through the engine's Java renderer into the
    // library's surface-size entry point; a library without that entry point gets
    // the hook called directly, which is all the entry point would do.
    void screenSizeChanged(int width, int height) override {
        if (!HostJava::reportSurfaceSize(width, height))
            app_->onScreenSizeChanged(width, height);
    }

private:
    engine::Application* app_;
};

}  // namespace

std::unique_ptr<HostApp> makeHostApp(int gameMode, bool testScene) {
    // The switch between the game and the test scene: the game runs as soon as the
    // library's start function makes its application object; until then the host
    // shows the engine test scene. Nothing else in the host depends on which.
    engine::Application* app = engine::Application::getInstance();
    if (app && !testScene)
        return std::make_unique<LibraryApp>(app);
    return std::make_unique<TestSceneApp>(gameMode);
}

}  // namespace desktop
