// The leaderboard's answers: board replies into rows and the header, the social login
// and account sync, the chosen country, and the share of the board's picture.
#include <algorithm>
#include <cmath>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/Scale9Sprite.h"
#include "records/LeaderboardLayer.h"
#include "records/ProfileImage.h"
#include "records/ProfilePicture.h"
#include "records/RecordsLook.h"
#include "table/GameHandler.h"

namespace {

// The landscape divider hangs on the frame, not on the list, so clearing the list does not remove
// it. The tag lets each rebuild find the old one and take it away first.
constexpr int kDividerTag = 105;
// Where a row's picture stands, of the row's width.
constexpr float kPortraitPictureAt = 0.25f;
constexpr float kLandscapePictureAt = 0.3f;
const engine::Color3B kRowText(170, 170, 170);

// The anchor decides which edge stays put when the text is scaled: 0 for names that start beside
// the picture, 1 for scores that end at the row's right side. nameRoom depends on both.
engine::Label* rowLabel(const std::string& text, bool bold, float size, const engine::Vec2& position,
                        const engine::Vec2& anchor) {
    engine::Label* label = RecordsLook::label(text, bold, size, position, kRowText);
    label->setAnchorPoint(anchor);
    return label;
}

}  // namespace

// Permission answers are offered to RecordsShare first, and one it takes never reaches the switch.
// A granted share comes back through the callback into savePicture with its own code.
void LeaderboardLayer::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    if (RecordsShare::takePermissionAnswer(m_permission, this, actionCode, response, shareBtn,
                                           [this](int code) { savePicture(code); }))
        return;
    switch (actionCode) {
    case ActionCode::kFacebookLoginSucceeded: {
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN SUCCESSFUL", "LeaderboardLayer", "");
        NativeCalls::sendFirebaseAnalytics("login", "");
        // A reply of four characters or fewer counts as carrying no id: the login is still
        // reported to analytics, but the picture and the sign-in panel stay as they are.
        if (response.size() <= 4)
            break;
        const std::string id = LeaderboardRules::loginIdOf(response);
        // An id that contains ".png" starts no download. The sign-in panel is removed in either
        // case.
        if (id.find(".png") == std::string::npos && userImage != nullptr) {
            const std::string address = GameManager::getInstance()->getFbImageUrlForId(id);
            if (!address.empty())
                userImage->sendHttpRequestToDownloadImage(address);
        }
        removeFbLogingMessageLayer();
        break;
    }
    case ActionCode::kFacebookLoginFailed:
        GameHandler::getInstance()->showMsgOnScreen(this, "fb_login_fail", false, engine::Vec2());
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN UNSUCCESSFUL", "LeaderboardLayer", response);
        break;
    case ActionCode::kLeaderboardReply:
    case ActionCode::kFriendsLeaderboardReply: {
        // Only the reply to the latest request, for the tab still selected, is shown.
        if (!m_requests.takeReply(actionCode, selectedTab))
            break;
        // A board that can't be used leaves the rows and the header from before on screen, because
        // nothing is cleared until showItemOnListView runs.
        const LeaderboardRules::Board board = LeaderboardRules::readBoard(response);
        if (board.usable)
            showItemOnListView(board);
        break;
    }
    case ActionCode::kFacebookSyncedWithServer:
        // The whole name goes into headerName, and fitHeader then puts it on the label in the room
        // the score leaves. Setting the label directly would be undone by the next fit.
        headerName = UserDataHandler::getInstance()->getUserName();
        fitHeader();
        // A friends board asked for under another tab would be dropped on arrival.
        if (selectedTab == LeaderboardRules::kFriendsTab)
            sendRequestToLoadFbFriendsLeaderBoard();
        break;
    case ActionCode::kCountryChosen:
        // Set before the call, so the flag is already true while the country tab's click is
        // handled.
        countryToBeUpdate = true;
        clickOnCountryBtn(nullptr);
        break;
    default:
        break;
    }
}

// Shows either the score message or the player's own row, never both; Keep leaves them untouched.
// The band comes last because showHeaderBand reads the visibility set here.
void LeaderboardLayer::applyHeader(LeaderboardRules::Header header) {
    if (header == LeaderboardRules::Header::Keep)
        return;
    const bool message = header == LeaderboardRules::Header::ScoreMessage;
    makeScoreMsgLabel->setVisible(message);
    userStatInfoLayer->setVisible(!message);
    showHeaderBand();
}

// Expects a label anchored at its centre. With room from 0 to a picture at 100, the gap is 8 and
// the rank may cover 8 to 92. A rank 168 wide at scale 1 shrinks to 0.5, so it is 84 wide. If it
// was centred at 32 it would reach from -10 to 74, so it moves to 50.
void LeaderboardLayer::fitRank(engine::Label* rank, float scale, float roomLeft, float pictureLeft) {
    // Room on both sides: the rank never touches the screen's edge or the picture.
    const float gap = 0.08f * (pictureLeft - roomLeft);
    const float left = roomLeft + gap;
    const float right = pictureLeft - gap;
    // Starts again from the designed scale, so repeated fits of the same label don't shrink it
    // further each time.
    rank->setScale(scale);
    const float width = rank->getContentSize().width * scale;
    if (width > right - left)
        rank->setScale(scale * (right - left) / width);
    // A rank too wide for its designed place (up to ten digits) is centred in the room.
    const float half = rank->getContentSize().width * rank->getScaleX() / 2;
    if (rank->getPositionX() - half < left || rank->getPositionX() + half > right)
        rank->setPositionX((left + right) / 2);
}

// Counts on the name being anchored at its left and the score at its right. With the score at 380,
// 60 wide and 40 high, and the name at 100, the room is 380 - 60 - 20 - 100 = 200. The floor of 1
// keeps the width positive when the two would meet.
float LeaderboardLayer::nameRoom(const engine::Label* name, const engine::Label* score) {
    const float scoreWidth = score->getContentSize().width * score->getScaleX();
    const float scoreLeft = score->getPositionX() - scoreWidth;
    const float gap = 0.5f * score->getContentSize().height * score->getScaleY();
    return std::max(1.0f, scoreLeft - gap - name->getPositionX());
}

// Call this after any change to the rank, the score or the stored name and country. The score's
// text must be set first, as its width decides the room for both other lines.
void LeaderboardLayer::fitHeader() {
    fitRank(rankLabel, headerScale, headerRoomLeft, headerPictureLeft);
    RecordsLook::fitName(userNameLabel, headerName, headerScale, nameRoom(userNameLabel, scoreLabel));
    RecordsLook::fitName(userCountryLabel, headerCountry, headerCountryScale, nameRoom(userCountryLabel, scoreLabel));
}

void LeaderboardLayer::showHeaderBand() {
    if (headerBand == nullptr)
        return;
    const bool shown = userStatInfoLayer->isVisible() || makeScoreMsgLabel->isVisible();
    headerBand->setVisible(shown);
    // While the band has nothing to show, the board reaches down over its place: no empty
    // strip stays at the foot.
    if (listView == nullptr)
        return;
    // The list's y position is taken as its top edge. With the top at 900, a height of 700 and the
    // band at 80, the list ends at 200 and grows by 120 while the band is hidden. Growth is added
    // to the stored listHeight, not to the current height, so repeated calls don't add up.
    const float listBottom = listView->getPositionY() - listHeight;
    const float over = shown ? 0 : std::max(0.0f, listBottom - headerBand->getPositionY());
    listView->setContentSize(engine::Size(listView->getContentSize().width, listHeight + over));
}

// Rebuilds everything from one board in a fixed order: old rows out, row model, rank and time,
// then the rows. The player's rank has to be known before the loop, which compares each entry with
// it to fill the header.
void LeaderboardLayer::showItemOnListView(const LeaderboardRules::Board& board) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const bool landscape = Common::CURRENT_ORIENTATION == 2;
    frameBg->removeChildByTag(kDividerTag);
    listView->removeAllItems();
    engine::ui::Layout* model = engine::ui::Layout::create();
    model->setTouchEnabled(true);
    model->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    model->setBackGroundColor(engine::Color3B(48, 48, 48));
    const float listWidth = listView->getContentSize().width;
    // In landscape a row is half the list's width, so two stand side by side on one line.
    model->setContentSize(landscape ? engine::Size(listWidth / 2, visible.height * 0.18f)
                                    : engine::Size(listWidth, visible.height * 0.1f));
    listView->setItemModel(model);
    if (board.hasRank) {
        ownRank = board.rank;
        // Decided from the best score stored on the device, before any row is read. Only the score
        // message is applied here; the player's own row waits until the loop meets the matching
        // entry.
        if (LeaderboardRules::headerForBoardRank(UserDataHandler::getInstance()->getHighestScore()) ==
            LeaderboardRules::Header::ScoreMessage)
            applyHeader(LeaderboardRules::Header::ScoreMessage);
    }
    if (board.hasTime)
        lastUpdatedLabel->setString(RecordsLook::text("lastUpdated") + "\n" +
                                    NativeCalls::getLocalTimeStamp(board.time));
    // A board without entries still updates the rank and the time, and leaves the list empty.
    if (!board.hasEntries)
        return;
    const int count = static_cast<int>(board.entries.size());
    // Landscape lines are made ahead, rounded up so an odd last entry has one too: 5 entries need
    // 3 lines. Portrait leaves this empty and puts its rows straight into the list.
    std::vector<engine::ui::Layout*> lines;
    if (landscape)
        for (int i = 0; i < (count + 1) / 2; ++i)
            lines.push_back(model->clone());
    for (int i = 0; i < count; ++i) {
        const LeaderboardRules::Entry& entry = board.entries[static_cast<std::size_t>(i)];
        // Made once, with the first entry, so an empty board shows no divider.
        if (landscape && i == 0) {
            engine::LayerColor* divider =
                engine::LayerColor::create(engine::Color4B(30, 30, 30, 255), 0.02f * model->getContentSize().height,
                                           0.8f * listView->getContentSize().height);
            divider->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            divider->setPosition(frameBg->getContentSize().width / 2, 0.46f * frameBg->getContentSize().height);
            divider->setTag(kDividerTag);
            frameBg->addChild(divider, 10);
        }
        engine::ui::Layout* row = model->clone();
        const engine::Size size = row->getContentSize();
        const LeaderboardRules::RowPlace place = LeaderboardRules::placeRow(i, landscape);
        if (place.separator) {
            engine::LayerColor* separator = engine::LayerColor::create(
                engine::Color4B(30, 30, 30, 255), size.width * (landscape ? 0.9f : 1.0f), 0.02f * size.height);
            separator->setAnchorPoint(engine::Vec2(0.5f, 1));
            separator->setPosition(size.width / 2, size.height);
            row->addChild(separator);
        }
        engine::Label* rank = rowLabel(std::to_string(entry.rank), true, 0.3f * size.height,
                                       engine::Vec2(0.08f * size.width, 0.5f * size.height), engine::Vec2(0.5f, 0.5f));
        row->addChild(rank);
        // In a landscape half-row the picture stands a little further in, so that a ten-digit
        // rank keeps a readable size in the room left of it, and the score is a little smaller
        // to leave the name its room.
        const float pictureX = (landscape ? kLandscapePictureAt : kPortraitPictureAt) * size.width;
        const ProfilePicture::Source source = ProfilePicture::forBoardEntry(entry.avatar);
        ProfileImage* picture = ProfileImage::createOrPlaceholder(source.localPicture, source.address, true);
        // Stays 0 when no picture could be made; the name then starts at the picture's place and
        // the rank's room ends there.
        float pictureWidth = 0;
        if (picture != nullptr) {
            picture->setPosition(pictureX, 0.5f * size.height);
            picture->setScale(0.5f);
            pictureWidth = picture->getContentSize().width * 0.5f;
            row->addChild(picture);
        }
        // The picture is centred on pictureX, so half its width reaches the edge and the other 0.3
        // is a gap. A picture shown 50 wide puts the name 40 to the right of its centre, 15 past
        // its edge.
        const float nameX = pictureX + 0.8f * pictureWidth;
        engine::Label* name = rowLabel(entry.name, false, 0.2f * size.height, engine::Vec2(nameX, 0.65f * size.height),
                                       engine::Vec2(0, 0.5f));
        row->addChild(name);
        engine::Label* country = rowLabel(entry.country.empty() ? "-" : entry.country, false, 0.2f * size.height,
                                          engine::Vec2(nameX, 0.35f * size.height), engine::Vec2(0, 0.5f));
        row->addChild(country);
        engine::Label* score = rowLabel(std::to_string(entry.score), true, (landscape ? 0.22f : 0.25f) * size.height,
                                        engine::Vec2(0.95f * size.width, 0.5f * size.height), engine::Vec2(1, 0.5f));
        row->addChild(score);
        // The fits wait until the picture and the score exist, since these bound the room for the
        // rank, the name and the country.
        fitRank(rank, 1, 0, pictureX - pictureWidth / 2);
        RecordsLook::fitName(name, entry.name, 1, nameRoom(name, score));
        RecordsLook::fitName(country, country->getString(), 1, nameRoom(country, score));
        // The header copies the player's figures from their own row and is fitted again, because
        // both texts may have changed width.
        if (LeaderboardRules::isOwnEntry(entry.rank, ownRank)) {
            applyHeader(LeaderboardRules::headerForOwnEntry(entry.score));
            rankLabel->setString(std::to_string(ownRank));
            scoreLabel->setString(std::to_string(entry.score));
            fitHeader();
        }
        if (!landscape) {
            listView->pushBackCustomItem(row);
            continue;
        }
        // The left half puts the shared line into the list; the right half only joins it, shifted
        // by one row width. Adding the line for both halves would insert the same node twice.
        engine::ui::Layout* line = lines[static_cast<std::size_t>(place.line)];
        line->addChild(row);
        if (place.rightHalf)
            row->setPositionX(size.width);
        else
            listView->pushBackCustomItem(line);
    }
    if (count > 0)
        listView->jumpToTop();
}

// Only starts the login; its outcome arrives later in callbackToCppWithActionAndResponse.
void LeaderboardLayer::clickOnFbBtn(engine::Ref*) {
    if (NativeCalls::isInternetConnectionOn())
        NativeCalls::loginToFaceBook(ActionCode::kFacebookLoginRequest);
    else
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2());
}

void LeaderboardLayer::clickOnShare(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    showPopUp(1);
}

void LeaderboardLayer::showPopUp(int) { RecordsShare::openDialog(this, 2); }

std::string LeaderboardLayer::getSharingMsg() const {
    return RecordsShare::leaderboardMessage(RecordsLook::text("ldb_share_msg_1"), ownRank,
                                            RecordsLook::text("ldb_share_msg_2"));
}

// The picture's area reaches up to the top of the visible screen. With a visible size of 480 by
// 960 at origin 0, a frame 800 high and the header at 100, the strip is 700 and the rectangle
// starts at (3, 270), 474 wide and 690 high.
engine::Rect LeaderboardLayer::shareRectangle() const {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float strip = frameBg->getBoundingBox().size.height - userStatInfoLayer->getPositionY();
    return engine::Rect(origin.x + 3, origin.y + visible.height - strip + 10, visible.width - 6, strip - 10);
}

void LeaderboardLayer::savePicture(int code) {
    // The callback holds a reference to the layer, so it stays alive until the picture is written
    // even if the screen is closed meanwhile.
    engine::RefPtr<LeaderboardLayer> self(this);
    saveFile(this, RecordsShare::kPictureFile, shareRectangle(),
             [self, code](engine::RenderTexture* target, const std::string& path) {
                 self->onSaveFileCallBack(target, path, code);
             });
}

// The share button is shown again whichever way the picture is shared, before the file is handed
// on.
void LeaderboardLayer::onSaveFileCallBack(engine::RenderTexture*, const std::string& filePath, int code) {
    if (shareBtn != nullptr)
        shareBtn->setVisible(true);
    RecordsShare::handOnPicture(filePath, code, ActionCode::kShareLeaderboardOnFacebook,
                                RecordsLook::text("ldb_share_msg_3"), getSharingMsg());
}

// This choice saves the picture at once, while the negative button asks for permission to write
// images first.
void LeaderboardLayer::onPositiveButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Leaderboard, true);
    savePicture(ActionCode::kShareLeaderboardOnFacebook);
}

void LeaderboardLayer::onNegativeButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Leaderboard, false);
    // The round is marked before the question goes out, so an answer that comes back during the
    // call already finds it open.
    m_permission.asked();
    NativeCalls::askForWriteImgPermission(ActionCode::kShareThroughShareSheet, -1, RecordsLook::text("ldb_share_msg_3"),
                                          getSharingMsg(), "");
}

// Leaves the dialog without sharing and without an analytics event.
void LeaderboardLayer::onCrossButtonClicked(engine::Ref* sender) { RecordsShare::closeDialog(sender); }
