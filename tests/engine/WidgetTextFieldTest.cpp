/*
 * Drives a text field through the input dispatcher, as a keyboard would, and checks what its
 * delegate is asked, what text the field keeps and whether it still holds the keyboard. The
 * fixture puts one field in the scene with a delegate that writes each question into a log, so a
 * test can compare a whole sequence of events. Typing goes to the dispatcher and not to the field,
 * so a field has to be attached before typed text or a backspace can reach it. Attaching leaves an
 * entry of its own, which is why tests interested in the typing alone clear the log after it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/IMEDispatcher.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/TextFieldTTF.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

// Writes down every question the field asks, and refuses what it is told to.
class RecordingDelegate : public TextFieldDelegate {
public:
    // False means no objection, here and in the detach question below: the field goes on to take
    // or give up the keyboard.
    bool onTextFieldAttachWithIME(TextFieldTTF*) override {
        log.push_back("attach");
        return false;
    }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override {
        log.push_back("detach");
        return false;
    }
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, std::size_t length) override {
        // The text is built from pointer and length together. The length counts bytes, so it can
        // be larger than the number of characters.
        log.push_back("insert " + std::string(text, length) + " " + std::to_string(length));
        return refuseInsert;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, std::size_t length) override {
        log.push_back("delete " + std::string(text, length) + " " + std::to_string(length));
        return refuseDelete;
    }
    bool onVisit(TextFieldTTF*, Renderer&, const AffineTransform&) override {
        log.push_back("visit");
        return false;
    }

    std::vector<std::string> log;
    // While a flag is true the delegate refuses, and the field leaves its text as it was. A flag
    // stays set until a test clears it.
    bool refuseInsert = false;
    bool refuseDelete = false;
};

class NullRenderer : public Renderer {
public:
    // The visit needs some renderer to draw into; this one lets a test call it without any output.
    void drawSolidRect(const AffineTransform&, const Rect&, const Color4B&) override {}
};

class TextFieldTest : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        field = TextFieldTTF::create("Deal number", Size(200, 40), TextHAlignment::CENTER, "", 24);
        // A fatal failure here ends the set-up and skips the test body, so no test goes on with a
        // null field.
        ASSERT_NE(field, nullptr);
        field->setDelegate(&delegate);
        scene()->addChild(field);
    }
    void type(const std::string& text) { IMEDispatcher::getInstance()->dispatchInsertText(text); }
    void backspace() { IMEDispatcher::getInstance()->dispatchDeleteBackward(); }

    TextFieldTTF* field = nullptr;
    RecordingDelegate delegate;
};

TEST_F(TextFieldTest, TheDelegateIsAskedInTheOrderTheInputHappens) {
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(IMEDispatcher::getInstance()->isKeyboardShown());
    type("12");
    backspace();
    type("\n");
    NullRenderer renderer;
    field->visit(renderer, AffineTransform());

    // "delete 2 1" is the character "2" with its length of one byte. The line feed is offered like
    // any other text, but once accepted it is not stored: it puts the keyboard away, so "detach"
    // follows it and the text stays "1".
    EXPECT_EQ(delegate.log,
              (std::vector<std::string>{"attach", "insert 12 2", "delete 2 1", "insert \n 1", "detach", "visit"}));
    EXPECT_EQ(field->getString(), "1");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(IMEDispatcher::getInstance()->isKeyboardShown());
}

TEST_F(TextFieldTest, RefusalsAndLineFeedsFollowTheRules) {
    struct Case {
        const char* name;
        std::string typed;
        bool refuseInsert;
        bool refuseDelete;
        bool deleteAfter;
        std::string text;  // the field's text after
        bool attached;     // the keyboard after
    };
    // Each row starts from the text "7" with the keyboard attached, and new text goes in at the
    // end: "42" gives "742".
    const Case cases[] = {
        {"plain insertion", "42", false, false, false, "742", true},
        {"refused insertion", "42", true, false, false, "7", true},
        {"deletion", "", false, false, true, "", true},
        {"refused deletion", "", false, true, true, "7", true},
        {"line feed closes the keyboard", "\n", false, false, false, "7", false},
        {"refused line feed keeps it open", "\n", true, false, false, "7", true},
        {"text before a line feed goes in", "8\n9", false, false, false, "78", false},
    };
    for (const Case& c : cases) {
        field->setString("7");
        ASSERT_TRUE(field->attachWithIME());
        delegate.refuseInsert = c.refuseInsert;
        delegate.refuseDelete = c.refuseDelete;
        // An empty string stands for no typing at all, so the deletion rows send nothing but the
        // backspace.
        if (!c.typed.empty())
            type(c.typed);
        if (c.deleteAfter)
            backspace();
        EXPECT_EQ(field->getString(), c.text) << c.name;
        EXPECT_EQ(field->isAttachedWithIME(), c.attached) << c.name;
        delegate.refuseInsert = delegate.refuseDelete = false;
        // Some rows leave the field attached, the refused line feed for one. Detaching here lets
        // the next row start with the keyboard away.
        field->detachWithIME();
    }
}

// A keyboard that commits the last characters and the return key together: the delegate
// sees the text go in first and the return key on its own, as if typed one after the other.
TEST_F(TextFieldTest, TextAndReturnKeyInOneInsertionReachTheDelegateInTwoSteps) {
    field->attachWithIME();
    delegate.log.clear();
    type("k3\nzz");
    // There is no entry for "zz": the insertion ends at the line feed, so the delegate is not even
    // asked about the rest.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"insert k3 2", "insert \n 1", "detach"}));
    EXPECT_EQ(field->getString(), "k3") << "what follows the return key is dropped";
    EXPECT_FALSE(field->isAttachedWithIME());

    // A refused text does not hold back the return key.
    field->setString("");
    field->attachWithIME();
    delegate.log.clear();
    delegate.refuseInsert = true;
    type("ab\n");
    delegate.refuseInsert = false;
    // No "detach" this time: the line feed was offered and refused as well, so the keyboard stays.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"insert ab 2", "insert \n 1"}));
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, SeveralCharactersArriveAsOneInsertionAndCountAsCharacters) {
    field->attachWithIME();
    delegate.log.clear();
    // A hex escape runs on as long as hex digits follow. It ends here because "l" is none; a
    // letter from a to f in its place would be read into the escape.
    type("h\xC3\xA9llo");  // "héllo": five characters, six bytes
    EXPECT_EQ(delegate.log, std::vector<std::string>{"insert h\xC3\xA9llo 6"});
    EXPECT_EQ(field->getCharCount(), 5);
    // Four backspaces take "o", "l", "l" and "é". Going byte by byte, the fourth would take only
    // the second half of "é" and leave a broken character behind the "h".
    for (int i = 0; i < 4; ++i)
        backspace();
    EXPECT_EQ(delegate.log.back(), "delete \xC3\xA9 2");  // a whole character goes
    EXPECT_EQ(field->getString(), "h");
}

TEST_F(TextFieldTest, OnlyTheAttachedFieldReceivesTyping) {
    type("5");
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(delegate.log.empty());

    TextFieldTTF* other = TextFieldTTF::create("", Size(200, 40), TextHAlignment::LEFT, "", 24);
    scene()->addChild(other);
    field->attachWithIME();
    other->attachWithIME();  // takes the keyboard from the first field
    EXPECT_FALSE(field->isAttachedWithIME());
    // The second field has no delegate and takes the text all the same.
    type("5");
    EXPECT_EQ(other->getString(), "5");
    EXPECT_EQ(field->getString(), "");

    other->removeFromParent();  // a field that goes takes the keyboard along
    // The dispatcher is asked and not the field, because the scene may have held the last
    // reference to it.
    EXPECT_EQ(IMEDispatcher::getInstance()->getAttachedField(), nullptr);
}

TEST_F(TextFieldTest, ThePlaceholderShowsInItsColourUntilTextIsTyped) {
    field->setColorSpaceHolder(Color4B(120, 120, 120, 255));
    field->setTextColor(Color4B(56, 56, 56, 255));
    field->setCursorEnabled(true);
    EXPECT_EQ(field->getRenderer()->getString(), "Deal number");
    EXPECT_EQ(field->getRenderer()->getTextColor(), Color4B(120, 120, 120, 255));
    field->attachWithIME();
    type("31");
    EXPECT_EQ(field->getString(), "31");
    // The field's own string holds just what was typed, while its renderer holds what is drawn:
    // the placeholder while the text is empty, and the cursor mark behind the text while the field
    // is attached.
    EXPECT_EQ(field->getRenderer()->getString(), "31|");
    EXPECT_EQ(field->getRenderer()->getTextColor(), Color4B(56, 56, 56, 255));
    field->detachWithIME();
    EXPECT_EQ(field->getRenderer()->getString(), "31");
}

}  // namespace
