/*
 * Runs the tutorial as a layer with a title bar over a page view of screenshots, each with a text
 * and a button. Set-up goes from background to bar to page view to pages, and each step relies on
 * nodes made before it. The arrow buttons turn pages; the last page's tick slides in a first
 * option panel, which leads to a game or to a popup with help topics. Nodes that later steps must
 * find again carry tags. Closing runs through clickOnBackBtn, whichever control asked for it.
 */
#include "help/HowToPlayLayer.h"

#include <algorithm>
#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/host/NativeCalls.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/PageView.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "help/FAQLayer.h"
#include "help/HelpScreens.h"
#include "menus/HomeScene.h"
#include "table/TableTheme.h"

namespace {

bool isEnglish() { return LanguageManager::getInstance()->languageName == "english"; }
bool isLandscape() { return Common::CURRENT_ORIENTATION == 2; }
void tap() { Common::playEffectSound("Generic_Tap_Sound.aac"); }

// The tutorial's bar has the table's bar colour of the theme.
engine::Color3B themeColour() { return tableBarColour(); }

// A button whose picture is invisible still takes the taps on it.
void hidePicture(CustomMenuItemImage* button) {
    // Done by opacity because a menu passes over items that are set invisible. The pictures are
    // faded one by one as well as the button itself.
    button->setOpacity(0);
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()})
        if (image != nullptr)
            image->setOpacity(0);
}

std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// A button of option screen 1: its label on the picture's face, lowered with it while held.
CustomMenuItemImage* optionButton(const std::string& normal, const std::string& selected, const std::string& key,
                                  const engine::Color3B& colour, const engine::MenuItem::ccMenuCallback& action) {
    auto* button = CustomMenuItemImage::create(normal, selected, action);
    if (button == nullptr)
        return nullptr;
    button->setPressAnimationEnabled(false);
    const engine::Size size = button->getContentSize();
    // The font size is taken from the unscaled height and the scale then enlarges picture and
    // label together: a button 100 high gets a font of 30, which shows as 36.
    button->addLabel(text(key), LanguageManager::getInstance()->boldFontFile, 0.3f * size.height, colour);
    button->lowerCaptionWhilePressed();
    button->setScale(1.2f);
    return button;
}

}  // namespace

HowToPlayLayer* HowToPlayLayer::create(int openerTag, bool isFirstTime) {
    return engine::createWithInit<HowToPlayLayer>(openerTag, isFirstTime);
}

bool HowToPlayLayer::init(int openerTag, bool isFirstTime) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255)))
        return false;
    setTag(LayerTag::kHowToPlay);
    NativeCalls::sendGoogleAnalyticsScreenName("HOW TO PLAY SCREEN");
    m_isFirstTime = isFirstTime;
    // Needed before createComponents, where the opener's tag decides the content size and the
    // background picture.
    m_openerTag = openerTag;
    createComponents();
    // Must come before addContentPageView, because the pages read their texts through the counter
    // that is reset here.
    initializeComponents();
    addTopLayer();
    createPageView();
    addContentPageView();
    if (m_isFirstTime) {
        NativeCalls::sendGoogleAnalyticsEvent(1, "TUTORIAL", "Begin", "");
        NativeCalls::sendFirebaseAnalytics("TUTORIAL_BEGIN", "");
    }
    return true;
}

// Gives page index 0 the keys 1 and 2, index 1 key 3, and index 4 the keys 6 and 7; an index
// outside the pages gives an empty list. addContentToListView counts in the same way with
// m_textCounter, so a change to the number of texts on a page has to be made in both.
std::vector<int> HowToPlayLayer::pageTextKeys(int pageIndex) {
    // The counter as the pages are built: one step after each text, and page 5 takes a
    // third step after its label, so page 6 reads key 9 and key 8 is never shown.
    int counter = 1;
    for (int page = 0; page < kPageCount; ++page) {
        std::vector<int> keys;
        const int texts = (page == 0 || page == 4) ? 2 : 1;
        for (int t = 0; t < texts; ++t)
            keys.push_back(counter++);
        if (page == 4)
            ++counter;
        if (page == pageIndex)
            return keys;
    }
    return {};
}

bool HowToPlayLayer::isBackButtonShown(int pageIndex, int pageCount) {
    // With six pages, index 0 gives false and 1 to 5 give true. The first test makes a difference
    // just where there is at most one page: index 0 of 1 then shows the button.
    return pageIndex >= pageCount - 1 || pageIndex > 0;
}

void HowToPlayLayer::createComponents() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Fully transparent: it serves as the frame in which the background is placed.
    m_contentLayer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0));
    if (m_contentLayer == nullptr)
        return;
    m_contentLayer->setIgnoreAnchorPointForPosition(false);
    m_contentLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (isLandscape())
        m_contentLayer->setContentSize(engine::Size(1024, 768));
    else if (m_openerTag == LayerTag::kSideMenu)
        m_contentLayer->setContentSize(engine::Size(768, 1024));
    else
        m_contentLayer->setContentSize(engine::Size(640, 1136));
    m_contentLayer->setPosition(0.5f * window.width, 0.5f * window.height);
    addChild(m_contentLayer);

    m_bgSprite = engine::Sprite::create(
        HelpScreens::tutorialBackground(Common::CURRENT_ORIENTATION, Common::CURRENT_THEME, m_openerTag));
    // Without a background the later set-up steps return early as well, and the tutorial is a
    // plain black layer.
    if (m_bgSprite == nullptr)
        return;
    const engine::Size own = m_bgSprite->getContentSize();
    const engine::Size content = m_contentLayer->getContentSize();
    // Landscape centres the picture in the content layer. Portrait puts the picture's lower left
    // corner on the layer's, whatever the picture's size.
    if (isLandscape())
        m_bgSprite->setPosition(0.5f * content.width, 0.5f * content.height);
    else
        m_bgSprite->setPosition(0.5f * own.width, 0.5f * own.height);
    m_contentLayer->addChild(m_bgSprite);
}

void HowToPlayLayer::initializeComponents() {
    m_isPlayClicked = false;
    m_isOptionScreen1Shown = false;
    m_isOptionScreen2Shown = false;
    m_textCounter = 1;
}

void HowToPlayLayer::addTopLayer() {
    if (m_bgSprite == nullptr)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    const engine::Size window = director->getWinSize();
    const bool landscape = isLandscape();
    const engine::Color3B colour = themeColour();

    m_topLayer = engine::LayerColor::create(engine::Color4B(colour.r, colour.g, colour.b, 255));
    m_topLayer->setIgnoreAnchorPointForPosition(false);
    m_topLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (engine::LayerColor* shade =
            engine::LayerColor::create(engine::Color4B(colour.r, colour.g, colour.b, 0), window.width, window.height)) {
        // Starts invisible and lies above the title and the menu. It has the bar's own colour, so
        // raising its opacity in loadOptionScreen2 mutes the words and buttons without changing
        // the bar; loadTutAgain finds it by this tag and clears it again.
        shade->setTag(kShadeTag);
        m_topLayer->addChild(shade, 10);
    }
    // At a visible height of 1136 the portrait bar is 85.2 high and its text size T is 34.08; at
    // 768 in landscape they are 74.88 and 46.08.
    const float barHeight = 0.075f * v.height * (landscape ? 1.3f : 1.0f);
    m_topLayer->setContentSize(engine::Size(v.width, barHeight));
    const float T = 0.4f * 0.075f * v.height * (landscape ? 2.0f : 1.0f);
    // The bar's centre lies half its height below the visible top, so its upper edge meets that
    // top. It is added above the page view, which has z-order 1.
    m_topLayer->setPosition(0.5f * m_bgSprite->getContentSize().width, o.y + v.height - 0.5f * barHeight);
    m_bgSprite->addChild(m_topLayer, 2);
    const engine::Size bar = m_topLayer->getContentSize();
    LanguageManager* texts = LanguageManager::getInstance();

    std::vector<engine::MenuItem*> items;
    m_backBtn = CustomMenuItemImage::create("back_button_normal.png", "back_button_normal.png",
                                            [this](engine::Ref* sender) { loadPrevPage(sender); });
    if (m_backBtn != nullptr) {
        m_backBtn->setPosition(0.05f * v.width, 0.5f * bar.height);
        m_backBtn->setPressAnimationEnabled(false);
        // The tutorial opens on its first page, where there is nothing to go back to;
        // pageViewEvent shows the button once a page has turned.
        m_backBtn->setVisible(false);
        items.push_back(m_backBtn);
    }
    m_titleLabel = Common::getLabel(text("tutorial"), texts->boldFontFile, T,
                                    engine::Vec2(0.15f * v.width, 0.5f * bar.height), engine::Color3B::WHITE);
    if (m_titleLabel != nullptr) {
        m_titleLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_topLayer->addChild(m_titleLabel, 1);
    }
    // Skipping closes the whole tutorial, by the same handler as the back key.
    auto* skip = CustomMenuItemImage::create("skip_button.png", "skip_button_selector.png",
                                             [this](engine::Ref* sender) { clickOnBackBtn(sender); });
    if (skip != nullptr) {
        skip->setScale(0.4f);
        // Measured after the scaling, so the offset from the bar's edge is in shown units.
        const float boxWidth = skip->getBoundingBox().size.width;
        skip->setPosition(bar.width - (isEnglish() ? 0.3f : 0.5f) * boxWidth, 0.5f * bar.height);
        // Its picture is invisible; it still takes the taps under its label.
        hidePicture(skip);
        items.push_back(skip);
        if (engine::Label* label = Common::getLabel(text("skip_new"), texts->regularFontFile, 0.8f * T,
                                                    skip->getPosition(), engine::Color3B::WHITE)) {
            // The label stays whole on the bar: a long word moves in from the edge, or shrinks.
            const float width = std::min(label->getContentSize().width, 0.3f * bar.width);
            // On a bar 640 wide the limit is 192: a label 240 wide gets scale 0.8, and its centre
            // moves to 640 - 115.2 = 524.8 at most, which leaves 19.2 free at the edge. The lower
            // bound of 1 avoids a division by zero for an empty label.
            label->setScale(width / std::max(1.0f, label->getContentSize().width));
            label->setPositionX(std::min(skip->getPositionX(), bar.width - 0.6f * width));
            // The invisible button follows its label, so that the taps are taken where the word is
            // seen.
            skip->setPositionX(label->getPositionX());
            m_topLayer->addChild(label, 1);
        }
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        m_topLayer->addChild(menu, 1);
    }
}

void HowToPlayLayer::createPageView() {
    if (m_bgSprite == nullptr || m_topLayer == nullptr)
        return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    const float barHeight = m_topLayer->getContentSize().height;
    m_pageView = engine::ui::PageView::create();
    if (m_pageView == nullptr)
        return;
    // The position set below is that of the middle of the page view's top edge.
    m_pageView->setAnchorPoint(engine::Vec2(0.5f, 1));
    if (isLandscape()) {
        // A page is the landscape picture's size, its top at the title bar's lower edge,
        // scaled to the height left under the bar: the whole table shows, nothing under the bar.
        const engine::Size size(1024, 768);
        m_pageView->setContentSize(size);
        m_pageView->setPosition(engine::Vec2(0.5f * m_bgSprite->getContentSize().width, o.y + v.height - barHeight));
        // With a visible height of 768 and a bar of 74.88 the scale is 693.12 / 768 = 0.9025, so a
        // page is shown about 924 wide.
        m_pageView->setScale((v.height - barHeight) / size.height);
    } else {
        // Pages are 852 wide while the fallback picture is 640, which leaves 106 on each side. For
        // a bar of 85.2 the height is 1153.04, and the scale below fits that to the visible
        // height.
        const engine::Size size(852, 1136 + 0.2f * barHeight);
        m_pageView->setContentSize(size);
        // The view's top lies 0.3 of the bar's height below the bar's centre, still within the
        // bar, so the pages start behind it and no gap shows between them.
        m_pageView->setPosition(
            engine::Vec2(0.5f * m_bgSprite->getContentSize().width, m_topLayer->getPositionY() - 0.3f * barHeight));
        m_pageView->setScale(v.height / size.height);
    }
    // Between the layer that dims the screen at 0 and the title bar at 2.
    m_bgSprite->addChild(m_pageView, 1);
    m_pageView->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
        pageViewEvent(sender, static_cast<int>(type));
    });
}

engine::Vec2 HowToPlayLayer::pictureDealWordsAt(bool landscape) {
    // The table's deal line in the 640 x 1136 and 1024 x 768 pictures (a test holds the
    // table to these).
    return landscape ? engine::Vec2(472.1f, 69.1f) : engine::Vec2(280.1f, 96.0f);
}

void HowToPlayLayer::addContentPageView() {
    if (m_pageView == nullptr)
        return;
    const engine::Size pageSize = m_pageView->getContentSize();
    // The pages must be created in ascending order, each one once: every call moves the shared
    // text counter on, so another order would put texts on the wrong pages.
    for (int i = 0; i < kPageCount; ++i)
        m_pageView->insertPage(createPage(i, pageSize), i);
}

// Nests the parts as page, screenshot, text bar, and then the list and button inside the bar.
// showTextBarOf and loadOptionScreen1 walk the same path by tag, so the nesting and the tags have
// to change together.
engine::ui::Layout* HowToPlayLayer::createPage(int pageIndex, const engine::Size& pageSize) {
    const bool landscape = isLandscape();
    engine::ui::Layout* page = engine::ui::Layout::create();
    page->setContentSize(pageSize);
    const std::string picture =
        (landscape ? "screen_landscape_" : "screen_") + std::to_string(pageIndex + 1) + std::string(".png");
    engine::Sprite* shot = engine::Sprite::create(picture);
    if (shot == nullptr) {
        // Without its picture the page still carries its text and its button.
        shot = engine::Sprite::create();
        shot->setContentSize(landscape ? engine::Size(1024, 768) : engine::Size(640, 1136));
    }
    shot->setTag(kScreenshotTag);
    // The picture hangs from the page's top edge, centred across it.
    shot->setAnchorPoint(engine::Vec2(0.5f, 1));
    shot->setPosition(0.5f * pageSize.width, pageSize.height);
    page->addChild(shot);
    const engine::Size shotSize = shot->getContentSize();

    // The deal's words, where the table draws them, in the player's language.
    if (engine::Label* words = Common::getLabel(text("random") + " #" + std::to_string(kPictureDeal),
                                                LanguageManager::getInstance()->regularFontFile, 22,
                                                pictureDealWordsAt(landscape), engine::Color3B::WHITE)) {
        words->setAnchorPoint(engine::Vec2(0, 0.5f));
        words->setTag(kPictureWordsTag);
        shot->addChild(words);
    }

    engine::Node* bar = engine::Scale9Sprite::create("transparent_bar.png");
    // A plain node stands in for a missing picture, since the text and the button need a parent
    // with a size.
    if (bar == nullptr)
        bar = engine::Node::create();
    bar->setTag(kTextBarTag);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Landscape: in the felt between the foundations on the left and the cells on the
    // right, under the columns and above the deal line and the bottom toolbar.
    if (landscape) {
        // In a picture of 1024 by 768 the bar is about 758 by 276 with its centre at a height of
        // 263; the portrait bar in 640 by 1136 spans the full width, 261 high around 341.
        bar->setContentSize(engine::Size(0.74f * shotSize.width, 0.36f * shotSize.height));
        bar->setPosition(0.5f * shotSize.width, 0.343f * shotSize.height);
    } else {
        bar->setContentSize(engine::Size(shotSize.width, 0.23f * shotSize.height));
        bar->setPosition(0.5f * shotSize.width, 0.3f * shotSize.height);
    }
    shot->addChild(bar);
    const engine::Size barSize = bar->getContentSize();

    const bool last = pageIndex == kPageCount - 1;
    // The last page gets a tick that opens the option panel and the others an arrow to the next
    // page. The flag is captured by value because the callback runs long after this function has
    // returned.
    auto* next =
        CustomMenuItemImage::create(last ? "tick.png" : "arrow.png", last ? "tick_selector.png" : "arrow_selector.png",
                                    [this, last](engine::Ref* sender) {
                                        if (last)
                                            loadOptionScreen1(sender);
                                        else
                                            loadNextPage(sender);
                                    });
    if (next != nullptr) {
        next->setPosition(landscape ? engine::Vec2(0.93f * barSize.width, 0.1f * barSize.height)
                                    : engine::Vec2(0.9f * barSize.width, 0));
        next->setPressAnimationEnabled(false);
        next->setScale(1.0f);
        if (engine::Menu* menu = engine::Menu::createWithItem(next)) {
            menu->setPosition(0, 0);
            bar->addChild(menu, 1);
        }
    }
    engine::ui::ListView* list = engine::ui::ListView::create();
    // The list covers the bar exactly, so heights in the bar, such as the button's top edge passed
    // on below, hold in the list too.
    list->setContentSize(barSize);
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setPosition(engine::Vec2(0.5f * barSize.width, 0.5f * barSize.height));
    list->setBounceEnabled(true);
    list->setTouchEnabled(false);
    list->setScrollBarPositionFromCorner(engine::Vec2(7, 7));
    list->setScrollBarColor(themeColour());
    list->setItemsMargin(15);
    bar->addChild(list);
    addContentToListView(pageIndex, list, next != nullptr ? next->getBoundingBox().getMaxY() : 0.0f);
    return page;
}

void HowToPlayLayer::addContentToListView(int pageIndex, engine::ui::ListView* list, float buttonTop) {
    if (list == nullptr)
        return;
    const engine::Size size = list->getContentSize();
    // Other languages' texts run longer than English: a little smaller in portrait, and
    // stepped down further only when their lines do not fit the bar.
    const float factor = isLandscape() ? 0.045f : (isEnglish() ? 0.06f : 0.055f);
    engine::ui::Widget* item = engine::ui::Widget::create();
    // One item of the list's full size carries all the text, so centring in the item is centring
    // in the bar.
    item->setContentSize(size);
    // The page's texts, read through the counter as the pages are built in order.
    std::string shown;
    const int texts = (pageIndex == 0 || pageIndex == 4) ? 2 : 1;
    // For page index 4 the counter stands at 6: the texts of keys 6 and 7 are joined into one
    // string, and the extra step below passes over 8, so the next page reads key 9.
    for (int t = 0; t < texts; ++t)
        shown += text("how_to_play_new_txt_" + std::to_string(m_textCounter++));
    if (pageIndex == 4)
        ++m_textCounter;
    LanguageManager* languages = LanguageManager::getInstance();
    if (engine::Label* label =
            Common::getLabel(shown, languages->regularFontFile, factor * size.width,
                             engine::Vec2(0.5f * size.width, 0.5f * size.height), engine::Color3B::WHITE)) {
        // Height 0 lets the label grow with its lines, which the fitting below then measures
        // against the room.
        label->setDimensions(0.9f * size.width, 0);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        // Landscape: the next-page button stands in the bar's lower right corner; the text
        // keeps to its left.
        if (isLandscape()) {
            label->setDimensions(0.8f * size.width, 0);
            label->setPositionX(0.45f * size.width);
            CustomMenuItemImage::fitWrappedLabelToHeight(label, 0.9f * size.height);
        } else {
            // With a bar 260 high and a button top at 40 the room is 220: the text is fitted to
            // 198 and centred at 150. A text still taller than the room keeps the bar's own
            // centre.
            CustomMenuItemImage::fitWrappedLabelToHeight(label, 0.9f * (size.height - buttonTop));
            // Portrait: the button straddles the bar's lower edge at the right; the lines
            // are centred in the room above it, clear of it.
            if (label->getContentSize().height <= size.height - buttonTop)
                label->setPositionY(0.5f * (size.height + buttonTop));
        }
        // Where the last line would hold a word's end or closing syllable alone (the Japanese
        // "す。"), lines of about one length. Only there: evened always, many pages' lines
        // would wrap far narrower than the bar gives them.
        if (CustomMenuItemImage::hasStrayTail(label))
            CustomMenuItemImage::evenLines(label);
        item->addChild(label);
    }
    list->pushBackCustomItem(item);
}

engine::Node* HowToPlayLayer::currentPage() const {
    if (m_pageView == nullptr)
        return nullptr;
    // The page view may report a negative index, which is read here as the first page.
    return m_pageView->getPage(std::max(0, m_pageView->getCurrentPageIndex()));
}

void HowToPlayLayer::showTextBarOf(engine::Node* page) {
    // Accepts null, so callers can pass on whatever page lookup they made. A page that lacks the
    // tagged nodes is left as it is.
    if (page == nullptr)
        return;
    if (engine::Node* shot = page->getChildByTag(kScreenshotTag))
        if (engine::Node* bar = shot->getChildByTag(kTextBarTag))
            bar->setVisible(true);
}

void HowToPlayLayer::pageViewEvent(engine::Ref* /*sender*/, int eventType) {
    // Reacts when a page turns, so the back button follows the index however the turn was started.
    if (eventType != static_cast<int>(engine::ui::PageView::EventType::TURNING) || m_pageView == nullptr)
        return;
    if (m_backBtn != nullptr)
        m_backBtn->setVisible(isBackButtonShown(m_pageView->getCurrentPageIndex(), m_pageView->getPageCount()));
}

void HowToPlayLayer::loadNextPage(engine::Ref* /*sender*/) {
    tap();
    if (m_pageView == nullptr)
        return;
    const int current = m_pageView->getCurrentPageIndex();
    // A negative index counts as page 0, so the next one is 1. No upper limit is needed for the
    // arrow, since the last page has the tick in its place.
    m_pageView->scrollToPage(current < 0 ? 1 : current + 1);
}

void HowToPlayLayer::loadPrevPage(engine::Ref* /*sender*/) {
    tap();
    if (m_pageView == nullptr)
        return;
    // The page being left: leaving page 2 (or 1) ends on page 1, where no back button shows.
    const int leaving = std::max(0, m_pageView->getCurrentPageIndex());
    // Fetched before the scroll starts, because the page to repair further down is the one being
    // left, not the one scrolled to.
    engine::Node* leftPage = m_pageView->getPage(leaving);
    m_pageView->scrollToPage(leaving - 1);
    if (leaving <= 1 && m_backBtn != nullptr)
        m_backBtn->setVisible(false);
    if (m_isOptionScreen1Shown) {
        // The option panel stands in for the hidden text bar on that page. It is taken away and
        // the bar shown again, so that the page has its text when the player returns to it.
        m_isOptionScreen1Shown = false;
        if (m_optionScreen1 != nullptr) {
            m_optionScreen1->removeFromParentAndCleanup(true);
            // The removal may destroy the node, so the pointer is cleared to keep later calls off
            // it.
            m_optionScreen1 = nullptr;
        }
        showTextBarOf(leftPage);
    }
}

void HowToPlayLayer::clickOnBackBtn(engine::Ref* /*sender*/) {
    engine::Node* parent = getParent();
    // The layer stays in the tree while it shrinks, so a second tap could arrive here; the flag
    // keeps the sound, the reports and the animation from running twice.
    if (m_closing || parent == nullptr)
        return;
    m_closing = true;
    // Matches the "Begin" reports of init. They are sent on every way out, skipping included.
    if (m_isFirstTime) {
        NativeCalls::sendGoogleAnalyticsEvent(1, "TUTORIAL", "Complete", "");
        NativeCalls::sendFirebaseAnalytics("TUTORIAL_COMPLETE", "");
    }
    tap();
    // The shrink runs on its own: the tutorial no longer answers a key or a touch.
    setKeyBackEnable(false);
    // The same hand-back to the opener as in HelpScreens::closeOverParent, written out here
    // because the removal has to wait for the shrink.
    resumeAllSchedulerAndAction(parent);
    if (auto* opener = dynamic_cast<CustomLayerColor*>(parent))
        opener->setKeyBackEnable(true);
    const int wait = GameManager::getInstance()->scaleDownAnimation(this);
    // From the side menu, play starts the game at once and the menu's removal takes this layer
    // along, so no delayed removal is queued. Over another opener, play just closes the tutorial.
    if (m_isPlayClicked && parent->getTag() == LayerTag::kSideMenu) {
        loadGamePlayFromSideMenu();
        return;
    }
    // The value returned by scaleDownAnimation is used as the delay in seconds before the layer is
    // removed.
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(wait)),
                                       engine::CallFunc::create([this] { removeFromParentAndCleanup(true); })));
}

void HowToPlayLayer::loadGamePlay(engine::Ref* sender) {
    // Set first, because clickOnBackBtn reads it to choose between starting a game and just
    // closing.
    m_isPlayClicked = true;
    clickOnBackBtn(sender);
}

void HowToPlayLayer::loadGamePlayFromSideMenu() {
    engine::Node* menu = getParent();
    if (menu == nullptr || menu->getTag() != LayerTag::kSideMenu)
        return;
    // The calls below can drop the last references to the menu and to this layer, its child, while
    // this method still runs. The two pointers hold both until it returns.
    engine::RefPtr<HowToPlayLayer> keep(this);
    engine::RefPtr<engine::Node> keepMenu(menu);
    engine::Node* home = menu->getParent();
    if (auto* homeScene = dynamic_cast<HomeScene*>(home))
        homeScene->loadGamePlay(nullptr);
    // Checked again because starting the game may already have detached the menu.
    if (menu->getParent() != nullptr)
        menu->removeFromParentAndCleanup(true);
}

void HowToPlayLayer::loadOptionScreen1(engine::Ref* sender) {
    tap();
    m_isOptionScreen1Shown = true;
    // Null when the sender is no such button; the panel opens all the same.
    auto* tick = dynamic_cast<CustomMenuItemImage*>(sender);
    if (tick != nullptr)
        tick->enableAfterDelay();
    engine::Node* page = currentPage();
    if (page == nullptr)
        return;
    // The page's own text bar slides away, also when no tick sent this (a sender of none).
    engine::Node* shot = page->getChildByTag(kScreenshotTag);
    engine::Node* bar = shot != nullptr ? shot->getChildByTag(kTextBarTag) : nullptr;
    if (bar != nullptr) {
        // The bar slides down out of sight, is hidden, and then returns unseen to this position.
        // showTextBarOf therefore has nothing to do but make it visible.
        const engine::Vec2 home = bar->getPosition();
        bar->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.3f, engine::Vec2(home.x, -0.8f * bar->getContentSize().height)),
            engine::Hide::create(), engine::MoveTo::create(0.3f, home)));
    }
    const bool landscape = isLandscape();
    const engine::Size pageSize = page->getContentSize();
    engine::Node* panel = engine::Scale9Sprite::create("transparent_bar.png");
    if (panel == nullptr)
        panel = engine::Node::create();
    // As wide as the text bar it replaces, or as the page if there is none.
    const float width = bar ? bar->getContentSize().width : pageSize.width;
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setContentSize(engine::Size(width, (landscape ? 0.3f : 0.35f) * pageSize.height));
    // Starts out of sight: a panel 400 high has its centre at -600 and its upper edge at -400. The
    // move at the end waits 0.3 s, the time the text bar takes to slide away, so the two do not
    // cross.
    panel->setPosition(0.5f * pageSize.width, -1.5f * panel->getContentSize().height);
    page->addChild(panel, 1);
    // Kept so that going back a page or opening the second option screen can remove the panel.
    m_optionScreen1 = panel;
    const engine::Size size = panel->getContentSize();
    LanguageManager* texts = LanguageManager::getInstance();
    if (engine::Label* heading = Common::getLabel(
            text("how_to_play_new_txt_10"), texts->boldFontFile, pageSize.height * (isEnglish() ? 0.035f : 0.025f),
            engine::Vec2(0.5f * size.width, 0.84f * size.height), engine::Color3B::WHITE)) {
        // Enlarged before the fitting, which has the last word on the heading's width.
        if (landscape)
            heading->setScale(1.4f);
        // Room at both ends of the panel's rounded corners.
        CustomMenuItemImage::fitLabelToWidth(heading, 0.88f * size.width);
        panel->addChild(heading);
    }
    std::vector<engine::MenuItem*> items;
    if (auto* play = optionButton("yellow_button.png", "yellow_button_selector.png", "how_to_play_new_txt_11_new",
                                  engine::Color3B(23, 23, 23), [this](engine::Ref* s) { loadGamePlay(s); })) {
        // Portrait stacks the two buttons in the panel's middle, this one above the other;
        // landscape centres each in its own half.
        play->setPosition(landscape ? engine::Vec2(0.25f * size.width, 0.4f * size.height)
                                    : engine::Vec2(0.5f * size.width, 0.54f * size.height));
        items.push_back(play);
    }
    if (auto* more = optionButton("grey_button.png", "grey_button_selector.png", "how_to_play_new_txt_12_new",
                                  engine::Color3B::WHITE, [this](engine::Ref* s) { loadOptionScreen2(s); })) {
        more->setPosition(landscape ? engine::Vec2(0.75f * size.width, 0.4f * size.height)
                                    : engine::Vec2(0.5f * size.width, 0.21f * size.height));
        items.push_back(more);
    }
    // Landscape: side by side, each within its half of the panel with room at the edges.
    if (landscape)
        for (engine::MenuItem* button : items)
            button->setScale(
                std::min(button->getScale(), 0.42f * size.width / std::max(1.0f, button->getContentSize().width)));
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        panel->addChild(menu, 1);
    }
    // Where the text bar stood in landscape; in portrait high enough to leave the picture's
    // deal words below it uncovered.
    panel->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f),
        engine::MoveTo::create(0.3f,
                               engine::Vec2(panel->getPositionX(), (landscape ? 0.343f : 0.3f) * pageSize.height))));
}

void HowToPlayLayer::loadOptionScreen2(engine::Ref* /*sender*/) {
    tap();
    // The title bar lies outside the page, so the page's dim does not reach it and it is muted by
    // its own shade.
    if (m_topLayer != nullptr)
        if (engine::Node* shade = m_topLayer->getChildByTag(kShadeTag))
            shade->setOpacity(120);
    engine::Node* page = currentPage();
    if (page == nullptr)
        return;
    const engine::Size pageSize = page->getContentSize();
    // The dim reaches over the whole page and the whole window: it is the one dim behind
    // the popup, of which the page view shows its page's part.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The page is scaled and offset, so the window's corners are converted into its space first.
    // If they come out as (-55, 0) and (1079, 851) for a page of 1024 by 768, the dim starts at
    // (-55, 0) and measures 1134 by 851.
    const engine::Vec2 windowLow = page->convertToNodeSpace(engine::Vec2(0, 0));
    const engine::Vec2 windowHigh = page->convertToNodeSpace(engine::Vec2(window.width, window.height));
    const engine::Vec2 low(std::min(0.0f, windowLow.x), std::min(0.0f, windowLow.y));
    const engine::Vec2 high(std::max(pageSize.width, windowHigh.x), std::max(pageSize.height, windowHigh.y));
    if (engine::LayerColor* dim =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 180), high.x - low.x, high.y - low.y)) {
        dim->setPosition(low);
        dim->setTag(kDimTag);
        page->addChild(dim);
    }
    // The page view is narrower than a landscape screen and clips what it holds: the
    // strips beside it are dimmed from under it.
    if (m_bgSprite != nullptr && m_bgSprite->getChildByTag(kScreenDimTag) == nullptr) {
        // Reached just when no such dim exists yet, so opening the popup again cannot stack a
        // second one and darken the strips further.
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        const engine::Vec2 low = m_bgSprite->convertToNodeSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = m_bgSprite->convertToNodeSpace(engine::Vec2(window.width, window.height));
        if (engine::LayerColor* dim =
                engine::LayerColor::create(engine::Color4B(0, 0, 0, 180), high.x - low.x, high.y - low.y)) {
            dim->setPosition(low);
            dim->setTag(kScreenDimTag);
            m_bgSprite->addChild(dim, 0);
        }
    }
    // The popup replaces the first panel; clearing the pointer also tells loadPrevPage that there
    // is nothing left to remove.
    if (m_optionScreen1 != nullptr) {
        m_optionScreen1->removeFromParentAndCleanup(true);
        m_optionScreen1 = nullptr;
    }
    m_isOptionScreen2Shown = true;
    if (m_backBtn != nullptr)
        m_backBtn->setVisible(false);

    engine::Scale9Sprite* popup = engine::Scale9Sprite::create("popup_bg.png");
    if (popup == nullptr)
        return;
    const engine::Size picture = popup->getContentSize();
    popup->setContentSize(engine::Size(0.85f * picture.width, 1.2f * picture.height));
    popup->setPosition(0.5f * pageSize.width, 0.5f * pageSize.height);
    if (isLandscape()) {
        const engine::Size size = popup->getContentSize();
        // A second step on top of the first sizes: a picture of 600 by 800 gives 510 by 960 in
        // portrait and 459 by 816 here.
        popup->setContentSize(engine::Size(0.9f * size.width, 0.85f * size.height));
        popup->setPosition(0.5f * pageSize.width, 0.52f * pageSize.height);
    }
    page->addChild(popup);
    m_optionScreen2 = popup;
    GameManager::getInstance()->scaleAnimation(popup, 0.2f, 0.6f);

    const float W = popup->getContentSize().width;
    const float H = popup->getContentSize().height;
    const bool english = isEnglish();
    // The popup is divided into four equal bands, three rows and the heading on top. For H = 960,
    // R is 240: the rows are centred at 120, 360 and 600, the separators lie at 240, 480 and 720,
    // and the heading at 840.
    const float R = H / 4;
    const float C = 0.5f * W;
    const float X = (english ? 0.1f : 0.04f) * W;
    const float rowFactor = english ? 0.45f : 0.4f;
    const float headingFactor = english ? 0.1f : 0.08f;
    LanguageManager* texts = LanguageManager::getInstance();
    std::vector<engine::MenuItem*> items;
    // Listed from the bottom up, since y grows upwards: the first entry is the lowest row.
    const std::pair<const char*, engine::MenuItem::ccMenuCallback> rows[] = {
        {"see_tut_again", [this](engine::Ref* s) { loadTutAgain(s); }},
        {"game_rules", [this](engine::Ref* s) { loadgameRules(s); }},
        {"faqs", [this](engine::Ref* s) { loadFAQs(s); }},
    };
    float y = 0.5f * R;
    for (const auto& [key, action] : rows) {
        auto* button = CustomMenuItemImage::create("grey_button.png", "grey_button_selector.png", action);
        if (button != nullptr) {
            button->setPosition(C, y);
            button->setPressAnimationEnabled(false);
            const engine::Size own = button->getContentSize();
            if (engine::Label* label = Common::getLabel(text(key), texts->regularFontFile, rowFactor * own.height,
                                                        engine::Vec2(X, y), engine::Color3B(56, 56, 56))) {
                label->setAnchorPoint(engine::Vec2(0, 0.5f));
                // A long translation is shrunk to the row rather than run past the popup.
                const float room = W - 2 * X;
                if (label->getContentSize().width > room)
                    label->setScale(room / label->getContentSize().width);
                // A child of the popup and not of the button, which is stretched and made
                // invisible below; the text would otherwise be distorted with it.
                popup->addChild(label);
            }
            // Stretches the button over the full width and height of its row, so that a tap
            // anywhere in the row counts. The size was read before scaling, and the distorted
            // picture is hidden.
            button->setScaleX(W / own.width);
            button->setScaleY(R / own.height);
            hidePicture(button);
            items.push_back(button);
        }
        y += 0.5f * R;
        if (engine::LayerColor* separator = engine::LayerColor::create(engine::Color4B(48, 48, 48, 255), W, 3)) {
            separator->setIgnoreAnchorPointForPosition(false);
            separator->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            separator->setPosition(C, y);
            popup->addChild(separator);
        }
        y += 0.5f * R;
    }
    float headingRoom = W - 2 * X;
    // Closes the whole tutorial and not just this popup.
    if (auto* close = CustomMenuItemImage::create("close_btn.png", "close_btn_active.png",
                                                  [this](engine::Ref* s) { clickOnBackBtn(s); })) {
        const engine::Size own = close->getContentSize();
        close->setPosition(W - 0.8f * own.width, H - 0.8f * own.height);
        close->setPressAnimationEnabled(false);
        items.push_back(close);
        // For W = 510 in English, X is 51. A close button 50 wide is centred at 470 with its left
        // edge at 445, which leaves the heading 445 - 20.4 - 51 = 373.6.
        headingRoom = close->getBoundingBox().getMinX() - 0.04f * W - X;
    }
    if (engine::Label* heading = Common::getLabel(text("learn_to_play"), texts->boldFontFile, headingFactor * W,
                                                  engine::Vec2(X, 3.5f * R), engine::Color3B(0, 0, 0))) {
        heading->setAnchorPoint(engine::Vec2(0, 0.5f));
        // A long heading ends short of the close button rather than under it.
        CustomMenuItemImage::fitLabelToWidth(heading, headingRoom);
        popup->addChild(heading);
    }
    if (engine::Menu* menu = engine::Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        popup->addChild(menu, 1);
    }
}

void HowToPlayLayer::loadTutAgain(engine::Ref* /*sender*/) {
    // Takes back in turn what loadOptionScreen2 put up: the bar's shade, the popup, the dim on the
    // page and the dim on the background.
    if (m_topLayer != nullptr)
        if (engine::Node* shade = m_topLayer->getChildByTag(kShadeTag))
            shade->setOpacity(0);
    tap();
    if (m_optionScreen2 != nullptr) {
        m_isOptionScreen2Shown = false;
        m_optionScreen2->removeFromParentAndCleanup(true);
        m_optionScreen2 = nullptr;
    }
    // Looked up before the index goes back to 0, because the dim and the hidden text bar belong to
    // the page that is still current.
    engine::Node* page = currentPage();
    if (page != nullptr) {
        page->removeChildByTag(kDimTag);
        showTextBarOf(page);
    }
    if (m_bgSprite != nullptr)
        m_bgSprite->removeChildByTag(kScreenDimTag);
    if (m_pageView != nullptr) {
        m_pageView->setTouchEnabled(true);
        // Sets the index directly instead of scrolling back through the pages.
        m_pageView->setCurrentPageIndex(0);
    }
}

void HowToPlayLayer::openHelpPage(const char* titleKey, const char* page) {
    tap();
    // While the viewer is open the back key must not close the tutorial beneath it. If no viewer
    // could be made, the key is switched on again at once, or the tutorial would stop answering
    // it.
    setKeyBackEnable(false);
    if (FAQLayer* viewer = FAQLayer::create()) {
        // Filled before it is added, so the viewer has its title and page when it enters the tree.
        viewer->createComponents(titleKey, page);
        addChild(viewer);
    } else {
        setKeyBackEnable(true);
    }
}

void HowToPlayLayer::loadgameRules(engine::Ref* /*sender*/) { openHelpPage("game_rules", FAQLayer::kGameRulesPage); }

void HowToPlayLayer::loadFAQs(engine::Ref* /*sender*/) { openHelpPage("faqs", FAQLayer::kFAQsPage); }

// Takes every touch and leaves the drag and the release without effect; the layer's own controls
// do the work.
bool HowToPlayLayer::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }
void HowToPlayLayer::onTouchDrag(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void HowToPlayLayer::onTouchUp(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void HowToPlayLayer::onKeyUp(engine::KeyCode keyCode, engine::Event* /*event*/) {
    // Closes the tutorial from whatever page or option screen is showing; it does not step back
    // through the pages as the button on the bar does.
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBackBtn(nullptr);
}
