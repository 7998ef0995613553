/*
 * Lays out a node's text and draws it. The factories gather the settings in a fresh object, whose
 * init() builds the first layout; after that each setter stores its value and rebuilds through
 * relayout(). The measuring methods and draw() only read the layout that stands. Empty text gives
 * no lines, empty rectangles and no drawing.
 */
#include "engine/Label.h"

#include "engine/Renderer.h"
#include "media/Create.h"
#include "media/TextLayout.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return make(text, fontFile, std::string(), fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return make(text, std::string(), fontName, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::make(const std::string& text, const std::string& fontFile, const std::string& systemFont, float size,
                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return media::createWith<Label>([&](Label* label) {
        // Every setting first, then one layout.
        label->_text = text;
        label->_fontFile = fontFile;
        label->_systemFontName = systemFont;
        // A size of zero or less becomes 1, so no layout is asked for a font without height;
        // setFontSize() keeps the same floor.
        label->_fontSize = size > 0 ? size : 1.0f;
        label->_boxWidth = dimensions.width > 0 ? dimensions.width : 0;
        label->_boxHeight = dimensions.height > 0 ? dimensions.height : 0;
        label->_hAlign = h;
        label->_vAlign = v;
        return label->init();
    });
}

Label* Label::create() {
    return media::createWith<Label>([](Label* label) { return label->init(); });
}

Label::Label() = default;
Label::~Label() = default;

bool Label::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Equal text keeps its layout, but only if there is one: without a layout the call goes on and
    // builds it.
    if (text == _text && _layout)
        return;
    _text = text;
    relayout();
}

void Label::setDimensions(float width, float height) {
    _boxWidth = width > 0 ? width : 0;
    _boxHeight = height > 0 ? height : 0;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    _hAlign = hAlign;
    _vAlign = vAlign;
    relayout();
}

void Label::setKeepPhrasesWhole(bool keep) {
    _wholePhrases = keep;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    _fontFile = fontFile;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    _systemFontName = fontName;
    relayout();
}

void Label::setFontSize(float size) {
    _fontSize = size > 0 ? size : 1.0f;
    relayout();
}

// Copies the settings into a style and replaces the whole layout, so measurements and drawing
// change together. Each call costs a full layout: three setters in a row lay the text out three
// times.
void Label::relayout() {
    media::TextStyle style;
    style.fontFile = _fontFile;
    style.systemFamily = _systemFontName;
    style.fontSize = _fontSize;
    style.boxWidth = _boxWidth;
    style.boxHeight = _boxHeight;
    style.hAlign = _hAlign;
    style.vAlign = _vAlign;
    style.wholePhrases = _wholePhrases;
    _layout = std::make_unique<media::TextLayout>(_text, style);
    // draw() hands _kept to the renderer along with the layout, so what was kept for the old one
    // must go with it.
    _kept.drop();
    // The node takes the size of the finished layout, not the box that was asked for.
    setContentSize(Size(_layout->width(), _layout->height()));
}

int Label::getStringNumLines() const { return _text.empty() || !_layout ? 0 : _layout->lineCount(); }

std::vector<std::string> Label::getLineTexts() const {
    return _text.empty() || !_layout ? std::vector<std::string>() : _layout->lineTexts();
}

// With no layout yet, no font has failed to turn up, so the answer is true.
bool Label::isFontFound() const { return !_layout || _layout->fontFound(); }

int Label::getMissingGlyphCount() const { return _layout ? _layout->missingGlyphCount() : 0; }

namespace {

// The layout measures from the box's top edge, y down; the node's space has y up.
Rect fromTopToNode(const Rect& fromTop, float boxHeight) {
    // The lower edge from the top becomes the distance from the bottom: in a box 100 high, a
    // rectangle at y 10 and 20 high ends at 30, so its node-space y is 70.
    return Rect(fromTop.origin.x, boxHeight - fromTop.getMaxY(), fromTop.size.width, fromTop.size.height);
}

}  // namespace

Rect Label::getTextRect() const {
    if (!_layout || _text.empty())
        return Rect(0, 0, 0, 0);
    return fromTopToNode(_layout->textBox(), _layout->height());
}

Rect Label::getInkRect() const {
    if (!_layout || _text.empty())
        return Rect(0, 0, 0, 0);
    return fromTopToNode(_layout->inkBox(), _layout->height());
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_layout || _text.empty())
        return;
    const Color3B& c = getDisplayedColor();
    // Text colour and displayed colour multiply as fractions of 255, rounded down: 200 under 128
    // gives 200 * 128 / 255 = 100, and 255 leaves the other factor as it is.
    const Color4B color(static_cast<std::uint8_t>(_textColor.r * c.r / 255),
                        static_cast<std::uint8_t>(_textColor.g * c.g / 255),
                        static_cast<std::uint8_t>(_textColor.b * c.b / 255),
                        static_cast<std::uint8_t>(_textColor.a * getDisplayedOpacity() / 255));
    renderer.drawText(nodeToWorld, *_layout, color, &_kept);
}

}  // namespace engine
