#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Value.h"

// The downloadable card styles 1 to 3 as files: their names, which reply is worth
// keeping, and whether a downloaded sheet really holds a whole deck.

/// The most bytes a style's sheet description may bring: many times a whole deck's.
inline constexpr std::size_t kMaxCardStyleSheetBytes = 512u * 1024u;
/// The most bytes a style's picture may bring (the limit of every picture from outside).
inline constexpr std::size_t kMaxCardStylePictureBytes = engine::Image::MAX_DOWNLOAD_BYTES;
/// Seconds a style's file may take to arrive: past the player's wait, which a late
/// style still answers with its offer, and short of holding a worker for a minute.
inline constexpr long kCardStyleDownloadSeconds = 20;
/// The most bytes the reply for a style's file may bring (0 for a name of no style file).
std::size_t maxCardStyleReplyBytes(const std::string& fileName);

/// The sheet description of a style ("kestrow_cards_style1.plist").
std::string cardStyleDescriptionFile(int style);
/// The sheet's picture of a style ("kestrow_cards_style1.webp").
std::string cardStylePictureFile(int style);
/// The style 1 to 3 whose description or picture file has this name; 0 for any other name.
int cardStyleOfFile(const std::string& fileName);
/// The time-out code of a style's wait (5600 to 5602); 0 outside 1 to 3.
int cardStyleTimeOutCode(int style);
/// The style a time-out code stands for; 0 for any other code.
int cardStyleOfTimeOutCode(int code);
/// Whether a reply is kept: a success status (200 to 299) with more than 2 bytes of body
/// and no more than the download limit of every picture from outside.
bool isCardStyleReplyKept(bool succeeded, long statusCode, std::size_t bodySize);
/// The card frames of the style that the sheet's dictionary lacks (empty: a whole deck).
std::vector<std::string> missingCardFrames(const engine::ValueMap& sheet, int style);
/// The card frames of the style that the sheet lacks or places outside a picture of
/// this size (empty: the pair shows the whole deck).
std::vector<std::string> cardFramesNotShown(const engine::ValueMap& sheet, int style, int pictureWidth,
                                            int pictureHeight);
/// The card frames of the style that the sprite frame cache holds none of (empty: every
/// card of the style can be drawn).
std::vector<std::string> cardFramesNotLoaded(int style);
