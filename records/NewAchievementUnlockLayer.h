#pragma once

#include <string>
#include <vector>

#include "app/CustomLayerColor.h"

namespace engine {
class LayerColor;
class Node;
class Scale9Sprite;
class Sprite;
namespace ui {
class ListView;
class PageView;
}  // namespace ui
}  // namespace engine
class AchievementClass;
class CustomMenuItemImage;

/// The achievements screen over the result screen (layer tag 5008): one page per
/// achievement the won game unlocked, ribboned and the first revealed, then the other
/// unlocked ones; under them up to two next goals; a share button, arrows and the
/// leaderboard tab. It slides down when the result screen opens it and up when it closes.
class NewAchievementUnlockLayer : public CustomLayerColor {
public:
    /// The ids the won game unlocked, in unlock order; slide-in when the result screen opens it.
    static NewAchievementUnlockLayer* create(const std::vector<std::string>& achievementIds, bool slideIn);
    bool init(const std::vector<std::string>& achievementIds, bool slideIn);

    /// Nothing to prepare.
    void initializeComponents();
    /// The panel, its header with the back and share buttons, and the count label.
    void createComponents();
    /// The page view, then its pages.
    void createPageView();
    /// The next-goals strip.
    void addListView();
    /// The pages: new unlocks first, then the other unlocked achievements in catalogue order.
    void addContentToPageView();
    /// Builds the page of one achievement at the index.
    void addContentToPage(const std::string& id, int index, bool newlyUnlocked);
    /// The "just unlocked" banner on the page, its top edge at the height given; none without its picture.
    engine::Sprite* addRibbonUnder(engine::Node* page, float top);
    /// Whether the id is one of the won game's.
    bool isAchvmntAlreadyAdded(const std::string& id) const;
    /// The remote icon address of an achievement.
    std::string getUrlCorrespondingToIds(const std::string& id) const;
    /// One row per suggested goal.
    void addComponenetToListView();
    /// The goal choice, with the game's random numbers.
    std::vector<const AchievementClass*> findOutNextTwoAchvmnt() const;

    /// The reveal of the first page: hidden at once, bounced in after 1 s, rays and ribbon 0.9 s later.
    void showAnimationOnFirstUnlockedAchievement(engine::Node* icon, engine::Node* secondRays, engine::Node* firstRays,
                                                 engine::Node* ribbon);
    void startAnimationOnFirstAchivement(engine::Node* icon, engine::Node* secondRays, engine::Node* firstRays,
                                         engine::Node* ribbon);
    void showFirstAchievementIconAfterAnimation(engine::Node* secondRays, engine::Node* firstRays,
                                                engine::Node* ribbon);

    void nextAchvmnt(engine::Ref* sender);
    void prevAchvmnt(engine::Ref* sender);
    /// Arrow visibility after a page turn.
    void pageViewEvent(engine::Ref* sender);
    /// The leaderboard tab: the leaderboard popup in this screen's place when online.
    void clickOnLeaderBoard(engine::Ref* sender);
    /// This screen's own tab: nothing.
    void clickOnAchievement(engine::Ref* sender);
    void clickOnShare(engine::Ref* sender);
    /// Opens the share dialog (the argument has no effect).
    void showPopUp(int kind);
    /// The current page's share text; empty without a page or title.
    std::string getSharingMsg() const;
    /// The current page's picture link; the bare document base without a title, empty without a page.
    std::string getSharingFbLink() const;
    /// The closing slide, then closePopUp.
    void clickOnBackBtn(engine::Ref* sender);
    /// Gives the opener its back key and tree back and removes the screen.
    void closePopUp();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// Passes every code on to its leaderboard (5010) when one is open.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;

    const std::vector<std::string>& getAchievementIds() const { return m_achievementIds; }
    engine::ui::PageView* getPageView() const { return m_pageView; }
    engine::ui::ListView* getGoalsList() const { return m_goalsList; }
    engine::Scale9Sprite* getPanel() const { return m_panel; }
    CustomMenuItemImage* getNextArrow() const { return m_nextArrow; }
    CustomMenuItemImage* getPreviousArrow() const { return m_previousArrow; }

private:
    std::vector<std::string> m_achievementIds;
    engine::Scale9Sprite* m_panel = nullptr;
    engine::LayerColor* m_header = nullptr;
    engine::ui::ListView* m_goalsList = nullptr;
    engine::ui::PageView* m_pageView = nullptr;
    CustomMenuItemImage* m_leaderboardTab = nullptr;
    CustomMenuItemImage* m_achievementsTab = nullptr;
    CustomMenuItemImage* m_nextArrow = nullptr;
    CustomMenuItemImage* m_previousArrow = nullptr;
    bool m_slideIn = false;
    bool m_closing = false;
};
