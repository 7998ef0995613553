#pragma once

#include <string>

#include "app/CustomLayerColor.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"

namespace engine {
class LayerColor;
class Scale9Sprite;
class Sprite;
}  // namespace engine

/// The list of bookmarked deals (layer tag 5005): the live bookmarks newest first, each
/// row with its deal, date, a tick when won and a share button. A tap on a row opens
/// its deal, through the new-deal dialog when the game in progress has moves.
class BookmarkLayer : public CustomLayerColor, public engine::ScrollViewDelegate {
public:
    /// The opener passes its layer tag (5000 the play screen, 5004 the side menu).
    static BookmarkLayer* create(int openerTag);
    bool init(int openerTag);

    /// Marks the first visit and resets the touch and selection state.
    void initializeComponents();
    /// Builds the background, the holder layer and the title bar.
    void createComponents();
    /// Builds the list and its rows.
    void addScrollBar();
    /// Adds one row per live bookmark, the newest at the top.
    void addComponentToScrollBar();
    /// Fills one row with its deal, date, tick and share button.
    void addChildToParentLayer(engine::Scale9Sprite* row, int deal, const std::string& date, int solved);
    /// The empty-state message.
    void showMsgOnScreen();
    /// The empty state's hint under its headline: the words that name the bookmark, its
    /// picture just after them, and the rest of the hint.
    void addHint(engine::Node* message);

    /// Back: the opener's back key and tree run again and the screen goes.
    void clickOnBackBtn(engine::Ref* sender);
    /// Opens the deal at once, or asks first through the new-deal dialog.
    void loadGamePlay(int deal);
    /// A row's share button: the share dialog for that row's deal.
    void shareBookMarkGame(engine::Ref* sender);
    /// Opens the share dialog (the argument has no effect).
    void showPopUp(int kind);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onTouchDrag(engine::Touch* touch, engine::Event* event) override;
    void onTouchUp(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// Takes every code and does nothing.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;

    int getOpenerTag() const { return openerTag; }
    /// The deal of the last tapped row or pressed share button.
    int getSelectedGameId() const { return selectedGameId; }
    /// The bookmarked deal the player picked; the new-deal dialog over the list starts it.
    int getChosenDeal() const { return selectedGameId; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    const engine::RefVector<engine::Scale9Sprite>& getRows() const { return rowList; }

private:
    int movesInProgress() const;
    void shareSelectedGame(int code);

    int openerTag = 0;
    engine::Sprite* bgSprite = nullptr;
    engine::LayerColor* topBar = nullptr;
    engine::LayerColor* holderLayer = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::LayerColor* scrollContainer = nullptr;
    engine::RefVector<engine::Scale9Sprite> rowList;
    int bookmarkCount = 0;
    bool isTouchTap = false;
    engine::Vec2 touchStartPoint;
    int selectedGameId = 0;
    bool m_leaving = false;
};
