/*
 * Checks the queue that switches colliders off a few per frame. QueueForCollisionDisable and
 * RemoveFromQueue are static and work on the controller registered as Instance, so the fixture
 * sets that registration up and ends it around each test. Queuing moves an object's colliders to
 * the disabled layer at once; FrameUpdate later takes entries newest first, disables their
 * colliders and gives them their own layers back. Cancelling before that turn restores the layers
 * and leaves the colliders enabled.
 */
#include "game/mission/SceneObjController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/ObjBase.h"
#include "game/mission/Consts.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::CircleCollider2D;
using engine::Object;

class SceneObjControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller.Init();
    }
    // Undoes SetUp in reverse, so the controller lets go while the engine fixture is still up.
    // Without Shutdown, Instance could still point at a controller that no longer exists, and the
    // next Init could be refused as a second one.
    void TearDown() override {
        controller.Shutdown();
        EngineFixture::TearDown();
    }

    static ObjBase* Plain(float x = 0.0f) {
        Object* o = Object::Create("obj");
        o->layer = Consts::PickupsLayer;
        o->transform()->localPosition = {x, 0, 0};
        auto* obj = o->AddComponent<ObjBase>();
        obj->Collider = o->AddComponent<CircleCollider2D>(0.5f);
        return obj;
    }
    // An enemy has two colliders, and a layer is set on the Object, so the crowd collider sits on
    // a child with a layer of its own. That lets a test see that each collider gets back its own
    // layer and not the other's.
    static EnemyBaseClass* Enemy() {
        Object* o = Object::Create("enemy");
        o->layer = Consts::EnemyCollisionLayer;
        auto* enemy = o->AddComponent<EnemyBaseClass>();
        enemy->Collider = o->AddComponent<CircleCollider2D>(0.5f);
        Object* crowd = Object::Create("crowd", o->transform());
        crowd->layer = Consts::CrowdControlLayer;
        enemy->CrowdCollider = crowd->AddComponent<CircleCollider2D>(1.0f);
        return enemy;
    }
    // Looks at the main Collider alone, so an enemy counts once whatever its CrowdCollider does.
    static int Disabled(const std::vector<ObjBase*>& objs) {
        int n = 0;
        for (ObjBase* o : objs) n += o->Collider->enabled() ? 0 : 1;
        return n;
    }

    SceneObjController controller;
};

// Objects 0 to 11 are queued. The first pass takes 11 down to 2, ten in all, which leaves 0 and 1
// enabled for the second pass.
TEST_F(SceneObjControllerTest, TwelvePlainObjectsAreSwitchedOffTenThenTwoLastQueuedFirst) {
    std::vector<ObjBase*> objs;
    for (int i = 0; i < 12; ++i) {
        objs.push_back(Plain());
        SceneObjController::QueueForCollisionDisable(objs.back());
    }
    controller.FrameUpdate();
    EXPECT_EQ(Disabled(objs), 10);
    EXPECT_TRUE(objs[0]->Collider->enabled());
    EXPECT_TRUE(objs[1]->Collider->enabled());
    EXPECT_FALSE(objs[2]->Collider->enabled());
    controller.FrameUpdate();
    EXPECT_EQ(Disabled(objs), 12);
    for (ObjBase* o : objs) {
        EXPECT_EQ(o->Collider->layer(), Consts::PickupsLayer);  // back on its own layer, switched off
        EXPECT_FALSE(o->UnderSOCControl);
        EXPECT_EQ(o->SOCIndex, -1);
    }
}

// A pass covers five enemies where it covers ten plain objects: five enemies with two colliders
// each also come to ten colliders. Enemy 0, queued first, is the one left for the second pass.
TEST_F(SceneObjControllerTest, SixEnemiesAreSwitchedOffFiveThenOne) {
    std::vector<EnemyBaseClass*> enemies;
    std::vector<ObjBase*> objs;
    for (int i = 0; i < 6; ++i) {
        enemies.push_back(Enemy());
        objs.push_back(enemies.back());
        SceneObjController::QueueForCollisionDisable(enemies.back());
        EXPECT_EQ(enemies.back()->CrowdCollider->layer(), Consts::DisabledCollisionLayer);
    }
    controller.FrameUpdate();
    EXPECT_EQ(Disabled(objs), 5);
    EXPECT_TRUE(enemies[0]->Collider->enabled());
    controller.FrameUpdate();
    EXPECT_EQ(Disabled(objs), 6);
    for (EnemyBaseClass* e : enemies) {
        EXPECT_FALSE(e->CrowdCollider->enabled());
        EXPECT_EQ(e->CrowdCollider->layer(), Consts::CrowdControlLayer);
        EXPECT_EQ(e->Collider->layer(), Consts::EnemyCollisionLayer);
    }
}

TEST_F(SceneObjControllerTest, AQueuedColliderStopsCollidingAtOnce) {
    ObjBase* obj = Plain(3.0f);
    // Brings the physics world up to date with the position set in Plain. The assertion below
    // proves that the query finds the collider, so the null result later comes from the layer
    // change and not from a miss.
    engine::Physics2D::SyncTransforms();
    ASSERT_EQ(engine::Physics2D::OverlapCircle({3, 0}, 0.1f, Consts::PickupsLayerMask), obj->Collider);
    SceneObjController::QueueForCollisionDisable(obj);
    // Still enabled, but outside the pickups mask: the layer change alone hides it, with no
    // FrameUpdate and no second sync.
    EXPECT_TRUE(obj->Collider->enabled());
    EXPECT_EQ(engine::Physics2D::OverlapCircle({3, 0}, 0.1f, Consts::PickupsLayerMask), nullptr);
}

TEST_F(SceneObjControllerTest, ReactivatedBeforeItsTurnIsNeverSwitchedOff) {
    EnemyBaseClass* enemy = Enemy();
    ObjBase* plain = Plain();
    SceneObjController::QueueForCollisionDisable(enemy);
    SceneObjController::QueueForCollisionDisable(plain);
    // The enemy is the older entry, so this cancel takes one from beneath the newest, and the next
    // cancel takes the one that remains.
    SceneObjController::RemoveFromQueue(enemy);
    SceneObjController::RemoveFromQueue(plain);
    EXPECT_EQ(enemy->Collider->layer(), Consts::EnemyCollisionLayer);
    EXPECT_EQ(enemy->CrowdCollider->layer(), Consts::CrowdControlLayer);
    EXPECT_EQ(plain->Collider->layer(), Consts::PickupsLayer);
    // With both cancelled this pass has nothing to do; a leftover entry would show up as a
    // disabled collider.
    controller.FrameUpdate();
    EXPECT_TRUE(enemy->Collider->enabled());
    EXPECT_TRUE(enemy->CrowdCollider->enabled());
    EXPECT_TRUE(plain->Collider->enabled());
    EXPECT_EQ(controller.QueuedCount(), 0);
}

// Cancels from anywhere in the queue leave the rest in order: checked against a plain list over
// a seeded run of queues, cancels and passes.
TEST_F(SceneObjControllerTest, CancelsKeepTheOrderOfTheRestOfTheQueue) {
    std::vector<ObjBase*> objs;
    for (int i = 0; i < 40; ++i) objs.push_back(Plain());
    std::vector<ObjBase*> model;  // oldest first
    // The fixed seed gives the same run each time, so the step number in a failure message can be
    // reproduced. Of the five cases drawn below, two queue, two cancel and one runs a pass.
    std::mt19937 rng(11);
    for (int step = 0; step < 600; ++step) {
        ObjBase* obj = objs[rng() % objs.size()];
        // Looked up before the switch and valid only while model is unchanged, so push_back and
        // erase each come after the last use of it.
        const auto at = std::find(model.begin(), model.end(), obj);
        switch (rng() % 5) {
            case 0:
            case 1:
                SceneObjController::QueueForCollisionDisable(obj);
                // Queuing an object that is already waiting keeps its old place, so the model does
                // not move it to the back.
                if (at == model.end()) model.push_back(obj);
                break;
            case 2:
            case 3:
                SceneObjController::RemoveFromQueue(obj);
                if (at != model.end()) model.erase(at);
                break;
            default: {
                // Colliders switched off by earlier passes are enabled again, so that whatever is
                // disabled afterwards is the work of this pass alone.
                for (ObjBase* o : objs) o->Collider->SetEnabled(true);
                std::vector<ObjBase*> expected;
                // The newest entries are at the back. With 12 waiting and a limit of 10, the two
                // oldest stay, so a cancel that shuffled the rest could change which objects are
                // taken; a shorter queue is emptied whole.
                for (int n = 0; n < SceneObjController::MaxProcessedPerFrame && !model.empty(); ++n) {
                    expected.push_back(model.back());
                    model.pop_back();
                }
                controller.FrameUpdate();
                std::vector<ObjBase*> switchedOff;
                for (ObjBase* o : objs)
                    if (!o->Collider->enabled()) switchedOff.push_back(o);
                // Sorted by address because the check is which objects were taken, not in what
                // order within the pass.
                std::sort(expected.begin(), expected.end());
                std::sort(switchedOff.begin(), switchedOff.end());
                ASSERT_EQ(switchedOff, expected) << "step " << step;
            }
        }
        ASSERT_EQ(controller.QueuedCount(), static_cast<int32_t>(model.size())) << "step " << step;
    }
}

TEST_F(SceneObjControllerTest, QueuingTwiceChangesNothing) {
    ObjBase* obj = Plain();
    SceneObjController::QueueForCollisionDisable(obj);
    // A second entry for the same object would show as a count of 2 or as a different slot.
    const int32_t slot = obj->SOCIndex;
    SceneObjController::QueueForCollisionDisable(obj);
    EXPECT_EQ(controller.QueuedCount(), 1);
    EXPECT_EQ(obj->SOCIndex, slot);
    controller.FrameUpdate();
    EXPECT_EQ(obj->Collider->layer(), Consts::PickupsLayer);  // not the disabled layer saved twice
}

TEST_F(SceneObjControllerTest, WithEverySlotTakenTheColliderIsSwitchedOffAtOnce) {
    LogCapture log;
    std::vector<ObjBase*> objs;
    for (int i = 0; i < SceneObjController::MaxEntries; ++i) {
        objs.push_back(Plain());
        SceneObjController::QueueForCollisionDisable(objs.back());
    }
    ObjBase* extra = Plain();
    // No slot is free, so the object skips the queue: its collider goes off inside this call, it
    // is not left marked as controlled, and the count of the full queue stays the same.
    SceneObjController::QueueForCollisionDisable(extra);
    EXPECT_FALSE(extra->Collider->enabled());
    EXPECT_FALSE(extra->UnderSOCControl);
    // The text contains the number, so a new MaxEntries needs a new message here.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                  "SceneObjController queue is full (2048 entries): switching a collider off at once"});
    EXPECT_EQ(controller.QueuedCount(), SceneObjController::MaxEntries);
}

TEST_F(SceneObjControllerTest, ASecondControllerLogsAndStaysOut) {
    // Capturing starts after SetUp has run the first Init, so the one expected error belongs to
    // the second controller.
    LogCapture log;
    SceneObjController second;
    second.Init();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"SceneObjController has already been initialized!"});
    EXPECT_EQ(SceneObjController::Instance, &controller);
}

}  // namespace
