// The tutorial reads cleanly in every language and both orientations: the pages' texts
// and the option screens stand clear of the bottom toolbar drawn in the table's
// picture, and the second option screen's dim layer covers the whole screen.
#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/PageView.h"
#include "engine/Sprite.h"
#include "help/HowToPlayLayer.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"

namespace {

class TutorialLayoutTest : public kit::ReadableScreenTest {
protected:
    /// The tutorial over a plain opener, on its first page or on an option screen.
    HowToPlayLayer* openAt(int option) {
        runScene(engine::Scene::create());
        kit::CountingLayer* opener = kit::CountingLayer::create();
        scene()->addChild(opener);
        HowToPlayLayer* tutorial = HowToPlayLayer::create(0, false);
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
        for (const int orientation : {1, 2}) {
            const std::string where = std::string(code) + (orientation == 2 ? "-landscape" : "-portrait");
            SCOPED_TRACE(where);
            kit::turnPhone(orientation);
            for (int option = 0; option <= 2; ++option) {
                SCOPED_TRACE(option);
                HowToPlayLayer* tutorial = openAt(option);
                engine::Node* page = tutorial->getPageView()->getPage(option == 0 ? 0 : 5);
                ASSERT_NE(page, nullptr);
                const engine::Rect toolbar = toolbarOf(page);
                engine::Node* texts = option == 0 ? page->getChildByTag(HowToPlayLayer::kScreenshotTag)
                                                  : (option == 1 ? tutorial->getOptionScreen1() : nullptr);
                if (texts != nullptr)
                    for (engine::Label* label : kit::findAllByType<engine::Label>(texts)) {
                        if (label->getString().empty() || !kit::shownOnScreen(label))
                            continue;
                        EXPECT_FALSE(kit::overlaps(kit::textBox(label), toolbar))
                            << "\"" << label->getString() << "\" " << kit::boxText(kit::textBox(label))
                            << " lies on the picture's toolbar " << kit::boxText(toolbar);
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

}  // namespace
