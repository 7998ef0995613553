// The engine reads the generated art the way the game does at launch: every
// shared sheet and the built-in faces load into the frame cache, each frame
// has the manifest's size, and a style that has not been downloaded has no
// frames, so a sprite of it cannot be made.
#include <gtest/gtest.h>

#include "ResourceFiles.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

class FrameCache : public ::testing::Test {
protected:
    void SetUp() override {
        restest::useGeneratedSearchPaths();
        cache().removeSpriteFrames();
    }
    void TearDown() override { cache().removeSpriteFrames(); }
    engine::SpriteFrameCache& cache() { return *engine::SpriteFrameCache::getInstance(); }
};

TEST_F(FrameCache, LoadsTheLaunchSheetsWithEveryFrameAtItsSize) {
    size_t expected = 0;
    for (const art::Sheet& sheet : restest::manifest().sheets) {
        if (sheet.folder.rfind("server/", 0) == 0)
            continue;  // not packaged with the game
        ASSERT_TRUE(cache().addSpriteFramesWithFile(sheet.plist)) << sheet.plist;
        for (const art::Picture& p : sheet.frames) {
            engine::SpriteFrame* frame = cache().getSpriteFrameByName(p.name);
            ASSERT_NE(frame, nullptr) << p.name;
            EXPECT_EQ(frame->getOriginalSize().width, p.width) << p.name;
            EXPECT_EQ(frame->getOriginalSize().height, p.height) << p.name;
        }
        expected += sheet.frames.size();
    }
    EXPECT_EQ(cache().getSpriteFrameCount(), expected);
}

TEST_F(FrameCache, MakesCardSpritesOnlyForLoadedStyles) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("kestrow_cards_style0.plist"));
    engine::Sprite* ace = engine::Sprite::createWithSpriteFrameName("Club/club_1_0.png");
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(ace->getContentSize().width, 104);
    EXPECT_EQ(ace->getContentSize().height, 144);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("Club/club_1_1.png"), nullptr);

    // What a download brings: the server's description and picture of style 1.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(restest::resourcePath("server/cards/kestrow_cards_style1.plist")));
    EXPECT_NE(engine::Sprite::createWithSpriteFrameName("Heart/heart_13_1.png"), nullptr);
}

TEST_F(FrameCache, MakesSpritesFromPictureFilesThroughTheSearchPaths) {
    for (const char* name :
         {"tableau_bg.png", "back_button_normal.png", "switch-mask.png", "card_2.png", "Avtar_dj.png"}) {
        engine::Sprite* sprite = engine::Sprite::create(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->getContentSize().width, 0) << name;
    }
}

}  // namespace
