#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// The side menu's decisions, apart from its nodes: the rows and where they sit, the
// suggestion it offers, a tap told from a scroll, and what an action code does.

/// One row of the list: its tag (the row number), icon frame and text (a language key).
struct SideMenuRow {
    int tag;
    const char* icon;
    const char* text;
};

/// The rows in build order, from the bottom of the list (help) to the top (settings,
/// then the consent row when it is shown).
std::vector<SideMenuRow> sideMenuRows(bool withConsentRow);

/// Where the list's rows, separators and suggestion box lie in the list's content.
struct SideMenuSlots {
    float contentHeight = 0;          ///< the content's final height
    float gap = 0;                    ///< the space between two slots
    std::map<int, float> rowCentreY;  ///< by row tag
    std::vector<float> separatorY;    ///< centres of the three separators
    float suggestionCentreY = 0;
};

/// The list's geometry: T the list area's height, h the reference row height, b the
/// reference suggestion height and bb the chosen suggestion's drawn height.
SideMenuSlots sideMenuSlots(float listHeight, float rowHeight, float referenceBoxHeight, float boxHeight,
                            bool landscape, bool withConsentRow);

/// A random integer from lowest to highest, both included.
using InclusiveRandom = std::function<int(int lowest, int highest)>;

/// The suggestion's tag (250 to 254) for what the player has done, drawn with the random source.
int sideMenuSuggestion(bool signedIn, bool reviewDone, bool socialLoggedIn, const InclusiveRandom& random);
/// The suggestion's picture, text key and whether its text is centred low (the review one).
struct SuggestionLook {
    const char* picture;
    const char* textKey;
    bool centredLow;
};
/// The look of a suggestion tag; any unknown tag looks like the invitation (254).
SuggestionLook sideMenuSuggestionLook(int tag);

/// How far a finger may move from where it went down and still tap a row.
constexpr float kSideMenuTapSlop = 20.0f;
/// Whether a touch that went down at one point and is now at another is still a tap.
bool isSideMenuTapKept(const engine::Vec2& down, const engine::Vec2& now);

/// What the side menu does with an action code.
struct SideMenuCodeRoute {
    enum class Action { None, LoginSucceeded, LoginFailed, NameSynced };
    bool storeSignIn = false;  ///< 6014: the game-service sign-in is stored as done first
    int forwardTo = 0;         ///< the open child's tag (settings 5006, else leaderboard 5010) that takes the code
    Action action = Action::None;
};
/// The route of a code, given which of the two screens that take codes is open over the menu.
SideMenuCodeRoute sideMenuCodeRoute(int actionCode, bool settingsOpen, bool leaderboardOpen);

/// The id and name of a social login result.
struct SocialLogin {
    bool valid = false;
    std::string id;
    std::string name;
};
/// Reads a login result: a JSON object of at least 5 bytes with text members "id" and "name".
/// Anything else is not valid.
SocialLogin readSocialLogin(const std::string& text);
