// One frame of the scheduler and the action manager over a crowded scene.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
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
  long ticks = 0;
  for (int i = 0; i < count; ++i) {
    Node* node = Node::create();
    scene->addChild(node, i % 7);
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.3f, Vec2(10, 0)), DelayTime::create(0.1f),
                                                           RotateBy::create(0.2f, 45.0f), FadeTo::create(0.2f, 10),
                                                           CallFunc::create([&ticks] { ++ticks; }), nullptr)));
    node->schedule([&ticks](float) { ++ticks; }, 0.5f, "tick");
  }
  for (auto _ : state) director->mainLoop(1.0f / 60);
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * count);
  director->reset();
}

}  // namespace

BENCHMARK(BM_FrameOfThousandNodesRunningSequences)->Arg(1000);
