#include "menus/DealEntry.h"

#include "app/Common.h"

namespace DealEntry {

namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

int characterCount(const std::string& text) {
    int count = 0;
    for (unsigned char byte : text)
        if (!isContinuationByte(byte))
            ++count;
    return count;
}

std::string fittingPart(const std::string& current, const std::string& inserted) {
    if (!inserted.empty() && inserted[0] == '\n')
        return inserted;
    int room = kLongestEntry - characterCount(current);
    size_t end = 0;
    // Whole characters only: the cut falls before the first byte of the first one left out.
    for (; end < inserted.size(); ++end)
        if (!isContinuationByte(static_cast<unsigned char>(inserted[end])) && room-- <= 0)
            break;
    return inserted.substr(0, end);
}

std::string withoutLastCharacter(const std::string& text) {
    if (text.empty())
        return text;
    size_t end = text.size() - 1;
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(text[end])))
        --end;
    return text.substr(0, end);
}

bool isValidDealText(const std::string& typed) {
    if (typed.empty())
        return true;
    // Seven digits at most before converting: a longer run of digits would overflow and
    // could wrap back into the range.
    if (typed.size() > static_cast<size_t>(kLongestEntry))
        return false;
    long value = 0;
    for (char c : typed) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kLastDeal;
}

int chosenDeal(const std::string& typed, int offered) {
    if (typed.empty())
        return offered;
    if (!isValidDealText(typed))
        return 0;
    return std::stoi(typed);
}

int drawRandomDeal() { return Common::getRandomNumber(1, kLastDeal + 1); }

}  // namespace DealEntry
