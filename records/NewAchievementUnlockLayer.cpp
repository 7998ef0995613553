/*
 * Builds a panel over a dimmed background that shows achievements as turnable pages, with a strip
 * of next goals beside or below them. init lays the parts out in a fixed order, since later parts
 * are placed by earlier ones: panel and header, page view, goals list, arrows. The page shown is
 * the shared state: arrow presses scroll it, turning it refreshes the arrows, and the share
 * handlers read the title label on it. m_closing makes leaving a one-time step, whether by back
 * button, back key, outside touch or leaderboard tab.
 */
#include "records/NewAchievementUnlockLayer.h"

#include <algorithm>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/host/NativeCalls.h"
#include "endgame/GameOverScene.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/PageView.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "records/AchievementCatalogue.h"
#include "records/AchievementPages.h"
#include "records/LeaderboardLayer.h"
#include "records/ProfileImage.h"
#include "records/RecordsLook.h"
#include "records/RecordsShare.h"
#include "table/GameHandler.h"

namespace {

constexpr int kIconTag = 200;
// currentTitle finds a page's title by this tag, so the shared message and link depend on it.
constexpr int kTitleTag = 201;
constexpr int kDescriptionTag = 202;
constexpr int kFirstRaysTag = 203;
// Set on the ribbon's caption, a child of the ribbon and not of the page; the reveal steps look it
// up there to fade the caption along with its ribbon.
constexpr int kRibbonTextTag = 50;

bool isLandscape() { return Common::CURRENT_ORIENTATION == 2; }

}  // namespace

// The layer gets its tag only after init has run, so nothing called from init can find it by that
// tag. slideIn governs two things: the panel's drop from above and the staged reveal of the first
// page.
NewAchievementUnlockLayer* NewAchievementUnlockLayer::create(const std::vector<std::string>& achievementIds,
                                                             bool slideIn) {
    NewAchievementUnlockLayer* layer = engine::createWithInit<NewAchievementUnlockLayer>(achievementIds, slideIn);
    if (layer != nullptr)
        layer->setTag(LayerTag::kNewAchievementUnlock);
    return layer;
}

bool NewAchievementUnlockLayer::init(const std::vector<std::string>& achievementIds, bool slideIn) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100)))
        return false;
    // Both members must be set before the build steps below: createComponents counts the ids, the
    // pages and goals are chosen from them, and addContentToPage reads m_slideIn.
    m_achievementIds = achievementIds;
    m_slideIn = slideIn;
    initializeComponents();
    // The order matters. This step makes m_panel and m_header, createPageView measures both, and
    // addListView hangs the portrait goals list from the page view's foot.
    createComponents();
    createPageView();
    addListView();

    const engine::Size panel = m_panel->getContentSize();
    // The page view is anchored by its middle in landscape but by its top edge in portrait, so
    // half its height comes off there to centre the arrows on the pages.
    const float pageMiddle = isLandscape() ? m_pageView->getPositionY()
                                           : m_pageView->getPositionY() - m_pageView->getContentSize().height / 2;
    m_nextArrow = RecordsLook::button("achievement_left.png", "achievement_left_selector.png",
                                      [this](engine::Ref* sender) { nextAchvmnt(sender); });
    m_previousArrow = RecordsLook::button("achievement_left.png", "achievement_left_selector.png",
                                          [this](engine::Ref* sender) { prevAchvmnt(sender); });
    // Read after createPageView has filled the pages; an earlier call would see a page count of 0.
    const AchievementPages::Arrows arrows = AchievementPages::arrowsAtStart(m_pageView->getPageCount());
    if (m_nextArrow != nullptr) {
        m_nextArrow->setPosition(isLandscape() ? 0.43f * panel.width : 0.9f * panel.width, pageMiddle);
        m_nextArrow->setVisible(arrows.next);
    }
    if (m_previousArrow != nullptr) {
        m_previousArrow->setPosition(isLandscape() ? 0.07f * panel.width : 0.1f * panel.width, pageMiddle);
        // Both arrows use the same picture, so this one is turned half a circle to point the other
        // way.
        m_previousArrow->setRotation(180);
        m_previousArrow->setVisible(arrows.previous);
    }

    engine::LayerColor* line =
        engine::LayerColor::create(engine::Color4B(198, 161, 5, 255), panel.width, 0.005f * panel.height);
    line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    line->setPosition(0.5f * panel.width, 0.04f * panel.height);
    m_panel->addChild(line);
    // With the line's middle at 0.04 of the panel's height and a thickness of 0.005, this comes to
    // 0.0375 of that height. Both tabs are anchored by their top edge and hang from there.
    const float lineBottom = line->getPositionY() - line->getContentSize().height / 2;
    m_leaderboardTab = RecordsLook::button("play_again_leaderboard.png", "play_again_leaderboard.png",
                                           [this](engine::Ref* sender) { clickOnLeaderBoard(sender); });
    if (m_leaderboardTab != nullptr) {
        m_leaderboardTab->setAnchorPoint(engine::Vec2(0.5f, 1));
        m_leaderboardTab->setPosition((isLandscape() ? 0.7f : 0.64f) * panel.width, lineBottom);
    }
    m_achievementsTab = RecordsLook::button("achivement_active.png", "achivement_active.png",
                                            [this](engine::Ref* sender) { clickOnAchievement(sender); });
    if (m_achievementsTab != nullptr) {
        m_achievementsTab->setAnchorPoint(engine::Vec2(0.5f, 1));
        m_achievementsTab->setPosition(0.85f * panel.width, lineBottom);
    }
    m_panel->addChild(RecordsLook::menuOf({m_previousArrow, m_nextArrow, m_achievementsTab, m_leaderboardTab}), 1);

    if (m_slideIn) {
        // The resting place is kept before the panel is moved away. As the panel is anchored by
        // its top edge, a start one panel height above the visible height puts its foot right at
        // that height, and it then drops into place in half a second.
        const engine::Vec2 place = m_panel->getPosition();
        const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
        m_panel->setPosition(place.x, visibleHeight + panel.height);
        m_panel->runAction(engine::MoveTo::create(0.5f, place));
    }
    return true;
}

void NewAchievementUnlockLayer::initializeComponents() {}

void NewAchievementUnlockLayer::createComponents() {
    auto* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const bool landscape = isLandscape();
    const engine::Size size(1.09f * visible.width, visible.height * (landscape ? 0.80f : 0.85f));
    m_panel = RecordsLook::nineSlice("achievement_bg.png", size);
    // Without the picture, an empty sprite of the same size takes its place: the rest of the
    // layout is measured from the panel and added to it, so m_panel must not stay null.
    if (m_panel == nullptr) {
        m_panel = engine::Scale9Sprite::create();
        m_panel->setContentSize(size);
    }
    m_panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Anchored by the top edge, which lands one per cent of the visible height above the top of
    // the visible area.
    m_panel->setPosition(window.width / 2, origin.y + 1.01f * visible.height);
    addChild(m_panel);

    const float headerHeight = visible.height * (landscape ? 0.135f : 0.075f);
    m_header = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), visible.width, headerHeight);
    m_header->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The header's middle lies half its own height plus 0.009 of the panel's height below the
    // panel's top. createPageView derives the top of the pages from this position.
    m_header->setPosition(size.width / 2, size.height - headerHeight / 2 - 0.009f * size.height);
    // Order 2 keeps the header above the page view, which is added with order 1.
    m_panel->addChild(m_header, 2);
    CustomMenuItemImage* back = RecordsLook::button("back_button_normal.png", "back_button_normal.png",
                                                    [this](engine::Ref* sender) { clickOnBackBtn(sender); });
    if (back != nullptr)
        back->setPosition(0.05f * visible.width, headerHeight / 2);
    CustomMenuItemImage* share =
        RecordsLook::button("share.png", "share_selector.png", [this](engine::Ref* sender) { clickOnShare(sender); });
    if (share != nullptr) {
        share->setPosition(0.95f * visible.width, headerHeight / 2);
        share->setScale(0.8f);
        GameManager::getInstance()->applyRepeatForeverActionOnBtn(0, 2, share);
    }
    m_header->addChild(RecordsLook::menuOf({back, share}));
    // With no new unlocks there is no count to show; the header keeps just its buttons.
    if (m_achievementIds.empty())
        return;
    const float english = 0.03f * visible.height;
    // For a visible height of 1000, landscape uses 60 in any language; portrait uses 30 for
    // English and 21 for other languages.
    const float countSize = landscape ? 0.06f * visible.height : (RecordsLook::isEnglish() ? english : 0.7f * english);
    m_header->addChild(RecordsLook::label(
        LanguageManager::getInstance()->getCountText("ach_unlocked", static_cast<long long>(m_achievementIds.size())),
        true, countSize, engine::Vec2(visible.width / 2, headerHeight / 2), engine::Color3B(239, 231, 51)));
}

void NewAchievementUnlockLayer::createPageView() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size panel = m_panel->getContentSize();
    m_pageView = engine::ui::PageView::create();
    // The pages start under the header: their rays would lie behind the header's count and
    // leave it too faint to read.
    const float headerBottom = m_header->getPositionY() - m_header->getContentSize().height / 2;
    if (isLandscape()) {
        const float bottom = 0.05f * panel.height;
        m_pageView->setContentSize(engine::Size(0.5f * visible.width, headerBottom - bottom));
        m_pageView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_pageView->setPosition(0.25f * panel.width, (headerBottom + bottom) / 2);
    } else {
        // Its foot where it always was, so the goals strip under it keeps its place.
        const float foot = m_header->getPositionY() + m_header->getContentSize().height - 0.65f * panel.height;
        m_pageView->setContentSize(engine::Size(visible.width, headerBottom - foot));
        m_pageView->setAnchorPoint(engine::Vec2(0.5f, 1));
        m_pageView->setPosition(panel.width / 2, headerBottom);
    }
    // The kind of event is not looked at: pageViewEvent works the arrows out afresh from the page
    // shown, so repeated calls do no harm.
    m_pageView->addEventListener(
        [this](engine::Ref* sender, engine::ui::PageView::EventType) { pageViewEvent(sender); });
    m_panel->addChild(m_pageView, 1);
    // Comes after the size is set, because a page copies its size from the page view when it is
    // built.
    addContentToPageView();
}

void NewAchievementUnlockLayer::addContentToPageView() {
    int index = 0;
    // pageOrder decides which achievements get a page and in what order; the index only counts
    // them up from 0, so the pages are inserted in that same order. Index 0 is the one page that
    // can get the staged reveal.
    for (const AchievementPages::Page& page :
         AchievementPages::pageOrder(m_achievementIds, GameHandler::getInstance()->achievementList.records()))
        addContentToPage(page.id, index++, page.newlyUnlocked);
}

bool NewAchievementUnlockLayer::isAchvmntAlreadyAdded(const std::string& id) const {
    return std::find(m_achievementIds.begin(), m_achievementIds.end(), id) != m_achievementIds.end();
}

std::string NewAchievementUnlockLayer::getUrlCorrespondingToIds(const std::string& id) const {
    return AchievementPages::iconAddressOf(id);
}

// Builds one page from the back forward: rays, badge, ribbon for a new unlock, plate, then texts.
// The positions run down the page, the title being placed from the badge's foot and the
// description from the title, so a change in the badge's scale moves them all.
void NewAchievementUnlockLayer::addContentToPage(const std::string& id, int index, bool newlyUnlocked) {
    const bool landscape = isLandscape();
    const engine::Size size = m_pageView->getContentSize();
    engine::ui::Layout* page = engine::ui::Layout::create();
    page->setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    engine::Sprite* firstRays = RecordsLook::picture("rays.png");
    engine::Sprite* secondRays = RecordsLook::picture("rays.png");
    for (engine::Sprite* rays : {firstRays, secondRays}) {
        if (rays == nullptr)
            continue;
        rays->setPosition(centre);
        rays->setScale(landscape ? 0.8f : 1.0f);
        // The two ray pictures turn in opposite directions, one full turn in 40 seconds each.
        rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(40, rays == firstRays ? -360 : 360)));
        page->addChild(rays);
    }
    if (firstRays != nullptr)
        firstRays->setTag(kFirstRaysTag);
    ProfileImage* icon = ProfileImage::createOrPlaceholder("default_achievement_icon.png", getUrlCorrespondingToIds(id),
                                                           false, ProfilePicture::kAchievementIconDownload);
    engine::Sprite* ribbon = nullptr;
    // Stays at the page's middle when there is no badge, so the title below still has a height to
    // start from.
    float iconBottom = centre.y;
    if (icon != nullptr) {
        icon->setPosition(centre);
        icon->setScale(0.65f);
        icon->setTag(kIconTag);
        page->addChild(icon);
        // Measured after the scale is set, since the bounding box includes it. A badge box 200
        // high on a page 440 high has its foot at 220 - 100 = 120.
        iconBottom = centre.y - 0.5f * icon->getBoundingBox().size.height;
        // The ribbon's top goes a fifth of the badge's height above its foot, so it lies across
        // the badge: at 160 for a box 200 high with its foot at 120.
        if (newlyUnlocked)
            ribbon = addRibbonUnder(page, iconBottom + 0.2f * icon->getBoundingBox().size.height);
    }
    // The title and description under the badge, the description's lines as many as it needs
    // and all of them on the page.
    const float titleY = std::min(0.24f * size.height, iconBottom - 0.09f * size.height);
    engine::Label* title = RecordsLook::label(achievements::shownTitleOf(id), true, 0.055f * size.width,
                                              engine::Vec2(0.5f * size.width, titleY), engine::Color3B(255, 255, 255));
    title->setTag(kTitleTag);
    // The name is not shown: getSharingFbLink appends it to the document base to form the link for
    // this page.
    title->setName(AchievementPages::pictureNameOf(id));
    const float descriptionTop = titleY - 0.5f * title->getContentSize().height;
    engine::Label* description =
        RecordsLook::label(achievements::shownDescriptionOf(id), false, 0.04f * size.width,
                           engine::Vec2(0.5f * size.width, descriptionTop), engine::Color3B(255, 255, 255));
    // The width is fixed and the height left open, so the label wraps and grows downward from its
    // top anchor. This has to come before the plate is measured, because the wrapped size is what
    // the plate must cover.
    description->setDimensions(0.8f * size.width, 0);
    description->setAlignment(engine::TextHAlignment::CENTER);
    description->setAnchorPoint(engine::Vec2(0.5f, 1));
    description->setTag(kDescriptionTag);
    // A dark plate under the two texts: the rays behind them are pale, and white on them
    // would be too faint to read.
    const float plateWidth =
        std::max(title->getContentSize().width, description->getTextRect().size.width) + 0.06f * size.width;
    const float plateTop = titleY + 0.5f * title->getContentSize().height + 0.01f * size.height;
    const float plateBottom = descriptionTop - description->getContentSize().height - 0.01f * size.height;
    if (engine::Scale9Sprite* plate = RecordsLook::nineSlice(
            "transparent_bar.png", engine::Size(std::min(size.width, plateWidth), plateTop - plateBottom))) {
        plate->setPosition(0.5f * size.width, 0.5f * (plateTop + plateBottom));
        // Added after the rays and badge but before the two texts, so that it covers the former
        // and lies under the latter.
        page->addChild(plate);
    }
    page->addChild(title);
    page->addChild(description);
    m_pageView->insertPage(page, index);
    // The staged reveal is for the first page alone, and only if it is a new unlock on a panel
    // that slides in. It also needs the badge, whose animation sets the timing of the rest;
    // otherwise the page simply shows complete.
    if (newlyUnlocked && m_slideIn && index == 0 && icon != nullptr)
        showAnimationOnFirstUnlockedAchievement(icon, secondRays, firstRays, ribbon);
}

engine::Sprite* NewAchievementUnlockLayer::addRibbonUnder(engine::Node* page, float top) {
    // A banner across the badge's foot: its caption at a size a player reads (about 17
    // window pixels) whatever the badge's size, the banner as long as the caption needs
    // between its notched ends, so no language's caption runs past them.
    constexpr float kScale = 1.05f;
    constexpr float kCaption = 15.0f;
    engine::Scale9Sprite* ribbon = RecordsLook::nineSlice("unlock_ribbon.png", engine::Size(120, 32));
    if (ribbon == nullptr)
        return nullptr;
    const engine::Size art = ribbon->getOriginalSize();
    // For art 32 high this gives 11.2 + 4.5 = 15.7, kept free at either end of the caption.
    const float notch = 0.35f * art.height + 0.3f * kCaption;
    // Divided by the scale because the ribbon is enlarged afterwards; on the page it then covers
    // at most 0.9 of the width.
    const float longest = 0.9f * page->getContentSize().width / kScale;
    engine::Label* text = RecordsLook::label(RecordsLook::text("jst_unlocked"), true, kCaption, engine::Vec2(),
                                             engine::Color3B(44, 45, 9));
    const float captionWidth = text->getContentSize().width;
    // The art's own width is the lower bound and longest the upper. With art 120 by 32, a caption
    // 200 wide gives 200 + 31.4 = 231.4.
    const float width = std::min(longest, std::max(art.width, captionWidth + 2 * notch));
    // Happens when longest has cut the width. On a page 1000 wide longest is about 857, leaving
    // about 826 for text; a caption 900 wide is set at about 0.92 of its size. The factor stops at
    // 0.8, a size of 12.
    if (captionWidth > width - 2 * notch)
        text->setFontSize(kCaption * std::max(0.8f, (width - 2 * notch) / captionWidth));
    ribbon->setContentSize(engine::Size(width, art.height));
    ribbon->setScale(kScale);
    ribbon->setAnchorPoint(engine::Vec2(0.5f, 1));
    ribbon->setPosition(0.5f * page->getContentSize().width, top);
    // Placed in the ribbon's own unscaled coordinates; as a child the caption grows with the
    // ribbon's scale.
    text->setPosition(0.5f * width, 0.5f * art.height);
    text->setTag(kRibbonTextTag);
    ribbon->addChild(text);
    page->addChild(ribbon, 1);
    return ribbon;
}

// First of three timed steps. It hides the badge, rays and ribbon, waits a second, then hands over
// to startAnimationOnFirstAchivement. As the panel's slide takes half a second, the badge's
// animation starts only once the panel is at rest.
void NewAchievementUnlockLayer::showAnimationOnFirstUnlockedAchievement(engine::Node* icon, engine::Node* secondRays,
                                                                        engine::Node* firstRays, engine::Node* ribbon) {
    icon->setVisible(false);
    for (engine::Node* node : {secondRays, firstRays, ribbon})
        if (node != nullptr)
            node->setOpacity(0);
    // The caption's opacity is handled apart from the ribbon's, here and in the last step; the two
    // places must stay matched, or the caption and its banner would not appear together.
    if (ribbon != nullptr)
        if (engine::Node* text = ribbon->getChildByTag(kRibbonTextTag))
            text->setOpacity(0);
    // Run on this layer rather than on the badge. The lambda copies plain node pointers that it
    // does not own, so the page and its children must stay in place until the last step has run.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([=] {
                                           startAnimationOnFirstAchivement(icon, secondRays, firstRays, ribbon);
                                       })));
}

void NewAchievementUnlockLayer::startAnimationOnFirstAchivement(engine::Node* icon, engine::Node* secondRays,
                                                                engine::Node* firstRays, engine::Node* ribbon) {
    // The helper's return value is used as the waiting time, so the rays and ribbon follow the
    // badge's animation even if its length is changed.
    const float wait = GameManager::getInstance()->ScaleUpAndDownAnim(icon);
    runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([=] {
                                           showFirstAchievementIconAfterAnimation(secondRays, firstRays, ribbon);
                                       })));
}

void NewAchievementUnlockLayer::showFirstAchievementIconAfterAnimation(engine::Node* secondRays,
                                                                       engine::Node* firstRays, engine::Node* ribbon) {
    Common::playEffectSound("achivement_leaderboard.mp3");
    // The rays and the ribbon may each be null when their picture could not be made, hence the
    // check for every node.
    for (engine::Node* node : {secondRays, firstRays, ribbon})
        if (node != nullptr)
            node->runAction(engine::FadeIn::create(0.15f));
    if (ribbon != nullptr)
        if (engine::Node* text = ribbon->getChildByTag(kRibbonTextTag))
            text->runAction(engine::FadeIn::create(0.15f));
}

// The picker is handed the ids of the new unlocks along with the whole list of records. The
// callback passes getRandomNumber an upper bound one higher than it receives: a range of 0 to 3
// goes on as 0 and 4. As the choice draws on random numbers, a second call could give other goals.
std::vector<const AchievementClass*> NewAchievementUnlockLayer::findOutNextTwoAchvmnt() const {
    return AchievementPages::nextGoals(m_achievementIds, GameHandler::getInstance()->achievementList.records(),
                                       [](int min, int max) { return Common::getRandomNumber(min, max + 1); });
}

void NewAchievementUnlockLayer::addListView() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size panel = m_panel->getContentSize();
    // Made only to be measured, never added to the panel. The height and its fallback of 120 must
    // match those in addComponenetToListView, because the list is sized for exactly two such rows.
    engine::Sprite* border = RecordsLook::picture("achievement_border.png");
    const float rowHeight = border != nullptr ? border->getContentSize().height : 120;
    m_goalsList = engine::ui::ListView::create();
    if (isLandscape()) {
        m_goalsList->setContentSize(engine::Size(0.5f * visible.width, 2 * rowHeight));
        m_goalsList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_goalsList->setPosition(0.7f * panel.width, 0.5f * panel.height);
    } else {
        m_goalsList->setContentSize(engine::Size(0.95f * visible.width, 2 * rowHeight));
        m_goalsList->setAnchorPoint(engine::Vec2(0.5f, 1));
        // The page view is anchored by its top edge in portrait, so this is its foot; the list's
        // own top edge is hung there.
        m_goalsList->setPosition(panel.width / 2, m_pageView->getPositionY() - m_pageView->getContentSize().height);
    }
    m_goalsList->setScrollBarEnabled(false);
    // The strip stays still: two rows fill its height, so there is nothing to scroll to.
    m_goalsList->setTouchEnabled(false);
    m_goalsList->addEventListener([](engine::Ref*, engine::ui::ListView::EventType) {});
    m_goalsList->addScrollViewEventListener([](engine::Ref*, engine::ui::ListView::ScrollEventType) {});
    m_panel->addChild(m_goalsList);
    addComponenetToListView();
}

// Lays out each row from both ends inward: medal at the left, lock at the right, and the texts in
// what remains. Both ends must therefore be placed before the texts are made.
void NewAchievementUnlockLayer::addComponenetToListView() {
    const float rowWidth = m_goalsList->getContentSize().width;
    engine::Sprite* model = RecordsLook::picture("achievement_border.png");
    const float rowHeight = model != nullptr ? model->getContentSize().height : 120;
    const engine::Color3B grey(201, 201, 201);
    for (const AchievementClass* goal : findOutNextTwoAchvmnt()) {
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(rowWidth, rowHeight));
        row->setTouchEnabled(true);
        if (engine::Sprite* border = RecordsLook::picture("achievement_border.png")) {
            border->setPosition(rowWidth / 2, rowHeight / 2);
            // Only the width is stretched; the row already has the picture's own height.
            border->setScaleX(rowWidth / border->getContentSize().width);
            row->addChild(border);
        }
        // The row's picture has rounded corners of 14 of its pixels: the medal stands clear of
        // them and of the edge line, wherever the row is stretched to.
        const float cornerX = model != nullptr ? 14 * rowWidth / model->getContentSize().width : 0;
        // Used when there is no medal; otherwise the medal's right edge plus a small gap replaces
        // it.
        float textX = 0.2f * rowWidth;
        if (ProfileImage* icon = ProfileImage::createOrPlaceholder("default_achievement_icon.png",
                                                                   getUrlCorrespondingToIds(goal->identifier), false,
                                                                   ProfilePicture::kAchievementIconDownload)) {
            // Goals are still to be reached, so the medal is shown in grey, like the texts.
            icon->setIsGreyScaleImg(true);
            icon->setScale(0.2f);
            icon->setAnchorPoint(engine::Vec2(0, 0.5f));
            icon->setPosition(cornerX + 0.02f * rowWidth, 0.5f * rowHeight);
            row->addChild(icon);
            textX = icon->getPositionX() + icon->getBoundingBox().size.width + 0.03f * rowWidth;
        }
        engine::Sprite* lock = RecordsLook::picture("achievement_lock.png");
        if (lock != nullptr) {
            lock->setAnchorPoint(engine::Vec2(1, 0.5f));
            lock->setPosition(rowWidth - cornerX - 0.03f * rowWidth, 0.5f * rowHeight);
        }
        // The texts take the row from the medal to the lock.
        const float textEnd = lock != nullptr ? lock->getPositionX() - lock->getContentSize().width - 0.03f * rowWidth
                                              : rowWidth - cornerX - 0.03f * rowWidth;
        // At least 1, so that a narrow row never passes a zero or negative width to setDimensions.
        const float textWidth = std::max(1.0f, textEnd - textX);
        const float titleSize = 0.055f * rowWidth;
        engine::Label* title = RecordsLook::label(achievements::shownTitleOf(goal->identifier), true, titleSize,
                                                  engine::Vec2(textX, 0.72f * rowHeight), grey);
        title->setAnchorPoint(engine::Vec2(0, 0.5f));
        // A title twice as wide as its room would need half the size, but the factor stops at 0.7.
        if (title->getContentSize().width > textWidth)
            title->setFontSize(titleSize * std::max(0.7f, textWidth / title->getContentSize().width));
        row->addChild(title);
        engine::Label* description = RecordsLook::label(achievements::shownDescriptionOf(goal->identifier), false,
                                                        0.04f * rowWidth, engine::Vec2(textX, 0.53f * rowHeight), grey);
        // As high as its lines need: a description of two lines fills the row under the title.
        description->setDimensions(textWidth, 0);
        description->setAnchorPoint(engine::Vec2(0, 1));
        // Lines that would run off the row's foot are set smaller, down to three quarters.
        const float room = 0.48f * rowHeight;
        // The height is read again on each pass, as a smaller font can also change the line
        // breaks. In a row 1000 wide the size starts at 40 and drops by 2 a pass, ending near 30
        // even if the text is still too tall.
        for (float size = 0.04f * rowWidth; description->getContentSize().height > room && size > 0.03f * rowWidth;) {
            size -= 0.002f * rowWidth;
            description->setFontSize(size);
        }
        row->addChild(description);
        // Placed earlier, because the texts' width depends on it, but added here, after them.
        if (lock != nullptr)
            row->addChild(lock);
        m_goalsList->pushBackCustomItem(row);
    }
}

namespace {

// The page shown; a page view that has not turned yet reports -1 and shows its first page.
int shownPage(const engine::ui::PageView* pages) { return std::max(0, pages->getCurrentPageIndex()); }

}  // namespace

// The index is not limited here; whether a press can ask for a further page rests on the arrow's
// visibility, set in init and in pageViewEvent.
void NewAchievementUnlockLayer::nextAchvmnt(engine::Ref*) { m_pageView->scrollToPage(shownPage(m_pageView) + 1); }

void NewAchievementUnlockLayer::prevAchvmnt(engine::Ref*) { m_pageView->scrollToPage(shownPage(m_pageView) - 1); }

// Keeps the arrows in step with the page however it was turned, by arrow or by swipe.
void NewAchievementUnlockLayer::pageViewEvent(engine::Ref*) {
    const AchievementPages::Arrows arrows =
        AchievementPages::arrowsAfterTurn(shownPage(m_pageView), m_pageView->getPageCount());
    if (m_nextArrow != nullptr)
        m_nextArrow->setVisible(arrows.next);
    if (m_previousArrow != nullptr)
        m_previousArrow->setVisible(arrows.previous);
}

void NewAchievementUnlockLayer::clickOnLeaderBoard(engine::Ref*) {
    if (m_closing)
        return;
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // Checked before m_closing is set, so after the message the panel still works and the tab can
    // be pressed again.
    if (!NativeCalls::isInternetConnectionOn()) {
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2());
        return;
    }
    // Fetched before this layer is removed, since the leaderboard is added to the same parent.
    engine::Node* opener = getParent();
    if (opener == nullptr)
        return;
    m_closing = true;
    // The opener stays paused with its back key off: the leaderboard popup holds them now.
    if (LeaderboardLayer* board = LeaderboardLayer::create(true, false))
        opener->addChild(board);
    // Removal may drop the last reference while this method is still running on behalf of a button
    // of the layer; keep holds the layer until the method returns.
    engine::RefPtr<NewAchievementUnlockLayer> keep(this);
    removeFromParent();
}

void NewAchievementUnlockLayer::clickOnAchievement(engine::Ref*) {}

void NewAchievementUnlockLayer::clickOnShare(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    showPopUp(1);
}

// The argument is not used: the dialog is opened the same way whatever number is passed.
void NewAchievementUnlockLayer::showPopUp(int) { RecordsShare::openDialog(this, 0); }

namespace {

// The title label of the page view's current page (index -1 counts as 0); none without one.
engine::Node* currentTitle(engine::ui::PageView* pages, bool* hasPage) {
    const int index = shownPage(pages);
    // With no pages the index is 0 and the count 0, so the page is null and getPage is not called.
    engine::Node* page = index < pages->getPageCount() ? pages->getPage(index) : nullptr;
    *hasPage = page != nullptr;
    return page != nullptr ? page->getChildByTag(kTitleTag) : nullptr;
}

}  // namespace

std::string NewAchievementUnlockLayer::getSharingMsg() const {
    bool hasPage = false;
    engine::Node* title = currentTitle(m_pageView, &hasPage);
    // A missing page and a page without a title both give an empty message. getSharingFbLink tells
    // them apart: empty without a page, the bare document base for a page with no title.
    if (title == nullptr)
        return std::string();
    return RecordsShare::achievementMessage(RecordsLook::text("ach_share_msg_1"), title->getNodeText(),
                                            RecordsLook::text("ach_share_msg_2"));
}

std::string NewAchievementUnlockLayer::getSharingFbLink() const {
    bool hasPage = false;
    engine::Node* title = currentTitle(m_pageView, &hasPage);
    if (!hasPage)
        return std::string();
    const std::string link = RecordsShare::documentBase() + (title != nullptr ? title->getName() : std::string());
    engine::log("sharedFB LInk %s", link.c_str());
    return link;
}

// Shares to Facebook. The message and link are built at the time of the press, from the page then
// showing.
void NewAchievementUnlockLayer::onPositiveButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Achievements, true);
    NativeCalls::shareLinkAndImgUrlOnFacebook("Kestrow", getSharingMsg(), "", getSharingFbLink(), 0);
}

// Shares through the general route instead, with the same message and link; the false flag tells
// this choice from the Facebook one in the analytics.
void NewAchievementUnlockLayer::onNegativeButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Achievements, false);
    NativeCalls::shareGenericMsg("Try Kestrow: A solitaire card game", getSharingMsg(), getSharingFbLink(), 0);
}

// Dismissing the dialog sends neither a share nor analytics.
void NewAchievementUnlockLayer::onCrossButtonClicked(engine::Ref* sender) { RecordsShare::closeDialog(sender); }

void NewAchievementUnlockLayer::clickOnBackBtn(engine::Ref*) {
    if (m_closing)
        return;
    // Set before the slide starts, so a second press or an outside touch during it cannot play the
    // sound or start the closing again. closePopUp runs only when slideAwayThen calls back.
    m_closing = true;
    Common::playEffectSound("side_menu_close.mp3");
    RecordsLook::slideAwayThen(m_panel, [this] { closePopUp(); });
}

void NewAchievementUnlockLayer::closePopUp() { RecordsLook::closePanelOverOpener(this); }

bool NewAchievementUnlockLayer::onTouchDown(engine::Touch* touch, engine::Event*) {
    // The panel's bounding box is in this layer's coordinates, so the touch is converted to them
    // first. Any touch outside the box counts as a press of the back button.
    if (!m_panel->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
        clickOnBackBtn(nullptr);
    return true;
}

void NewAchievementUnlockLayer::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::KEY_BACK)
        return;
    // The key is switched off before the closing starts; m_closing guards the same path for the
    // other ways out.
    setKeyBackEnable(false);
    clickOnBackBtn(nullptr);
}

void NewAchievementUnlockLayer::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    // The cast gives null both when there is no child with this tag and when it is of another
    // type; the reply is then dropped.
    if (auto* board = dynamic_cast<CustomLayerColor*>(getChildByTag(LayerTag::kLeaderboard)))
        board->callbackToCppWithActionAndResponse(actionCode, response);
}
