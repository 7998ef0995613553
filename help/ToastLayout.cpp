#include "help/ToastLayout.h"

#include <algorithm>
#include <vector>

#include "engine/Label.h"

namespace toastLayout {

namespace {

// The smallest font a toast shrinks to, as a part of its own.
constexpr float kSmallestFont = 0.8f;
// A last line of this many characters or fewer reads as a stray word.
constexpr int kShortestTail = 2;

// The next code point of UTF-8 text at i, which moves past it.
unsigned int nextCodePoint(const std::string& text, size_t& i) {
    const unsigned char first = static_cast<unsigned char>(text[i]);
    const int length = first < 0x80           ? 1
                       : (first >> 5) == 0x6  ? 2
                       : (first >> 4) == 0xe  ? 3
                       : (first >> 3) == 0x1e ? 4
                                              : 1;
    unsigned int code = length == 1 ? first : first & (0x7f >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    i += static_cast<size_t>(length);
    return code;
}

// Marks drawn on the letter before them: Thai vowels and tones above and below, Devanagari
// signs and vowel signs, and the general combining marks.
bool isCombining(unsigned int c) {
    return (c >= 0x0300 && c <= 0x036f) || c == 0x0e31 || (c >= 0x0e34 && c <= 0x0e3a) ||
           (c >= 0x0e47 && c <= 0x0e4e) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093a && c <= 0x094f) ||
           (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963 || c == 0x200b || c == 0x200d;
}

bool isSpace(unsigned int c) { return c == ' ' || c == 0xa0 || c == 0x3000 || c == '\t'; }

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

bool hasStrayTail(const engine::Label* label) {
    const std::vector<std::string> lines = label->getLineTexts();
    return lines.size() > 1 && shownCharacters(lines.back()) <= kShortestTail;
}

int shownCharacters(const std::string& line) {
    int count = 0;
    for (size_t i = 0; i < line.size();) {
        const unsigned int c = nextCodePoint(line, i);
        if (!isSpace(c) && !isCombining(c))
            ++count;
    }
    return count;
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
            if (label->getStringNumLines() == lines && !hasStrayTail(label) && !overflows(label))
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
