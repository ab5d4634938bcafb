/*
 * Steps a rotating gun frame by frame and checks that its angle grows steadily, that rounds leave
 * along that angle at a fixed interval, and that a pause stops the fire.
 */
#include "game/combat/ConstantlyRotatingGun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "tests/game/combat/WeaponTestScene.h"

namespace {

using ConstantlyRotatingGunTest = WeaponTestScene;

TEST_F(ConstantlyRotatingGunTest, ItFiresAlongItsTurningAngleEveryDelay) {
    auto* gun = Weapon<ConstantlyRotatingGun>();
    gun->RotationSpeedPerSec = 90.0f;
    gun->DelayBetweenShots = 0.25f;
    gun->PoolCreationInit(hero);
    gun->Init();
    const float start = gun->FireAngleRadians();
    std::vector<int> frames;
    for (int f = 1; f <= 8; ++f) {
        const size_t before = Fired();
        Step(*gun);
        EXPECT_NEAR(gun->FireAngleRadians() - start, f * Dt * 90.0f * engine::Mathf::Deg2Rad, 1e-5f);
        if (Fired() == before) continue;
        frames.push_back(f);
        const auto& round = ordnance->spawned.back();
        // The angle is read after the step, so a round must use the direction already turned to in
        // that same step.
        EXPECT_NEAR(round.direction.x, std::cos(gun->FireAngleRadians()), 1e-6f);
        EXPECT_NEAR(round.direction.y, std::sin(gun->FireAngleRadians()), 1e-6f);
        EXPECT_EQ(round.owner, hero);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 4, 6, 8}));

    // The pause spans four steps, enough for two more rounds, yet the count stays at 4.
    gun->SetWeaponPause(true);
    for (int f = 0; f < 4; ++f) Step(*gun);
    EXPECT_EQ(Fired(), 4u);
}

}  // namespace
