/*
 * Checks who owns a reference-counted object and when it dies. An object made through a create
 * function starts with one reference held by the current autorelease pool, which drops it when the
 * frame ends; handles, vectors and explicit retains add their own. A static counter of live
 * objects shows the moment of destruction. The last tests cover a layer used without set-up and
 * calls that must be reported without doing harm.
 */
#include "engine/Ref.h"

#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Assert.h"
#include "engine/Layer.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

/// Counts the live objects, and fails its set-up when asked.
struct Tracked : Ref {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    // Gets the argument given to createWithInit; false plays the part of a failed set-up.
    bool init(bool succeed) { return succeed; }
};
int Tracked::alive = 0;

class RefTest : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        Tracked::alive = 0;
    }
};

}  // namespace

TEST_F(RefTest, PoolDropsItsReferenceAtTheEndOfTheFrame) {
    Tracked* kept = createWithInit<Tracked>(true);
    Tracked* dropped = createWithInit<Tracked>(true);
    ASSERT_NE(kept, nullptr);
    kept->retain();
    // One reference belongs to the pool and one to the retain above.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_TRUE(AutoreleasePool::current().contains(dropped));
    advanceFrames(1);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, FailedSetUpDestroysTheObjectAndYieldsNone) {
    EXPECT_EQ(createWithInit<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST_F(RefTest, HandlesAndVectorsHoldTheirOwnReferences) {
    Tracked* object = createWithInit<Tracked>(true);
    RefPtr<Tracked> handle(object);
    RefVector<Tracked> list;
    list.pushBack(object);
    list.pushBack(object);
    RefVector<Tracked> copy = list;
    // Pool 1, handle 1, and 2 for each vector, because a vector counts every entry, even of the
    // same object: 6 in all.
    EXPECT_EQ(object->getReferenceCount(), 1u + 1 + 2 + 2);
    advanceFrames(1);
    copy.clear();
    // Removes one entry, not both. Of the 6 references the frame took 1, clearing the copy 2 and
    // this 1, which leaves the handle and one entry.
    list.eraseObject(object);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    RefPtr<Tracked> moved = std::move(handle);
    EXPECT_FALSE(handle);
    list.clear();
    EXPECT_EQ(Tracked::alive, 1);
    moved.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, StackPoolTakesOverUntilItGoes) {
    Tracked* outer = createWithInit<Tracked>(true);
    {
        // While it exists this pool is the current one, so the next object lands here and dies
        // with the scope. The outer object stays with the frame's pool.
        AutoreleasePool inner;
        createWithInit<Tracked>(true);
        EXPECT_EQ(inner.size(), 1u);
        EXPECT_FALSE(inner.contains(outer));
    }
    EXPECT_EQ(Tracked::alive, 1);
    advanceFrames(1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, LayerColorIsAHarmlessRecordWithoutSetUp) {
    // Move records derive from the colour layer and are never set up as layers.
    struct MoveRecord : LayerColor {
        int from = 0, to = 0;
    };
    RefVector<MoveRecord> history;
    for (int i = 0; i < 3; ++i) {
        auto* record = new MoveRecord();
        record->from = i;
        history.pushBack(record);
        // new leaves one reference with the caller and pushBack adds another. Giving up the first
        // makes the vector the sole owner, so clearing it destroys the record.
        record->release();
    }
    advance(1.0);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[2]->from, 2);
    EXPECT_EQ(history[0]->getParent(), nullptr);
    EXPECT_EQ(history[0]->getContentSize(), Size::ZERO);
    history.clear();

    // Set up, a colour layer covers the window unless given a size, and takes the alpha as opacity.
    auto* cover = LayerColor::create(Color4B(0, 0, 0, 100));
    EXPECT_EQ(cover->getContentSize(), director()->getWinSize());
    EXPECT_EQ(cover->getOpacity(), 100);
    EXPECT_EQ(cover->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(LayerColor::create(Color4B::WHITE, 30, 40)->getContentSize(), Size(30, 40));
}

TEST_F(RefTest, MisuseIsReportedAndSurvived) {
    // Static because the handler captures nothing and can reach only such a variable. It is set
    // again below so that a repeated run starts from zero.
    static int reports = 0;
    reports = 0;
    AssertHandler previous = setAssertHandler([](const char*, const char*, const char*, int) { ++reports; });
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->addChild(child);  // already has a parent
    parent->addChild(nullptr);
    parent->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->runAction(nullptr), nullptr);
    // One action object cannot drive two nodes; the second run is refused.
    Action* move = MoveBy::create(1.0f, Vec2(10, 0));
    parent->runAction(move);
    child->runAction(move);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), parent);
    director()->replaceScene(nullptr);
    director()->setDesignResolutionSize(0, 100, ResolutionPolicy::NO_BORDER);
    // The refused size, with its zero width, leaves the fixture's default in force.
    EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
    // A frame cannot run inside a frame.
    int frames = 0;
    parent->runAction(CallFunc::create([&] {
        ++frames;
        director()->mainLoop(1.0f);
    }));
    scene()->addChild(parent);
    advanceFrames(3);
    EXPECT_EQ(frames, 1);
    // Three refused addChild calls, two refused runAction calls, the null scene, the zero width
    // and the nested frame make 8.
    EXPECT_EQ(reports, 8);
    setAssertHandler(previous);
}
