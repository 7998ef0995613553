#pragma once

#include <string>

namespace kit {

/// The leaderboard's time as the desktop host's Java side writes it for a player of the
/// language: its own AppActivity.getLocalTimeStamp, loaded beside the tests' stand-in in a
/// class loader of its own. "" when the tests have no Java VM or the desktop classes are not built.
std::string desktopLocalTime(const std::string& languageCode, const std::string& serverTime);

}  // namespace kit
