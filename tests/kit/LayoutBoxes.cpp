/*
 * Measures where nodes and label text lie in world points and compares the resulting rectangles.
 * Each box is built in the node's own coordinates and then carried through its node-to-world
 * transform, so scaled or moved ancestors are accounted for. Text is measured on a fresh label
 * with the same string and font, which leaves the label under test untouched. The comparisons work
 * on plain rectangles, so node boxes, text boxes and the visible area can be mixed freely. The
 * frame, design size and orientation set here are shared state that stays in force until something
 * sets it again.
 */
#include "kit/LayoutBoxes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Common.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace kit {

const char* const kLanguageCodes[13] = {"en",      "fr", "de", "it", "ja", "es", "ko",
                                        "zh-hans", "ru", "pt", "th", "in", "hi"};

// Any orientation other than 2 takes the portrait branch, and portraitDesign plays no part in
// landscape. With the default 768 x 1024 design the height decides the scale, 1136 / 1024 = 1.109,
// so about 577 of the 768 design points show across.
void turnPhone(int orientation, engine::Size portraitDesign) {
    auto* director = engine::Director::getInstance();
    Common::CURRENT_ORIENTATION = orientation;
    if (orientation == 2) {
        director->setFrameSize(1024, 768);
        director->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::NO_BORDER);
    } else {
        director->setFrameSize(640, 1136);
        director->setDesignResolutionSize(portraitDesign.width, portraitDesign.height,
                                          engine::ResolutionPolicy::NO_BORDER);
    }
}
namespace {

engine::Rect boxOfLocal(const engine::Node* node, const engine::Rect& local) {
    return node->getNodeToWorldTransform().apply(local);
}

// The same text in the same font, laid out free.
engine::Label* sameText(const engine::Label* label) {
    // An empty font file marks a label made with a system font, so the copy has to be created the
    // same way to measure alike.
    return label->getFontFile().empty()
               ? engine::Label::createWithSystemFont(label->getString(), label->getSystemFontName(),
                                                     label->getFontSize())
               : engine::Label::createWithTTF(label->getString(), label->getFontFile(), label->getFontSize());
}

// The same text in the same font, laid out free or at a width only.
engine::Size freeTextSize(const engine::Label* label, float width) {
    engine::Label* free = sameText(label);
    // When no copy can be made, the label's own box stands in for the measured size.
    if (free == nullptr)
        return label->getContentSize();
    // A height of 0 leaves the text free to grow downwards; with no width given it is not wrapped
    // either.
    if (width > 0)
        free->setDimensions(width, 0);
    return free->getContentSize();
}

}  // namespace

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return boxOfLocal(node, engine::Rect(0, 0, size.width, size.height));
}

float neededTextHeight(const engine::Label* label) { return freeTextSize(label, label->getWidth()).height; }

int linesAtWidth(const engine::Label* label, float width) {
    engine::Label* copy = sameText(label);
    if (copy == nullptr)
        return label->getStringNumLines();
    // sameText carries over only string, font and size, and this setting changes where lines may
    // break, so it is set before the width is.
    copy->setKeepPhrasesWhole(label->getKeepPhrasesWhole());
    copy->setDimensions(width, 0);
    return copy->getStringNumLines();
}

// Starts from the whole content box and narrows or moves it only along a side that is fixed. For a
// 300 wide box and text 200 wide, centring gives x = 50 and right alignment x = 100; left
// alignment stays at 0.
engine::Rect textBox(const engine::Label* label) {
    const engine::Size box = label->getContentSize();
    engine::Rect local(0, 0, box.width, box.height);
    if (label->getWidth() > 0) {
        // The unwrapped width. Text at least as wide as the box has to wrap, so it keeps the full
        // box width.
        const float natural = freeTextSize(label, 0).width;
        if (natural < box.width) {
            local.size.width = natural;
            if (label->getHorizontalAlignment() == engine::TextHAlignment::CENTER)
                local.origin.x = (box.width - natural) / 2;
            else if (label->getHorizontalAlignment() == engine::TextHAlignment::RIGHT)
                local.origin.x = box.width - natural;
        }
    }
    if (label->getHeight() > 0) {
        const float needed = neededTextHeight(label);
        // Needed height may exceed the box. With a box 40 high and text needing 60, top alignment
        // spans -20 to 40, centre -10 to 50 and bottom 0 to 60.
        local.size.height = needed;
        // The box's y axis points up; a top-aligned text starts at the box's top.
        switch (label->getVerticalAlignment()) {
        case engine::TextVAlignment::TOP:
            local.origin.y = box.height - needed;
            break;
        case engine::TextVAlignment::CENTER:
            local.origin.y = (box.height - needed) / 2;
            break;
        case engine::TextVAlignment::BOTTOM:
            local.origin.y = 0;
            break;
        }
    }
    return boxOfLocal(label, local);
}

engine::Rect visibleArea() {
    auto* director = engine::Director::getInstance();
    return engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

bool shownOnScreen(const engine::Node* node) { return node->isVisibleWithAncestors(); }

bool isEmpty(const engine::Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

// The shared stretch on each axis is negative when there is a gap. The test is strict: with slack
// 2, spans 0 to 10 and 8 to 20 share exactly 2 and do not count as overlapping.
bool overlaps(const engine::Rect& a, const engine::Rect& b, float slack) {
    const float across = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float up = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return across > slack && up > slack;
}

// Slack widens the outer rectangle on all four sides, and touching the widened edge still counts
// as inside.
bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

void drawIfAsked(const std::string& name, const std::string& languageCode) {
    const char* folder = std::getenv("KESTROW_DRAW_DIR");
    const char* listed = std::getenv("KESTROW_DRAW_LANGUAGES");
    // The listed languages replace the default three. Spaces around both the list and the code
    // make only whole entries match.
    const std::string languages = std::string(" ") + (listed != nullptr ? listed : "en de ja") + " ";
    if (folder == nullptr || languages.find(" " + languageCode + " ") == std::string::npos)
        return;
    engine::CairoRenderer renderer;
    renderer.renderNode(engine::Director::getInstance()->getRunningScene(), engine::Color4F::BLACK);
    renderer.saveFrame(std::string(folder) + "/" + name + ".png");
}

std::string boxText(const engine::Rect& box) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f,%.1f,%.1f,%.1f)", static_cast<double>(box.getMinX()),
                  static_cast<double>(box.getMinY()), static_cast<double>(box.getMaxX()),
                  static_cast<double>(box.getMaxY()));
    return text;
}

}  // namespace kit
