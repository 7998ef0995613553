#include "EngineHost.h"

#include "HostJava.h"

// The dump is the headless test kit's, so a host dump reads like a failing test's.
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <link.h>

#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/IMEDispatcher.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Version.h"
#include "kit/SceneFixture.h"

namespace desktop {

namespace {

constexpr int kFingerId = 0;
// Longer than the Java side's own time-outs, so an exchange always ends first.
constexpr int kExchangeWaitMillis = 40000;

// The picture, colour layer or text drawn last at the window point under the node, in the
// renderer's order: children below z 0, the node, then the rest. Hidden and see-through
// ones draw nothing there.
engine::Node* lastDrawnAt(engine::Node* node, const engine::Vec2& point, engine::Node* found) {
    if (node == nullptr || !node->isVisible())
        return found;
    const engine::RefVector<engine::Node>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
        found = lastDrawnAt(children.at(i), point, found);
    const bool drawsItself = dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::Label*>(node) ||
                             dynamic_cast<engine::LayerColor*>(node);
    if (drawsItself && node->getDisplayedOpacity() > 0 && node->getWindowBox().containsPoint(point))
        found = node;
    for (; i < children.size(); ++i)
        found = lastDrawnAt(children.at(i), point, found);
    return found;
}

}  // namespace

struct EngineHost::Drawing {
    engine::CairoRenderer renderer;
};

EngineHost::EngineHost() = default;

EngineHost::~EngineHost() {
    auto* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
}

std::string loadedLibraryPath() {
    void* handle = dlopen("libkestrow.so", RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return "";
    std::string path;
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        path = map->l_name;
    dlclose(handle);
    std::error_code ignored;
    const auto canonical = std::filesystem::canonical(path, ignored);
    return ignored ? path : canonical.string();
}

bool EngineHost::start(const HostOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    fs::create_directories(dataDir, failure);
    if (!fs::is_directory(dataDir)) {
        error = "the data folder " + dataDir + " cannot be made";
        return false;
    }
    const std::string resourceDir = options.resourceDir.empty() ? KESTROW_DESKTOP_RESOURCES : options.resourceDir;
    if (!fs::is_directory(resourceDir)) {
        // The game copes with missing pictures, so a run without them is still useful.
        engine::logWithTag("desktop", "no resources at %s; pictures and texts will be missing", resourceDir.c_str());
    }
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRootPath(resourceDir);
    files->setWritablePath(fs::absolute(dataDir).string());

    auto* director = engine::Director::getInstance();
    director->setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    director->setEndHandler([this] { ended_ = true; });
    director->setOpenURLHandler([](const std::string& url) {
        engine::logWithTag("desktop", "open %s", url.c_str());
        return true;
    });
    drawing_ = std::make_unique<Drawing>();
    director->setRenderer(&drawing_->renderer);

    JavaSettings java;
    java.classPath = KESTROW_DESKTOP_CLASSES;
    java.lang = options.lang;
    java.gameMode = options.gameMode;
    java.server = options.server;
    HostJava::setLogSink([](const std::string& line) { engine::logWithTag("java", "%s", line.c_str()); });
    HostJava::setOrientationHandler([this](int orientation) {
        // The phone turns and its surface reports the turned size.
        const int w = frameWidth(), h = frameHeight();
        const bool portrait = h >= w;
        if ((orientation == 1) == portrait)
            return;
        if (turn_) {
            turn_(h, w);
        } else {
            surfaceChanged(h, w);
        }
    });
    if (!HostJava::create(java, error))
        return false;
    const std::string library = loadedLibraryPath();
    if (library.empty()) {
        error = "cannot tell where libkestrow.so was loaded from";
        return false;
    }
    // Java loads the library as the app does; its JNI_OnLoad sees the VM and the
    // library's start runs there. It is the copy this host is linked with.
    if (!HostJava::loadLibrary(library, error))
        return false;

    instantNetwork_ = options.headless;
    app_ = makeHostApp(options.gameMode, options.testScene);
    app_->launch();
    return true;
}

void EngineHost::apply(const HostInput& input) {
    auto* director = engine::Director::getInstance();
    auto* dispatcher = director->getEventDispatcher();
    const engine::Vec2 world = director->convertFrameToWorld(engine::Vec2(input.x, input.y));
    switch (input.kind) {
    case HostInput::TouchBegan:
        // A finger that never lifted (a script's tap inside a drag) is taken away first,
        // as the system cancels a touch it loses track of.
        if (dispatcher->isTouchActive(kFingerId))
            dispatcher->handleTouchCancelled(kFingerId, world);
        dispatcher->handleTouchBegan(kFingerId, world);
        break;
    case HostInput::TouchMoved:
        if (dispatcher->isTouchActive(kFingerId))
            dispatcher->handleTouchMoved(kFingerId, world);
        break;
    case HostInput::TouchEnded:
        if (dispatcher->isTouchActive(kFingerId))
            dispatcher->handleTouchEnded(kFingerId, world);
        break;
    case HostInput::Erase:
        if (engine::IMEDispatcher::getInstance()->isKeyboardShown()) {
            engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
            break;
        }
        [[fallthrough]];
    case HostInput::Back:
        dispatcher->handleKeyPressed(engine::KeyCode::KEY_BACK);
        dispatcher->handleKeyReleased(engine::KeyCode::KEY_BACK);
        break;
    case HostInput::Text:
        // Typing reaches only a field that has the keyboard, as on the phone.
        engine::IMEDispatcher::getInstance()->dispatchInsertText(input.text);
        break;
    case HostInput::Hide:
        if (engine::Node* drawn = lastDrawnAt(director->getRunningScene(), engine::Vec2(input.x, input.y), nullptr))
            drawn->setVisible(false);
        break;
    case HostInput::Background:
        if (!background_) {
            background_ = true;
            app_->enterBackground();
        }
        break;
    case HostInput::Foreground:
        if (background_) {
            background_ = false;
            app_->enterForeground();
        }
        break;
    default:
        break;
    }
}

void EngineHost::surfaceChanged(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    app_->screenSizeChanged(width, height);
}

void EngineHost::setTurnHandler(std::function<void(int, int)> handler) { turn_ = std::move(handler); }

void EngineHost::frame(float dt) {
    // A phone's engine thread sleeps in the background, and what Java queued for it
    // waits until it wakes; so here.
    if (!background_) {
        if (instantNetwork_)
            HostJava::awaitRequests(kExchangeWaitMillis);
        HostJava::runPending();
    }
    engine::Director::getInstance()->mainLoop(dt);
    if (engine::Director::getInstance()->hasEnded())
        ended_ = true;
}

double EngineHost::frameInterval() const {
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    return interval > 0 ? interval : 1.0 / 60;
}

int EngineHost::frameWidth() const {
    return static_cast<int>(engine::Director::getInstance()->getFrameSize().width + 0.5f);
}

int EngineHost::frameHeight() const {
    return static_cast<int>(engine::Director::getInstance()->getFrameSize().height + 0.5f);
}

const std::vector<unsigned char>& EngineHost::framePixels(int& width, int& height) {
    engine::Image image;
    if (drawing_->renderer.getFrameImage(image)) {
        width = image.getWidth();
        height = image.getHeight();
        pixels_ = image.getData();
        return pixels_;
    }
    // Nothing drawn yet (the app went to the background at once): the clear colour.
    width = frameWidth();
    height = frameHeight();
    const engine::Color4B clear(engine::Director::getInstance()->getClearColor());
    pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = clear.r;
        pixels_[i + 1] = clear.g;
        pixels_[i + 2] = clear.b;
        pixels_[i + 3] = 255;
    }
    return pixels_;
}

bool EngineHost::hasEnded() const { return ended_; }

bool EngineHost::saveScreenshot(const std::string& path, std::string& error) {
    int width = 0, height = 0;
    const std::vector<unsigned char>& pixels = framePixels(width, height);
    engine::Image image;
    if (!image.initWithRawData(pixels.data(), width, height)) {
        error = "there is no frame to save";
        return false;
    }
    // A path on the command line or in a script means the working folder, not the
    // game's writable one that the engine puts relative paths in.
    if (!image.saveToFile(std::filesystem::absolute(path).string())) {
        error = "the screenshot cannot be written to " + path;
        return false;
    }
    return true;
}

bool EngineHost::saveDump(const std::string& path, std::string& error) {
    std::string text;
    if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        text = kit::dumpTree(scene);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "the dump cannot be written to " + path;
        return false;
    }
    return true;
}

}  // namespace desktop
