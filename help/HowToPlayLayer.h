#pragma once

#include <vector>

#include "app/CustomLayerColor.h"

class CustomMenuItemImage;
namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Layout;
class ListView;
class PageView;
}  // namespace ui
}  // namespace engine

/// The tutorial (layer tag 5011): a top bar (back, title, skip) over six pages, each a
/// screenshot of the table with its text in a bar and a next button; the sixth page's
/// tick opens option screen 1 (play, or more), whose second button opens option screen
/// 2 (the tutorial again, the game rules, the questions, close). Every way out goes
/// through clickOnBackBtn, which resumes the opener and gives it its back key back.
class HowToPlayLayer : public CustomLayerColor {
public:
    static constexpr int kPageCount = 6;
    /// Child tags inside the tutorial.
    static constexpr int kScreenshotTag = 5000;
    static constexpr int kTextBarTag = 5001;
    static constexpr int kShadeTag = 1000;
    static constexpr int kDimTag = 5500;
    /// The dim behind the page view, over the strips beside it that the page does not reach.
    static constexpr int kScreenDimTag = 5501;
    /// The deal's words drawn over a page's picture.
    static constexpr int kPictureWordsTag = 5002;
    /// The deal the pictures show: the first-run deal, a random one.
    static constexpr int kPictureDeal = 164;
    /// Where the table draws its deal words ("Random #164") in the portrait or landscape
    /// picture: the left end of the text's middle, in picture pixels from the bottom-left.
    /// The build takes the pictures without them; each page draws them there in the
    /// player's language.
    static engine::Vec2 pictureDealWordsAt(bool landscape);

    /// A new tutorial for the opener (5000 the play screen, 5004 the side menu); the
    /// first-time flag sends the tutorial's begin and complete events. None when set-up fails.
    static HowToPlayLayer* create(int openerTag, bool isFirstTime);
    bool init(int openerTag, bool isFirstTime);

    /// The numbers n of the "how_to_play_new_txt_n" keys a page (index 0 to 5) shows, as
    /// the text counter reads them while the pages are built in order (8 is never shown).
    static std::vector<int> pageTextKeys(int pageIndex);
    /// Whether the top bar's back button shows on the page index after a turn.
    static bool isBackButtonShown(int pageIndex, int pageCount);

    void createComponents();
    void initializeComponents();
    void addTopLayer();
    void createPageView();
    void addContentPageView();
    /// The page's text into its list; in portrait it keeps above `buttonTop` (the next
    /// button's top in the list's space) when it fits there.
    void addContentToListView(int pageIndex, engine::ui::ListView* list, float buttonTop = 0);

    void loadPrevPage(engine::Ref* sender);
    void loadNextPage(engine::Ref* sender);
    void pageViewEvent(engine::Ref* sender, int eventType);
    /// Closes the whole tutorial (skip, option screen 2's close, the back key, play).
    void clickOnBackBtn(engine::Ref* sender);
    void loadOptionScreen1(engine::Ref* sender);
    void loadGamePlay(engine::Ref* sender);
    void loadOptionScreen2(engine::Ref* sender);
    void loadTutAgain(engine::Ref* sender);
    void loadgameRules(engine::Ref* sender);
    void loadFAQs(engine::Ref* sender);
    /// Over the side menu: the home screen's play action, then the side menu goes.
    void loadGamePlayFromSideMenu();

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;

    int getOpenerTag() const { return m_openerTag; }
    engine::ui::PageView* getPageView() const { return m_pageView; }
    CustomMenuItemImage* getBackButton() const { return m_backBtn; }
    engine::Node* getOptionScreen1() const { return m_optionScreen1; }
    engine::Node* getOptionScreen2() const { return m_optionScreen2; }
    engine::LayerColor* getContentLayer() const { return m_contentLayer; }
    engine::Sprite* getBackground() const { return m_bgSprite; }
    /// The title bar over the pages.
    engine::LayerColor* getTitleBar() const { return m_topLayer; }

private:
    /// One page: its picture with the deal's words, its text bar with the next button.
    engine::ui::Layout* createPage(int pageIndex, const engine::Size& pageSize);
    engine::Node* currentPage() const;
    void showTextBarOf(engine::Node* page);
    void openHelpPage(const char* titleKey, const char* page);

    int m_openerTag = 0;
    bool m_isOptionScreen2Shown = false;
    bool m_isOptionScreen1Shown = false;
    CustomMenuItemImage* m_backBtn = nullptr;
    engine::Node* m_optionScreen1 = nullptr;
    engine::Node* m_optionScreen2 = nullptr;
    engine::Sprite* m_bgSprite = nullptr;
    engine::LayerColor* m_contentLayer = nullptr;
    engine::Label* m_titleLabel = nullptr;
    bool m_isPlayClicked = false;
    int m_textCounter = 1;
    bool m_isFirstTime = false;
    engine::LayerColor* m_topLayer = nullptr;
    engine::ui::PageView* m_pageView = nullptr;
    bool m_closing = false;
};
