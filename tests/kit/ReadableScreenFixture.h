#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/Boxes.h"
#include "kit/ShellScreenFixture.h"

namespace kit {

/// Moves the layer with the tag from a scene a screen built for itself onto another node (the
/// running scene), as a screen opened in place, its actions and timers kept: it shows there what
/// it shows in its own scene. Null when the scene has no such layer.
engine::Node* takeLayer(engine::Scene* from, int tag, engine::Node* into);

/// A screen of the shell opened afresh in a language and an orientation, on a phone's
/// frame: 640 x 1136 in portrait with the screen's own design size, 1024 x 768 with the
/// landscape design in landscape, as the every-language screens test opens them.
class ReadableScreenTest : public ShellScreenTest {
protected:
    ReadableScreenTest() : ShellScreenTest(engine::Size(640, 1136), engine::Size(768, 1024)) {}

    void SetUp() override;
    void TearDown() override;

    /// Runs an empty scene in the language and orientation (1 portrait, 2 landscape), lets
    /// `open` build the screen on it and waits past every pop-in and slide.
    void openIn(const std::string& code, int orientation, const std::function<void(engine::Scene*)>& open,
                engine::Size portraitDesign = engine::Size(768, 1024));
    /// "de landscape" for a failure message.
    static std::string where(const std::string& code, int orientation);

private:
    bool offerAnsweredBefore = false;
};

}  // namespace kit
