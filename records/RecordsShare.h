#pragma once

#include <functional>
#include <string>

class CustomLayerColor;
class PermissionRound;
class GenericPopUpScreen;
namespace engine {
class Node;
class Ref;
}  // namespace engine

// What the four records screens share of their share button: the small dialog, the
// share analytics, the texts and links, and the storage-permission round of a
// picture share. Each screen runs its own flow with these pieces.
namespace RecordsShare {

/// Which screen shares.
enum class Screen { Stats, Leaderboard, Achievements, Bookmark };

/// The picture file both picture shares write (JPEG data under the ".jpg" name).
constexpr const char* kPictureFile = "leaderboard.jpg";

/// The game server's document base: its address followed by "/docs/Kestrow/".
std::string documentBase();
/// The address of a path on the game server ("/docs/Kestrow/bookmark.png").
std::string serverAddress(const std::string& path);
/// "ldb_share_msg_1" text, the rank as " %d ", then the "ldb_share_msg_2" text.
std::string leaderboardMessage(const std::string& before, int rank, const std::string& after);
/// The two texts around the achievement's title, one space on each side of it.
std::string achievementMessage(const std::string& before, const std::string& title, const std::string& after);
/// The two texts around the deal number, then a line break.
std::string bookmarkMessage(const std::string& before, int deal, const std::string& after);
/// The code a permission answer carries: its leading decimal number, 0 when it has none.
int answeredRequestCode(const std::string& text);

/// The share dialog ("share_via", social-network and share-sheet buttons) added to the screen at z.
GenericPopUpScreen* openDialog(CustomLayerColor* screen, int zOrder);
/// Removes the dialog an answer came from (the screen gets its back key again).
void closeDialog(engine::Ref* dialog);
/// The "share" event and the share analytics of one answer, in the screen's order.
void sendAnalytics(Screen screen, bool socialNetwork);
/// Hands a written picture to the Java side: the social-network share for the screen's
/// social code, the share sheet for any other; nothing when the file was not written.
void handOnPicture(const std::string& path, int code, int socialCode, const std::string& first,
                   const std::string& message);

/// A storage-permission answer (6000 granted, 6002 refused) to the screen's own pending
/// request: granted hides the share button and captures the picture with the answer's
/// code, refused opens the grant popup. Returns whether the code was such an answer.
bool takePermissionAnswer(PermissionRound& round, CustomLayerColor* screen, int actionCode, const std::string& text,
                          engine::Node* shareButton, const std::function<void(int)>& capture);

}  // namespace RecordsShare

/// The storage-permission round of one screen's picture share: a screen acts on a
/// permission answer only while its own request is pending, and the answer ends it.
class PermissionRound {
public:
    /// The screen has asked for the permission.
    void asked() { m_pending = true; }
    /// Whether an answer arriving now is this screen's; it clears the request.
    bool takeAnswer() {
        const bool mine = m_pending;
        m_pending = false;
        return mine;
    }
    bool isPending() const { return m_pending; }

private:
    bool m_pending = false;
};
