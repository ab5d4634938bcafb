/*
 * Steps a boss through its drop attack frame by frame: it flies up, tracks the target out of
 * sight, falls on it and waits before contact hurts again. SetUp() hangs one DropAttackEvent on
 * the boss type, and a test may still change that event until Make() runs. Appeared() then brings
 * the boss into play and Frame() advances the time. The steps of 0.125 s divide the ascent of 0.5
 * s and the tracking of 1 s evenly, so each change of phase falls on a known frame.
 */
#include "game/combat/DropAttackEvent.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/combat/GenericEnemy.h"
#include "game/presentation/GameplayCam.h"
#include "tests/game/combat/BossTestScene.h"

namespace {

using engine::Vector2;
using DropState = DropAttackEvent::State;

class DropAttackEventTest : public BossTestScene {
protected:
    void SetUp() override {
        BossTestScene::SetUp();
        boss = BossType<GenericBoss>("Boss");
        auto drop = std::make_shared<DropAttackEvent>();
        drop->DropAttackFlyingUpTime = 0.5f;
        drop->TrackingTime = 1.0f;
        boss->AttackEvents.push_back({{0.0f, 0.0f}, drop});
        // A bystander that neither moves nor hurts on contact.
        zombie = Type<GenericEnemy>("Zombie", 1);
        zombie->Speed = 0.0f;
        zombie->BaseAttack = 0.0f;
        cam = engine::Object::Create("Game")->AddComponent<GameManager>();
        cam->GameCam = engine::Object::Create("Cam")->AddComponent<GameplayCam>();
    }
    // The cast is unchecked, so call this only while the boss is running the DropAttackEvent added
    // in SetUp().
    static DropAttackEvent& Drop(const GenericBoss& b) { return *static_cast<DropAttackEvent*>(b.CurrentAttack()); }
    // Gives up silently after 100 frames, 12.5 s of game time, so the caller has to check the
    // state or its effects afterwards.
    void StepUntil(const GenericBoss& b, DropState state) {
        for (int i = 0; i < 100 && Drop(b).CurState() != state; ++i) Frame(0.125f);
    }
    float RingFill(const GenericBoss& b) const { return b.DropAttackDecalMat()->GetFloat(ShaderProps::Radius); }

    GenericBoss* boss = nullptr;
    GenericEnemy* zombie = nullptr;
    GameManager* cam = nullptr;
};

TEST_F(DropAttackEventTest, FliesUpTracksUnseenDropsWithAreaDamageToMembersThenWaitsWithoutContact) {
    Make();
    GenericBoss* b = Appeared<GenericBoss>("Boss", {-2.0f, 0.0f});
    Frame(0.125f);  // the attack starts
    ASSERT_EQ(b->curState, GenericBoss::State::InAttackEvent);
    EXPECT_FALSE(b->CanBeTargeted);
    EXPECT_TRUE(b->DropAttackDecal->enabled());
    EXPECT_TRUE(Gun(*b).WeaponPaused);
    EXPECT_FLOAT_EQ(b->AutoPlaySafeAreaRadius, 0.5f * 1.5f);
    const float health = hero->CurrentHealth;

    // Three of the four frames of the ascent: 0.375 / 0.5 is three quarters of the fade, which
    // leaves an alpha of 0.25.
    for (int i = 0; i < 3; ++i) Frame(0.125f);
    EXPECT_GT(b->Height, 0.0f);
    EXPECT_LT(b->Height, 0.5f);
    EXPECT_FLOAT_EQ(SpriteAlpha(*b), 0.25f);
    EXPECT_FALSE(b->CollisionEnabled);
    // Moved just before the ascent ends, so the boss must take the target's place at that moment
    // and not the one from the start of the attack.
    PlaceHero({1.0f, 0.5f});
    Frame(0.125f);  // out of sight, above the target
    EXPECT_EQ(Drop(*b).CurState(), DropState::DropTrackingPlayer);
    EXPECT_FALSE(b->TheRenderer->enabled());
    EXPECT_EQ(b->Pos, Vector2(1.0f, 0.5f));

    PlaceHero({1.2f, 0.5f});
    for (int i = 0; i < 4; ++i) Frame(0.125f);  // the first half: the ring stays empty
    EXPECT_FLOAT_EQ(RingFill(*b), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(b->DropAttackDecalMat()), 1.0f);
    EXPECT_GT(b->Pos.x, 1.0f);  // following the target
    // With these two frames 0.75 s of the 1 s have passed. The ring fills over the second half
    // alone, so it stands at 0.5.
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(RingFill(*b), 0.5f);
    const Vector2 bystander = b->Pos + Vector2(0.0f, -0.3f);
    At<GenericEnemy>("Zombie", bystander);
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(Drop(*b).CurState(), DropState::DropAppearing);
    EXPECT_TRUE(b->TheRenderer->enabled());
    EXPECT_FLOAT_EQ(b->Height, 0.5f);

    StepUntil(*b, DropState::DelayAfterDrop);
    EXPECT_FLOAT_EQ(b->Height, 0.0f);
    EXPECT_FALSE(b->DropAttackDecal->enabled());
    EXPECT_FLOAT_EQ(cam->GameCam->shakeDuration, 0.5f);
    EXPECT_NEAR(health - hero->CurrentHealth, 1.5f, 1e-4f);  // the area hit alone
    const EnemyBaseClass* other = manager->GetEnemyFromHash(Hash32::Compute("Zombie"));
    EXPECT_FLOAT_EQ(other->CurrentHealth, 10.0f);  // members only

    // On top of the member, but its collision is off until the delay is over.
    for (int i = 0; i < 3; ++i) Frame(0.125f);
    EXPECT_NEAR(health - hero->CurrentHealth, 1.5f, 1e-4f);
    EXPECT_EQ(b->curState, GenericBoss::State::InAttackEvent);
    // The fourth frame completes a delay of 0.5 s. Contact already hurts in the same frame, which
    // the last check relies on.
    Frame(0.125f);
    EXPECT_EQ(b->curState, GenericBoss::State::Tracking);
    EXPECT_TRUE(b->CanBeTargeted);
    EXPECT_FALSE(Gun(*b).WeaponPaused);
    EXPECT_FLOAT_EQ(b->AutoPlaySafeAreaRadius, b->ColliderRadius);
    EXPECT_GT(health - hero->CurrentHealth, 1.5f);  // contact again
}

TEST_F(DropAttackEventTest, WithoutSnappingTheBossStaysWhereItFlewUpAndTracksFromThere) {
    std::static_pointer_cast<DropAttackEvent>(boss->AttackEvents[0].Attack)->SnapToPlayerPosAfterFade = false;
    Make();
    GenericBoss* b = Appeared<GenericBoss>("Boss", {-2.0f, 0.0f});
    Frame(0.125f);
    // Taken once the attack has started, so the comparison below also fails if the boss drifts
    // sideways during the ascent.
    const Vector2 upAt = b->Pos;
    StepUntil(*b, DropState::DropTrackingPlayer);
    EXPECT_EQ(b->Pos, upAt);
}

}  // namespace
