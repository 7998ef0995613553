// The downloadable card styles against a loopback game server: a good style arrives,
// is kept under its own names, loads and re-skins an open table; error pages, cut-off
// sheets, a silent server and late answers each leave the right files, flags and
// toasts. KESTROW_DRAW_DIR=/some/folder keeps a picture of the re-skinned table.
#include "menus/CardManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/CairoRenderer.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "help/Notification.h"
#include "kit/HostilePictures.h"
#include "kit/LoopbackServer.h"
#include "kit/ScreenFlowFixture.h"
#include "menus/CardStyleFiles.h"
#include "server/ServerEndpoints.h"
#include "table/Card.h"
#include "table/CardPictures.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"
#include "table/Tableau.h"

namespace {

// Far below a decoded hostile frame (5000 x 5000 RGBA is 100 MB), above the download's own buffers.
constexpr long long kRefusalBudget = 24ll * 1024 * 1024;

std::string readWhole(const std::string& path) {
    const std::vector<unsigned char> data = engine::FileUtils::getInstance()->getDataFromFile(path);
    return std::string(data.begin(), data.end());
}

// Pictures that cannot show a style's cards: the first 2,500 bytes of a good JPEG
// (libjpeg greys what is missing), a good picture too small for the sheet's frames, and
// a PNG whose chunk claims 2 GB.
std::vector<kit::HostilePicture> brokenStylePictures() {
    const std::string jpeg = kit::goodJpeg(240, 180);
    return {
        {"cut-off jpeg", jpeg.substr(0, std::min<size_t>(2500, jpeg.size() * 2 / 5))},
        {"frames outside a small picture", kit::goodPng()},
        {"lying png", kit::lyingPngs().front().bytes},
    };
}

class CardManagerTest : public kit::ScreenFlowTest {
protected:
    void SetUp() override {
        ScreenFlowTest::SetUp();
        if (IsSkipped())
            return;
        if (server->port() == 0)
            GTEST_SKIP() << "no python3 to run the loopback server";
        savedBase = getGameServerBase();
        savedHowToPlayShown = GameManager::getInstance()->getHasShownHowToPlayPopUpFirstTime();
        setGameServerBase(server->url(""));
        java->answerBool("ConnectionDetector.isConnectingToInternet", true);
        const std::string cards = std::string(KESTROW_RESOURCE_DIR) + "/server/cards/";
        for (int style = 1; style <= 3; ++style) {
            for (const std::string& name : {cardStyleDescriptionFile(style), cardStylePictureFile(style)})
                serve(name, readWhole(cards + name));
        }
        view = kit::CountingLayer::create();
        scene()->addChild(view);
    }
    void TearDown() override {
        if (server->port() != 0) {
            setGameServerBase(savedBase);
            GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(savedHowToPlayShown);
        }
        // A request the server never answered fails once it is gone; it must not
        // reach the next test.
        server.reset();
        waitForReplies();
        ScreenFlowTest::TearDown();
    }

    /// What the server answers for the file (and, optionally, how).
    void serve(const std::string& name, const std::string& body) const { served.write(name, body); }
    void answerWith(const std::string& name, int status) const {
        served.write(name + ".status", std::to_string(status));
    }
    void answerLate(const std::string& name, double seconds) const {
        served.write(name + ".delay", std::to_string(seconds));
    }
    void neverAnswer(const std::string& name) const { served.write(name + ".hang", "1"); }

    /// Lets the real replies come in while the virtual clock all but stands still.
    void waitForReplies() {
        for (int i = 0; i < 1000 && engine::HttpClient::getInstance()->getPendingCount() > 0; ++i) {
            step(0.0001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        step(0.0001f);
    }

    bool written(const std::string& name) const {
        return engine::FileUtils::getInstance()->isFileExist(dir.file(name));
    }
    bool anyFileOf(int style) const {
        for (const std::string& name : {cardStyleDescriptionFile(style), cardStylePictureFile(style)})
            if (written(name) || written(CardManager::downloadingName(name)))
                return true;
        return false;
    }
    /// The toasts with the text of the key anywhere in the running scene.
    int toastsSaying(const std::string& key) {
        const std::string text = LanguageManager::getInstance()->getStringForKey(key);
        int count = 0;
        for (engine::Label* label : kit::findAllByType<engine::Label>(scene()))
            if (label->getString() == text)
                ++count;
        return count;
    }
    CustomMenuItemImage* applyButton() {
        const std::string text = LanguageManager::getInstance()->getStringForKey("apply");
        for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(scene()))
            if (button->getLabel() != nullptr && button->getLabel()->getString() == text)
                return button;
        return nullptr;
    }

    /// Opens the table on a deal and counts its dealt cards that show their frame of the style.
    int cardsDealtShowing(int style) {
        Common::CURRENT_CARD_TYPE = style;
        GameHandler::getInstance()->setCurrentCardType(style);
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
        runScene(GamePlayScene::scene(164, true));
        advance(0.5);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        int shown = 0;
        for (Tableau* pile : GameHandler::getInstance()->tableaus) {
            for (Card* card : pile->cards) {
                engine::SpriteFrame* frame =
                    frames->getSpriteFrameByName(cardPictureName(card->cardType, card->cardNumber, style));
                shown += frame != nullptr && card->isFrameDisplayed(frame);
            }
        }
        Common::CURRENT_CARD_TYPE = 0;
        GameHandler::getInstance()->setCurrentCardType(0);
        return shown;
    }

    kit::TempDir served;
    std::unique_ptr<kit::LoopbackServer> server =
        std::make_unique<kit::LoopbackServer>("tests/menus/card_style_server.py", served.path());
    std::string savedBase;
    bool savedHowToPlayShown = false;
    CustomLayerColor* view = nullptr;
    CardManager* cards = CardManager::getInstance();
};

TEST_F(CardManagerTest, StylesAreAvailableOnlyWhenBuiltInOrBothFilesAreThere) {
    EXPECT_TRUE(cards->isCardAvailable(0));
    for (int style : {-1, 4, 10})
        EXPECT_FALSE(cards->isCardAvailable(style)) << style;
    dir.write(cardStyleDescriptionFile(2), "x");
    EXPECT_FALSE(cards->isCardAvailable(2));
    dir.write(cardStylePictureFile(2), "x");
    EXPECT_TRUE(cards->isCardAvailable(2));
    // A pair still under its download names does not count.
    dir.write(CardManager::downloadingName(cardStyleDescriptionFile(3)), "x");
    dir.write(CardManager::downloadingName(cardStylePictureFile(3)), "x");
    EXPECT_FALSE(cards->isCardAvailable(3));
}

TEST_F(CardManagerTest, FileNamesAndTimeOutCodesNameTheirStyle) {
    const std::pair<std::string, int> files[] = {
        {"kestrow_cards_style1.plist", 1}, {"kestrow_cards_style3.webp", 3}, {"kestrow_cards_style0.plist", 0},
        {"kestrow_cards_style4.webp", 0},  {"kestrow_cards_style1.png", 0},  {"", 0},
    };
    for (const auto& [name, style] : files)
        EXPECT_EQ(cardStyleOfFile(name), style) << name;
    const std::pair<int, int> codes[] = {{5599, 0}, {5600, 1}, {5601, 2}, {5602, 3}, {5603, 0}, {0, 0}};
    for (const auto& [code, style] : codes)
        EXPECT_EQ(cardStyleOfTimeOutCode(code), style) << code;
    EXPECT_EQ(cardStyleTimeOutCode(2), 5601);
    EXPECT_EQ(cardStyleTimeOutCode(0), 0);
}

TEST_F(CardManagerTest, RepliesAreKeptOnlyWithASuccessStatusAndMoreThanTwoBytes) {
    struct Case {
        bool succeeded;
        long status;
        std::size_t size;
        bool kept;
    };
    const Case cases[] = {
        {true, 200, 3, true},
        {true, 200, 2, false},
        {true, 200, 0, false},
        {true, 204, 100, true},
        {true, 404, 100, false},
        {true, 500, 100, false},
        {false, 200, 100, false},
        {true, 301, 100, false},
        {true, 200, engine::Image::MAX_DOWNLOAD_BYTES, true},
        {true, 200, engine::Image::MAX_DOWNLOAD_BYTES + 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isCardStyleReplyKept(c.succeeded, c.status, c.size), c.kept) << c.status << " " << c.size;
}

TEST_F(CardManagerTest, AGoodStyleArrivesInTimeLoadsAndOffersApply) {
    cards->downloadCardFromServer(1);
    EXPECT_FALSE(cards->hasTimedOut(1));
    waitForReplies();
    EXPECT_TRUE(cards->isCardAvailable(1));
    EXPECT_FALSE(written(CardManager::downloadingName(cardStyleDescriptionFile(1))));
    EXPECT_FALSE(written(CardManager::downloadingName(cardStylePictureFile(1))));
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Heart/heart_12_1.png"), nullptr);
    CustomMenuItemImage* apply = applyButton();
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->getTag(), 1);
    EXPECT_EQ(apply->getParent()->getParent()->getParent(), view);
    EXPECT_EQ(toastsSaying("card_dwnload_toast"), 1);
    // The text stands clear of the apply button beside it on the panel.
    const std::string ready = LanguageManager::getInstance()->getStringForKey("card_dwnload_toast");
    for (engine::Label* label : kit::findAllByType<engine::Label>(scene())) {
        if (label->getString() == ready) {
            EXPECT_LE(label->getBoundingBox().getMaxX(), apply->getBoundingBox().getMinX());
        }
    }
    // The wait still ends, but finds the style there: no failure toast.
    advance(4.1);
    EXPECT_TRUE(cards->hasTimedOut(1));
    EXPECT_EQ(toastsSaying("download_failed"), 0);
    // The offer fades from 3 s and is gone by 4 s.
    EXPECT_EQ(applyButton(), nullptr);
    EXPECT_EQ(Common::CURRENT_CARD_TYPE, 0);
}

TEST_F(CardManagerTest, ApplyMakesTheStyleCurrentAndReSkinsTheOpenTable) {
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    runScene(GamePlayScene::scene(164, true));
    advance(0.5);
    ASSERT_NE(findByTag(LayerTag::kGamePlay), nullptr);
    cards->downloadCardFromServer(2);
    waitForReplies();
    CustomMenuItemImage* apply = applyButton();
    ASSERT_NE(apply, nullptr);
    apply->activate();
    EXPECT_EQ(applyButton(), nullptr);
    EXPECT_EQ(Common::CURRENT_CARD_TYPE, 2);
    EXPECT_EQ(GameHandler::getInstance()->getCurrentCardType(), 2);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    int cardsSeen = 0;
    for (Tableau* pile : GameHandler::getInstance()->tableaus) {
        for (Card* card : pile->cards) {
            ++cardsSeen;
            EXPECT_TRUE(card->isFrameDisplayed(
                frames->getSpriteFrameByName(cardPictureName(card->cardType, card->cardNumber, 2))));
        }
    }
    EXPECT_EQ(cardsSeen, 52);
    advance(0.1);
    engine::CairoRenderer renderer;
    renderer.renderNode(director()->getRunningScene(), engine::Color4F::BLACK);
    if (const char* folder = std::getenv("KESTROW_DRAW_DIR"))
        renderer.saveFrame(std::string(folder) + "/card-style-2-table.png");
}

TEST_F(CardManagerTest, ApplyWithoutATableOnlyChangesTheStoredStyle) {
    cards->downloadCardFromServer(3);
    waitForReplies();
    CustomMenuItemImage* apply = applyButton();
    ASSERT_NE(apply, nullptr);
    apply->activate();
    EXPECT_EQ(Common::CURRENT_CARD_TYPE, 3);
    EXPECT_EQ(GameHandler::getInstance()->getCurrentCardType(), 3);
}

TEST_F(CardManagerTest, BadRepliesLeaveNoStyleAndNoFilesAndTheWaitReportsFailure) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const std::string plist = cardStyleDescriptionFile(1);
    const std::string webp = cardStylePictureFile(1);
    const std::string goodPicture = readWhole(std::string(KESTROW_RESOURCE_DIR) + "/server/cards/" + webp);
    const Case cases[] = {
        {"error status", [&] { answerWith(plist, 404); }},
        {"error page served as a success",
         [&] {
             serve(plist, "<html><body>Service unavailable</body></html>");
             serve(webp, "<html><body>Service unavailable</body></html>");
         }},
        {"picture cut off", [&] { serve(webp, goodPicture.substr(0, goodPicture.size() / 2)); }},
        {"sheet cut off",
         [&] {
             const std::string sheet = readWhole(std::string(KESTROW_RESOURCE_DIR) + "/server/cards/" + plist);
             serve(plist, sheet.substr(0, sheet.size() / 2));
         }},
        {"two-byte picture", [&] { serve(webp, "ok"); }},
        {"picture missing on the server", [&] { served.write(webp + ".status", "404"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(plist, readWhole(std::string(KESTROW_RESOURCE_DIR) + "/server/cards/" + plist));
        serve(webp, goodPicture);
        served.write(plist + ".status", "200");
        served.write(webp + ".status", "200");
        c.prepare();
        cards->downloadCardFromServer(1);
        waitForReplies();
        EXPECT_FALSE(cards->isCardAvailable(1));
        EXPECT_EQ(applyButton(), nullptr);
        EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Heart/heart_12_1.png"), nullptr);
        advance(4.1);
        EXPECT_TRUE(cards->hasTimedOut(1));
        EXPECT_EQ(toastsSaying("download_failed"), 1);
        // Only a lone file of an unfinished pair may wait under its download name.
        EXPECT_FALSE(written(plist));
        EXPECT_FALSE(written(webp));
        advance(2.5);  // the toast goes
    }
}

// A picture whose header claims a frame of gigabytes, or whose body is over the limit,
// is refused before its pixels are allocated: as it arrives, and when a style left by
// an older build under its own names is loaded at launch.
TEST_F(CardManagerTest, AHostileStylePictureIsRefusedBeforeItsPixelsAreAllocated) {
    const std::string plist = cardStyleDescriptionFile(1);
    const std::string webp = cardStylePictureFile(1);
    const std::string sheet = readWhole(std::string(KESTROW_RESOURCE_DIR) + "/server/cards/" + plist);
    for (const kit::HostilePicture& hostile : kit::hostilePictures()) {
        SCOPED_TRACE(hostile.what);
        serve(plist, sheet);
        serve(webp, hostile.bytes);
        {
            kit::PeakMemory peak;
            cards->downloadCardFromServer(1);
            waitForReplies();
            EXPECT_FALSE(cards->isCardAvailable(1));
            EXPECT_FALSE(written(webp));
            EXPECT_LT(peak.riseBytes(), kRefusalBudget);
        }
        advance(4.1);
        advance(2.5);  // the failure toast goes

        dir.write(plist, sheet);
        dir.write(webp, hostile.bytes);
        {
            kit::PeakMemory peak;
            EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file(plist)));
            EXPECT_LT(peak.riseBytes(), kRefusalBudget);
        }
        EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Heart/heart_12_1.png"), nullptr);
        engine::FileUtils::getInstance()->removeFile(dir.file(plist));
        engine::FileUtils::getInstance()->removeFile(dir.file(webp));
    }
}

// A style file of 3,000 MB, announced or not, or one that trickles, is cut off as it
// arrives: nothing of it is kept, the process stays within tens of megabytes, the wait
// ends with the usual failure toast, and the next download brings the style.
TEST_F(CardManagerTest, AFloodedOrTricklingStyleFileFailsInBoundedMemoryAndTheNextOneArrives) {
    const std::string plist = cardStyleDescriptionFile(2);
    const std::string webp = cardStylePictureFile(2);
    const struct {
        std::string file;
        const char* kind;
    } cases[] = {
        {webp, "flood-announced"},  {webp, "flood"},  {webp, "trickle"},
        {plist, "flood-announced"}, {plist, "flood"}, {plist, "trickle"},
    };
    // Every transfer is capped at 2 s here, so a trickle fails within the test's wait.
    engine::HttpClient::getInstance()->setTimeouts(2, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + c.kind);
        served.write(c.file + ".hostile", c.kind);
        {
            kit::PeakMemory peak;
            const auto start = std::chrono::steady_clock::now();
            cards->downloadCardFromServer(2);
            waitForReplies();
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.5);
            EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0) << "the request has ended";
            EXPECT_LT(peak.riseBytes(), kRefusalBudget);
        }
        EXPECT_FALSE(cards->isCardAvailable(2));
        EXPECT_FALSE(written(webp));
        EXPECT_FALSE(written(CardManager::downloadingName(c.file)));
        advance(4.1);
        EXPECT_EQ(toastsSaying("download_failed"), 1);
        advance(2.5);  // the toast goes

        engine::FileUtils::getInstance()->removeFile(served.file(c.file + ".hostile"));
        cards->downloadCardFromServer(2);
        waitForReplies();
        EXPECT_TRUE(cards->isCardAvailable(2)) << "the next download still goes out and arrives";
        advance(4.1);
        for (const std::string& name : {plist, webp})
            engine::FileUtils::getInstance()->removeFile(dir.file(name));
    }
    engine::HttpClient::getInstance()->setTimeouts(30, 60);
}

// A cut-off JPEG would decode to a picture greyed past the cut, a sheet may place cards
// outside its picture, a PNG may lie about a chunk: no such pair is installed, and the
// table still deals all 52 cards of the built-in style.
TEST_F(CardManagerTest, ACutOffPictureOrASheetReachingPastItIsNeverInstalled) {
    const std::string plist = cardStyleDescriptionFile(1);
    const std::string webp = cardStylePictureFile(1);
    const std::string sheet = readWhole(std::string(KESTROW_RESOURCE_DIR) + "/server/cards/" + plist);
    for (const kit::HostilePicture& c : brokenStylePictures()) {
        SCOPED_TRACE(c.what);
        serve(plist, sheet);
        serve(webp, c.bytes);
        cards->downloadCardFromServer(1);
        waitForReplies();
        EXPECT_FALSE(cards->isCardAvailable(1));
        EXPECT_EQ(applyButton(), nullptr);
        EXPECT_EQ(toastsSaying("card_dwnload_toast"), 0);
        advance(4.1);
        EXPECT_EQ(toastsSaying("download_failed"), 1);
        advance(2.5);
        EXPECT_EQ(cardsDealtShowing(Common::CURRENT_CARD_TYPE), 52);
    }
}

// A stored style that cannot show every card (here a cut-off picture an older build let
// through, under the style's own names) gives way to the built-in style at launch: the
// files go, so it can be downloaded again, the first screen says the style failed, and
// the table deals all 52 cards.
TEST_F(CardManagerTest, AStoredStyleThatCannotShowEveryCardFallsBackToTheBuiltInOneAtLaunch) {
    const std::string plist = cardStyleDescriptionFile(3);
    const std::string webp = cardStylePictureFile(3);
    for (const kit::HostilePicture& c : brokenStylePictures()) {
        SCOPED_TRACE(c.what);
        dir.write(plist, readWhole(std::string(KESTROW_RESOURCE_DIR) + "/server/cards/" + plist));
        dir.write(webp, c.bytes);
        ASSERT_TRUE(cards->isCardAvailable(3));
        EXPECT_EQ(cards->loadStoredStyles(3), 0);
        EXPECT_FALSE(cards->isCardAvailable(3));
        EXPECT_EQ(cards->loadStoredStyles(0), 0) << "nothing to say the second time";
        advance(0.5);
        EXPECT_EQ(toastsSaying("download_failed"), 1);
        advance(4.0);  // the toast goes
        EXPECT_EQ(cardsDealtShowing(0), 52);
        scene()->addChild(view = kit::CountingLayer::create());
    }
    // A whole stored style stays, and stays current.
    cards->downloadCardFromServer(3);
    waitForReplies();
    ASSERT_TRUE(cards->isCardAvailable(3));
    EXPECT_EQ(cards->loadStoredStyles(3), 3);
    EXPECT_TRUE(cards->isCardAvailable(3));
    EXPECT_EQ(cardsDealtShowing(3), 52);
}

TEST_F(CardManagerTest, AThreeByteReplyWaitsForItsPairWhileATwoByteOneIsDropped) {
    serve(cardStylePictureFile(2), "abc");
    serve(cardStyleDescriptionFile(2), "ab");
    cards->downloadCardFromServer(2);
    waitForReplies();
    EXPECT_TRUE(written(CardManager::downloadingName(cardStylePictureFile(2))));
    EXPECT_FALSE(written(CardManager::downloadingName(cardStyleDescriptionFile(2))));
    EXPECT_FALSE(cards->isCardAvailable(2));
}

TEST_F(CardManagerTest, ASilentServerTimesOutWithTheFailureToast) {
    neverAnswer(cardStylePictureFile(3));
    cards->downloadCardFromServer(3);
    advance(3.9);
    EXPECT_FALSE(cards->hasTimedOut(3));
    EXPECT_EQ(toastsSaying("download_failed"), 0);
    advance(0.2);
    EXPECT_TRUE(cards->hasTimedOut(3));
    EXPECT_EQ(toastsSaying("download_failed"), 1);
    EXPECT_FALSE(cards->isCardAvailable(3));
    EXPECT_FALSE(written(cardStylePictureFile(3)));
}

TEST_F(CardManagerTest, ALateSuccessAfterTheFailureToastStillOffersApply) {
    answerLate(cardStylePictureFile(1), 2.0);
    cards->downloadCardFromServer(1);
    advance(4.1);  // virtual seconds pass long before the real second
    EXPECT_TRUE(cards->hasTimedOut(1));
    EXPECT_EQ(toastsSaying("download_failed"), 1);
    EXPECT_FALSE(cards->isCardAvailable(1));
    waitForReplies();
    EXPECT_TRUE(cards->isCardAvailable(1));
    ASSERT_NE(applyButton(), nullptr);
    EXPECT_EQ(applyButton()->getTag(), 1);
}

TEST_F(CardManagerTest, TheWaitOutlivesAScreenChange) {
    neverAnswer(cardStylePictureFile(2));
    cards->downloadCardFromServer(2);
    advance(2.0);
    runScene(engine::Scene::create());
    CustomLayerColor* next = kit::CountingLayer::create();
    scene()->addChild(next);
    advance(2.1);
    EXPECT_TRUE(cards->hasTimedOut(2));
    ASSERT_EQ(toastsSaying("download_failed"), 1);
    EXPECT_NE(kit::findByType<Notification>(next), nullptr);
}

TEST_F(CardManagerTest, ANewDownloadClearsTheFlagAndStartsAFreshWait) {
    neverAnswer(cardStylePictureFile(1));
    cards->downloadCardFromServer(1);
    advance(4.1);
    EXPECT_TRUE(cards->hasTimedOut(1));
    advance(2.5);
    cards->downloadCardFromServer(1);
    EXPECT_FALSE(cards->hasTimedOut(1));
    advance(3.0);
    EXPECT_FALSE(cards->hasTimedOut(1));
    advance(1.1);
    EXPECT_TRUE(cards->hasTimedOut(1));
}

TEST_F(CardManagerTest, OfflineShowsNoInternetAndSendsNothing) {
    java->answerBool("ConnectionDetector.isConnectingToInternet", false);
    const bool timedOut = cards->hasTimedOut(1);
    const int pending = engine::HttpClient::getInstance()->getPendingCount();
    cards->downloadCardFromServer(1);
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), pending);
    EXPECT_EQ(toastsSaying("no_internet"), 1);
    advance(4.5);
    EXPECT_EQ(cards->hasTimedOut(1), timedOut);
    EXPECT_EQ(toastsSaying("download_failed"), 0);
}

TEST_F(CardManagerTest, StylesOutsideOneToThreeSendNothingAndStartNoWait) {
    const int pending = engine::HttpClient::getInstance()->getPendingCount();
    for (int style : {0, 4, -2})
        cards->downloadCardFromServer(style);
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), pending);
    advance(4.5);
    EXPECT_EQ(toastsSaying("download_failed"), 0);
}

}  // namespace
