/*
 * Computes the side menu's rows, their layout, the suggestion to offer, tap tolerance, and the
 * handling of action codes and login text. These are free functions that keep no state between
 * calls, so each result depends on the arguments, the constants and, for the suggestion, the
 * random source passed in. The row list drives the layout: list order decides a row's slot, while
 * its tag keys the resulting position. The suggestion picker returns a tag that the look function
 * turns into picture and text.
 */
#include "menus/SideMenuRules.h"

#include "app/ActionCode.h"
#include "app/JsonHelper.h"
#include "app/LayerTag.h"
#include "engine/Value.h"

namespace {

// Offset added to a suggestion number from 1 to 5, so the tags run from 250 to 254; 249 itself is
// never returned.
constexpr int kFirstSuggestionTag = 249;
constexpr int kSlotsBeforeSuggestion = 10;

}  // namespace

// Tags are identifiers, not positions: 10 and 13 are skipped, so tag 11 sits in slot 10 and tag 12
// in slot 11. Reordering the entries moves rows on screen and across the separators.
std::vector<SideMenuRow> sideMenuRows(bool withConsentRow) {
    std::vector<SideMenuRow> rows = {
        {1, "navigation_faq.png", "faqs"},
        {2, "green/navigation_more_game_normal.png", "more_games"},
        {3, "green/about_us_normal.png", "about_us"},
        {4, "green/navigation_write_normal.png", "write_to_us"},
        {5, "green/navigation_review_normal.png", "review"},
        {6, "green/navigation_share_normal.png", "share"},
        {7, "green/navigation_achivement_normal.png", "achievement"},
        {8, "green/navigation_leaderboard_normal.png", "leaderboard"},
        {9, "navigation_howtoplay.png", "how_to_play"},
        {11, "green/navigation_bookmark_normal.png", "bookmark"},
        {12, "green/navigation_setting_normal.png", "settings"},
    };
    if (withConsentRow)
        rows.push_back({14, "green/navigation_ad_preference_normal.png", "ad_preference"});
    return rows;
}

// With listHeight 1000, rowHeight 60, both box heights 200, portrait and no consent row:
// baseHeight is 1240, the gap (1240 - 720) / 13 = 40, the first centre 70, the tenth 970, the box
// 1170 and the last row 1370. Adding half a row and a gap gives 1440, the content height.
SideMenuSlots sideMenuSlots(float listHeight, float rowHeight, float referenceBoxHeight, float boxHeight,
                            bool landscape, bool withConsentRow) {
    SideMenuSlots slots;
    const float h = rowHeight;
    const float baseHeight = (landscape ? 2.0f : 1.3f) * listHeight - h;
    // The shown rows and one slot for the suggestion box.
    const int slotCount = withConsentRow ? 13 : 12;
    // The slot count must stay one above the number of rows listed, and there is one more gap than
    // slots because both ends get one.
    slots.gap = (baseHeight - slotCount * h) / (slotCount + 1);
    slots.contentHeight = baseHeight + referenceBoxHeight;
    const float g = slots.gap;
    float y = g + h / 2;
    int slot = 0;
    for (const SideMenuRow& row : sideMenuRows(withConsentRow)) {
        ++slot;
        if (slot <= kSlotsBeforeSuggestion) {
            if (slot > 1)
                y += g + h;
        } else if (slot == kSlotsBeforeSuggestion + 1) {
            // The box's own slot height is split into half a row of extra space on either side of
            // it.
            slots.suggestionCentreY = y + g + h + boxHeight / 2;
            y = slots.suggestionCentreY + g + h + boxHeight / 2;
        } else {
            y += g + h;
        }
        slots.rowCentreY[row.tag] = y;
        if (slot == 3 || slot == 6 || slot == 9)
            slots.separatorY.push_back(y + h / 2 + g / 2);
    }
    return slots;
}

int sideMenuSuggestion(bool signedIn, bool reviewDone, bool socialLoggedIn, const InclusiveRandom& random) {
    int first = 4;
    if (!signedIn)
        first = 1;
    else if (!reviewDone)
        first = 2;
    else if (!socialLoggedIn)
        first = 3;
    // Without a random source the first unmet step is returned, which makes the result
    // predictable.
    if (!random || random(0, 100) < 50)
        return first + kFirstSuggestionTag;
    std::vector<int> others;
    for (int number = first + 1; number <= 5; ++number) {
        if ((number == 2 && reviewDone) || (number == 3 && socialLoggedIn))
            continue;
        others.push_back(number);
    }
    // The list cannot be empty: first is at most 4 and number 5 is never skipped. Signed out with
    // the review done, it holds 3, 4 and 5, so index 1 gives tag 253.
    const int index = random(0, static_cast<int>(others.size()) - 1);
    // A source that strays outside its range still picks a listed suggestion.
    const int safe = index < 0 ? 0 : (index >= static_cast<int>(others.size()) ? others.size() - 1 : index);
    return others[safe] + kFirstSuggestionTag;
}

SuggestionLook sideMenuSuggestionLook(int tag) {
    switch (tag) {
    case 250:
        return {"g+.png", "emphasis_txt_1", false};
    case 251:
        return {"review_the_game.png", "emphasis_txt_4", true};
    case 252:
        return {"facebook_share.png", "emphasis_txt_2", false};
    case 253:
        return {"share_the_game.png", "emphasis_txt_3", false};
    // Covers tag 254 and also any tag outside the suggestion range.
    default:
        return {"invite_frnds.png", "emphasis_txt_5", false};
    }
}

// Measures the straight distance from the touch-down point, not the path travelled; a distance
// equal to the slop still counts as a tap.
bool isSideMenuTapKept(const engine::Vec2& down, const engine::Vec2& now) {
    return down.distance(now) <= kSideMenuTapSlop;
}

SideMenuCodeRoute sideMenuCodeRoute(int actionCode, bool settingsOpen, bool leaderboardOpen) {
    SideMenuCodeRoute route;
    // Set before the early returns, so the sign-in is flagged even when the code is forwarded to
    // an open screen.
    route.storeSignIn = actionCode == ActionCode::kGameServiceSignedIn;
    // Settings wins when both screens are open, and a forwarded code gets no menu action.
    if (settingsOpen) {
        route.forwardTo = LayerTag::kSetting;
        return route;
    }
    if (leaderboardOpen) {
        route.forwardTo = LayerTag::kLeaderboard;
        return route;
    }
    switch (actionCode) {
    case ActionCode::kFacebookLoginSucceeded:
        route.action = SideMenuCodeRoute::Action::LoginSucceeded;
        break;
    case ActionCode::kFacebookLoginFailed:
        route.action = SideMenuCodeRoute::Action::LoginFailed;
        break;
    case ActionCode::kFacebookSyncedWithServer:
        route.action = SideMenuCodeRoute::Action::NameSynced;
        break;
    default:
        break;
    }
    return route;
}

SocialLogin readSocialLogin(const std::string& text) {
    SocialLogin login;
    if (text.size() < 5)
        return login;
    // The text comes from the Java side: anything but an object with both texts is dropped.
    const engine::Value value = JsonHelper::convertStringToValue(text);
    if (value.getType() != engine::Value::Type::MAP)
        return login;
    const engine::ValueMap& members = value.asValueMap();
    const auto id = members.find("id");
    const auto name = members.find("name");
    // The end checks come first because the iterators may only be dereferenced once both members
    // are found. Empty strings pass and still count as valid.
    if (id == members.end() || name == members.end() || id->second.getType() != engine::Value::Type::STRING ||
        name->second.getType() != engine::Value::Type::STRING)
        return login;
    login.valid = true;
    login.id = id->second.asString();
    login.name = name->second.asString();
    return login;
}
