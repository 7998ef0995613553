/*
 * Works out leaderboard behaviour from plain values and JSON text. A tab press goes through
 * pressTab, whose result names the request to make; RequestLog numbers the requests reported to it
 * and later decides whether an arriving reply is still worth showing. The reply's text becomes a
 * Board through readBoard, and small functions choose the header and the place of a row. Only
 * RequestLog keeps state between calls, so sent must be called for a request before takeReply is
 * asked about its reply.
 */
#include "records/LeaderboardRules.h"

#include <algorithm>

#include "app/ActionCode.h"
#include "app/JsonHelper.h"

namespace LeaderboardRules {

namespace {

const engine::Value* member(const engine::ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Floating-point values and numbers held as text are refused, so intOf gives its fallback for
// them.
bool isWholeNumber(const engine::Value& value) {
    return value.getType() == engine::Value::Type::INTEGER || value.getType() == engine::Value::Type::UNSIGNED;
}

// The present flag tells a stored 0 from a missing or mistyped value, which the returned fallback
// alone cannot do.
int intOf(const engine::ValueMap& map, const char* key, int fallback, bool* present = nullptr) {
    const engine::Value* value = member(map, key);
    const bool ok = value != nullptr && isWholeNumber(*value);
    if (present != nullptr)
        *present = ok;
    return ok ? value->asInt() : fallback;
}

std::string textOf(const engine::ValueMap& map, const char* key, bool* present = nullptr) {
    const engine::Value* value = member(map, key);
    const bool ok = value != nullptr && value->getType() == engine::Value::Type::STRING;
    if (present != nullptr)
        *present = ok;
    return ok ? value->asString() : std::string();
}

bool isFriendsReply(int actionCode) { return actionCode == ActionCode::kFriendsLeaderboardReply; }

}  // namespace

TabPress pressTab(int selectedTab, int pressedTab, bool online, bool countryKnown, bool signedIn) {
    TabPress press;
    press.tab = selectedTab;
    if (pressedTab == selectedTab)
        return press;
    press.acts = true;
    // The old tab stays selected and no request is named, though acts is true. Offline, the press
    // goes on to the switch and selects the country tab even with no country known.
    if (pressedTab == kCountryTab && online && !countryKnown) {
        press.opensCountryChooser = true;
        return press;
    }
    press.tab = pressedTab;
    switch (pressedTab) {
    case kFriendsTab:
        press.showsInvite = signedIn;
        press.showsSignIn = !signedIn;
        press.request = signedIn ? Request::Friends : Request::None;
        break;
    case kGlobalTab:
        press.removesSignIn = true;
        press.request = Request::Global;
        break;
    case kCountryTab:
        press.removesSignIn = true;
        press.request = Request::Country;
        break;
    default:
        // An unknown tab takes back the two fields set above, so the result equals a press on the
        // tab already selected.
        press.tab = selectedTab;
        press.acts = false;
        break;
    }
    return press;
}

int RequestLog::sent(int tab) {
    m_unanswered.push_back({tab, ++m_sequence});
    return m_sequence;
}

bool RequestLog::takeReply(int actionCode, int selectedTab) {
    const bool friends = isFriendsReply(actionCode);
    // Global and country replies count as one kind, matched first in, first out. With global sent
    // as 1 and country as 2, the first such reply removes 1 and returns false; the second removes
    // 2 and returns true if the country tab is selected.
    auto oldest = std::find_if(m_unanswered.begin(), m_unanswered.end(),
                               [friends](const Sent& s) { return (s.tab == kFriendsTab) == friends; });
    if (oldest == m_unanswered.end())
        return false;
    // Copied because erase invalidates the iterator. The entry goes even when the reply is stale;
    // otherwise later replies would be matched to the wrong request.
    const Sent answered = *oldest;
    m_unanswered.erase(oldest);
    return answered.sequence == m_sequence && answered.tab == selectedTab;
}

Board readBoard(const std::string& text) {
    Board board;
    const engine::Value reply = JsonHelper::convertStringToValue(text);
    if (reply.getType() != engine::Value::Type::MAP)
        return board;
    const engine::ValueMap& top = reply.asValueMap();
    const engine::Value* status = member(top, "status");
    if (status == nullptr || status->getType() != engine::Value::Type::BOOLEAN || !status->asBool())
        return board;
    const engine::Value* response = member(top, "response");
    if (response == nullptr || response->getType() != engine::Value::Type::MAP)
        return board;
    board.usable = true;
    const engine::ValueMap& fields = response->asValueMap();
    board.rank = intOf(fields, "rank", 0, &board.hasRank);
    board.time = textOf(fields, "time", &board.hasTime);
    const engine::Value* list = member(fields, "leaderboard");
    if (list == nullptr || list->getType() != engine::Value::Type::VECTOR)
        return board;
    board.hasEntries = true;
    for (const engine::Value& item : list->asValueVector()) {
        if (item.getType() != engine::Value::Type::MAP)
            continue;
        const engine::ValueMap& values = item.asValueMap();
        Entry entry;
        entry.rank = intOf(values, "rank", 0);
        entry.avatar = textOf(values, "avtar");
        entry.name = textOf(values, "name");
        entry.country = textOf(values, "country");
        entry.score = intOf(values, "score", 0);
        board.entries.push_back(entry);
    }
    return board;
}

std::string loginIdOf(const std::string& text) {
    const engine::Value login = JsonHelper::convertStringToValue(text);
    if (login.getType() != engine::Value::Type::MAP)
        return std::string();
    return textOf(login.asValueMap(), "id");
}

// A missing rank reads as 0, so two missing ranks must not count as a match.
bool isOwnEntry(int entryRank, int ownRank) { return entryRank > 0 && ownRank > 0 && entryRank == ownRank; }

Header headerForBoardRank(int storedBestScore) { return storedBestScore < 1 ? Header::ScoreMessage : Header::Keep; }

Header headerForOwnEntry(int entryScore) { return entryScore < 1 ? Header::ScoreMessage : Header::OwnRow; }

RowPlace placeRow(int index, bool landscape) {
    if (!landscape)
        return {index, false, true};
    return {index / 2, index % 2 == 1, index >= 2};
}

}  // namespace LeaderboardRules
