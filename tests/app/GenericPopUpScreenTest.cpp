/*
 * Opens the dialog on a recording opener and feeds it taps, drags and the back key. The dialog
 * passes an answer to the opener's hook, which appends a line to its list, and the tests compare
 * that list. Other tests read the panel's children, the labels or a saved picture. open() builds
 * the whole arrangement and overwrites the opener and panel pointers, so the loops remove the old
 * opener before the next case.
 */
#include "app/GenericPopUpScreen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/LanguageManager.h"
#include "engine/AudioEngine.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "kit/ShellScreenFixture.h"

namespace {

/// An opener that records the answers by hook and closes the dialog on the cross.
class Opener : public CustomLayerColor {
public:
    static Opener* create() { return kit::createTransparentLayer<Opener>(); }
    void onPositiveButtonClicked(engine::Ref* sender) override { record("positive", sender); }
    void onNeutralButtonClicked(engine::Ref* sender) override { record("neutral", sender); }
    void onNegativeButtonClicked(engine::Ref* sender) override { record("negative", sender); }
    void onCrossButtonClicked(engine::Ref* sender) override {
        record("cross", sender);
        // The sender is the dialog itself. With closesOnCross false it stays open, which lets one
        // test collect several cross answers.
        if (closesOnCross)
            dynamic_cast<engine::Node*>(sender)->removeFromParent();
    }
    void onKeyUp(engine::KeyCode key, engine::Event*) override {
        // Recorded only when the key reaches the opener itself, which shows who owns the back key
        // at that moment.
        if (key == engine::KeyCode::KEY_BACK)
            answers.push_back("opener back");
    }
    void record(const char* hook, engine::Ref* sender) {
        auto* dialog = dynamic_cast<GenericPopUpScreen*>(sender);
        // -99 marks a sender that is not a dialog; the tests use the ids 1, 5 and 7, so it cannot
        // be mistaken for one.
        answers.push_back(std::string(hook) + " " + std::to_string(dialog ? dialog->getPopUpId() : -99));
    }
    std::vector<std::string> answers;
    bool closesOnCross = true;
};

class DialogTest : public kit::ShellScreenTest {
protected:
    // The opener goes into the scene and the dialog onto the opener before setDialog lays out the
    // panel. The id comes back in the recorded answers.
    GenericPopUpScreen* open(int layout, int id = 7) {
        opener = Opener::create();
        scene()->addChild(opener);
        GenericPopUpScreen* dialog = GenericPopUpScreen::create();
        EXPECT_NE(dialog, nullptr);
        opener->addChild(dialog, 10);
        panel = engine::Sprite::create("popup_bg.png");  // 560 x 420
        EXPECT_NE(panel, nullptr);
        dialog->setDialog(panel, id, layout);
        // Scales and tap points are read after this, so the panel must have reached its final
        // size.
        advance(0.5);  // the pop-in
        return dialog;
    }
    /// A point of the panel, as fractions of its size, in the window.
    engine::Vec2 onPanel(float fx, float fy) const {
        // For example (0.25, 0.38) is the panel point (140, 159.6), counted from the lower left
        // corner, before the conversion to the window.
        const engine::Size size = panel->getContentSize();
        return panel->convertToWorldSpace(engine::Vec2(size.width * fx, size.height * fy));
    }
    // Both pointers only observe: the node tree owns the objects, and they dangle once the opener
    // is removed.
    Opener* opener = nullptr;
    engine::Sprite* panel = nullptr;
};

TEST_F(DialogTest, EachLayoutHasItsButtonsInTheirPlaces) {
    struct Expected {
        // Tag 1 answers as positive, 2 as neutral and 3 as negative.
        int tag;
        float fx, fy, scale;
    };
    // Layouts without answers, such as 0, and unknown ones, such as 7 and -2, still get the cross.
    struct Case {
        int layout;
        std::vector<Expected> answers;
    } cases[] = {
        {-1, {{1, 0.25f, 0.05f, 1}, {3, 0.75f, 0.05f, 1}}},
        {0, {}},
        {1, {{2, 0.5f, 0.38f, 1}}},
        {2, {{1, 0.28f, 0.38f, 0.7f}, {3, 0.72f, 0.38f, 0.7f}}},
        {3, {{1, 0.25f, 0.38f, 1}, {2, 0.5f, 0.38f, 1}, {3, 0.75f, 0.38f, 1}}},
        {7, {}},
        {-2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        GenericPopUpScreen* dialog = open(c.layout);
        std::vector<engine::ui::Button*> buttons;
        // Buttons are counted by type rather than looked up by tag, so a surplus button fails the
        // test too.
        for (engine::Node* child : panel->getChildren())
            if (auto* button = dynamic_cast<engine::ui::Button*>(child))
                buttons.push_back(button);
        ASSERT_EQ(buttons.size(), c.answers.size() + 1);  // and the cross
        ASSERT_NE(dialog->getCrossButton(), nullptr);
        EXPECT_EQ(dialog->getCrossButton()->getTag(), GenericPopUpScreen::kCrossTag);
        // The centre of the cross lies 28 in from the right and top edges, at (532, 392).
        EXPECT_EQ(dialog->getCrossButton()->getPosition(), engine::Vec2(560 - 28, 420 - 28));
        for (const Expected& e : c.answers) {
            engine::Node* button = panel->getChildByTag(e.tag);
            ASSERT_NE(button, nullptr) << e.tag;
            // In layout 2, for example, the buttons stand at x 156.8 and 403.2, both at y 159.6.
            EXPECT_NEAR(button->getPositionX(), 560 * e.fx, 1e-3);
            EXPECT_NEAR(button->getPositionY(), 420 * e.fy, 1e-3);
            EXPECT_FLOAT_EQ(button->getScale(), e.scale);
        }
        EXPECT_FLOAT_EQ(panel->getScale(), c.layout == -1 ? 0.95f : 1.0f);
        opener->removeFromParent();
    }
}

TEST_F(DialogTest, OpeningPlaysThePopupSoundOnlyWhileSoundIsOn) {
    // Empties the list of played effects, so that the one entry expected below comes from the
    // first open() and the second was silent.
    engine::AudioEngine::getInstance()->reset();
    open(1);
    Common::IS_SOUND_ON = false;
    open(1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->effectFiles(), std::vector<std::string>{"popup.mp3"});
}

TEST_F(DialogTest, AnswersGoToTheOpenersHooksByTag) {
    open(3, 5);
    tap(onPanel(0.25f, 0.38f));
    tap(onPanel(0.5f, 0.38f));
    tap(onPanel(0.75f, 0.38f));
    tap(onPanel(0.5f, 0.6f));  // the panel between the buttons: nothing
    // The dialog has to survive its cross, since the recorded id is read from it. The tap lands at
    // (532, 399), 7 above the centre of the cross.
    opener->closesOnCross = false;
    tap(onPanel(0.95f, 0.95f) - engine::Vec2(0, 0));
    EXPECT_EQ(opener->answers, (std::vector<std::string>{"positive 5", "neutral 5", "negative 5", "cross 5"}));
}

TEST_F(DialogTest, BackKeyAndATouchOutsideThePanelCountAsTheCross) {
    open(2, 1);
    opener->closesOnCross = false;
    pressBack();
    // This point lies outside the panel, near the corner of the window.
    tap(engine::Vec2(20, 20));
    // A touch that starts on the panel and ends outside it counts as the cross too.
    touchDown(onPanel(0.5f, 0.6f));
    touchUp(engine::Vec2(20, 1000));
    // A touch that starts on a button and ends elsewhere answers nothing.
    touchDown(onPanel(0.28f, 0.38f));
    touchMove(engine::Vec2(20, 20));
    touchUp(engine::Vec2(20, 20));
    // Three entries for four gestures: the back key, the outside tap and the drag off the panel
    // each count once, the drag off the button not at all.
    EXPECT_EQ(opener->answers, (std::vector<std::string>{"cross 1", "cross 1", "cross 1"}));
}

TEST_F(DialogTest, TheOpenersBackKeyIsOffWhileOpenAndBackAfterwards) {
    GenericPopUpScreen* dialog = open(1);
    EXPECT_FALSE(opener->isKeyBackEnabled());
    // The key goes to the dialog alone: the list gets its cross answer and no "opener back".
    pressBack();
    // The dialog may give the key back as late as the next frame, so one is run before the check.
    step(0);
    EXPECT_EQ(opener->answers, (std::vector<std::string>{"cross 7"}));
    EXPECT_TRUE(opener->isKeyBackEnabled());
    pressBack();
    EXPECT_EQ(opener->answers.back(), "opener back");
    (void)dialog;

    // Removed by the opener in some other way: the back key comes back all the same.
    GenericPopUpScreen* second = open(0);
    EXPECT_FALSE(opener->isKeyBackEnabled());
    second->removeFromParent();
    step(0);
    EXPECT_TRUE(opener->isKeyBackEnabled());
}

// A dialog taken off its opener can outlive it (held to the end of a hook's frame):
// its end must not reach the freed opener, nor leave a listener for it.
TEST_F(DialogTest, ADialogThatOutlivesItsOpenerLeavesItAlone) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Taken before the dialog exists, so that a listener left behind by it or by the opener shows
    // up as a difference at the end.
    const std::size_t listenersBefore = events->getListenerCount();
    // The extra reference keeps the dialog alive after it leaves the opener; its end comes at the
    // reset below.
    engine::RefPtr<GenericPopUpScreen> held(open(1));
    held->removeFromParent();
    opener->removeFromParent();  // the opener's only owner: freed here
    opener = nullptr;
    held.reset();  // the dialog's end
    step(0);
    EXPECT_EQ(events->getListenerCount(), listenersBefore);
}

TEST_F(DialogTest, TitleAndRuleFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* title;
        bool ruleShown;
        // Not read when the title is empty, because then no title label exists.
        float titleY;
    } cases[] = {
        {"en", "Share via", true, 0.85f},
        {"en", "", false, 0},
        {"fr", "Partager", false, 0.83f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " '" + c.title + "'");
        // The language is set before the dialog is opened, and the font is asked for after it.
        LanguageManager::getInstance()->setLanguageFile(c.language);
        GenericPopUpScreen* dialog = open(2);
        const std::string font = LanguageManager::getInstance()->regularFontFile;
        dialog->setPopUpDescription(c.title, font, 35, "Main text", font, 30, "", font, 20);
        // The rule needs both English and a title. Without the rule the French title sits lower,
        // at 348.6 instead of 357.
        EXPECT_EQ(dialog->getLineLayer()->isVisible(), c.ruleShown);
        // An empty text makes no label at all, rather than a blank one.
        EXPECT_EQ(dialog->getSecondaryDescription(), nullptr);
        ASSERT_NE(dialog->getPrimaryDescription(), nullptr);
        EXPECT_EQ(dialog->getPrimaryDescription()->getPosition(), engine::Vec2(280, 420 * 0.65f));
        if (c.title[0] != '\0') {
            ASSERT_NE(dialog->getTitle(), nullptr);
            EXPECT_NEAR(dialog->getTitle()->getPositionY(), 420 * c.titleY, 1e-3);
        } else {
            EXPECT_EQ(dialog->getTitle(), nullptr);
        }
        opener->removeFromParent();
    }
}

TEST_F(DialogTest, LayoutMinusOneLabelsItsButtonsAndKeepsTheLandscapeScale) {
    GenericPopUpScreen* dialog = open(-1);
    ASSERT_NE(dialog->getPositiveButton(), nullptr);
    // 230 and 231 are the tags of the labels inside the two buttons.
    auto* yes = dynamic_cast<engine::Label*>(dialog->getPositiveButton()->getChildByTag(230));
    auto* no = dynamic_cast<engine::Label*>(dialog->getNegativeButton()->getChildByTag(231));
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(yes->getString(), LanguageManager::getInstance()->getStringForKey("yes"));
    EXPECT_EQ(no->getString(), LanguageManager::getInstance()->getStringForKey("no_i_know"));
    // The font size follows the panel's width: 0.065 x 560 = 36.4.
    EXPECT_FLOAT_EQ(yes->getFontSize(), 0.065f * 560);
    opener->removeFromParent();

    // Orientation 2 is landscape and must be set before open(). There layout -1 keeps scale 1
    // instead of shrinking to 0.95.
    Common::CURRENT_ORIENTATION = 2;
    open(-1);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(DialogTest, PictureShowsThePanelOverADimmedScreen) {
    GenericPopUpScreen* dialog = open(2, 1);
    // A known opaque colour lets the dimmed value be worked out below.
    opener->setColor(engine::Color3B(0, 200, 0));
    opener->setOpacity(255);
    const std::string font = LanguageManager::getInstance()->boldFontFile;
    dialog->setPopUpDescription("Share via", font, 35, "", font, 30, "", font, 20);
    std::string saved;
    // The path arrives through the callback, so it is read only after a frame has run.
    opener->saveFile(scene(), "dialog.png",
                     [&saved](engine::RenderTexture*, const std::string& path) { saved = path; });
    step(1.0f / 60);
    ASSERT_TRUE(CustomLayerColor::savedFileExists(saved));
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(saved));
    // Rows top first: the corner is the green screen under the 100/255 black backdrop.
    const unsigned corner = picture.getPixel(5, 5);
    // Green fills bits 16 to 23 and red the top eight. 200 x 155 / 255 gives 121, and the margin
    // of 4 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xff), 200 * 155 / 255, 4);
    EXPECT_EQ((corner >> 24) & 0xff, 0u);
    // The panel's own fill at its centre, not the dimmed screen.
    const engine::Vec2 centre = onPanel(0.5f, 0.6f);
    // Window y grows upwards but picture rows count from the top, hence the subtraction.
    const unsigned inside =
        picture.getPixel(static_cast<int>(centre.x), picture.getHeight() - static_cast<int>(centre.y));
    // The dimmed screen has no red, so a high red value can only come from the panel.
    EXPECT_GT((inside >> 24) & 0xff, 150u);
}

// The first-launch offer's answers ("yes", "no_i_know") run longer in German and Japanese
// than their buttons; each label is shrunk to fit, as a button's own label is.
TEST_F(DialogTest, AnswerLabelsFitTheirButtonsInEveryLanguage) {
    for (const char* code : {"en", "de", "ja", "fr", "ru", "hi", "th"}) {
        SCOPED_TRACE(code);
        LanguageManager::getInstance()->setLanguageFile(code);
        GenericPopUpScreen* dialog = open(-1);
        for (engine::ui::Button* button : {dialog->getPositiveButton(), dialog->getNegativeButton()}) {
            ASSERT_NE(button, nullptr);
            auto* label = kit::findByType<engine::Label>(button);
            ASSERT_NE(label, nullptr);
            // The width as shown is the content width times the scale, so a label that was shrunk
            // to fit passes.
            EXPECT_LE(label->getContentSize().width * label->getScaleX(), button->getContentSize().width)
                << label->getString();
        }
        opener->removeFromParent();
    }
    // The language manager is shared by the tests, so English is put back after the loop.
    LanguageManager::getInstance()->setLanguageFile("en");
}

}  // namespace
