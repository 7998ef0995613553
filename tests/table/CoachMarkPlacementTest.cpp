// Where the play screen's coach marks point, in both orientations: the arrow's tip
// (its anchor) stands on the control it names, the hint bulb, the menu icon or the
// bookmark button, not beside it.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Sprite.h"
#include "help/EducateLayer.h"
#include "table/GamePlayScene.h"
#include "table/TableSceneFixture.h"

namespace {

engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class CoachMarkPlacement : public TableSceneTest {
protected:
    CoachMarkPlacement(engine::Size size, int orientation) : TableSceneTest(size, size), orientation_(orientation) {}

    void SetUp() override {
        TableSceneTest::SetUp();
        Common::IS_SPLASH = false;
        Common::CURRENT_ORIENTATION = orientation_;
        GameManager* manager = GameManager::getInstance();
        manager->setHasShownEducateHint(true);
        manager->setHasShownHowToPlayPopUpFirstTime(true);
        UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(true);
    }
    void TearDown() override {
        Common::CURRENT_ORIENTATION = 1;
        TableSceneTest::TearDown();
    }

    /// The tip of the open coach mark's arrow, in the world.
    engine::Vec2 tip() {
        auto* mark = findByType<EducateLayer>();
        EXPECT_NE(mark, nullptr);
        if (mark == nullptr)
            return engine::Vec2();
        auto* arrow = kit::findByType<engine::Sprite>(mark->getHolder());
        return arrow->getParent()->convertToWorldSpace(arrow->getPosition());
    }
    /// Whether the point lies on the control: over it, or at most 20 above its middle
    /// (the openers raise the point by 20 so that the tip does not hide the control).
    static bool onControl(const engine::Node* control, const engine::Vec2& point) {
        const engine::Rect box = worldRect(control);
        return point.x >= box.getMinX() && point.x <= box.getMaxX() && point.y >= box.getMinY() &&
               point.y <= std::max(box.getMaxY(), box.getMidY() + 20.5f);
    }

    void checkEveryMark() {
        struct Case {
            const char* name;
            const char* picture;  // the control's picture in the bottom bar ("" the bookmark button)
            std::function<void(GamePlayScene*)> show;
        } cases[] = {
            {"hint", "hint_normal.png", [](GamePlayScene* s) { s->showEducateHint(); }},
            {"menu", "menu_normal.png", [](GamePlayScene* s) { s->showEducateBookmark(false); }},
            {"bookmark", "", [](GamePlayScene* s) { s->showEducateBookmark(true); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (orientation_ == 2 ? " landscape" : " portrait"));
            runScene(GamePlayScene::scene(164, true));
            advanceFrames(2);
            auto* screen = dynamic_cast<GamePlayScene*>(findByTag(LayerTag::kGamePlay));
            ASSERT_NE(screen, nullptr);
            c.show(screen);
            const engine::Vec2 at = tip();
            const engine::Node* control = screen->getBookmarkButton();
            if (*c.picture != '\0') {
                // The bottom bar's icons: the menu icon is the leftmost, the bulb the middle one.
                const float width = director()->getWinSize().width;
                std::vector<engine::Sprite*> icons;
                for (engine::Sprite* sprite : kit::findAllByType<engine::Sprite>(screen)) {
                    bool inMark = false;
                    for (engine::Node* n = sprite; n != nullptr; n = n->getParent())
                        inMark |= dynamic_cast<EducateLayer*>(n) != nullptr;
                    const engine::Rect box = worldRect(sprite);
                    if (!inMark && box.getMaxY() < 0.08f * director()->getWinSize().height && box.size.width < 120)
                        icons.push_back(sprite);
                }
                ASSERT_FALSE(icons.empty());
                const bool menu = std::string(c.picture) == "menu_normal.png";
                control = icons.front();
                for (engine::Sprite* icon : icons) {
                    const float x = worldRect(icon).getMidX();
                    const float best = worldRect(control).getMidX();
                    if (menu ? x < best : std::abs(x - 0.5f * width) < std::abs(best - 0.5f * width))
                        control = icon;
                }
            }
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(onControl(control, at))
                << "tip at " << at.x << "," << at.y << "; the control spans " << worldRect(control).getMinX() << " to "
                << worldRect(control).getMaxX();
        }
    }

private:
    int orientation_;
};

class CoachMarkPlacementPortrait : public CoachMarkPlacement {
protected:
    CoachMarkPlacementPortrait() : CoachMarkPlacement(engine::Size(640, 1136), 1) {}
};

class CoachMarkPlacementLandscape : public CoachMarkPlacement {
protected:
    CoachMarkPlacementLandscape() : CoachMarkPlacement(engine::Size(1024, 768), 2) {}
};

TEST_F(CoachMarkPlacementPortrait, ArrowsStandOnTheirControls) { checkEveryMark(); }
TEST_F(CoachMarkPlacementLandscape, ArrowsStandOnTheirControls) { checkEveryMark(); }

}  // namespace
