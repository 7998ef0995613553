#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "kit/GameFiles.h"
#include "kit/JavaSide.h"
#include "kit/SceneFixture.h"
#include "kit/TempDir.h"

class GameApplication;

namespace kit {

/// A new, autoreleased base layer of the type, set up transparent over the window.
template <typename T>
T* createTransparentLayer() {
    T* layer = new T();
    layer->initWithColor(engine::Color4B(0, 0, 0, 0));
    layer->autorelease();
    return layer;
}

/// Opens the popup over its opener as a screen does: the opener's back key goes off and
/// the popup is added above it. Hands back the popup (null stays null).
template <typename T>
T* openOver(engine::Node* opener, T* popup, int z = 10) {
    if (opener != nullptr && popup != nullptr) {
        if (auto* base = dynamic_cast<CustomLayerColor*>(opener))
            base->setKeyBackEnable(false);
        opener->addChild(popup, z);
    }
    return popup;
}

/// A transparent base layer over the window that counts the touches it claims and the
/// back keys it hears: a screen for popups to open over.
class CountingLayer : public CustomLayerColor {
public:
    static CountingLayer* create() { return createTransparentLayer<CountingLayer>(); }
    bool onTouchDown(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    void onKeyUp(engine::KeyCode key, engine::Event*) override {
        if (key == engine::KeyCode::KEY_BACK)
            ++backs;
    }
    int touches = 0;
    int backs = 0;
};

/// The headless scene fixture with what the shell's screens stand on: fresh stored
/// settings and writable folder of this test's own, the generated resources under the
/// launch's search paths, the shared sprite sheets, Common and the run's flags back at
/// their launch values, and the recording Java side (skipped where no VM can start).
class ShellScreenTest : public SceneFixture {
protected:
    ShellScreenTest() = default;
    ShellScreenTest(engine::Size frame, engine::Size design) : SceneFixture(frame, design) {}

    void SetUp() override;
    void TearDown() override;

    /// The library's application object, made when Java loaded the library.
    GameApplication* app() const;
    /// Calls a native entry point from inside Java, as the app does.
    void callFromJava(const std::string& method, const std::vector<JavaArg>& args = {});
    /// The call names of the server requests handed to the Java side so far.
    std::vector<std::string> sentCallNames() const;
    /// Whether the Java side received a call of the method ("AppActivity.getInvitation").
    bool javaReceived(const std::string& method) const;

    JavaSide* java = nullptr;
    TempDir dir;

private:
    GameFiles files_;
};

}  // namespace kit
