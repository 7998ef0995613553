#include "help/ToastLayout.h"

#include <algorithm>
#include <vector>

#include "app/CustomMenuItemImage.h"
#include "engine/Label.h"

namespace toastLayout {

namespace {

// The smallest font a toast shrinks to, as a part of its own.
constexpr float kSmallestFont = 0.8f;

// Whether a line is wider than the label's box (a phrase that could not be broken).
bool overflows(const engine::Label* label) { return label->getTextRect().size.width > label->getWidth() + 0.5f; }

// The largest font from the label's own down to the smallest that sets the text in the fewest
// lines, none of them wider than the box: a text a little too long for one line is set a
// little smaller rather than split in two. 0 when every size leaves a line too wide.
float largestFontOfFewestLines(engine::Label* label, float ownFont, float width) {
    label->setDimensions(width, 0);
    float chosen = 0;
    int fewest = 0;
    for (int step = 0; step <= 4; ++step) {
        const float font = ownFont * (1 - (1 - kSmallestFont) * static_cast<float>(step) / 4);
        label->setFontSize(font);
        const int lines = label->getStringNumLines();
        if (!overflows(label) && (chosen == 0 || lines < fewest)) {
            fewest = lines;
            chosen = font;
        }
    }
    return chosen;
}

}  // namespace

float lineWidth(const engine::Size& pill) {
    const float ends = std::min(pill.height, pill.width / 2);  // two round ends, each half the height wide
    return pill.width - ends - 2 * 0.04f * pill.width;
}

engine::Size fitInPill(engine::Label* label, const engine::Size& pill) {
    const float widest = lineWidth(pill);
    const float ownFont = 0.05f * pill.width;
    label->setDimensions(widest, 0);
    // Whole phrases first (no word of a language without spaces cut in two); where a phrase
    // is wider than a line even at the smallest font, the breaks the language allows anywhere.
    float chosen = 0;
    for (const bool whole : {true, false}) {
        label->setKeepPhrasesWhole(whole);
        if ((chosen = largestFontOfFewestLines(label, ownFont, widest)) > 0)
            break;
    }
    label->setFontSize(chosen > 0 ? chosen : kSmallestFont * ownFont);
    // The narrowest box that keeps the number of lines evens them out: a lone word or two
    // at the end moves up to share a line with the words before it.
    const int lines = label->getStringNumLines();
    if (lines > 1) {
        float fits = widest, narrower = widest / static_cast<float>(lines);
        for (int step = 0; step < 12; ++step) {
            const float middle = (fits + narrower) / 2;
            label->setDimensions(middle, 0);
            if (label->getStringNumLines() == lines && !CustomMenuItemImage::hasStrayTail(label) && !overflows(label))
                fits = middle;
            else
                narrower = middle;
        }
        label->setDimensions(fits, 0);
    }
    const float textHeight = label->getContentSize().height;
    // Lines that need more than the pill's height grow it, a tenth of its height free above and below.
    const float height = std::max(pill.height, textHeight + 0.2f * pill.height);
    return engine::Size(pill.width, height);
}

}  // namespace toastLayout
