// The shell's per-event costs: one action code delivered to a full scene of screens,
// and a press on a base layer under a stack of popups, both headless.
#include <benchmark/benchmark.h>

#include "app/CustomLayerColor.h"
#include "app/host/DispatchActionToScreens.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace {

class Screen : public CustomLayerColor {
public:
    void callbackToCppWithActionAndResponse(int code, std::string response) override {
        received += code + static_cast<int>(response.size());
    }
    int received = 0;
};

Screen* makeScreen() {
    auto* screen = new Screen();
    screen->initWithColor(engine::Color4B(0, 0, 0, 0));
    screen->autorelease();
    return screen;
}

// A running scene of `screens` base layers, each holding `popups` base layers.
void buildScene(int screens, int popups) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < screens; ++i) {
        Screen* screen = makeScreen();
        for (int j = 0; j < popups; ++j)
            screen->addChild(makeScreen());
        scene->addChild(screen);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
}

void BM_DispatchActionToScreens(benchmark::State& state) {
    engine::AutoreleasePool pool;
    buildScene(static_cast<int>(state.range(0)), 4);
    const std::string reply = R"({"status":true,"data":{"rank":17}})";
    for (auto _ : state)
        dispatchActionToScreens(6028, reply);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_DispatchActionToScreens)->Arg(1)->Arg(20);

void BM_TapUnderPopups(benchmark::State& state) {
    engine::AutoreleasePool pool;
    buildScene(1, static_cast<int>(state.range(0)));
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        events->handleTouchBegan(0, engine::Vec2(300, 400));
        events->handleTouchEnded(0, engine::Vec2(300, 400));
    }
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_TapUnderPopups)->Arg(1)->Arg(8);

}  // namespace
