/*
 * Connects the table to the end-of-game screens: it passes a won game's figures to the result
 * screen, reads them back from a built scene, and starts the win animation or the solution replay.
 */
#include "table/GameEndRoutes.h"

#include "app/LayerTag.h"
#include "endgame/GameOverScene.h"
#include "endgame/SolutionScene.h"
#include "endgame/SpiralCards.h"
#include "engine/Scene.h"

engine::Scene* makeResultScreenScene(const GameOverFigures& figures) {
    return GameOverScene::scene(figures.deal, figures.score, figures.seconds, figures.moves, figures.numbered,
                                figures.solution, figures.newAchievementIds, figures.newBestScore,
                                figures.newLeastMoves, figures.newBestTime, figures.difficultDeal);
}

const GameOverFigures* resultFiguresOf(engine::Scene* scene) {
    if (scene == nullptr)
        return nullptr;
    // The tag finds the child and the cast confirms its type, so another node under that tag gives
    // null. The returned pointer refers to the screen's own figures and is valid only while that
    // screen lives.
    auto* screen = dynamic_cast<GameOverScene*>(scene->getChildByTag(LayerTag::kGameOver));
    return screen ? &screen->getFigures() : nullptr;
}

void startWinAnimation(engine::Node* screen, const engine::RefVector<Card>& cards) {
    if (screen == nullptr)
        return;
    engine::RefVector<engine::Sprite> sprites;
    // The animation takes a list of sprites, so the cards are copied over one by one in the same
    // order.
    for (Card* card : cards)
        sprites.pushBack(card);
    if (SpiralCards* animation = SpiralCards::create(sprites)) {
        screen->addChild(animation, 10);
        animation->startAnimation();
    }
}

engine::Scene* makeSolutionReplayScene(int deal, const std::string& solution, bool numbered) {
    return SolutionScene::scene(deal, solution, numbered);
}
