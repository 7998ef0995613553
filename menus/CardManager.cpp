/*
 * Fetches card styles 1 to 3 from the game server, keeps them in the writable folder and lets the
 * player switch to one. A style is a pair of files, a sheet description and a picture, requested
 * separately; each reply is saved under a temporary name, and the one that completes the pair
 * leads to installStyle, which checks, renames and loads it. A popup then offers the style, and
 * its button applies it. A timer reports a style still missing after the wait, and
 * loadStoredStyles checks the stored pairs again when they are loaded.
 */
#include "menus/CardManager.h"

#include <cstdio>

#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "menus/CardStyleFiles.h"
#include "server/ServerEndpoints.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

namespace {

// Decides only when the failure message appears; no request is cancelled, so a reply after it can
// still install the style.
constexpr float kWaitSeconds = 4.0f;
constexpr int kToastZOrder = 100;
constexpr const char* kServicePath = "/KestrowService/";

std::string writablePath(const std::string& name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

std::string timeOutKey(int style) { return "card_style_wait_" + std::to_string(style); }

}  // namespace

CardManager* CardManager::getInstance() {
    // Never deleted, so the request and timer callbacks that capture this stay valid for the whole
    // run.
    static CardManager* instance = new CardManager();
    return instance;
}

bool CardManager::isCardAvailable(int style) const {
    if (style == 0)
        return true;
    if (style < 1 || style > 3)
        return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both files only take these names after the pair has arrived and its sheet loaded.
    return files->isFileExist(writablePath(cardStyleDescriptionFile(style))) &&
           files->isFileExist(writablePath(cardStylePictureFile(style)));
}

// isCardAvailable looks for the real names only, so a file under this name stays invisible to it
// until installStyle renames it.
std::string CardManager::downloadingName(const std::string& fileName) { return fileName + ".download"; }

void CardManager::downloadCardFromServer(int style) {
    if (!NativeCalls::isInternetConnectionOn()) {
        if (CustomLayerColor* view = getCurrentView())
            GameHandler::getInstance()->showMsgOnScreen(view, "no_internet", false, engine::Vec2::ZERO);
        return;
    }
    if (style < 1 || style > 3)
        return;
    m_timedOut[style - 1] = false;
    // Leftovers of an earlier attempt must not pair up with this one's replies.
    removeStyleFiles(style, true);
    const std::string base = getGameServerBase() + kServicePath;
    // The file name travels as the request's tag, which later tells manageHttpResponse the style
    // and the half of the pair; the two replies may come in either order.
    sendHttpRequest(cardStyleDescriptionFile(style), base + cardStyleDescriptionFile(style));
    sendHttpRequest(cardStylePictureFile(style), base + cardStylePictureFile(style));
    // The wait is the manager's own: a screen change in between must not lose it.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(timeOutKey(style), this);
    const int code = cardStyleTimeOutCode(style);
    scheduler->schedule([this, code](float) { handleTimeOut(code); }, this, 0, 0, kWaitSeconds, false,
                        timeOutKey(style));
}

void CardManager::sendHttpRequest(const std::string& tag, const std::string& url) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setTag(tag);
    // Bounded while it arrives: a hostile or broken server's endless body fails here.
    request->setMaxResponseBytes(maxCardStyleReplyBytes(tag));
    request->setTimeoutSeconds(kCardStyleDownloadSeconds);
    request->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse* response) {
        if (response != nullptr && response->isSucceed())
            manageHttpResponse(response);
    });
    engine::HttpClient::getInstance()->send(request);
}

void CardManager::handleTimeOut(int code) {
    const int style = cardStyleOfTimeOutCode(code);
    if (style == 0)
        return;
    engine::Director::getInstance()->getScheduler()->unschedule(timeOutKey(style), this);
    // Set before the availability test: it records that the wait ran out, not that the download
    // failed. A style that installed in time gets it too.
    m_timedOut[style - 1] = true;
    if (isCardAvailable(style))
        return;
    if (CustomLayerColor* view = getCurrentView())
        GameHandler::getInstance()->showMsgOnScreen(view, "download_failed", false, engine::Vec2::ZERO);
}

// Takes the first child of the running scene that is a CustomLayerColor, the place for messages
// and the popup. Null when there is none; callers then show nothing or, for the message about a
// failed stored style, try again.
CustomLayerColor* CardManager::getCurrentView() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* view = dynamic_cast<CustomLayerColor*>(child))
            return view;
    }
    return nullptr;
}

void CardManager::manageHttpResponse(engine::HttpResponse* response) {
    if (response == nullptr || response->getHttpRequest() == nullptr)
        return;
    const std::vector<char>& bytes = response->getResponseData();
    if (!isCardStyleReplyKept(response->isSucceed(), response->getResponseCode(), bytes.size()))
        return;
    const std::string tag = response->getHttpRequest()->getTag();
    // A result of 0 ends here, before anything is written, so only files that belong to a
    // downloadable style reach the disk.
    const int style = cardStyleOfFile(tag);
    if (style == 0)
        return;
    if (!savingCardsToAPK(tag, bytes))
        return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Say the description comes first: it is saved, the picture is not there yet, and the reply
    // ends here. The picture's reply then finds both and goes on to install.
    if (!files->isFileExist(writablePath(downloadingName(cardStyleDescriptionFile(style)))) ||
        !files->isFileExist(writablePath(downloadingName(cardStylePictureFile(style)))))
        return;  // the other file of the pair completes the style
    if (!installStyle(style))
        return;
    // Offered also after a time-out: the style is there now and the player asked for it.
    showPopUpAfterDownloadingCards(style);
}

bool CardManager::savingCardsToAPK(const std::string& fileName, const std::vector<char>& bytes) {
    const std::vector<unsigned char> data(bytes.begin(), bytes.end());
    return engine::FileUtils::getInstance()->writeDataToFile(data, writablePath(downloadingName(fileName)));
}

// Turns the saved pair into a usable style in three stages: check under the temporary names,
// rename, then load the frames and check again. A failure at any stage deletes the files it was
// working on, so that isCardAvailable does not report a half-installed style, and the player has
// to download it again.
bool CardManager::installStyle(int style) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string description = cardStyleDescriptionFile(style);
    const std::string picture = cardStylePictureFile(style);
    // A page of text served as a success, or a cut-off transfer, must never become a
    // style that every launch then tries to load: the picture must decode whole, and
    // the sheet must place every card of the deck inside it, before either file takes
    // its real name.
    const engine::ValueMap sheet = files->getValueMapFromFile(writablePath(downloadingName(description)));
    engine::Image image;
    if (!image.initWithDownloadedFile(writablePath(downloadingName(picture))) ||
        !cardFramesNotShown(sheet, style, image.getWidth(), image.getHeight()).empty()) {
        removeStyleFiles(style, true);
        return false;
    }
    if (std::rename(writablePath(downloadingName(picture)).c_str(), writablePath(picture).c_str()) != 0 ||
        std::rename(writablePath(downloadingName(description)).c_str(), writablePath(description).c_str()) != 0) {
        // The first rename may have worked and the second not, so both sets of names are cleared,
        // including a copy of the style installed earlier.
        removeStyleFiles(style, true);
        removeStyleFiles(style, false);
        return false;
    }
    // A texture read earlier under the picture's name (a style removed since) is not this one.
    engine::TextureCache::getInstance()->removeTextureForKey(writablePath(picture));
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writablePath(description)) ||
        !cardFramesNotLoaded(style).empty()) {
        removeStyleFiles(style, false);
        return false;
    }
    return true;
}

// Loads the frames of each stored style and returns the style to deal with: current, or 0 where
// current is out of range or its files fail the check.
int CardManager::loadStoredStyles(int current) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Style 0 is loaded by its bare name, not from the writable folder, and stays outside the loop
    // that can remove files.
    frames->addSpriteFramesWithFile(cardStyleDescriptionFile(0));
    int dealt = current >= 0 && current <= 3 ? current : 0;
    for (int style = 1; style <= 3; ++style) {
        if (!isCardAvailable(style))
            continue;
        // Every stored file is read as it would be downloaded: whatever left it there
        // (an older build, a damaged disk, a hand), it must not leave cards undrawable.
        if (frames->addSpriteFramesWithFile(writablePath(cardStyleDescriptionFile(style))) &&
            cardFramesNotLoaded(style).empty())
            continue;
        engine::logWithTag("cards", "stored card style %d cannot show every card; removed", style);
        removeStyleFiles(style, false);
        if (dealt == style)
            dealt = 0;
    }
    // Speaks up only for a real choice that was lost: current 2 with a bad sheet returns 0 and
    // tells the player, while current 7 returns 0 in silence.
    if (dealt != current && current >= 1 && current <= 3)
        sayStyleFailedOnFirstScreen();
    return dealt;
}

void CardManager::sayStyleFailedOnFirstScreen() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule("card_style_failed_at_launch", this);
    scheduler->schedule(
        [this](float) {
            CustomLayerColor* view = getCurrentView();
            // No screen is up yet; the timer keeps running and looks again 0.25 s later.
            if (view == nullptr)
                return;
            engine::Director::getInstance()->getScheduler()->unschedule("card_style_failed_at_launch", this);
            GameHandler::getInstance()->showMsgOnScreen(view, "download_failed", false, engine::Vec2::ZERO);
        },
        this, 0.25f, false, "card_style_failed_at_launch");
}

// The downloading flag selects the set of names. The temporary picture is just decoded into an
// Image, while the real one may have been read as a texture, so only the real name is dropped from
// the texture cache.
void CardManager::removeStyleFiles(int style, bool downloading) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& name : {cardStyleDescriptionFile(style), cardStylePictureFile(style)}) {
        const std::string path = writablePath(downloading ? downloadingName(name) : name);
        if (files->isFileExist(path))
            files->removeFile(path);
        if (!downloading)
            engine::TextureCache::getInstance()->removeTextureForKey(path);
    }
}

void CardManager::showPopUpAfterDownloadingCards(int style) {
    CustomLayerColor* view = getCurrentView();
    if (view == nullptr)
        return;
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("msg_toast.png");
    if (panel == nullptr)
        panel = engine::Sprite::create("msg_toast.png");
    if (panel == nullptr)
        return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    panel->setColor(engine::Color3B(100, 100, 100));
    if (Common::CURRENT_ORIENTATION == 2) {
        panel->setScale(0.9f);
        panel->setPosition(window.width / 2, window.height * 0.3f);
    } else {
        panel->setPosition(window.width / 2, window.height * 0.25f);
    }
    const engine::Size size = panel->getContentSize();
    LanguageManager* texts = LanguageManager::getInstance();
    const bool english = texts->languageName == "english";
    engine::Label* message = Common::getLabel(
        texts->getStringForKey("card_dwnload_toast"), texts->regularFontFile, size.width * (english ? 0.055f : 0.04f),
        engine::Vec2(size.width * 0.05f, size.height * 0.5f), engine::Color3B::WHITE);
    if (message != nullptr) {
        message->setAnchorPoint(engine::Vec2(0, 0.5f));
        panel->addChild(message);
    }
    if (auto* apply = CustomMenuItemImage::create("popup_button2.png", "popup_button2.png",
                                                  [this](engine::Ref* sender) { changeCardTexture(sender); })) {
        apply->setScale(0.75f);
        apply->setPressAnimationEnabled(false);
        // The tag carries the style to changeCardTexture, which gets just the sender.
        apply->setTag(style);
        apply->setPosition(size.width * 0.8f, size.height * 0.5f);
        // The text wraps short of the apply button, never under it, and is set smaller only
        // where its lines do not fit the panel's height.
        if (message != nullptr) {
            // The bounding box includes the 0.75 scale. On a panel 1000 wide with a button 200
            // wide as shown, the button's left edge is at 700; the text box is 620 wide, starts at
            // 50 and ends at 670, 30 short of the button.
            const float applyLeft = apply->getPositionX() - apply->getBoundingBox().size.width / 2;
            message->setDimensions(applyLeft - size.width * 0.08f, 0);
            CustomMenuItemImage::fitWrappedLabelToHeight(message, size.height * 0.9f);
        }
        apply->addLabel(texts->getStringForKey("apply"), texts->boldFontFile, apply->getContentSize().height * 0.45f,
                        Common::captionInkOn("popup_button2.png"));
        if (engine::Menu* menu = engine::Menu::createWithItem(apply)) {
            menu->setPosition(engine::Vec2::ZERO);
            panel->addChild(menu);
        }
        // Timed like the panel's own fade below, 3 s still and 1 s fading, so button and panel
        // vanish together; change both or neither.
        apply->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeOut::create(1.0f)));
    }
    view->addChild(panel, kToastZOrder);
    panel->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeOut::create(1.0f),
                                              engine::RemoveSelf::create()));
}

void CardManager::changeCardTexture(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr)
        return;
    // Read before the panel goes, as removing it may destroy the button.
    const int style = button->getTag();
    if (!isCardAvailable(style))
        return;
    Common::CURRENT_CARD_TYPE = style;
    GameHandler::getInstance()->setCurrentCardType(style);
    // Button, menu, panel: two steps up lead to the whole popup, the nesting that
    // showPopUpAfterDownloadingCards built.
    if (engine::Node* menu = button->getParent()) {
        if (engine::Node* panel = menu->getParent())
            panel->removeFromParentAndCleanup(true);
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return;
    // A running table is told to change its cards at once; on another screen the stored card type
    // is all that changes.
    if (auto* table = dynamic_cast<GamePlayScene*>(scene->getChildByTag(LayerTag::kGamePlay)))
        table->changeCardTexture();
}

bool CardManager::hasTimedOut(int style) const { return style >= 1 && style <= 3 && m_timedOut[style - 1]; }
