#pragma once

#include <string>

#include "app/CustomLayerColor.h"
#include "records/RecordsShare.h"
#include "records/StatsFigures.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine
class CustomMenuItemImage;
class ProfileImage;

/// The statistics screen over the home screen (layer tag 5012): the player's picture,
/// name and best figures in a header, a table of totals, averages and the best-scoring
/// game below, fresh figures asked for at every opening and shown when they arrive,
/// and a share of the screen's picture.
class StatsScene : public CustomLayerColor {
public:
    /// A new statistics screen, or none when its base layer cannot be made.
    static StatsScene* create();
    bool init() override;

    /// Builds the background.
    void createComponents();
    /// Builds the title bar and the header.
    void addTopLayerComponents();
    /// Builds the table.
    void addBottomLayerComponents();
    /// Re-reads the stored records and shows them.
    void setStatsAfterReponseFromServer();

    /// Closes the screen: the opener's back key and tree run again.
    void clickOnBackBtn(engine::Ref* sender);
    /// The share button: the share dialog when online, else the "no_internet" toast.
    void clickOnShare(engine::Ref* sender);
    /// Opens the share dialog (the argument has no effect).
    void showPopUp(int kind);
    /// The message shared with the picture.
    std::string getSharingMsg() const;
    /// After the picture is written: the social-network share, or the share sheet for any other code.
    void onSaveFileCallBack(engine::RenderTexture* target, const std::string& filePath, int code);

    bool onTouchDown(engine::Touch* touch, engine::Event* event) override;
    void onKeyUp(engine::KeyCode keyCode, engine::Event* event) override;
    /// 6017 shows the fresh figures; 6000 and 6002 answer this screen's own permission request.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    void onPositiveButtonClicked(engine::Ref* sender) override;
    void onNegativeButtonClicked(engine::Ref* sender) override;
    void onCrossButtonClicked(engine::Ref* sender) override;

    /// The figures as last shown.
    const StatsFigures& getFigures() const { return m_figures; }
    CustomMenuItemImage* getShareButton() const { return m_shareButton; }
    ProfileImage* getProfilePicture() const { return m_profileImage; }
    engine::Label* getBestScoreLabel() const { return m_bestScoreLabel; }
    engine::Label* getNameLabel() const { return m_nameLabel; }
    engine::LayerColor* getHeaderPanel() const { return m_headerPanel; }

private:
    void showFigures();
    /// Shrinks a figure's text that would run past its column or cell.
    void fitFigures();
    void savePicture(int code);
    engine::Label* addCell(engine::Node* row, int column, float cellWidth, float cellHeight,
                           const std::string& captionKey, const std::string& value);

    engine::Sprite* m_background = nullptr;
    engine::LayerColor* m_headerPanel = nullptr;
    engine::LayerColor* m_titleBar = nullptr;
    engine::LayerColor* m_table = nullptr;
    engine::Label* m_bestScoreLabel = nullptr;
    engine::Label* m_leastTimeLabel = nullptr;
    engine::Label* m_gamesPlayedLabel = nullptr;
    engine::Label* m_gamesWonLabel = nullptr;
    engine::Label* m_totalScoreLabel = nullptr;
    engine::Label* m_averageScoreLabel = nullptr;
    engine::Label* m_averageMovesLabel = nullptr;
    engine::Label* m_averageTimeLabel = nullptr;
    engine::Label* m_bestGameDealLabel = nullptr;
    engine::Label* m_bestGameScoreLabel = nullptr;
    engine::Label* m_bestGameMovesLabel = nullptr;
    engine::Label* m_bestGameTimeLabel = nullptr;
    engine::Label* m_bestScoreCaption = nullptr;
    engine::Label* m_leastMovesLabel = nullptr;
    StatsFigures m_figures;
    engine::Label* m_nameLabel = nullptr;
    ProfileImage* m_profileImage = nullptr;
    CustomMenuItemImage* m_shareButton = nullptr;
    PermissionRound m_permission;
    bool m_closed = false;
};
