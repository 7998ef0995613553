/*
 * Supplies the pieces of a share: the message texts, a small dialog, the analytics calls and the
 * hand-over of a written picture to the platform. A share that needs storage permission takes the
 * longest path: the caller marks its PermissionRound as asked, takePermissionAnswer uses up that
 * mark when the answer arrives, and the caller's capture function writes the picture that
 * handOnPicture later passes on. The request code comes back as text inside the permission answer,
 * and it decides at the end which native share is called. The functions keep no state of their
 * own; the pending mark belongs to the caller.
 */
#include "records/RecordsShare.h"

#include <cctype>
#include <cstdlib>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "server/ServerEndpoints.h"

namespace RecordsShare {

namespace {

struct AnalyticsLabels {
    const char* content;
    const char* item;
    const char* label;
};

// Bookmark leaves the switch by break and shares the last return with a value outside the enum, so
// every path yields a full set of labels.
AnalyticsLabels analyticsFor(Screen screen) {
    switch (screen) {
    case Screen::Stats:
        return {"Screenshot", "StatsScreen", "StatsScreen"};
    case Screen::Leaderboard:
        return {"Screenshot", "Leaderboard", "Leaderboard"};
    case Screen::Achievements:
        return {"Screenshot", "Achievement", "Achievement Unlocked"};
    case Screen::Bookmark:
        break;
    }
    return {"Game Link", "Bookmarked Game", "Game Bookmarked"};
}

}  // namespace

std::string documentBase() { return serverAddress("/docs/Kestrow/"); }

std::string serverAddress(const std::string& path) { return getGameServerBase() + path; }

std::string leaderboardMessage(const std::string& before, int rank, const std::string& after) {
    return before + " " + std::to_string(rank) + " " + after;
}

std::string achievementMessage(const std::string& before, const std::string& title, const std::string& after) {
    return before + " " + title + " " + after;
}

std::string bookmarkMessage(const std::string& before, int deal, const std::string& after) {
    // Unlike the two messages above, no space is put around the number, so the texts must bring
    // their own: "Deal #", 12 and "!" give "Deal #12!" and the line break.
    return before + std::to_string(deal) + after + "\n";
}

// Converts just a leading slice of the text: white space is skipped, then one sign and a run of
// digits are taken. " 42;ok" gives 42, "-7" gives -7, and "abc" or an empty text gives 0.
int answeredRequestCode(const std::string& text) {
    std::size_t at = 0;
    // The cast matters: isspace and isdigit are undefined for a negative char, which a byte of 128
    // or more can be.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    std::size_t end = at;
    if (end < text.size() && (text[end] == '-' || text[end] == '+'))
        ++end;
    const std::size_t digits = end;
    // Nine digits at most, so the value fits a 32-bit int and atoi cannot overflow; "1234567890"
    // is read as 123456789.
    while (end < text.size() && end - digits < 9 && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    if (end == digits)
        return 0;
    return std::atoi(text.substr(at, end - at).c_str());
}

GenericPopUpScreen* openDialog(CustomLayerColor* screen, int zOrder) {
    GenericPopUpScreen* dialog = GenericPopUpScreen::create();
    if (screen == nullptr || dialog == nullptr)
        return nullptr;
    screen->addChild(dialog, zOrder);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const bool portrait = Common::CURRENT_ORIENTATION == 1;
    engine::Scale9Sprite* background = engine::Scale9Sprite::create("popup_bg.png");
    if (background != nullptr)
        background->setContentSize(portrait ? engine::Size(visible.width * 0.8f, visible.height * 0.3f)
                                            : engine::Size(visible.width * 0.5f, visible.height * 0.4f));
    dialog->setDialog(background, 1, 2);
    LanguageManager* texts = LanguageManager::getInstance();
    dialog->setPopUpDescription(texts->getStringForKey("share_via"), texts->regularFontFile, 35, "", "", 0, "", "", 0);
    return dialog;
}

void closeDialog(engine::Ref* dialog) {
    // A null sender or one that is not a node fails the cast, and nothing is removed.
    if (auto* node = dynamic_cast<engine::Node*>(dialog))
        node->removeFromParent();
}

void sendAnalytics(Screen screen, bool socialNetwork) {
    const AnalyticsLabels labels = analyticsFor(screen);
    auto firebase = [&] {
        NativeCalls::sendFirebaseAnalytics(
            "share", GameManager::getJsonForValue("content_type", labels.content, "item_id", labels.item));
    };
    auto event = [&] {
        NativeCalls::sendGoogleAnalyticsEvent(socialNetwork ? 1 : 0, "SHARE", socialNetwork ? "Fb" : "Generic",
                                              labels.label);
    };
    // The bookmark share sends its event before the Firebase entry, the other screens the reverse.
    // The two lambdas exist so that the order can differ while the arguments are written once.
    if (screen == Screen::Bookmark) {
        event();
        firebase();
    } else {
        firebase();
        event();
    }
}

}  // namespace RecordsShare

namespace RecordsShare {

void handOnPicture(const std::string& path, int code, int socialCode, const std::string& first,
                   const std::string& message) {
    // A missing file ends the share silently: no native call is made and the caller is not told.
    if (!CustomLayerColor::savedFileExists(path))
        return;
    if (code == socialCode)
        NativeCalls::shareScreenShotOnFacebook(code, -1, first, message, path);
    else
        NativeCalls::askForReadImgPermission(code, -1, first, message, path);
}

}  // namespace RecordsShare

namespace RecordsShare {

// The result says only that the code was a write-permission answer, not that a share began: it is
// also true for a refusal and for an answer this screen was not waiting for.
bool takePermissionAnswer(PermissionRound& round, CustomLayerColor* screen, int actionCode, const std::string& text,
                          engine::Node* shareButton, const std::function<void(int)>& capture) {
    if (actionCode != ActionCode::kWriteImagePermissionGranted &&
        actionCode != ActionCode::kWriteImagePermissionRefused)
        return false;
    // takeAnswer clears the mark while reading it, so a second answer to the same request stops
    // here, before any popup or capture.
    if (!round.takeAnswer())
        return true;
    if (actionCode == ActionCode::kWriteImagePermissionRefused) {
        screen->showGrantPermissionPopUp();
        return true;
    }
    // The picture for the share sheet leaves the share button out; the capture shows it again.
    if (shareButton != nullptr)
        shareButton->setVisible(false);
    capture(answeredRequestCode(text));
    return true;
}

}  // namespace RecordsShare
