// One frame of the scheduler and the action manager over a crowded scene, and one tap
// offered through a crowded scene graph.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

void BM_FrameOfThousandNodesRunningSequences(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    auto* scene = Scene::create();
    director->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    // The callbacks hold this local by reference, so none of them may run once the function has
    // returned.
    long ticks = 0;
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        scene->addChild(node, i % 7);
        // One round lasts 0.3 + 0.1 + 0.2 + 0.2 = 0.8 seconds, about 48 frames, and ends in the
        // counting call. The closing nullptr marks the end of the action list.
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.3f, Vec2(10, 0)), DelayTime::create(0.1f), RotateBy::create(0.2f, 45.0f),
                             FadeTo::create(0.2f, 10), CallFunc::create([&ticks] { ++ticks; }), nullptr)));
        node->schedule([&ticks](float) { ++ticks; }, 0.5f, "tick");
    }
    // A fixed step keeps the simulated time per frame the same however fast the machine runs.
    for (auto _ : state)
        director->mainLoop(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    // An item is one node in one frame, so the reported rate can be compared between node counts.
    state.SetItemsProcessed(state.iterations() * count);
    director->reset();
}

}  // namespace

BENCHMARK(BM_FrameOfThousandNodesRunningSequences)->Arg(1000);

// A table of piles and cards: every tenth node listens, none claims, so each tap is
// offered to all of them in draw order.
void BM_TapThroughSceneGraph(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    auto* scene = Scene::create();
    director->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    long offered = 0;
    Node* pile = nullptr;
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        // Node 0 takes this branch, so pile is set before any card needs it. With 500 nodes there
        // are 25 piles of 19 cards each.
        if (i % 20 == 0) {
            scene->addChild(node, i % 3);
            pile = node;
        } else {
            pile->addChild(node, i % 5);
        }
        // Of the 50 listeners, half sit on piles (0, 20, 40) and half on cards (10, 30, 50).
        if (i % 10 == 0) {
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [&offered](Touch*, Event*) {
                ++offered;
                return false;
            };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        }
    }
    // Each pass ends the touch it began, under the same id 0, so no touch stays open into the next
    // pass.
    for (auto _ : state) {
        director->getEventDispatcher()->handleTouchBegan(0, Vec2(10, 10));
        director->getEventDispatcher()->handleTouchEnded(0, Vec2(10, 10));
    }
    benchmark::DoNotOptimize(offered);
    director->reset();
}

BENCHMARK(BM_TapThroughSceneGraph)->Arg(500);
