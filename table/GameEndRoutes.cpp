#include "table/GameEndRoutes.h"

#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

void addLine(engine::Node* screen, const std::string& text, float heightFraction)
{
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::Label* label = Common::getLabel(text, LanguageManager::getInstance()->boldFontFile, 34,
                                            engine::Vec2(size.width * 0.5f, size.height * heightFraction),
                                            engine::Color3B::WHITE);
    if (label == nullptr)
        return;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    screen->addChild(label);
}

// Stand-in of the result screen: the won game's figures, one line each.
class InterimResultScreen : public CustomLayerColor {
public:
    bool init(const GameOverFigures& figures)
    {
        if (!initWithColor(engine::Color4B(20, 70, 40, 255)))
            return false;
        setTag(LayerTag::kGameOver);
        m_figures = figures;
        char time[32];
        std::snprintf(time, sizeof time, "Time %dm %ds", figures.seconds / 60, figures.seconds % 60);
        addLine(this, "You won deal #" + std::to_string(figures.deal), 0.8f);
        addLine(this, "Score " + std::to_string(figures.score), 0.65f);
        addLine(this, time, 0.55f);
        addLine(this, "Moves " + std::to_string(figures.moves), 0.45f);
        if (figures.newBestScore)
            addLine(this, "New best score", 0.35f);
        if (!figures.newAchievementIds.empty())
            addLine(this, std::to_string(figures.newAchievementIds.size()) + " new achievements", 0.25f);
        return true;
    }
    const GameOverFigures& figures() const { return m_figures; }

private:
    GameOverFigures m_figures;
};

// Stand-in of the solution replay: names its deal and keeps what the replay takes.
class InterimSolutionScreen : public CustomLayerColor {
public:
    bool init(int deal, const std::string& solution, bool numbered)
    {
        if (!initWithColor(engine::Color4B(40, 40, 70, 255)))
            return false;
        setTag(LayerTag::kSolution);
        m_deal = deal;
        m_solution = solution;
        m_numbered = numbered;
        addLine(this, "Solution of deal #" + std::to_string(deal), 0.5f);
        return true;
    }

private:
    int m_deal = 0;
    std::string m_solution;
    bool m_numbered = false;
};

template <typename Screen, typename... Args>
engine::Scene* sceneHolding(Args&&... args)
{
    engine::Scene* scene = engine::Scene::create();
    Screen* screen = engine::createWithInit<Screen>(std::forward<Args>(args)...);
    if (scene == nullptr || screen == nullptr)
        return scene;
    scene->addChild(screen);
    return scene;
}

}  // namespace

engine::Scene* makeResultScreenScene(const GameOverFigures& figures)
{
    return sceneHolding<InterimResultScreen>(figures);
}

const GameOverFigures* resultFiguresOf(engine::Scene* scene)
{
    if (scene == nullptr)
        return nullptr;
    auto* screen = dynamic_cast<InterimResultScreen*>(scene->getChildByTag(LayerTag::kGameOver));
    return screen ? &screen->figures() : nullptr;
}

void startWinAnimation(engine::Node*, const engine::RefVector<Card>&) {}

engine::Scene* makeSolutionReplayScene(int deal, const std::string& solution, bool numbered)
{
    return sceneHolding<InterimSolutionScreen>(deal, solution, numbered);
}
