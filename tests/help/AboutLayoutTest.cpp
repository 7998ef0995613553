// The about screen reads cleanly in every language and both orientations: its texts at a
// readable size, apart from each other and on the screen.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "engine/Label.h"
#include "help/AboutUsLayer.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"

namespace {

class AboutLayoutTest : public kit::ReadableScreenTest {
protected:
    AboutUsLayer* open() {
        runScene(engine::Scene::create());
        kit::CountingLayer* menu = kit::CountingLayer::create();
        scene()->addChild(menu);
        AboutUsLayer* about = AboutUsLayer::create("abc123");
        menu->addChild(about);
        advance(0.5);
        return about;
    }

    // The size a label is drawn at on the window: its font size times every scale above it.
    static float drawnSize(const engine::Label* label) {
        return label->getFontSize() * kit::worldBox(label).size.height / label->getContentSize().height;
    }
};

TEST_F(AboutLayoutTest, TextsKeepMostOfTheirSizeStandApartAndStayOnTheScreen) {
    for (const int orientation : {1, 2}) {
        // The drawn sizes of the English screen's texts, by their place in the tree.
        std::vector<float> english;
        for (const char* code : kit::kLanguageCodes) {
            const std::string where = std::string(code) + (orientation == 2 ? "-landscape" : "-portrait");
            SCOPED_TRACE(where);
            LanguageManager::getInstance()->setLanguageFile(code);
            kit::turnPhone(orientation);
            AboutUsLayer* about = open();
            std::vector<engine::Label*> texts;
            for (engine::Label* label : kit::findAllByType<engine::Label>(about))
                if (!label->getString().empty() && kit::shownOnScreen(label))
                    texts.push_back(label);
            ASSERT_FALSE(texts.empty());
            if (english.empty())
                for (engine::Label* label : texts)
                    english.push_back(drawnSize(label));
            ASSERT_EQ(texts.size(), english.size());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const engine::Rect box = kit::textBox(texts[i]);
                EXPECT_GE(drawnSize(texts[i]), 0.8f * english[i])
                    << "\"" << texts[i]->getString() << "\" is drawn at " << drawnSize(texts[i]) << " against "
                    << english[i] << " in English";
                EXPECT_TRUE(kit::inside(box, kit::visibleArea()))
                    << "\"" << texts[i]->getString() << "\" " << kit::boxText(box) << " leaves the screen";
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(kit::overlaps(box, kit::textBox(texts[j])))
                        << "\"" << texts[i]->getString() << "\" " << kit::boxText(box) << " lies on \""
                        << texts[j]->getString() << "\" " << kit::boxText(kit::textBox(texts[j]));
            }
            kit::drawIfAsked("about-" + where, code);
        }
    }
}

// The two links were pictures with their English words painted in: they read in every
// language now, their words the table's, on plain pictures.
TEST_F(AboutLayoutTest, TheLinksShowTheirLanguagesWords) {
    for (const char* code : kit::kLanguageCodes) {
        SCOPED_TRACE(code);
        LanguageManager::getInstance()->setLanguageFile(code);
        AboutUsLayer* about = open();
        LanguageManager* texts = LanguageManager::getInstance();
        for (const char* key : {"contact_us", "velmora"}) {
            const std::string word = texts->getStringForKey(key);
            ASSERT_FALSE(word.empty()) << key;
            // On its link (the maker's name stands above as well), whole.
            engine::Label* shown = nullptr;
            for (auto* link : kit::findAllByType<CustomMenuItemImage>(about))
                if (link->getLabel() != nullptr && link->getLabel()->getString() == word)
                    shown = link->getLabel();
            ASSERT_NE(shown, nullptr) << key;
            auto* link = dynamic_cast<CustomMenuItemImage*>(shown->getParent());
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(kit::inside(kit::textBox(shown), kit::worldBox(link))) << key;
        }
    }
}

}  // namespace
