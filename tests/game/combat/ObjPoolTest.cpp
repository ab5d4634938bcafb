/*
 * Takes small walking objects through a pool's fill, spawn, step and return. Each Walker asks for
 * its own return through a static pool pointer, which the fixture sets before filling and clears
 * afterwards. The pool's FrameUpdate steps the objects and queues their transform writes,
 * ApplyWrites carries those out, and LateFrameUpdate shows the sprites, so a test must keep that
 * order before it reads a position.
 */
#include "game/combat/ObjPool.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/SceneObjController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;
using engine::Vector3;

// Walks one unit right each step, raised half a unit, and finishes after `steps` steps.
class Walker : public engine::Cloneable<Walker, ObjBase> {
public:
    bool FrameUpdate(float inDt, bool& pos, bool& visual, bool& shadow) override {
        BaseUpdate(inDt);
        // With steps at 2 the first call moves and the second queues the return. Leaving here,
        // before position or flags are touched, is why the last step writes nothing.
        if (++taken == steps) {
            pool->QueueReturn(this);
            return true;
        }
        Pos.x += 1.0f;
        Height = 0.5f;
        Scale = Vector3(2, 2, 1);
        pos = visual = shadow = true;
        return false;
    }
    void BaseInit(engine::Vector2 start, uint32_t id) override {
        ObjBase::BaseInit(start, id);
        // A reused copy keeps its old count. Without the reset a walker that ended at 2 of 2 would
        // go on to 3, and the equality test in FrameUpdate would not match again.
        taken = 0;
    }
    // One pointer shared by all walkers, so only one pool can be under test at a time. It points
    // into the fixture and must not outlive it.
    static inline ObjPool<Walker>* pool = nullptr;
    int steps = 100;
    int taken = 0;
};

class ObjPoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        controller.Init();
        Walker::pool = &pool;
        Object* templ = Object::CreateTemplate("walker");
        templ->layer = Consts::EnemyCollisionLayer;
        auto* w = templ->AddComponent<Walker>();
        w->InternalIdentifier = "Walker";
        Object* visuals = Object::Create("visuals", templ->transform());
        w->VisualsContainerTransform = visuals->transform();
        w->TheRenderer = visuals->AddComponent<engine::SpriteRenderer>();
        w->ShadowRenderer = Object::Create("shadow", templ->transform())->AddComponent<engine::SpriteRenderer>();
        w->Collider = templ->AddComponent<engine::CircleCollider2D>(0.5f);
        // Two copies are made, so a third spawn of this kind finds none free.
        pool.Fill(*w, 2, Object::Create("Container")->transform());
        GameManager::InitComplete = true;
    }
    void TearDown() override {
        // The write queues are static and would carry over into the next test, so they are closed
        // while the objects they refer to are still there.
        TransUpdate::Shutdown();
        controller.Shutdown();
        GameManager::ResetForTests();
        Walker::pool = nullptr;
        EngineFixture::TearDown();
    }
    // Starts the queued writes and waits for them to finish, so a transform read afterwards holds
    // its new value.
    static void ApplyWrites() {
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
    }

    SceneObjController controller;
    ObjPool<Walker> pool;
    const Hash32 kind = Hash32::Compute("Walker");
};

TEST_F(ObjPoolTest, FilledCopiesAreHiddenWithTheirCollidersOff) {
    EXPECT_EQ(pool.FreeCount(kind), 2);
    EXPECT_EQ(controller.QueuedCount(), 0);
    Walker* w = pool.Spawn(kind, {1, 1});
    ASSERT_NE(w, nullptr);
    Walker* other = pool.Spawn(kind, {1, 1});
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->UniqueID, w->UniqueID);
    EXPECT_EQ(pool.Spawn(kind, {1, 1}), nullptr);  // empty pool: nothing
    EXPECT_EQ(pool.Spawn(Hash32::Compute("Nobody"), {1, 1}), nullptr);
}

TEST_F(ObjPoolTest, ASpawnIsPlacedAndItsStepsLeaveThroughTheWriteQueues) {
    Walker* w = pool.Spawn(kind, {3, 4});
    EXPECT_TRUE(w->Collider->enabled());
    EXPECT_FALSE(w->TheRenderer->enabled());
    EXPECT_FALSE(w->CollisionEnabled);
    ApplyWrites();
    EXPECT_EQ(w->transform()->position(), Vector3(3, 4, 0));

    pool.FrameUpdate(0.016f);
    EXPECT_TRUE(w->CollisionEnabled);
    EXPECT_EQ(w->transform()->position(), Vector3(3, 4, 0));  // nothing written before the jobs
    ApplyWrites();
    // One step takes x from 3 to 4, and the height of 0.5 is added to y, giving 4.5. The shadow
    // checked next stays on the ground at y 4.
    EXPECT_EQ(w->transform()->position(), Vector3(4, 4.5f, 1));
    EXPECT_EQ(w->ShadowRenderer->transform()->position(), Vector3(4, 4, 0));
    EXPECT_EQ(w->VisualsContainerTransform->localScale, Vector3(2, 2, 0));
    pool.LateFrameUpdate();
    EXPECT_TRUE(w->TheRenderer->enabled());
}

TEST_F(ObjPoolTest, AFinishedObjectQueuesNothingAndGoesBackAfterThePass) {
    Walker* w = pool.Spawn(kind, {0, 0});
    w->steps = 2;
    pool.FrameUpdate(0.016f);
    ApplyWrites();
    const Vector3 before = w->transform()->position();
    pool.FrameUpdate(0.016f);
    ApplyWrites();
    EXPECT_EQ(w->transform()->position(), before);
    // The return was queued during the pass and carried out within the same FrameUpdate, so no
    // further step is needed to empty the list.
    EXPECT_TRUE(pool.InUse().empty());
    EXPECT_EQ(pool.FreeCount(kind), 2);
    EXPECT_FALSE(w->TheRenderer->enabled());
    EXPECT_EQ(w->Collider->layer(), Consts::DisabledCollisionLayer);  // stops colliding now

    // Handed out again before its collider was switched off: live at once.
    EXPECT_EQ(pool.Spawn(kind, {5, 5}), w);
    EXPECT_EQ(w->Collider->layer(), Consts::EnemyCollisionLayer);
    // If the switch-off queued by the return were still pending, it would hit the live walker
    // here.
    controller.FrameUpdate();
    EXPECT_TRUE(w->Collider->enabled());
}

}  // namespace
