/*
 * Maps styles 1 to 3 to file names and time-out codes and back, and judges whether a reply or a
 * sheet can be used. The functions keep no state of their own. The three deck checks share one
 * walk over suits and ranks and differ only in their test: named in the sheet, fitting inside the
 * picture, or held by the sprite frame cache. They return the names that failed, so an empty list
 * means success.
 */
#include "menus/CardStyleFiles.h"

#include "engine/Image.h"
#include "engine/SpriteFrameCache.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"

namespace {

// One below the first code, so that adding the style gives it: 5599 + 1 = 5600 and 5599 + 3 =
// 5602.
constexpr int kFirstTimeOutCode = 5599;
constexpr const char* kFilePrefix = "kestrow_cards_style";

}  // namespace

std::string cardStyleDescriptionFile(int style) { return kFilePrefix + std::to_string(style) + ".plist"; }

std::string cardStylePictureFile(int style) { return kFilePrefix + std::to_string(style) + ".webp"; }

// Compares whole names built by the two functions above, so a name with a further ending matches
// no style.
int cardStyleOfFile(const std::string& fileName) {
    for (int style = 1; style <= 3; ++style) {
        if (fileName == cardStyleDescriptionFile(style) || fileName == cardStylePictureFile(style))
            return style;
    }
    return 0;
}

std::size_t maxCardStyleReplyBytes(const std::string& fileName) {
    for (int style = 1; style <= 3; ++style) {
        if (fileName == cardStyleDescriptionFile(style))
            return kMaxCardStyleSheetBytes;
        if (fileName == cardStylePictureFile(style))
            return kMaxCardStylePictureBytes;
    }
    return 0;
}

int cardStyleTimeOutCode(int style) { return style >= 1 && style <= 3 ? kFirstTimeOutCode + style : 0; }

// The range check follows the subtraction: 5601 gives style 2, while 5599 gives 0 and 5603 gives
// 4, which becomes 0.
int cardStyleOfTimeOutCode(int code) {
    const int style = code - kFirstTimeOutCode;
    return style >= 1 && style <= 3 ? style : 0;
}

bool isCardStyleReplyKept(bool succeeded, long statusCode, std::size_t bodySize) {
    // An error page may come with a success flag from a lax transport; the status decides.
    // A body over the download limit is never written, let alone decoded.
    return succeeded && statusCode >= 200 && statusCode <= 299 && bodySize > 2 &&
           bodySize <= engine::Image::MAX_DOWNLOAD_BYTES;
}

namespace {

// The deck's card frames of the style for which the test says no.
template <typename Shown>
std::vector<std::string> cardFramesWithout(int style, const Shown& shown) {
    // Only the deck's own names are asked for, so further frames in a sheet do no harm.
    std::vector<std::string> missing;
    for (int suit : {SuitType::SPADE, SuitType::CLUB, SuitType::DIAMOND, SuitType::HEART}) {
        for (int rank = 1; rank <= TableSize::RANKS; ++rank) {
            const std::string name = cardPictureName(suit, rank, style);
            if (!shown(name))
                missing.push_back(name);
        }
    }
    return missing;
}

}  // namespace

std::vector<std::string> missingCardFrames(const engine::ValueMap& sheet, int style) {
    // A sheet whose "frames" entry is absent or no map counts as lacking the whole deck. hasFrames
    // is tested first in the lambda, so the end iterator is not followed.
    const auto frames = sheet.find("frames");
    const bool hasFrames = frames != sheet.end() && frames->second.getType() == engine::Value::Type::MAP;
    return cardFramesWithout(
        style, [&](const std::string& name) { return hasFrames && frames->second.asValueMap().count(name) != 0; });
}

std::vector<std::string> cardFramesNotShown(const engine::ValueMap& sheet, int style, int pictureWidth,
                                            int pictureHeight) {
    const auto fitting = engine::SpriteFrameCache::framesFitting(sheet, pictureWidth, pictureHeight);
    return cardFramesWithout(style, [&](const std::string& name) { return fitting.count(name) != 0; });
}

std::vector<std::string> cardFramesNotLoaded(int style) {
    // Asks the cache, not a file, so the style's sheet must have been loaded before this call.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    return cardFramesWithout(style,
                             [cache](const std::string& name) { return cache->getSpriteFrameByName(name) != nullptr; });
}
