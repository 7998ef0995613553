#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "kit/GameFiles.h"
#include "kit/SceneFixture.h"
#include "kit/TempDir.h"

// The headless scene fixture with what the table stands on: stored settings and a
// writable folder of the test's own, the generated art under the game's search
// paths with the built-in card sheet and the shared sheets loaded, Common at its
// launch values, an empty board owner, and the audio engine's record of the sounds played.
class TableSceneTest : public kit::SceneFixture {
protected:
    TableSceneTest() = default;
    TableSceneTest(engine::Size frame, engine::Size design) : kit::SceneFixture(frame, design) {}

    void SetUp() override;
    void TearDown() override;

    /// A table node the size of the design, on the running scene, with a top bar
    /// (anchored at its centre, as the play screen's) near its top edge.
    void makeTable();
    /// The sounds played since the last call.
    std::vector<std::string> takeSounds();

    engine::Node* table = nullptr;
    engine::LayerColor* topBar = nullptr;
    kit::TempDir dir;

private:
    kit::GameFiles files_;
};
