/*
 * Checks the shared life of a pooled object: reading its template, spawning, stepping, animating
 * and going back to the pool. The fixture resets the static GameManager state and starts a
 * SceneObjController around each test, and Pooled builds a pickup as a filled pool leaves it.
 * Tests then call BaseInit, BaseUpdate and LateFrameUpdate by hand in frame order, because
 * collision opens in the step while sprite changes land at the end of the frame.
 */
#include "game/combat/ObjBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/SceneObjController.h"
#include "game/presentation/AnimBase.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;

// Counts how often it is started and stepped.
class CountingAnim : public AnimBase {
public:
    // Drops the completion callback, so nothing hung on the end of this animation will run. The
    // counter is what tells a restart from a call that left it running.
    void Play(engine::SpriteRenderer*, std::function<void()>, bool) override {
        IsPlaying = true;
        ++plays;
    }
    bool LateFrameUpdate(float, bool& frameUpdated) override {
        ++steps;
        frameUpdated = true;
        return false;
    }
    int plays = 0;
    int steps = 0;
};

class ObjBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        controller.Init();
    }
    // Runs SetUp backwards, so the controller is shut down before the engine it was started on.
    void TearDown() override {
        controller.Shutdown();
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // A pooled pickup as a manager fills it: sprite, shadow, circle collider and visual child.
    static ObjBase* Pooled(float radius = 0.4f) {
        Object* o = Object::Create("pickup");
        o->layer = Consts::PickupsLayer;
        auto* obj = o->AddComponent<ObjBase>();
        obj->InternalIdentifier = "Coin";
        Object* visuals = Object::Create("visuals", o->transform());
        obj->VisualsContainerTransform = visuals->transform();
        obj->TheRenderer = visuals->AddComponent<engine::SpriteRenderer>();
        obj->ShadowRenderer = Object::Create("shadow", o->transform())->AddComponent<engine::SpriteRenderer>();
        obj->Collider = o->AddComponent<engine::CircleCollider2D>(radius);
        // Has to follow the assignments above: the name hash comes from InternalIdentifier and the
        // radius from the collider.
        obj->PoolCreationInit();
        obj->EnableVisualsAndCollision(false, true, false);
        return obj;
    }

    SceneObjController controller;
};

TEST_F(ObjBaseTest, PoolCreationReadsTheTemplate) {
    ObjBase* obj = Pooled(0.4f);
    EXPECT_EQ(obj->NameHash, Hash32::Compute("Coin"));
    EXPECT_FLOAT_EQ(obj->ColliderRadius, 0.4f);
    EXPECT_EQ(obj->ColliderInstanceID, obj->Collider->GetInstanceID());
    EXPECT_EQ(obj->TheTransform, obj->transform());
    EXPECT_EQ(obj->UniqueID.Value(), 0u);
    // Filling the pool switches colliders off directly, never through the queue.
    EXPECT_FALSE(obj->Collider->enabled());
    EXPECT_FALSE(obj->UnderSOCControl);
    EXPECT_EQ(controller.QueuedCount(), 0);
}

TEST_F(ObjBaseTest, BoxColliderGivesSizeAndHeight) {
    Object* o = Object::Create("crate");
    auto* obj = o->AddComponent<ObjBase>();
    obj->Collider = o->AddComponent<engine::BoxCollider2D>(engine::Vector2(2, 3));
    obj->PoolCreationInit();
    // For a box of 2 by 3 the height is the whole y side, 3, while HalfColliderSize holds half of
    // each side, 1 and 1.5.
    EXPECT_FLOAT_EQ(obj->ColliderHeight, 3.0f);
    EXPECT_EQ(obj->HalfColliderSize, engine::Vector2(1, 1.5f));
}

TEST_F(ObjBaseTest, SpawnPlacesAtOnceAndCollisionStartsWithTheFirstStep) {
    ObjBase* obj = Pooled();
    // Stands for a height left over from an earlier life. BaseInit has to clear it, or a reused
    // object would spawn raised.
    obj->Height = 3.0f;
    obj->EnableVisualsAndCollision(true, false, false);
    obj->BaseInit({4, 5}, 77);
    EXPECT_EQ(obj->transform()->position(), engine::Vector3(4, 5, 0));
    EXPECT_EQ(obj->UniqueID.Value(), 77u);
    EXPECT_EQ(obj->Height, 0.0f);
    EXPECT_TRUE(obj->Collider->enabled());
    EXPECT_FALSE(obj->TheRenderer->enabled());  // the sprite is shown at the end of the frame
    EXPECT_FALSE(obj->CollisionEnabled);
    obj->BaseUpdate(0.016f);
    EXPECT_TRUE(obj->CollisionEnabled);
    obj->LateFrameUpdate();
    EXPECT_TRUE(obj->TheRenderer->enabled());
}

TEST_F(ObjBaseTest, SlowForTimeHoldsThroughTheStepInWhichItRunsOut) {
    ObjBase* obj = Pooled();
    obj->BaseInit({0, 0}, 1);
    obj->BaseSpeed = 4.0f;
    // Half of 4 is 2, for one second. Steps of 0.4 leave 0.6, then 0.2, then less than nothing,
    // and that third step still runs slowed, so the fourth is the first back at 4.
    obj->SlowForTime(0.5f, 1.0f);
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        obj->BaseUpdate(0.4f);
        speeds.push_back(obj->CurSpeed);
    }
    EXPECT_EQ(speeds, (std::vector<float>{2, 2, 2, 4}));
}

TEST_F(ObjBaseTest, PlayingTheCurrentAnimationAgainLeavesItRunning) {
    ObjBase* obj = Pooled();
    CountingAnim walk, die;
    obj->PlayAnim(&walk, false, {});
    obj->PlayAnim(&walk, false, {});
    EXPECT_EQ(walk.plays, 1);
    // The second argument decides what a repeat does: false leaves the running animation alone,
    // true starts it over.
    obj->PlayAnim(&walk, true, {});
    EXPECT_EQ(walk.plays, 2);
    obj->PlayAnim(&die, false, {});
    // CountingAnim's own methods never clear IsPlaying, so false here shows that PlayAnim stopped
    // the animation it replaced.
    EXPECT_FALSE(walk.IsPlaying);
    EXPECT_EQ(obj->CurrentAnim(), &die);
    obj->LateFrameUpdate();
    EXPECT_EQ(die.steps, 1);
    obj->StopAnim();
    EXPECT_EQ(obj->CurrentAnim(), nullptr);
    EXPECT_FALSE(die.IsPlaying);
}

TEST_F(ObjBaseTest, PropertyBlocksAreAppliedOnceAtTheEndOfTheFrame) {
    ObjBase* obj = Pooled();
    // Taken as a baseline, because building the object may already have written a block.
    const int before = obj->TheRenderer->propertyBlockWrites();
    obj->MatPropBlock.SetFloat("_Alpha", 0.5f);
    obj->MatPropBlockUpdated = true;
    EXPECT_EQ(obj->TheRenderer->propertyBlockWrites(), before);
    // The first late update uses up the flag and the second finds nothing to write, so the count
    // rises by one and not two.
    obj->LateFrameUpdate();
    obj->LateFrameUpdate();
    EXPECT_EQ(obj->TheRenderer->propertyBlockWrites(), before + 1);
    EXPECT_FLOAT_EQ(obj->TheRenderer->propertyBlock().GetFloat("_Alpha"), 0.5f);
}

TEST_F(ObjBaseTest, AReturnedColliderStopsCollidingNowAndARespawnMakesItLiveAgain) {
    GameManager::InitComplete = true;
    ObjBase* obj = Pooled();
    obj->EnableVisualsAndCollision(true, false, false);
    obj->BaseInit({0, 0}, 1);
    obj->BaseSpeed = 3.0f;
    obj->ReturnToPoolInit();
    EXPECT_FALSE(obj->TheRenderer->enabled());
    EXPECT_FALSE(obj->ShadowRenderer->enabled());
    EXPECT_EQ(obj->BaseSpeed, 0.0f);
    EXPECT_TRUE(obj->UnderSOCControl);
    // The collider component stays enabled while the controller has it; the change of layer is
    // what ends its collisions at once.
    EXPECT_TRUE(obj->Collider->enabled());
    EXPECT_EQ(obj->Collider->layer(), Consts::DisabledCollisionLayer);

    obj->EnableVisualsAndCollision(true, false, false);
    EXPECT_FALSE(obj->UnderSOCControl);
    EXPECT_EQ(obj->Collider->layer(), Consts::PickupsLayer);
    // Gives the controller its chance to carry out the switch-off queued by the return. The
    // respawn has to have cancelled it, or the live object would lose its collider here.
    controller.FrameUpdate();
    EXPECT_TRUE(obj->Collider->enabled());
}

}  // namespace
