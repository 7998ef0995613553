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

constexpr int kDividerTag = 105;
const engine::Color3B kRowText(170, 170, 170);

engine::Label* rowLabel(const std::string& text, bool bold, float size, const engine::Vec2& position,
                        const engine::Vec2& anchor) {
    engine::Label* label = RecordsLook::label(text, bold, size, position, kRowText);
    label->setAnchorPoint(anchor);
    return label;
}

}  // namespace

void LeaderboardLayer::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    if (RecordsShare::takePermissionAnswer(m_permission, this, actionCode, response, shareBtn,
                                           [this](int code) { savePicture(code); }))
        return;
    switch (actionCode) {
    case ActionCode::kFacebookLoginSucceeded: {
        NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN SUCCESSFUL", "LeaderboardLayer", "");
        NativeCalls::sendFirebaseAnalytics("login", "");
        if (response.size() <= 4)
            break;
        const std::string id = LeaderboardRules::loginIdOf(response);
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
        const LeaderboardRules::Board board = LeaderboardRules::readBoard(response);
        if (board.usable)
            showItemOnListView(board);
        break;
    }
    case ActionCode::kFacebookSyncedWithServer:
        userNameLabel->setString(UserDataHandler::getInstance()->getUserName());
        fitHeader();
        // A friends board asked for under another tab would be dropped on arrival.
        if (selectedTab == LeaderboardRules::kFriendsTab)
            sendRequestToLoadFbFriendsLeaderBoard();
        break;
    case ActionCode::kCountryChosen:
        countryToBeUpdate = true;
        clickOnCountryBtn(nullptr);
        break;
    default:
        break;
    }
}

void LeaderboardLayer::applyHeader(LeaderboardRules::Header header) {
    if (header == LeaderboardRules::Header::Keep)
        return;
    const bool message = header == LeaderboardRules::Header::ScoreMessage;
    makeScoreMsgLabel->setVisible(message);
    userStatInfoLayer->setVisible(!message);
}

void LeaderboardLayer::fitLine(engine::Label* rank, float roomLeft, float pictureLeft, engine::Label* name,
                               engine::Label* country, const engine::Label* score) {
    // A rank too wide for the room left of the picture (up to ten digits) is shrunk into
    // that room and centred in it.
    CustomMenuItemImage::fitLabelToWidth(rank, pictureLeft - roomLeft);
    const float half = rank->getContentSize().width * rank->getScaleX() / 2;
    if (rank->getPositionX() - half < roomLeft || rank->getPositionX() + half > pictureLeft)
        rank->setPositionX((roomLeft + pictureLeft) / 2);
    // A long name or country ends a little short of the score's left edge.
    const float scoreLeft = score->getPositionX() - score->getContentSize().width * score->getScaleX();
    for (engine::Label* text : {name, country})
        RecordsLook::fitName(text, std::max(1.0f, scoreLeft - text->getPositionX()));
}

void LeaderboardLayer::fitHeader() {
    fitLine(rankLabel, headerRoomLeft, headerPictureLeft, userNameLabel, userCountryLabel, scoreLabel);
}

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
    model->setContentSize(landscape ? engine::Size(listWidth / 2, visible.height * 0.18f)
                                    : engine::Size(listWidth, visible.height * 0.1f));
    listView->setItemModel(model);
    if (board.hasRank) {
        ownRank = board.rank;
        if (LeaderboardRules::headerForBoardRank(UserDataHandler::getInstance()->getHighestScore()) ==
            LeaderboardRules::Header::ScoreMessage)
            applyHeader(LeaderboardRules::Header::ScoreMessage);
    }
    if (board.hasTime)
        lastUpdatedLabel->setString(RecordsLook::text("lastUpdated") + "\n" +
                                    NativeCalls::getLocalTimeStamp(board.time));
    if (!board.hasEntries)
        return;
    const int count = static_cast<int>(board.entries.size());
    std::vector<engine::ui::Layout*> lines;
    if (landscape)
        for (int i = 0; i < (count + 1) / 2; ++i)
            lines.push_back(model->clone());
    for (int i = 0; i < count; ++i) {
        const LeaderboardRules::Entry& entry = board.entries[static_cast<std::size_t>(i)];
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
        const ProfilePicture::Source source = ProfilePicture::forBoardEntry(entry.avatar);
        ProfileImage* picture = ProfileImage::createOrPlaceholder(source.localPicture, source.address, true);
        float pictureWidth = 0;
        if (picture != nullptr) {
            picture->setPosition(0.25f * size.width, 0.5f * size.height);
            picture->setScale(0.5f);
            pictureWidth = picture->getContentSize().width * 0.5f;
            row->addChild(picture);
        }
        const float nameX = 0.25f * size.width + 0.8f * pictureWidth;
        engine::Label* name = rowLabel(entry.name, false, 0.2f * size.height, engine::Vec2(nameX, 0.65f * size.height),
                                       engine::Vec2(0, 0.5f));
        row->addChild(name);
        engine::Label* country = rowLabel(entry.country.empty() ? "-" : entry.country, false, 0.2f * size.height,
                                          engine::Vec2(nameX, 0.35f * size.height), engine::Vec2(0, 0.5f));
        row->addChild(country);
        engine::Label* score = rowLabel(std::to_string(entry.score), true, 0.25f * size.height,
                                        engine::Vec2(0.95f * size.width, 0.5f * size.height), engine::Vec2(1, 0.5f));
        row->addChild(score);
        fitLine(rank, 0, 0.25f * size.width - pictureWidth / 2, name, country, score);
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

engine::Rect LeaderboardLayer::shareRectangle() const {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float strip = frameBg->getBoundingBox().size.height - userStatInfoLayer->getPositionY();
    return engine::Rect(origin.x + 3, origin.y + visible.height - strip + 10, visible.width - 6, strip - 10);
}

void LeaderboardLayer::savePicture(int code) {
    engine::RefPtr<LeaderboardLayer> self(this);
    saveFile(this, RecordsShare::kPictureFile, shareRectangle(),
             [self, code](engine::RenderTexture* target, const std::string& path) {
                 self->onSaveFileCallBack(target, path, code);
             });
}

void LeaderboardLayer::onSaveFileCallBack(engine::RenderTexture*, const std::string& filePath, int code) {
    if (shareBtn != nullptr)
        shareBtn->setVisible(true);
    RecordsShare::handOnPicture(filePath, code, ActionCode::kShareLeaderboardOnFacebook,
                                RecordsLook::text("ldb_share_msg_3"), getSharingMsg());
}

void LeaderboardLayer::onPositiveButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Leaderboard, true);
    savePicture(ActionCode::kShareLeaderboardOnFacebook);
}

void LeaderboardLayer::onNegativeButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Leaderboard, false);
    m_permission.asked();
    NativeCalls::askForWriteImgPermission(ActionCode::kShareThroughShareSheet, -1, RecordsLook::text("ldb_share_msg_3"),
                                          getSharingMsg(), "");
}

void LeaderboardLayer::onCrossButtonClicked(engine::Ref* sender) { RecordsShare::closeDialog(sender); }
