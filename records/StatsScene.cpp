/*
 * Builds the statistics screen from the stored records, asks the server for fresh ones and runs
 * the picture share. The figures are read first; then the background, the header and the table are
 * built in that order, because each step measures or hangs on nodes of an earlier one. The value
 * labels are kept as members, so a server answer only recomputes m_figures and goes through
 * showFigures and fitFigures again. A share either captures the screen at once or waits for a
 * storage permission, and both ways end in savePicture and onSaveFileCallBack. m_closed lets the
 * screen close once, and m_permission ties a permission answer to this screen's own request.
 */
#include "records/StatsScene.h"

#include <algorithm>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "records/ProfileImage.h"
#include "records/ProfilePicture.h"
#include "records/RecordsLook.h"
#include "server/ServerInteraction.h"
#include "table/GameHandler.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);

engine::Color4B opaque(const engine::Color3B& colour) { return engine::Color4B(colour.r, colour.g, colour.b, 255); }

// Themes 1 and 2 have their own colour and every other value falls through to the red one, so an
// unknown theme still draws. shadowColour and bestScoreColour follow the same rule; a new theme
// needs a branch in all three.
engine::Color3B headerColour(int theme) {
    if (theme == 1)
        return engine::Color3B(6, 132, 102);
    if (theme == 2)
        return engine::Color3B(23, 23, 23);
    return engine::Color3B(183, 92, 85);
}

engine::Color3B shadowColour(int theme) {
    if (theme == 1)
        return engine::Color3B(4, 61, 45);
    if (theme == 2)
        return engine::Color3B(5, 5, 5);
    return engine::Color3B(96, 27, 25);
}

engine::Color3B bestScoreColour(int theme) {
    if (theme == 1)
        return engine::Color3B(245, 225, 69);
    if (theme == 2)
        return engine::Color3B(255, 255, 255);
    return engine::Color3B(125, 0, 0);
}

engine::LayerColor* colourLayer(const engine::Color4B& colour, float width, float height, const engine::Vec2& anchor,
                                const engine::Vec2& position) {
    engine::LayerColor* layer = engine::LayerColor::create(colour, width, height);
    layer->setAnchorPoint(anchor);
    layer->setPosition(position);
    return layer;
}

std::string leastMovesText(int moves) {
    return RecordsLook::text("least_moves_in_stats") + ": " + std::to_string(moves);
}

}  // namespace

StatsScene* StatsScene::create() { return engine::createWithInit<StatsScene>(); }

bool StatsScene::init() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 255)))
        return false;
    NativeCalls::sendGoogleAnalyticsScreenName("STATS SCREEN");
    setTag(LayerTag::kStats);
    // Must come before the builders: the header labels are created with these figures, and the
    // table builder ends by showing them.
    m_figures = StatsFigures::from(StoredRecords::read());
    createComponents();
    addTopLayerComponents();
    // Has to follow the header: the table takes its size from m_headerPanel or m_titleBar, and its
    // closing showFigures call also writes to the header's labels.
    addBottomLayerComponents();
    // Asked at every opening: the answer is stored first and then shown here (6017).
    ServerInteraction::getInstance()->fetchGameStatsFromServer();
    return true;
}

void StatsScene::createComponents() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_background = RecordsLook::picture(
        RecordsLook::backgroundFrame(RecordsLook::Ground::Home, Common::CURRENT_THEME, Common::CURRENT_ORIENTATION));
    // Without a picture an empty sprite of the window's size stands in, because the later steps
    // add their nodes to m_background and measure by its content size.
    if (m_background == nullptr) {
        m_background = engine::Sprite::create();
        m_background->setContentSize(window);
    }
    m_background->setPosition(window.width / 2, window.height / 2);
    addChild(m_background);
}

void StatsScene::addTopLayerComponents() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size ground = m_background->getContentSize();
    const float W = ground.width;
    const float H = ground.height;
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    const int theme = Common::CURRENT_THEME;
    const float visibleTop = origin.y + visible.height;

    // For a visible height of 1000 the bar is 75 high in portrait and 97.5 in landscape. Half of
    // that is taken off the top edge below, as the bar is placed by its centre.
    const float barHeight = visible.height * (portrait ? 0.075f : 0.075f * 1.3f);
    m_titleBar =
        colourLayer(opaque(RecordsLook::titleBarColour(theme)), visible.width, barHeight, engine::Vec2(0.5f, 0.5f),
                    engine::Vec2(W / 2, (portrait ? H : visibleTop) - barHeight / 2));
    m_background->addChild(m_titleBar, 2);
    if (engine::Label* title = RecordsLook::label(
            RecordsLook::text("game_stats_in_stats"), true, visible.height * (portrait ? 0.03f : 0.06f),
            engine::Vec2(visible.width * (portrait ? 0.15f : 0.12f), barHeight / 2), kWhite)) {
        // RecordsLook::label centres the text on its place. With the anchor at the left edge
        // instead, a title of any length starts at the same x, clear of the back button.
        title->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_titleBar->addChild(title, 1);
    }
    if (CustomMenuItemImage* back = RecordsLook::button("back_button_normal.png", "back_button_normal.png",
                                                        [this](engine::Ref* sender) { clickOnBackBtn(sender); })) {
        back->setPosition(visible.width * 0.05f, barHeight / 2);
        engine::Menu* menu = engine::Menu::createWithItem(back);
        menu->setPosition(0, 0);
        m_titleBar->addChild(menu, 1);
    }

    // The header: a panel under the bar in portrait, a column on the left in landscape.
    const float panelWidth = portrait ? visible.width : visible.width * 0.4f;
    // In portrait the panel starts at the same top edge as the title bar, which covers its upper
    // part through the higher z order. In landscape it starts below the bar, so the bar's height
    // is taken off.
    const float panelHeight = portrait ? H * 0.34f : visible.height - barHeight;
    m_headerPanel =
        colourLayer(opaque(headerColour(theme)), panelWidth, panelHeight, engine::Vec2(0.5f, 1),
                    portrait ? engine::Vec2(W / 2, H) : engine::Vec2(visible.width * 0.2f, visibleTop - barHeight));
    m_background->addChild(m_headerPanel, 1);

    const engine::Color4B shadow = opaque(shadowColour(theme));
    // The same colour at 77 of 255, about 30% opacity. It fills a second band next to the solid
    // one, so that the panel's edge fades in two steps.
    const engine::Color4B softShadow(shadow.r, shadow.g, shadow.b, 77);
    engine::LayerColor* bandA = nullptr;
    if (portrait) {
        // Both bands hang below the panel's lower edge, at negative y in its space. With H at 1000
        // the solid one covers 0 to -15 and the soft one -15 to -30.
        const float bandHeight = H * 0.015f;
        bandA = colourLayer(shadow, panelWidth, bandHeight, engine::Vec2(0.5f, 1), engine::Vec2(panelWidth / 2, 0));
        m_headerPanel->addChild(bandA);
        m_headerPanel->addChild(colourLayer(softShadow, panelWidth, bandHeight, engine::Vec2(0.5f, 1),
                                            engine::Vec2(panelWidth / 2, -bandHeight)));
    } else {
        // The bands are placed by their middle: the solid one is centred at 96% of the panel's
        // width and covers 94% to 98%, the soft one covers 98% to 102% and so reaches past the
        // panel. fitFigures relies on the 94% as the limit for the big figure.
        const float bandWidth = panelWidth * 0.04f;
        bandA = colourLayer(shadow, bandWidth, panelHeight, engine::Vec2(0.5f, 1),
                            engine::Vec2(panelWidth - bandWidth, panelHeight));
        m_headerPanel->addChild(bandA);
        m_headerPanel->addChild(colourLayer(softShadow, bandWidth, panelHeight, engine::Vec2(0.5f, 1),
                                            engine::Vec2(panelWidth, panelHeight)));
    }

    const ProfilePicture::Source source = ProfilePicture::forAccount(UserDataHandler::getInstance()->getUserType(),
                                                                     UserDataHandler::getInstance()->getAvtar());
    m_profileImage = ProfileImage::createOrPlaceholder(source.localPicture, source.address, true);

    // The header's labels are created without a real place. Their positions are set further down,
    // since several of them are worked out from another label's size or position.
    m_bestScoreCaption = RecordsLook::label(RecordsLook::text("high_score_in_stats"), false,
                                            portrait ? H * 0.03f : W * 0.025f, engine::Vec2(), kWhite);
    m_bestScoreLabel = RecordsLook::label(std::to_string(m_figures.bestScore), true, portrait ? H * 0.09f : W * 0.07f,
                                          engine::Vec2(), bestScoreColour(theme));
    m_nameLabel = RecordsLook::label(UserDataHandler::getInstance()->getUserName(), true,
                                     portrait ? H * 0.02f : W * 0.03f, engine::Vec2(), kWhite);
    const float smallSize = portrait ? panelHeight * 0.05f : panelWidth * 0.06f;
    m_leastMovesLabel =
        RecordsLook::label(leastMovesText(m_figures.leastMoves), false, smallSize, engine::Vec2(), kWhite);
    m_leastTimeLabel =
        RecordsLook::label(statsCaptionedTimeText(RecordsLook::text("least_time_in_stats"), m_figures.leastTime), false,
                           smallSize, engine::Vec2(), kWhite);

    engine::Vec2 picturePlace;
    if (portrait) {
        m_bestScoreCaption->setPosition(panelWidth * 0.7f, panelHeight * 0.66f);
        m_bestScoreLabel->setPosition(m_bestScoreCaption->getPositionX(), panelHeight * 0.45f);
        picturePlace = engine::Vec2(panelWidth * 0.22f, m_bestScoreLabel->getPositionY());
        // The caption is centred, so its left edge depends on the translation: centred at 700 with
        // a width of 300, it starts at 550. The moves and time lines are anchored left at this x
        // to line up under it.
        const float captionLeft = m_bestScoreCaption->getPositionX() - m_bestScoreCaption->getContentSize().width / 2;
        m_leastMovesLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_leastMovesLabel->setPosition(captionLeft, panelHeight * 0.25f);
        m_leastTimeLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_leastTimeLabel->setPosition(captionLeft, m_leastMovesLabel->getPositionY() - panelHeight * 0.08f);
    } else {
        picturePlace = engine::Vec2(panelWidth * 0.45f, panelHeight * 0.8f);
    }
    if (m_profileImage != nullptr) {
        m_profileImage->setPosition(picturePlace);
        m_profileImage->setScale(0.8f);
        m_headerPanel->addChild(m_profileImage, 1);
    }
    // With no profile image the height counts as 0 and the name lands on the picture's own place,
    // so the placing below needs no second case.
    const float pictureHeight = m_profileImage != nullptr ? m_profileImage->getContentSize().height : 0;
    if (portrait) {
        // The content height leaves out the scale, hence the extra 0.8 that repeats setScale
        // above. A picture 200 high puts the name 96 below the picture's centre, 16 under its
        // scaled edge.
        m_nameLabel->setPosition(picturePlace.x, picturePlace.y - 0.6f * pictureHeight * 0.8f);
    } else {
        m_nameLabel->setPosition(picturePlace.x, picturePlace.y - 0.57f * pictureHeight);
        // Each line is placed from the one above it, so moving the name moves the whole column.
        // With the name at 500, the caption is at 420, the figure at 360, the moves at 280 and the
        // time at 240.
        m_bestScoreCaption->setPosition(picturePlace.x, m_nameLabel->getPositionY() - 80);
        m_bestScoreLabel->setPosition(picturePlace.x, m_bestScoreCaption->getPositionY() - 60);
        // Under the big figure in every language: 80 points under its caption would put a
        // translation's line on the figure itself.
        const float movesY = m_bestScoreLabel->getPositionY() - 80;
        m_leastMovesLabel->setPosition(picturePlace.x - 10, movesY);
        m_leastTimeLabel->setPosition(m_leastMovesLabel->getPositionX(), movesY - 40);
    }
    // A long name keeps to its column, a little smaller and cut short: beside the big figure
    // in portrait, short of the shadow band in landscape.
    RecordsLook::fitName(m_nameLabel, m_nameLabel->getString(), 1.0f, panelWidth * (portrait ? 0.4f : 0.8f));
    for (engine::Node* label : std::initializer_list<engine::Node*>{m_bestScoreCaption, m_bestScoreLabel, m_nameLabel,
                                                                    m_leastMovesLabel, m_leastTimeLabel})
        m_headerPanel->addChild(label, 1);

    // Theme 2 uses the same two pictures with the normal and pressed roles exchanged.
    const bool swapped = theme == 2;
    m_shareButton = RecordsLook::button(swapped ? "play_again_share_selector.png" : "play_again_share.png",
                                        swapped ? "play_again_share.png" : "play_again_share_selector.png",
                                        [this](engine::Ref* sender) { clickOnShare(sender); });
    if (m_shareButton != nullptr) {
        // In portrait the button sits at the right edge, level with the middle of the solid shadow
        // band. The inset uses the unscaled width: 100 wide on 1000 gives x = 950, and the scale
        // of 0.8 then leaves a gap of 10 at the edge.
        if (portrait)
            m_shareButton->setPosition(visible.width - m_shareButton->getContentSize().width / 2,
                                       bandA->getPositionY() - bandA->getContentSize().height / 2);
        else
            m_shareButton->setPosition(panelWidth * 0.97f, panelHeight * 0.25f);
        m_shareButton->setScale(0.8f);
        GameManager::getInstance()->applyRepeatForeverActionOnBtn(0, 2, m_shareButton);
        engine::Menu* menu = engine::Menu::createWithItem(m_shareButton);
        menu->setPosition(0, 0);
        m_headerPanel->addChild(menu, 2);
    }
}

// Adds a caption and a value to one column of a row and returns the value's label, which the
// caller must keep to change the text later. Positions are in the row's own space: column 1 of
// cells 200 wide is centred at x = 300.
engine::Label* StatsScene::addCell(engine::Node* row, int column, float cellWidth, float cellHeight,
                                   const std::string& captionKey, const std::string& value) {
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    const engine::Size ground = m_background->getContentSize();
    // Text follows the background's height in portrait and its width in landscape. At 1000,
    // captions are 22 and values 35 or 29.
    const float basis = portrait ? ground.height : ground.width;
    const float x = cellWidth * column + cellWidth / 2;
    // A solid grey that reads on the white and the beige cells (5:1 and more); the caption
    // was drawn at 100 of 255, about 2:1.
    if (engine::Label* caption = RecordsLook::label(RecordsLook::text(captionKey), true, basis * 0.022f,
                                                    engine::Vec2(x, cellHeight * 0.7f), engine::Color3B(90, 90, 90))) {
        row->addChild(caption, 1);
    }
    engine::Label* shown = RecordsLook::label(value, true, basis * (portrait ? 0.035f : 0.029f),
                                              engine::Vec2(x, cellHeight * 0.35f), engine::Color3B(0, 0, 0));
    row->addChild(shown, 1);
    return shown;
}

void StatsScene::addBottomLayerComponents() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size ground = m_background->getContentSize();
    const bool portrait = Common::CURRENT_ORIENTATION != 2;

    engine::Size size;
    engine::Vec2 centre;
    if (portrait) {
        // The 8% beyond the panel's height keeps the table away from the header's shadow bands.
        // With a height of 1000 the panel takes 340, 632.8 remain, and the table uses 90% of that,
        // centred, so about 32 stay free above and below.
        const float below = ground.height - 1.08f * m_headerPanel->getContentSize().height;
        size = engine::Size(visible.width * 0.9f, below * 0.9f);
        centre = engine::Vec2(ground.width / 2, below / 2);
    } else {
        // At half the visible width, centred at 70%, the table runs from 45% to 95% and so stays
        // right of the header column, which ends at 40% with its soft shadow just beyond.
        size = engine::Size(visible.width * 0.5f, visible.height * 0.9f - m_titleBar->getContentSize().height);
        centre = engine::Vec2(visible.width * 0.7f, origin.y + visible.height * 0.45f);
    }
    // Fully transparent: the layer serves as the container whose space the rows and strips are
    // placed in, and fitFigures later takes the cell width from its size.
    m_table = colourLayer(engine::Color4B(255, 255, 255, 0), size.width, size.height, engine::Vec2(0.5f, 0.5f), centre);
    m_background->addChild(m_table, 0);
    if (engine::Scale9Sprite* frame = RecordsLook::nineSlice("statistic_bg.png", size)) {
        frame->setPosition(size.width / 2, size.height / 2);
        m_table->addChild(frame);
    }

    const float cellWidth = size.width / 3;
    // The three strips of 45 points, 135 in all, come off before the height is shared out. A table
    // 1035 high has cells of 300, with rows starting at 690, 345 and 0.
    const float cellHeight = (size.height - 135) / 3;
    const float titleSize = portrait ? ground.height * 0.02f : ground.width * 0.02f;
    // Rows from the top: all time, averages, best game; each with its 45-point strip above it.
    const float rowY[3] = {2 * (cellHeight + 45), cellHeight + 45, 0};
    // A strip starts where its row ends, except the top one, which starts 2 points higher: with
    // cells of 300 the strips are at 992, 645 and 300, while the top row ends at 990.
    const float stripY[3] = {3 * cellHeight + 92, 2 * cellHeight + 45, cellHeight};
    const char* const stripTitles[3] = {"all_time_in_stats", "average_of_all_in_stats", "best_scoring_game_in_stats"};
    const char* const captions[3][3] = {{"played_in_stats", "won_in_stats", "score_in_stats"},
                                        {"score_in_stats", "moves_in_stats", "time_in_stats"},
                                        {"score_in_stats", "moves_in_stats", "time_in_stats"}};
    engine::Label* values[3][3] = {};
    for (int row = 0; row < 3; ++row) {
        engine::Node* cells = engine::Node::create();
        cells->setPosition(0, rowY[row]);
        m_table->addChild(cells, 1);
        for (int column = 0; column < 3; ++column) {
            const int number = row * 3 + column;
            // The middle cell of the top row is 2 points taller, which brings it up to the raised
            // strip. addCell still gets the plain height, so the texts of the row stay level.
            const float height = (row == 0 && column == 1) ? cellHeight + 2 : cellHeight;
            // Counting the cells through from 0 makes a chequerboard: 1, 3, 5 and 7 get a faint
            // dark tint, the even ones white. In the last row the white is fully transparent, so
            // cells 6 and 8 show what lies behind them.
            engine::Color4B colour =
                (number % 2 == 1) ? engine::Color4B(61, 61, 61, 20) : engine::Color4B(255, 255, 255, row < 2 ? 255 : 0);
            cells->addChild(
                colourLayer(colour, cellWidth, height, engine::Vec2(0, 0), engine::Vec2(cellWidth * column, 0)));
            // The values start empty; showFigures fills them once every label has been assigned to
            // its member.
            values[row][column] = addCell(cells, column, cellWidth, cellHeight, captions[row][column], "");
        }
        engine::LayerColor* strip = nullptr;
        if (row == 0) {
            // The layer itself is transparent because the bar picture gives this strip its colour;
            // it still carries the title when the picture is missing.
            strip = colourLayer(engine::Color4B(255, 255, 255, 0), size.width, 45, engine::Vec2(0, 0),
                                engine::Vec2(0, stripY[row]));
            if (engine::Scale9Sprite* bar =
                    RecordsLook::nineSlice("statistic_top_bar.png", engine::Size(size.width, 45))) {
                bar->setPosition(size.width / 2, 22.5f);
                strip->addChild(bar);
            }
        } else {
            // Dark enough for its white titles (5:1; 127 gave 4:1).
            strip = colourLayer(engine::Color4B(112, 112, 112, 255), cellWidth * 3, 45, engine::Vec2(0, 0),
                                engine::Vec2(0, stripY[row]));
        }
        m_table->addChild(strip, 1);
        // The top strip is the gold bar, on which white reads at only about 2:1.
        const engine::Color3B titleInk = row == 0 ? engine::Color3B(40, 40, 40) : kWhite;
        if (engine::Label* title = RecordsLook::label(RecordsLook::text(stripTitles[row]), true, titleSize,
                                                      engine::Vec2(size.width * 0.05f, 22.5f), titleInk)) {
            title->setAnchorPoint(engine::Vec2(0, 0.5f));
            strip->addChild(title, 1);
        }
        if (row == 2) {
            // The deal number shares the strip with its title, which starts at 5% of the width.
            // Starting at 65% instead of 51% leaves a translated title more room than the English
            // one.
            m_bestGameDealLabel = RecordsLook::label(
                "", true, titleSize,
                engine::Vec2(strip->getContentSize().width * (RecordsLook::isEnglish() ? 0.51f : 0.65f), 22.5f),
                kWhite);
            m_bestGameDealLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
            strip->addChild(m_bestGameDealLabel, 1);
        }
    }
    // The indices follow the captions table above, row then column. Reordering the captions
    // without changing these lines would show figures under the wrong heading.
    m_gamesPlayedLabel = values[0][0];
    m_gamesWonLabel = values[0][1];
    m_totalScoreLabel = values[0][2];
    m_averageScoreLabel = values[1][0];
    m_averageMovesLabel = values[1][1];
    m_averageTimeLabel = values[1][2];
    m_bestGameScoreLabel = values[2][0];
    m_bestGameMovesLabel = values[2][1];
    m_bestGameTimeLabel = values[2][2];
    showFigures();
}

// Writes m_figures into labels of both the header and the table without testing them for null, so
// both builders must have run. It serves the first display and each server update alike.
void StatsScene::showFigures() {
    const StatsFigures& f = m_figures;
    m_bestScoreLabel->setString(std::to_string(f.bestScore));
    m_leastMovesLabel->setString(leastMovesText(f.leastMoves));
    m_leastTimeLabel->setString(statsCaptionedTimeText(RecordsLook::text("least_time_in_stats"), f.leastTime));
    m_gamesPlayedLabel->setString(std::to_string(f.gamesPlayed));
    m_gamesWonLabel->setString(std::to_string(f.gamesWon));
    m_totalScoreLabel->setString(std::to_string(f.totalScore));
    m_averageScoreLabel->setString(std::to_string(f.averageScore));
    m_averageMovesLabel->setString(std::to_string(f.averageMoves));
    m_averageTimeLabel->setString(statsTimeText(f.averageTime));
    m_bestGameScoreLabel->setString(std::to_string(f.bestGameScore));
    m_bestGameMovesLabel->setString(std::to_string(f.bestGameMoves));
    m_bestGameDealLabel->setString(f.bestGameDeal);
    m_bestGameTimeLabel->setString(statsTimeText(f.bestGameTime));
    // Comes after all the texts are set, since the fit has to judge the new strings and not the
    // old ones.
    fitFigures();
}

void StatsScene::fitFigures() {
    const bool portrait = Common::CURRENT_ORIENTATION != 2;
    const float panelWidth = m_headerPanel->getContentSize().width;
    // Portrait: from the caption's left edge to the panel's right; landscape: the column
    // short of the shadow band.
    const float headerRoom = portrait ? panelWidth - m_leastMovesLabel->getPositionX() : panelWidth * 0.8f;
    for (engine::Label* label : {m_leastMovesLabel, m_leastTimeLabel})
        CustomMenuItemImage::fitLabelToWidth(label, headerRoom);
    // The big figure is centred on its column; a long one (the server may send seven digits
    // and more) shrinks to the room on its narrower side: up to the panel's edge in portrait,
    // the picture's column in landscape, with the shadow band to its right.
    const float figureX = m_bestScoreLabel->getPositionX();
    // A centred text grows to both sides, so the room is twice the shorter side. In portrait a
    // panel of 1000 with the figure at 700 gives 600. In landscape a panel of 400 with the figure
    // at 180 compares 180 with 376 - 180 = 196 and gives 360.
    const float figureRoom =
        portrait ? 2 * (panelWidth - figureX) : 2 * std::min(figureX, 0.94f * panelWidth - figureX);
    // Goes back to full size first, so that the scale left by an earlier, longer figure is not the
    // starting point of this fit.
    m_bestScoreLabel->setScale(1);
    CustomMenuItemImage::fitLabelToWidth(m_bestScoreLabel, figureRoom);
    const float cellWidth = m_table->getContentSize().width / 3;
    for (engine::Label* label :
         {m_gamesPlayedLabel, m_gamesWonLabel, m_totalScoreLabel, m_averageScoreLabel, m_averageMovesLabel,
          m_averageTimeLabel, m_bestGameScoreLabel, m_bestGameMovesLabel, m_bestGameTimeLabel})
        CustomMenuItemImage::fitLabelToWidth(label, cellWidth);
}

// Takes no values from the answer itself but reads the store again, so the store must already hold
// the new records when this is called. The averages are recomputed along with the rest.
void StatsScene::setStatsAfterReponseFromServer() {
    m_figures = StatsFigures::from(StoredRecords::read());
    showFigures();
}

void StatsScene::clickOnBackBtn(engine::Ref*) {
    // The back button and the back key both lead here. The flag is set before closing, so a second
    // press cannot resume the opener and remove the screen again.
    if (m_closed)
        return;
    m_closed = true;
    RecordsLook::closeOverOpener(this);
}

bool StatsScene::onTouchDown(engine::Touch*, engine::Event*) { return true; }

void StatsScene::onKeyUp(engine::KeyCode keyCode, engine::Event*) {
    // A null sender is fine, as clickOnBackBtn does not use its argument.
    if (keyCode == engine::KeyCode::KEY_BACK)
        clickOnBackBtn(nullptr);
}

void StatsScene::callbackToCppWithActionAndResponse(int actionCode, std::string response) {
    switch (actionCode) {
    case ActionCode::kStatsFetched:
        setStatsAfterReponseFromServer();
        break;
    default:
        // Any other code is offered to the permission round, which ignores those that are not
        // write-permission answers; the result is therefore not needed. The lambda may capture
        // this, because it is called, if at all, before takePermissionAnswer returns.
        RecordsShare::takePermissionAnswer(m_permission, this, actionCode, response, m_shareButton,
                                           [this](int code) { savePicture(code); });
        break;
    }
}

void StatsScene::clickOnShare(engine::Ref*) {
    Common::playEffectSound("Generic_Tap_Sound.aac");
    // The connection is tested before anything changes: without one the player gets a message, no
    // dialog opens and the share button is left as it was.
    if (!NativeCalls::isInternetConnectionOn()) {
        GameHandler::getInstance()->showMsgOnScreen(this, "no_internet", false, engine::Vec2());
        return;
    }
    if (m_shareButton != nullptr)
        m_shareButton->enableAfterDelay();
    showPopUp(0);
}

void StatsScene::showPopUp(int) { RecordsShare::openDialog(this, 0); }

std::string StatsScene::getSharingMsg() const { return RecordsLook::text("stats_share_msg_1"); }

// Both ways of sharing meet here. The code is not looked at but carried through the callback to
// onSaveFileCallBack, where it selects the native share.
void StatsScene::savePicture(int code) {
    // The screen stays alive until the write has reported back.
    engine::RefPtr<StatsScene> self(this);
    // The lambda holds self by value, so the reference lasts as long as the callback is kept, even
    // if the player leaves the screen meanwhile.
    saveFile(this, RecordsShare::kPictureFile, [self, code](engine::RenderTexture* target, const std::string& path) {
        self->onSaveFileCallBack(target, path, code);
    });
}

void StatsScene::onSaveFileCallBack(engine::RenderTexture*, const std::string& filePath, int code) {
    // The button is shown again before the hand-over, which returns early when no file was
    // written, so a failed capture does not leave it hidden. After a social-network share, which
    // never hid it, this changes nothing.
    if (m_shareButton != nullptr)
        m_shareButton->setVisible(true);
    RecordsShare::handOnPicture(filePath, code, ActionCode::kShareOnFacebook, RecordsLook::text("stats_share_msg_2"),
                                getSharingMsg());
}

void StatsScene::onPositiveButtonClicked(engine::Ref* sender) {
    // The dialog is a child of this screen and has to go before the capture, or it would be in the
    // picture. This path asks for no permission here and leaves the share button visible.
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Stats, true);
    savePicture(ActionCode::kShareOnFacebook);
}

void StatsScene::onNegativeButtonClicked(engine::Ref* sender) {
    RecordsShare::closeDialog(sender);
    RecordsShare::sendAnalytics(RecordsShare::Screen::Stats, false);
    // The request is marked before the native call, so that even an answer arriving during that
    // call finds it pending. The picture is taken later, in takePermissionAnswer, with the code
    // which that answer carries.
    m_permission.asked();
    NativeCalls::askForWriteImgPermission(ActionCode::kShareThroughShareSheet, -1,
                                          RecordsLook::text("stats_share_msg_2"), getSharingMsg(), "");
}

// Closing by the cross sends no analytics and starts no capture or permission request.
void StatsScene::onCrossButtonClicked(engine::Ref* sender) { RecordsShare::closeDialog(sender); }
