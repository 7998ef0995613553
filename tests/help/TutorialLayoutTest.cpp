// The tutorial reads cleanly in every language and both orientations: the pages' texts
// and the option screens stand clear of the bottom toolbar drawn in the table's
// picture, and the second option screen's dim layer covers the whole screen. The
// pictures carry no words: the build hides the table's deal words (and its back arrow
// and bookmark) where the table draws them, and each page draws the words there in the
// player's language. In landscape the picture fills the room under the title bar and
// the text panel leaves the table's piles in the picture free.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/PageView.h"
#include "engine/Sprite.h"
#include "help/HowToPlayLayer.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"
#include "table/Foundation.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"
#include "table/Kestrow.h"

namespace {

/// The window points the build's script for the orientation's pictures hides.
std::vector<engine::Vec2> hiddenPoints(int orientation) {
    std::ifstream in(std::string(KESTROW_SOURCE_DIR) + "/resources/tutorial/" +
                     (orientation == 2 ? "landscape.txt" : "portrait.txt"));
    std::vector<engine::Vec2> points;
    for (std::string line; std::getline(in, line);) {
        float time = 0, x = 0, y = 0;
        char action[16] = {};
        if (std::sscanf(line.c_str(), "%f %15s %f %f", &time, action, &x, &y) == 4 && std::string(action) == "hide")
            points.emplace_back(x, y);
    }
    return points;
}

/// The table's piles (foundations and cells) on a fresh deal 164 as the build's pictures show
/// them: window boxes in picture pixels, y from the top.
struct TablePicture {
    engine::Rect dealWords, backButton, bookmark;
    std::vector<engine::Rect> piles;
};

class TutorialLayoutTest : public kit::ReadableScreenTest {
protected:
    /// The tutorial over a stand-in of its opener (the table, 5000, or the side menu, 5004),
    /// on its first page or on an option screen.
    HowToPlayLayer* openAt(int option, int openerTag = 5000) {
        runScene(engine::Scene::create());
        kit::CountingLayer* opener = kit::CountingLayer::create();
        opener->setTag(openerTag);
        scene()->addChild(opener);
        HowToPlayLayer* tutorial = HowToPlayLayer::create(openerTag, false);
        opener->addChild(tutorial, 1);
        advance(1.0);
        if (option >= 1) {
            tutorial->getPageView()->setCurrentPageIndex(5);
            tutorial->loadOptionScreen1(nullptr);
        }
        if (option >= 2)
            tutorial->loadOptionScreen2(nullptr);
        advance(1.5);  // past every slide
        return tutorial;
    }

    /// The first-run table in the orientation, on the frame and design the build's pictures are taken on.
    TablePicture tableAsPictured(int orientation) {
        UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(true);
        GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
        kit::turnPhone(orientation, engine::Size(640, 1136));
        runScene(GamePlayScene::scene(HowToPlayLayer::kPictureDeal, false));
        advance(1.0);
        TablePicture picture;
        auto* table = dynamic_cast<GamePlayScene*>(kit::findByTag(scene(), 5000));
        if (table == nullptr || table->getDealTypeLabel() == nullptr || table->getBackButton() == nullptr ||
            table->getBookmarkButton() == nullptr)
            return picture;
        picture.dealWords = table->getDealTypeLabel()->getWindowBox();
        picture.backButton = table->getBackButton()->getWindowBox();
        picture.bookmark = table->getBookmarkButton()->getWindowBox();
        GameHandler* board = GameHandler::getInstance();
        for (const Foundation* home : board->foundations)
            picture.piles.push_back(home->getWindowBox());
        for (const Kestrow* cell : board->kestrows)
            picture.piles.push_back(cell->getWindowBox());
        return picture;
    }

    /// A rectangle of the picture (pixels, y from the top) where the page's picture shows it in the world.
    static engine::Rect onPage(engine::Node* shot, const engine::Rect& inPicture) {
        const float height = shot->getContentSize().height;
        const engine::Vec2 low =
            shot->convertToWorldSpace(engine::Vec2(inPicture.getMinX(), height - inPicture.getMaxY()));
        const engine::Vec2 high =
            shot->convertToWorldSpace(engine::Vec2(inPicture.getMaxX(), height - inPicture.getMinY()));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    /// The strip at the bottom of the page's table picture where the table's toolbar and
    /// its deal line are drawn: the lowest tenth of the picture in landscape, where they
    /// take a tenth of its height.
    static engine::Rect toolbarOf(engine::Node* page) {
        engine::Node* shot = page->getChildByTag(HowToPlayLayer::kScreenshotTag);
        const engine::Rect box = kit::worldBox(shot);
        return engine::Rect(box.getMinX(), box.getMinY(), box.size.width, 0.11f * box.size.height);
    }
};

TEST_F(TutorialLayoutTest, TextsStandClearOfThePicturesToolbarAndTheDimCoversTheScreen) {
    for (const char* code : kit::kLanguageCodes) {
        LanguageManager::getInstance()->setLanguageFile(code);
        // The table opens it on its own portrait design, the side menu on the home screens'.
        const struct {
            int orientation;
            int opener;
            engine::Size portraitDesign;
        } openings[] = {{1, 5000, engine::Size(640, 1136)}, {1, 5004, engine::Size(768, 1024)}, {2, 5000, {}}};
        for (const auto& opening : openings) {
            const int orientation = opening.orientation;
            const std::string where = std::string(code) + (orientation == 2 ? "-landscape" : "-portrait") +
                                      (opening.opener == 5004 ? "-side-menu" : "");
            SCOPED_TRACE(where);
            kit::turnPhone(orientation, opening.portraitDesign);
            for (int option = 0; option <= 2; ++option) {
                SCOPED_TRACE(option);
                HowToPlayLayer* tutorial = openAt(option, opening.opener);
                engine::Node* page = tutorial->getPageView()->getPage(option == 0 ? 0 : 5);
                ASSERT_NE(page, nullptr);
                const engine::Rect toolbar = toolbarOf(page);
                engine::Node* texts = option == 0 ? page->getChildByTag(HowToPlayLayer::kScreenshotTag)
                                                  : (option == 1 ? tutorial->getOptionScreen1() : nullptr);
                if (texts != nullptr)
                    for (engine::Label* label : kit::findAllByType<engine::Label>(texts)) {
                        if (label->getString().empty() || !kit::shownOnScreen(label))
                            continue;
                        // The deal's words belong to the picture's deal line, just above its toolbar.
                        if (label->getTag() != HowToPlayLayer::kPictureWordsTag) {
                            EXPECT_FALSE(kit::overlaps(kit::textBox(label), toolbar))
                                << "\"" << label->getString() << "\" " << kit::boxText(kit::textBox(label))
                                << " lies on the picture's toolbar " << kit::boxText(toolbar);
                        }
                        for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(texts))
                            if (kit::shownOnScreen(button) && kit::findByType<engine::Label>(button) != label) {
                                // The line box carries the font's leading under the last line.
                                EXPECT_FALSE(kit::overlaps(kit::textBox(label), kit::worldBox(button), 10))
                                    << "\"" << label->getString() << "\" " << kit::boxText(kit::textBox(label))
                                    << " runs under a button " << kit::boxText(kit::worldBox(button));
                            }
                        EXPECT_TRUE(kit::inside(kit::textBox(label), kit::visibleArea()))
                            << "\"" << label->getString() << "\" " << kit::boxText(kit::textBox(label))
                            << " leaves the screen";
                    }
                if (option == 1) {
                    // The option panel leaves the picture's deal words below it uncovered.
                    engine::Node* shot = page->getChildByTag(HowToPlayLayer::kScreenshotTag);
                    auto* words = dynamic_cast<engine::Label*>(shot->getChildByTag(HowToPlayLayer::kPictureWordsTag));
                    ASSERT_NE(words, nullptr);
                    EXPECT_FALSE(kit::overlaps(kit::worldBox(tutorial->getOptionScreen1()), kit::textBox(words)))
                        << "the option panel " << kit::boxText(kit::worldBox(tutorial->getOptionScreen1()))
                        << " covers the deal's words " << kit::boxText(kit::textBox(words));
                }
                if (option == 2) {
                    // The page's own dim and the one under the page view beside it; the
                    // title bar above keeps its own shade.
                    engine::Node* dim = page->getChildByTag(HowToPlayLayer::kDimTag);
                    engine::Node* screenDim = kit::findByTag(tutorial, HowToPlayLayer::kScreenDimTag);
                    ASSERT_NE(dim, nullptr);
                    const engine::Rect screen = kit::visibleArea();
                    engine::Rect dimmed = kit::worldBox(dim);
                    if (screenDim != nullptr && kit::shownOnScreen(screenDim) && screenDim->getOpacity() >= 180)
                        dimmed = dimmed.unionWithRect(kit::worldBox(screenDim));
                    const engine::Rect below(screen.getMinX(), screen.getMinY(), screen.size.width,
                                             kit::worldBox(dim).getMaxY() - screen.getMinY());
                    EXPECT_TRUE(kit::inside(below, dimmed, 0))
                        << "the dim " << kit::boxText(dimmed) << " leaves bright strips on the screen "
                        << kit::boxText(below);
                }
                kit::drawIfAsked("tutorial-" + where + "-" + std::to_string(option), code);
            }
        }
    }
}

TEST_F(TutorialLayoutTest, PicturesAreTakenWithoutTheTablesWordsArrowAndBookmarkWhichThePageDrawsInItsLanguage) {
    for (const int orientation : {1, 2}) {
        SCOPED_TRACE(orientation == 2 ? "landscape" : "portrait");
        const TablePicture table = tableAsPictured(orientation);
        ASSERT_GT(table.dealWords.size.width, 0.0f);
        // Every point the build hides lies on one of the three, and each of them is hidden.
        const std::vector<engine::Vec2> points = hiddenPoints(orientation);
        EXPECT_EQ(points.size(), 3u);
        for (const engine::Rect& part : {table.dealWords, table.backButton, table.bookmark}) {
            int hits = 0;
            for (const engine::Vec2& point : points)
                hits += part.containsPoint(point) ? 1 : 0;
            EXPECT_EQ(hits, 1) << kit::boxText(part);
        }
        // The page's words start where the table's did, on the same middle line.
        const engine::Vec2 words = HowToPlayLayer::pictureDealWordsAt(orientation == 2);
        const float pictureHeight = orientation == 2 ? 768.0f : 1136.0f;
        EXPECT_NEAR(words.x, table.dealWords.getMinX(), 1.0f);
        EXPECT_NEAR(words.y, pictureHeight - table.dealWords.getMidY(), 1.0f);
    }

    // Every page shows the deal's words in the player's language, and no text on a page
    // is an English one the language says otherwise.
    LanguageManager* languages = LanguageManager::getInstance();
    languages->setLanguageFile("en");
    std::vector<std::pair<std::string, std::string>> english;
    for (const auto& member : languages->GetObject())
        if (member.value.IsString())
            english.emplace_back(member.name.GetString(), member.value.GetString());
    for (const char* code : kit::kLanguageCodes) {
        languages->setLanguageFile(code);
        std::set<std::string> foreign;
        for (const auto& [key, value] : english)
            if (languages->getStringForKey(key) != value)
                foreign.insert(value);
        for (const int orientation : {1, 2}) {
            SCOPED_TRACE(std::string(code) + (orientation == 2 ? " landscape" : " portrait"));
            kit::turnPhone(orientation, engine::Size(640, 1136));
            HowToPlayLayer* tutorial = openAt(0);
            for (int page = 0; page < HowToPlayLayer::kPageCount; ++page) {
                engine::Node* shot =
                    tutorial->getPageView()->getPage(page)->getChildByTag(HowToPlayLayer::kScreenshotTag);
                auto* words = dynamic_cast<engine::Label*>(shot->getChildByTag(HowToPlayLayer::kPictureWordsTag));
                ASSERT_NE(words, nullptr) << page;
                EXPECT_EQ(words->getString(), languages->getStringForKey("random") + " #164") << page;
                std::vector<engine::Label*> shown = kit::findAllByType<engine::Label>(shot);
                for (engine::Label* label : kit::findAllByType<engine::Label>(tutorial->getTitleBar()))
                    shown.push_back(label);
                for (engine::Label* label : shown) {
                    std::string text = label->getString();
                    const std::size_t number = text.find(" #");
                    EXPECT_EQ(foreign.count(number == std::string::npos ? text : text.substr(0, number)), 0u)
                        << "page " << page + 1 << " shows the English \"" << text << "\"";
                }
            }
        }
    }
}

TEST_F(TutorialLayoutTest, LandscapePictureFillsTheRoomUnderTheTitleBarAndTheTextPanelLeavesThePilesFree) {
    const TablePicture table = tableAsPictured(2);
    ASSERT_EQ(table.piles.size(), 8u);
    for (const char* code : {"en", "de", "ja", "th", "ru"}) {
        LanguageManager::getInstance()->setLanguageFile(code);
        SCOPED_TRACE(code);
        kit::turnPhone(2);
        HowToPlayLayer* tutorial = openAt(0);
        const engine::Rect bar = kit::worldBox(tutorial->getTitleBar());
        const engine::Rect screen = kit::visibleArea();
        for (int page = 0; page < HowToPlayLayer::kPageCount; ++page) {
            SCOPED_TRACE(page + 1);
            tutorial->getPageView()->setCurrentPageIndex(page);
            advance(0.1);
            engine::Node* shot = tutorial->getPageView()->getPage(page)->getChildByTag(HowToPlayLayer::kScreenshotTag);
            const engine::Rect picture = kit::worldBox(shot);
            // The picture's top row starts at the bar's lower edge and its toolbar ends at the screen's.
            EXPECT_NEAR(picture.getMaxY(), bar.getMinY(), 1.0f);
            EXPECT_NEAR(picture.getMinY(), screen.getMinY(), 1.0f);
            EXPECT_TRUE(kit::inside(picture, screen, 1.0f)) << kit::boxText(picture);
            const engine::Rect panel = kit::worldBox(shot->getChildByTag(HowToPlayLayer::kTextBarTag));
            for (const engine::Rect& pile : table.piles)
                EXPECT_FALSE(kit::overlaps(panel, onPage(shot, pile), 0))
                    << "the text panel " << kit::boxText(panel) << " covers a pile "
                    << kit::boxText(onPage(shot, pile));
        }
    }
}

// Each page's text in every language and both orientations, at a phone's frame: wrapped lines of
// about one length, so that no word or closing syllable of one or two characters stands alone on
// the last line (the Japanese second page left "す。" there).
TEST_F(TutorialLayoutTest, NoPageLeavesAShortTailAloneOnItsTextsLastLine) {
    const struct {
        int orientation;
        engine::Size frame;
    } phones[] = {{1, engine::Size(1080, 1920)}, {2, engine::Size(1920, 1080)}};
    for (const auto& phone : phones) {
        for (const char* code : kit::kLanguageCodes) {
            LanguageManager::getInstance()->setLanguageFile(code);
            SCOPED_TRACE(std::string(code) + (phone.orientation == 2 ? "-landscape" : "-portrait"));
            kit::turnPhone(phone.orientation);
            engine::Director::getInstance()->setFrameSize(phone.frame.width, phone.frame.height);
            HowToPlayLayer* tutorial = openAt(0);
            for (int page = 0; page < HowToPlayLayer::kPageCount; ++page) {
                engine::Node* shot =
                    tutorial->getPageView()->getPage(page)->getChildByTag(HowToPlayLayer::kScreenshotTag);
                ASSERT_NE(shot, nullptr);
                for (engine::Label* label :
                     kit::findAllByType<engine::Label>(shot->getChildByTag(HowToPlayLayer::kTextBarTag))) {
                    const std::vector<std::string> lines = label->getLineTexts();
                    if (lines.size() > 1) {
                        EXPECT_GT(CustomMenuItemImage::shownCharacters(lines.back()), 2)
                            << "page " << page + 1 << ": \"" << lines.back() << "\" stands alone under \""
                            << label->getString() << "\"";
                    }
                }
            }
        }
    }
    engine::Director::getInstance()->setFrameSize(640, 1136);
    LanguageManager::getInstance()->setLanguageFile("en");
}

}  // namespace
