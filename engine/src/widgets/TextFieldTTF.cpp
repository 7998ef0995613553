#include "engine/TextFieldTTF.h"

#include "engine/IMEDispatcher.h"
#include "engine/Label.h"
#include "media/Create.h"

namespace engine {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The byte where the last UTF-8 character of the text begins (continuation bytes are 10xxxxxx).
std::size_t lastCharacterStart(const std::string& text) {
    std::size_t at = text.size();
    while (at > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            break;
    }
    return at;
}

}  // namespace

// --- the input method ---------------------------------------------------------

IMEDispatcher* IMEDispatcher::getInstance() {
    static IMEDispatcher instance;
    return &instance;
}

void IMEDispatcher::dispatchInsertText(const std::string& text) {
    if (_field && !text.empty())
        _field->insertText(text.data(), text.size());
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (_field)
        _field->deleteBackward();
}

void IMEDispatcher::attach(TextFieldTTF* field) { _field = field; }

void IMEDispatcher::detach(TextFieldTTF* field) {
    if (_field == field)
        _field = nullptr;
}

// --- the field ----------------------------------------------------------------

TextFieldTTF* TextFieldTTF::create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                   const std::string& fontName, float fontSize) {
    return media::createWith<TextFieldTTF>([&](TextFieldTTF* f) {
        return f->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
    });
}

TextFieldTTF::~TextFieldTTF() { IMEDispatcher::getInstance()->detach(this); }

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                       const std::string& fontName, float fontSize) {
    if (!Node::init())
        return false;
    _placeholder = placeholder;
    _label = endsWith(fontName, ".ttf")
                 ? Label::createWithTTF("", fontName, fontSize, dimensions, alignment, TextVAlignment::CENTER)
                 : Label::createWithSystemFont("", fontName, fontSize, dimensions, alignment, TextVAlignment::CENTER);
    if (!_label)
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _label->setAnchorPoint(Vec2(0, 0));
    addChild(_label);
    refresh();
    return true;
}

bool TextFieldTTF::isAttachedWithIME() const { return IMEDispatcher::getInstance()->getAttachedField() == this; }

bool TextFieldTTF::attachWithIME() {
    IMEDispatcher* ime = IMEDispatcher::getInstance();
    if (ime->getAttachedField() == this)
        return true;
    RefPtr<TextFieldTTF> keep(this);
    if (_delegate && _delegate->onTextFieldAttachWithIME(this))
        return false;
    // One keyboard: the field that had it lets go first.
    if (TextFieldTTF* other = ime->getAttachedField()) {
        if (!other->detachWithIME())
            return false;
    }
    ime->attach(this);
    refresh();
    return true;
}

bool TextFieldTTF::detachWithIME() {
    if (!isAttachedWithIME())
        return true;
    RefPtr<TextFieldTTF> keep(this);
    if (_delegate && _delegate->onTextFieldDetachWithIME(this))
        return false;
    IMEDispatcher::getInstance()->detach(this);
    refresh();
    return true;
}

void TextFieldTTF::insertText(const char* text, std::size_t length) {
    if (!text || length == 0)
        return;
    RefPtr<TextFieldTTF> keep(this);
    // A keyboard may commit the last characters and the return key in one insertion. The
    // delegate sees them as they happen: the text first, then the line feed on its own, so
    // that what the return key acts on is already in the field. What follows the line feed
    // is dropped: the return key ended the input.
    const std::string typed(text, length);
    const std::size_t lineFeed = typed.find('\n');
    const std::string before = typed.substr(0, lineFeed);
    if (!before.empty() && !(_delegate && _delegate->onTextFieldInsertText(this, before.data(), before.size()))) {
        _text += before;
        refresh();
    }
    if (lineFeed == std::string::npos)
        return;
    if (_delegate && _delegate->onTextFieldInsertText(this, "\n", 1))
        return;
    // The return key ends the input: the line feed itself never becomes text.
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (_text.empty())
        return;
    const std::size_t start = lastCharacterStart(_text);
    RefPtr<TextFieldTTF> keep(this);
    if (_delegate && _delegate->onTextFieldDeleteBackward(this, _text.data() + start, _text.size() - start))
        return;
    _text.erase(start);
    refresh();
}

void TextFieldTTF::setString(const std::string& text) {
    _text = text;
    refresh();
}

int TextFieldTTF::getCharCount() const {
    int count = 0;
    for (char c : _text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    _placeholder = placeholder;
    refresh();
}

void TextFieldTTF::setColorSpaceHolder(const Color4B& color) {
    _placeholderColor = color;
    refresh();
}

void TextFieldTTF::setTextColor(const Color4B& color) {
    _textColor = color;
    refresh();
}

void TextFieldTTF::setCursorEnabled(bool enabled) {
    _cursorEnabled = enabled;
    refresh();
}

void TextFieldTTF::refresh() {
    if (!_label)
        return;
    const bool empty = _text.empty();
    // The placeholder stands alone; the cursor mark follows typed text while the keyboard is up.
    const bool cursor = !empty && _cursorEnabled && isAttachedWithIME();
    _label->setString(empty ? _placeholder : (cursor ? _text + "|" : _text));
    _label->setTextColor(empty ? _placeholderColor : _textColor);
    setContentSize(_label->getContentSize());
}

void TextFieldTTF::onExit() {
    // A field that leaves the screen takes the keyboard with it; nobody is left to ask.
    if (isAttachedWithIME()) {
        IMEDispatcher::getInstance()->detach(this);
        refresh();
    }
    Node::onExit();
}

void TextFieldTTF::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    if (_delegate && _delegate->onVisit(this, renderer, parentToWorld))
        return;
    Node::visit(renderer, parentToWorld);
}

}  // namespace engine
