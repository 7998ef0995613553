/*
 * Exercises the path from a property-list sheet on disk to pixels in a rendered frame: a sheet
 * fills the frame cache, a sprite takes a frame from it, and a scene holding that sprite is
 * rendered and sampled. The fixture writes a small two-colour picture into a temporary folder and
 * makes that folder the search path, so bare file names resolve there. The frame cache, texture
 * cache and file utilities are shared singletons, so set-up and tear-down clear or restore them.
 * Later tests rest on one rule: adding a sheet learns the picture's size, while its pixels are
 * decoded at the first draw.
 */
#include <gtest/gtest.h>
#include <string>

#include "MediaDrawFixture.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "kit/TempDir.h"

using namespace engine;
using namespace media_test;

namespace {

// A sheet the way the art generator writes one: frames by name, each with its
// rectangle in the texture, and the metadata naming the texture file.
std::string sheetXml(const std::string& textureFile, int format = 2) {
    // In the 20 x 20 picture from SetUp, Club is the left half and Heart the right half, so a
    // sampled colour tells which frame was drawn. The broken entry spans x 15 to 55, past the
    // width of 20.
    std::string frames = "<key>Club/club_1_0.png</key><dict>"
                         "<key>frame</key><string>{{0,0},{10,20}}</string><key>offset</key><string>{0,0}</string>"
                         "<key>rotated</key><false/><key>sourceSize</key><string>{10,20}</string></dict>"
                         "<key>Heart/heart_13_0.png</key><dict>"
                         "<key>frame</key><string>{{10,0},{10,20}}</string><key>offset</key><string>{0,0}</string>"
                         "<key>rotated</key><false/><key>sourceSize</key><string>{10,20}</string></dict>"
                         // Damaged: reaches outside the texture, so it is left out.
                         "<key>broken.png</key><dict><key>frame</key><string>{{15,0},{40,40}}</string></dict>";
    // The format number goes in unchecked, so a test can also ask for one the cache must refuse.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + textureFile +
           "</string><key>size</key><string>{20,20}</string></dict></dict></plist>\n";
}

class MediaSpriteFrame : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // Saved before being replaced, because the search paths outlive this test and TearDown has
        // to put them back.
        saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({dir.path()});
        // The tests count frames, so frames left in the shared cache by earlier work would spoil
        // them.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        // Left half red, right half green.
        Image left = solid(20, 20, rgba(255, 0, 0));
        // px is a copy, four bytes a pixel in row order, so painting into it leaves the source
        // image alone.
        std::vector<unsigned char> px = left.getData();
        for (int y = 0; y < 20; ++y)
            for (int x = 10; x < 20; ++x) {
                // The byte offset is (y * 20 + x) * 4: the first green pixel, x = 10 in row 0,
                // starts at byte 40. Blue and alpha keep the values of the red fill.
                unsigned char* p = &px[(y * 20 + x) * 4];
                p[0] = 0;
                p[1] = 255;
            }
        Image sheet;
        sheet.initWithRawData(px.data(), 20, 20);
        // A fatal failure in SetUp keeps the test body from running, so no test starts without its
        // pictures.
        ASSERT_TRUE(sheet.saveToFile(dir.file("cards.png")));
        std::vector<unsigned char> webp;
        // The same pixels again as WebP, so a sheet can name a texture of either type.
        ASSERT_TRUE(sheet.encode(Image::Format::WEBP, webp));
        ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile(webp, dir.file("style1.webp")));
    }
    void TearDown() override {
        // Both caches are emptied while the base fixture is still up; the base is torn down last,
        // the reverse of SetUp.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setSearchPaths(saved);
        DrawTest::TearDown();
    }
    // A member, so the folder lasts from before SetUp until after TearDown.
    kit::TempDir dir;
    std::vector<std::string> saved;
};

}  // namespace

TEST_F(MediaSpriteFrame, SheetsFillTheCacheWithTheirNamedFrames) {
    dir.write("cards.plist", sheetXml("cards.png"));
    // Covers two things at once: format 1 and a WebP texture.
    dir.write("style1.plist", sheetXml("style1.webp", 1));
    for (const char* sheet : {"cards.plist", "style1.plist"}) {
        SCOPED_TRACE(sheet);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // Both sheets use the same frame names, so without this the second pass could be answered
        // by frames from the first.
        cache->removeSpriteFrames();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet));
        // Three entries are in the sheet and two are counted: a damaged frame is dropped without
        // failing the whole sheet.
        EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
        SpriteFrame* club = cache->getSpriteFrameByName("Club/club_1_0.png");
        ASSERT_NE(club, nullptr);
        EXPECT_EQ(club->getRect().size.width, 10);
        EXPECT_EQ(club->getOriginalSize().height, 20);
        EXPECT_EQ(cache->getSpriteFrameByName("broken.png"), nullptr);
        // Frames are keyed by the full name with its folder part; the bare file name must not
        // match.
        EXPECT_EQ(cache->getSpriteFrameByName("club_1_0.png"), nullptr);
    }
}

TEST_F(MediaSpriteFrame, BadSheetsLeaveTheCacheAsItWas) {
    dir.write("good.plist", sheetXml("cards.png"));
    dir.write("no-texture.plist", sheetXml("missing.png"));
    dir.write("garbage.plist", "this is not a property list");
    // Format 9 is refused although the frames and the texture it names are good.
    dir.write("future.plist", sheetXml("cards.png", 9));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("good.plist"));
    // Four ways to fail: the texture file does not exist, the text does not parse, the format is
    // unknown, and the sheet itself was not written. A refused sheet must not be recorded as
    // loaded either.
    for (const char* bad : {"no-texture.plist", "garbage.plist", "future.plist", "absent.plist"}) {
        EXPECT_FALSE(cache->addSpriteFramesWithFile(bad)) << bad;
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(bad)) << bad;
    }
    // Still the two frames of good.plist: a failed load neither adds frames nor removes those
    // already there.
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
}

TEST_F(MediaSpriteFrame, SpritesComeFromFramesFilesAndOtherSpritesAndAMissingFrameFails) {
    dir.write("cards.plist", sheetXml("cards.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist"));

    // Failure is reported as a null pointer, not as an empty sprite, so callers have to check the
    // result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("Spade/spade_1_0.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName(""), nullptr);
    EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);

    Sprite* card = Sprite::createWithSpriteFrameName("Club/club_1_0.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize().width, 10);
    // A file name that only a frame carries still makes a sprite.
    Sprite* byName = Sprite::create("Heart/heart_13_0.png");
    ASSERT_NE(byName, nullptr);
    // The whole picture file.
    Sprite* whole = Sprite::create("cards.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize().width, 20);
    // A ghost of another sprite's current frame.
    Sprite* ghost = Sprite::createWithSpriteFrame(card->getSpriteFrame());
    ASSERT_NE(ghost, nullptr);
    // Looked up afresh by name, so this shows that the ghost shares the cached frame and not
    // merely its size.
    EXPECT_TRUE(ghost->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("Club/club_1_0.png")));

    Scene* scene = Scene::create();
    // The frames are 10 wide and centred on their positions, so the card covers x 45 to 55 and the
    // ghost 95 to 105. They do not overlap, and each can be sampled alone.
    card->setPosition(Vec2(50, 50));
    ghost->setPosition(Vec2(100, 50));
    scene->addChild(card);
    scene->addChild(ghost);
    render(scene);
    EXPECT_PIXEL_NEAR(50, 50, rgba(255, 0, 0));
    EXPECT_PIXEL_NEAR(100, 50, rgba(255, 0, 0));

    // Re-skinned in place; a missing frame changes nothing.
    card->setSpriteFrame("Heart/heart_13_0.png");
    // This name is not in the sheet. The call must leave the Heart frame set just before, so the
    // card is drawn green.
    card->setSpriteFrame("Spade/none.png");
    render(scene);
    EXPECT_PIXEL_NEAR(50, 50, rgba(0, 255, 0));
    // The ghost was made from the card's frame but holds its own choice, so re-skinning the card
    // leaves it red.
    EXPECT_PIXEL_NEAR(100, 50, rgba(255, 0, 0));
}

TEST_F(MediaSpriteFrame, NewTextureStretchesOverTheOldPicturesArea) {
    Sprite* picture = Sprite::create("cards.png");
    ASSERT_NE(picture, nullptr);
    picture->setAnchorPoint(Vec2(0, 0));
    picture->setPosition(Vec2(10, 10));
    Texture2D* download = textureOf(solid(5, 80, rgba(0, 0, 255)), "test:download");
    // setTexture swaps the pixels and keeps the content size of 20 x 20, although the new texture
    // is 5 x 80.
    picture->setTexture(download);
    EXPECT_EQ(picture->getContentSize().width, 20);
    EXPECT_EQ(picture->getContentSize().height, 20);
    Scene* scene = Scene::create();
    scene->addChild(picture);
    render(scene);
    // With its lower-left corner at (10, 10) the picture covers 10 to 30 on both axes. Had it
    // taken the texture's 5 x 80 size, (28, 28) would be black and (11, 31) blue; the four samples
    // tell these outcomes apart.
    EXPECT_PIXEL_NEAR(11, 11, rgba(0, 0, 255));
    EXPECT_PIXEL_NEAR(28, 28, rgba(0, 0, 255));
    EXPECT_PIXEL_NEAR(31, 11, rgba(0, 0, 0));
    EXPECT_PIXEL_NEAR(11, 31, rgba(0, 0, 0));
}

TEST_F(MediaSpriteFrame, EverySheetFormatAndTurnedFramesDrawTheirPicture) {
    // A 20 x 10 picture of four coloured quarters, stored turned a quarter
    // clockwise (10 wide, 20 high) at (0, 0) of the sheet texture.
    const Image original = quarters(20, 10);
    std::vector<unsigned char> stored(10 * 20 * 4);
    for (int v = 0; v < 10; ++v)
        for (int u = 0; u < 20; ++u) {
            // A clockwise turn sends row v to column 9 - v and column u to row u: the top-left
            // pixel (0, 0) lands at (9, 0), the stored top right, and (0, 9) lands at (0, 0).
            const int sx = 10 - 1 - v, sy = u;
            const unsigned int p = original.getPixel(u, v);
            unsigned char* d = &stored[(sy * 10 + sx) * 4];
            // getPixel packs red in the highest byte and alpha in the lowest, while the raw buffer
            // wants red first, so the bytes are taken out from the top down.
            d[0] = p >> 24;
            d[1] = (p >> 16) & 0xff;
            d[2] = (p >> 8) & 0xff;
            d[3] = p & 0xff;
        }
    Image sheet;
    ASSERT_TRUE(sheet.initWithRawData(stored.data(), 10, 20));
    ASSERT_TRUE(sheet.saveToFile(dir.file("turned.png")));
    // head stops inside the dictionary of q.png. A case adds the frame's keys there, and tail
    // closes that dictionary and the frames dictionary before writing the metadata.
    const std::string head =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>q.png</key><dict>";
    const auto tail = [](int format) {
        return "</dict></dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
               "</integer><key>textureFileName</key><string>turned.png</string></dict></dict></plist>";
    };
    // Both formats give the size of the upright picture, 20 x 10, though it takes up 10 x 20 in
    // the texture. The rectangle fits the 10 wide texture only once the turned flag swaps its
    // sides. Format 3 says the same with other key names.
    const struct {
        int format;
        std::string frame;
    } cases[] = {
        {2,
         "<key>frame</key><string>{{0,0},{20,10}}</string><key>rotated</key><true/><key>offset</key><string>{0,0}</string>"
         "<key>sourceSize</key><string>{20,10}</string>"},
        {3, "<key>textureRect</key><string>{{0,0},{20,10}}</string><key>textureRotated</key><true/>"
            "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{20,10}</string>"
            "<key>spriteSourceSize</key><string>{20,10}</string>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        dir.write("turned.plist", head + c.frame + tail(c.format));
        // Both passes reuse one sheet name and one frame name, so the cache is emptied to make the
        // lookup below come from the sheet just written.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("turned.plist"));
        Sprite* sprite = Sprite::createWithSpriteFrameName("q.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isTextureRectRotated());
        // The content size is that of the upright picture, not of the stored area.
        EXPECT_EQ(sprite->getContentSize().width, 20);
        EXPECT_EQ(sprite->getContentSize().height, 10);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(Vec2(100, 50));
        Scene* scene = Scene::create();
        scene->addChild(sprite);
        render(scene);
        // The sprite covers x 100 to 120 and y 50 to 60, with y counted upwards, so the quarters
        // meet at (110, 55). One sample in each quarter catches a turn the wrong way as well as a
        // mirrored picture.
        EXPECT_PIXEL_NEAR(102, 58, rgba(255, 0, 0));
        EXPECT_PIXEL_NEAR(118, 58, rgba(0, 255, 0));
        EXPECT_PIXEL_NEAR(102, 51, rgba(0, 0, 255));
        EXPECT_PIXEL_NEAR(118, 51, rgba(255, 255, 255));
    }
    // Format 0 names the rectangle by its numbers.
    dir.write("plain.plist", head +
                                 "<key>x</key><real>0</real><key>y</key><real>0</real><key>width</key><real>10</real>"
                                 "<key>height</key><real>20</real><key>originalWidth</key><real>10</real>"
                                 "<key>originalHeight</key><real>20</real>" +
                                 tail(0));
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plain.plist"));
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("q.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().size.height, 20);
    // Format 0 carries no turned flag here, and the frame must then count as upright: 10 x 20,
    // exactly as stored.
    EXPECT_FALSE(frame->isRotated());
}

namespace {

// A picture whose own set-up loads its file, as the game's pictures do.
class Badge : public Sprite {
public:
    // initWithFile must not call the virtual init on its way, or it would come back here and
    // recurse without end.
    bool init() override { return Sprite::initWithFile("cards.png"); }
};

}  // namespace

TEST_F(MediaSpriteFrame, SubclassSetUpThatLoadsAFileDoesNotLoop) {
    // Made with new and not through a create function, so the test owns the reference and gives it
    // up with release().
    Badge* badge = new Badge();
    EXPECT_TRUE(badge->init());
    EXPECT_EQ(badge->getContentSize().width, 20);
    badge->release();
}

TEST_F(MediaSpriteFrame, ASheetsPictureIsDecodedOnlyWhenOneOfItsFramesIsFirstDrawn) {
    dir.write("cards.plist", sheetXml("cards.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist"));
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("Heart/heart_13_0.png");
    ASSERT_NE(frame, nullptr);
    Texture2D* texture = frame->getTexture();
    // Must be checked before the render below, since drawing is what triggers the decoding. The
    // width is known already, so a sheet's frames can be checked against the picture's bounds
    // undecoded.
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(texture->getPixelsWide(), 20);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(Vec2(100, 50));
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    render(scene);
    EXPECT_TRUE(texture->isDecoded());
    EXPECT_PIXEL_NEAR(100, 50, rgba(0, 255, 0));
}

TEST_F(MediaSpriteFrame, FramesOfALaterDecodedSheetDrawTheSamePixelsAsADecodedPicture) {
    // The game's own sheets where they are built, else the test's small one.
    const std::string art = std::string(KESTROW_BINARY_DIR) + "/resources";
    struct Sheet {
        std::string folder, plist, picture;
    };
    std::vector<Sheet> sheets = {{art + "/GamePlay", "kestrow_cards_style0.plist", "kestrow_cards_style0.png"},
                                 {art + "/BackgroundImg", "bg_green.plist", "bg_green.png"},
                                 {art + "/Miscellenious", "misc.plist", "misc.png"}};
    // The first sheet stands for the whole set: when it is found, the loads below are asserted for
    // all three.
    if (!FileUtils::getInstance()->isFileExist(sheets[0].folder + "/" + sheets[0].plist)) {
        dir.write("cards.plist", sheetXml("cards.png"));
        sheets = {{dir.path(), "cards.plist", "cards.png"}};
    }
    // One design unit to one pixel, with room for a grid of 8 columns and 6 rows of 80 unit cells.
    Director::getInstance()->setFrameSize(640, 480);
    Director::getInstance()->setDesignResolutionSize(640, 480, ResolutionPolicy::EXACT_FIT);
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.plist);
        // The sheet names its texture by bare file name, so the search path has to be the sheet's
        // own folder.
        FileUtils::getInstance()->setSearchPaths({sheet.folder});
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        cache->removeSpriteFrames();
        // Dropping the textures as well makes the sheet's picture start undecoded.
        TextureCache::getInstance()->removeAllTextures();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet.plist));
        const ValueMap frames =
            FileUtils::getInstance()->getValueMapFromFile(sheet.folder + "/" + sheet.plist)["frames"].asValueMap();
        // With no frames both grids would be blank and equal, and the comparison would prove
        // nothing.
        ASSERT_FALSE(frames.empty());
        // The same picture decoded at once, as every sheet was before.
        Image decoded;
        ASSERT_TRUE(decoded.initWithImageFile(sheet.folder + "/" + sheet.picture));
        // A key of its own keeps this texture apart from the one the sheet made for the same file.
        Texture2D* whole = TextureCache::getInstance()->addImage(decoded, "test:decoded at once");
        ASSERT_NE(whole, nullptr);
        // Every frame of the sheet, laid out over the frame in a grid, once from each texture.
        auto layOut = [&](bool fromWhole) {
            Scene* scene = Scene::create();
            int i = 0;
            // Both calls walk the same unchanged map, so a frame gets the same grid place in both
            // pictures.
            for (const auto& entry : frames) {
                SpriteFrame* frame = cache->getSpriteFrameByName(entry.first);
                // Entries the cache left out are skipped before i is raised, so they leave no gap
                // in the grid.
                if (!frame)
                    continue;
                // Rectangle, turn, offset and original size are copied from the cached frame,
                // leaving the texture as the one difference.
                SpriteFrame* shown = fromWhole
                                         ? SpriteFrame::createWithTexture(whole, frame->getRect(), frame->isRotated(),
                                                                          frame->getOffset(), frame->getOriginalSize())
                                         : frame;
                Sprite* sprite = Sprite::createWithSpriteFrame(shown);
                sprite->setScale(0.25f);
                // Frame 0 goes to (40, 440), frame 9 to (120, 360). Frame 48 wraps back to (40,
                // 440) and is drawn over frame 0, in both pictures alike.
                sprite->setPosition(Vec2(40.0f + (i % 8) * 80, 440.0f - (i / 8 % 6) * 80));
                scene->addChild(sprite);
                ++i;
            }
            return scene;
        };
        render(layOut(true));
        // A copy, because the next render replaces the picture. Outside the lambda, frame is the
        // rendered image and not a sprite frame.
        const std::vector<unsigned char> expected = frame.getData();
        render(layOut(false));
        // Compared byte for byte, with no tolerance, unlike the pixel samples elsewhere.
        EXPECT_TRUE(frame.getData() == expected) << "the frames drawn from the later decoded sheet differ";
    }
}

TEST_F(MediaSpriteFrame, ASheetWhosePictureFailsToDecodeLaterDrawsNothing) {
    // A picture whose header is whole but whose pixels are cut off.
    std::vector<unsigned char> png = FileUtils::getInstance()->getDataFromFile(dir.file("cards.png"));
    png.resize(png.size() / 2);
    ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile(png, dir.file("cut.png")));
    dir.write("cut.plist", sheetXml("cut.png"));
    // Loading succeeds because the header is enough for it; the damage comes to light at the draw.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cut.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("Heart/heart_13_0.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(100, 50));
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    render(scene);
    // Black is the empty background. Heart would be green here, so neither its pixels nor a
    // substitute were painted.
    EXPECT_PIXEL_NEAR(100, 50, rgba(0, 0, 0));
}

TEST_F(MediaSpriteFrame, ASpriteWhollyOffTheFrameIsNotDrawnWhileItsChildrenInViewAre) {
    dir.write("cards.plist", sheetXml("cards.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist"));
    Sprite* away = Sprite::createWithSpriteFrameName("Heart/heart_13_0.png");
    ASSERT_NE(away, nullptr);
    away->setPosition(Vec2(1000, 50));
    // The child reaches back into view from its far-off parent.
    Sprite* child = Sprite::createWithTexture(textureOf(solid(10, 10, rgba(0, 0, 255)), "test:blue"));
    // The parent is 10 x 20 and centred at (1000, 50), so its lower-left corner is (995, 40). The
    // child's centre is then at (995 - 900, 40 + 10) = (95, 50), inside the frame.
    child->setPosition(Vec2(-900, 10));
    away->addChild(child);
    Scene* scene = Scene::create();
    scene->addChild(away);
    render(scene);
    // Decoding happens at the first draw, so an undecoded texture is the evidence that the sprite
    // was skipped. Skipping it must not skip its children.
    EXPECT_FALSE(away->getTexture()->isDecoded()) << "the far-off sprite was drawn";
    EXPECT_PIXEL_NEAR(95, 50, rgba(0, 0, 255));
    // Partly in view is drawn.
    away->setPosition(Vec2(198, 50));
    render(scene);
    EXPECT_TRUE(away->getTexture()->isDecoded());
    EXPECT_PIXEL_NEAR(197, 50, rgba(0, 255, 0));
}
