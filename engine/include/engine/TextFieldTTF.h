#pragma once

#include <cstddef>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/TextAlignment.h"

namespace engine {

class Label;
class TextFieldTTF;

/// What a text field asks its owner. An answer of true refuses the step.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    /// The keyboard is about to attach.
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) {
        (void)sender;
        return false;
    }
    /// The keyboard is about to detach.
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) {
        (void)sender;
        return false;
    }
    /// Text (length bytes) is about to go in: all of one insertion in one call up to its first
    /// line feed; the line feed (the return key) comes in a call of its own after that text.
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, std::size_t length) {
        (void)sender;
        (void)text;
        (void)length;
        return false;
    }
    /// The last character (length bytes) is about to be deleted.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* text, std::size_t length) {
        (void)sender;
        (void)text;
        (void)length;
        return false;
    }
    /// The field is about to be drawn; true keeps it from drawing.
    virtual bool onVisit(TextFieldTTF* sender, Renderer& renderer, const AffineTransform& parentToWorld) {
        (void)sender;
        (void)renderer;
        (void)parentToWorld;
        return false;
    }
};

/// A one-box text field fed by the input method. It shows its placeholder in the placeholder
/// colour while empty and its text in the text colour otherwise. A line feed the delegate lets
/// through is not added: it closes the keyboard instead (the return key ends the input).
class TextFieldTTF : public Node {
public:
    /// A field of the given box, alignment, font (a ".ttf" file or a system font name) and size.
    static TextFieldTTF* create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                const std::string& fontName, float fontSize);
    ~TextFieldTTF() override;
    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return _delegate; }

    /// Attaches the keyboard (unless the delegate refuses); another attached field is detached first.
    bool attachWithIME();
    /// Detaches the keyboard (unless the delegate refuses).
    bool detachWithIME();
    bool isAttachedWithIME() const;

    /// Inserts typed text as the input method does: one delegate call for the text before the
    /// first line feed, then one for the line feed; what follows the line feed is dropped.
    void insertText(const char* text, std::size_t length);
    /// Deletes the last character as the input method does.
    void deleteBackward();

    /// The typed text (never the placeholder), replaced without asking the delegate.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// The number of characters (not bytes) typed.
    int getCharCount() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setColorSpaceHolder(const Color4B& color);
    const Color4B& getColorSpaceHolder() const { return _placeholderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    /// A cursor mark after the text while the keyboard is attached.
    void setCursorEnabled(bool enabled);
    bool isCursorEnabled() const { return _cursorEnabled; }

    /// The label that shows the text or placeholder.
    Label* getRenderer() const { return _label; }
    std::string getNodeText() const override { return _text; }

    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    void refresh();

    Label* _label = nullptr;
    TextFieldDelegate* _delegate = nullptr;
    std::string _text;
    std::string _placeholder;
    Color4B _placeholderColor = Color4B(127, 127, 127, 255);
    Color4B _textColor = Color4B(255, 255, 255, 255);
    bool _cursorEnabled = false;
};

}  // namespace engine
