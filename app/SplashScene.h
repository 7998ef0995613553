#pragma once

#include "engine/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

/// The first screen of every launch: the table background and the logo while the
/// stored settings are copied into Common, the card faces load and the Java side is
/// asked for the language; half a second later it asks for an invitation link and
/// starts the launch's server traffic. The routing calls of GameManager replace it.
class SplashScene : public engine::LayerColor {
public:
    /// A new scene holding one splash layer.
    static engine::Scene* scene();
    /// A new splash layer, or none when its set-up fails.
    static SplashScene* create();
    ~SplashScene() override;

    bool init() override;
    /// Copies the stored settings into the shared settings and the run's flags.
    void initializeCommonVariable();
    /// Background, logo, the timed launch traffic and the card faces.
    void createComponents();
    /// The launch traffic, run once 0.5 s after set-up.
    void checkForDeepLink();
    /// The exit animation: the logo shrinks, then the play screen opens on the deal.
    void runScaleDownAnim(int deal);
    /// Opens the play screen on the deal.
    void loadGame(int deal);

    /// Touches on the splash screen are taken and do nothing.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::Sprite* getBackground() const { return m_background; }
    engine::Sprite* getLogo() const { return m_logo; }

    SplashScene();

private:
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_logo = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
};
