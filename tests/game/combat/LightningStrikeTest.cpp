#include "game/combat/LightningStrike.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/presentation/GameplayCam.h"
#include "tests/game/combat/WeaponTestScene.h"

namespace {

using engine::Vector2;

class LightningStrikeTest : public WeaponTestScene {
protected:
    void SetUp() override {
        WeaponTestScene::SetUp();
        engine::Object* holder = engine::Object::Create("Cam");
        holder->transform()->SetPosition({5.0f, 3.0f, -1.0f});
        cam = holder->AddComponent<GameplayCam>();
        cam->LocalFrustumRight = 4.0f;
        cam->LocalFrustumTop = 2.0f;
        game->GameCam = cam;
    }
    // Bolts of three frames striking at the second, a two-frame impact and a three-frame reflection.
    LightningStrike* Strike(int32_t attacks) {
        auto* strike = Weapon<LightningStrike>();
        strike->ImpactFgRenderer =
            engine::Object::Create("Impact", strike->transform())->AddComponent<engine::SpriteRenderer>();
        strike->ReflectionRenderer =
            engine::Object::Create("Reflection", strike->transform())->AddComponent<engine::SpriteRenderer>();
        strike->BoltAnim = Anim(3, true);
        strike->ImpactFgAnim = Anim(2, false);
        strike->ReflectionAnim = Anim(3, false);
        strike->NumAttacksPerStrike = attacks;
        strike->DelayBetweenAttacks = 0.25f;
        strike->CooldownBetweenStrikes = 1.0f;
        strike->PoolCreationInit(hero);
        strike->Init();
        return strike;
    }

    GameplayCam* cam = nullptr;
};

TEST_F(LightningStrikeTest, AStrikeOfThreeAttacksWaitsOutEachReflectionThenCoolsDown) {
    LightningStrike* strike = Strike(3);
    using S = LightningStrike::State;
    std::vector<int> attackFrames;
    std::vector<int> reflectionEnds;
    S last = strike->CurState();
    for (int f = 1; f <= 60; ++f) {
        Step(*strike);
        const S now = strike->CurState();
        if (now == S::DoingAttacks && last != S::DoingAttacks) {
            attackFrames.push_back(f);
            // No enemy in view: a random point within three quarters of the view around its centre.
            const Vector2 at = strike->TargetPos();
            EXPECT_LE(std::abs(at.x - 5.0f), 3.0f);
            EXPECT_LE(std::abs(at.y - 3.0f), 1.5f);
        }
        if (last == S::WaitingForReflection && now != S::WaitingForReflection) reflectionEnds.push_back(f);
        last = now;
    }
    ASSERT_GE(attackFrames.size(), 4u);
    ASSERT_GE(reflectionEnds.size(), 3u);
    EXPECT_EQ(attackFrames[0], 8);  // the first cooldown of 1 s
    // The next attack of a strike comes the delay (two frames) after the reflection ended.
    EXPECT_EQ(attackFrames[1], reflectionEnds[0] + 2);
    EXPECT_EQ(attackFrames[2], reflectionEnds[1] + 2);
    // After the third the weapon cools down for 1 s (eight frames).
    EXPECT_EQ(attackFrames[3], reflectionEnds[2] + 8);
}

TEST_F(LightningStrikeTest, TheBoltReachesFromTheStrikeToTheTopOfTheView) {
    LightningStrike* strike = Strike(1);
    for (int f = 0; f < 20 && strike->CurState() != LightningStrike::State::DoingAttacks; ++f) Step(*strike);
    ASSERT_EQ(strike->CurState(), LightningStrike::State::DoingAttacks);
    const Vector2 at = strike->TargetPos();
    const float h = 3.0f - at.y + 2.0f;
    const engine::Vector3 scale = strike->TheRenderer->transform()->localScale;
    EXPECT_FLOAT_EQ(scale.y, h < 1.0f ? 1.0f : h);
    EXPECT_FLOAT_EQ(scale.x, h < 1.0f ? 2.0f : 2.0f + (h - 1.0f) * 0.25f);
    EXPECT_EQ(Vector2(strike->transform()->position().x, strike->transform()->position().y), at);
}

TEST_F(LightningStrikeTest, AStrikeDestroyedWhileItsBoltFallsStopsTheBoltBeforeItsGroundStrike) {
    LightningStrike* strike = Strike(1);
    for (int f = 0; f < 20 && strike->CurState() != LightningStrike::State::DoingAttacks; ++f) strike->FrameUpdate(Dt);
    const std::shared_ptr<AnimBase> bolt = strike->BoltAnim;
    ASSERT_TRUE(bolt->IsPlaying);
    engine::DestroyImmediate(strike->gameObject());
    // The animation manager keeps the bolt; playing on, its trigger would strike for the gone weapon.
    ASSERT_FALSE(bolt->IsPlaying);
    anims->UpdateGameAnims(Dt);
    anims->LateFrameUpdate();
}

}  // namespace
