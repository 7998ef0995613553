#pragma once

#include <string>
#include <vector>

// The leaderboard's decisions, apart from its nodes: what a tab press does, which
// reply is still wanted, how a board reply reads, which entry is the player's own,
// what the header shows, and where a row goes.
namespace LeaderboardRules {

/// The tabs, by the values the screen keeps in selectedTab.
constexpr int kFriendsTab = 1;
constexpr int kGlobalTab = 2;
constexpr int kCountryTab = 3;

/// The board a tab asks the server for.
enum class Request { None, Friends, Global, Country };

/// What pressing a tab does.
struct TabPress {
    /// False when the tab is already selected: no sound, no request, nothing.
    bool acts = false;
    /// The Java side's country chooser opens instead of a switch.
    bool opensCountryChooser = false;
    /// The tab selected afterwards.
    int tab = 0;
    Request request = Request::None;
    /// The friends tab's sign-in panel is shown (not signed in).
    bool showsSignIn = false;
    /// The sign-in panel goes and the invite button follows the tab (global, country).
    bool removesSignIn = false;
    /// The invite button shows (friends tab, signed in).
    bool showsInvite = false;
};
/// A press of a tab while another (or the same) is selected.
TabPress pressTab(int selectedTab, int pressedTab, bool online, bool countryKnown, bool signedIn);

/// The board requests a screen sent, so that only the reply to its latest request, for
/// the tab still selected, is shown. Replies carry no mark of their request: a reply of
/// a kind is taken for the oldest unanswered request of that kind.
class RequestLog {
public:
    /// A request for the tab went out; returns its sequence number.
    int sent(int tab);
    /// Whether a board reply of this action code (6012 global or country, 6013 friends)
    /// answers the latest request sent, for the tab selected now; it counts as answered.
    bool takeReply(int actionCode, int selectedTab);
    /// The sequence number of the latest request (0 before any).
    int lastSequence() const { return m_sequence; }

private:
    struct Sent {
        int tab;
        int sequence;
    };
    std::vector<Sent> m_unanswered;
    int m_sequence = 0;
};

/// One entry of a board, with the defaults of missing or mistyped values.
struct Entry {
    int rank = 0;
    std::string avatar;
    std::string name;
    std::string country;
    int score = 0;
    bool operator==(const Entry& o) const {
        return rank == o.rank && avatar == o.avatar && name == o.name && country == o.country && score == o.score;
    }
};

/// A board reply read with every value's kind checked.
struct Board {
    /// A JSON object with "status" true and a "response" object.
    bool usable = false;
    bool hasRank = false;
    int rank = 0;
    bool hasTime = false;
    std::string time;
    bool hasEntries = false;
    /// The entries that are objects, in order; anything else in the array is skipped.
    std::vector<Entry> entries;
};
/// Reads a board reply's text.
Board readBoard(const std::string& text);

/// The social-network id of a login text: its "id" when that is a text, else "".
std::string loginIdOf(const std::string& text);

/// Whether an entry is the player's own: both ranks present (above 0) and equal.
bool isOwnEntry(int entryRank, int ownRank);

/// What the header strip shows.
enum class Header { Keep, ScoreMessage, OwnRow };
/// The header after a board with a rank arrived: the score message while the stored best score is below 1.
Header headerForBoardRank(int storedBestScore);
/// The header for the player's own entry: the score message for a score below 1, else the own row.
Header headerForOwnEntry(int entryScore);

/// Where row i of a board goes: its line, whether it takes a line's right half (landscape
/// pairs rows), and whether it carries a separator.
struct RowPlace {
    int line = 0;
    bool rightHalf = false;
    bool separator = true;
    bool operator==(const RowPlace& o) const {
        return line == o.line && rightHalf == o.rightHalf && separator == o.separator;
    }
};
RowPlace placeRow(int index, bool landscape);

}  // namespace LeaderboardRules
