#include "game/mission/AirStrikeEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mission/GameSceneManager.h"
#include "tests/game/mission/MissionEventScene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector2;

// The regular Game scene with its jet, over a camera at the origin 3 wide and 4 high each way.
class AirStrikeEventTest : public MissionEventScene {
protected:
    void SetUp() override {
        MissionEventScene::SetUp();
        Enemy("Zombie", 16);
        Build();
        engine::Object* scene = engine::Object::Create("Scene");
        scene->SetActive(false);
        auto* game = scene->AddComponent<GameSceneManager>();
        jet = engine::Object::Create("Jet")->AddComponent<engine::SpriteRenderer>();
        jet->SetEnabled(false);
        game->Jet = jet;
        view->gm->SceneManager = game;
        strike.EnemyType = "Zombie";
        strike.NumberToSpawnRange = {3, 4};
    }
    Vector2 JetAt() const {
        const engine::Vector3 p = jet->transform()->position();
        return {p.x, p.y};
    }

    engine::SpriteRenderer* jet = nullptr;
    AirStrikeEvent strike;
};

TEST_F(AirStrikeEventTest, OutsideTheGameModeItLogsAndDoesNothing) {
    view->gm->SceneManager = nullptr;
    LogCapture log;
    strike.Init(10.0f);
    EXPECT_FALSE(strike.ResetObj(0.0f));
    EXPECT_FALSE(jet->enabled());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Air Strike is trying to be used in a game mode that isn't regular "
                                                     "Game!! This is currently invalid."});
}

// The jet appears above the view heading down at 6 units a second, slightly away from the
// centre; below a quarter height above the centre it drops one enemy per frame all round the
// view, each launched along its heading, and the strike ends once the jet has left the view.
TEST_F(AirStrikeEventTest, TheJetCrossesTheViewAndDropsItsEnemiesOnTheWay) {
    strike.Init(10.0f);
    ASSERT_TRUE(strike.ResetObj(0.0f));
    EXPECT_TRUE(jet->enabled());
    Vector2 last = JetAt();
    EXPECT_FLOAT_EQ(last.y, 5.0f);
    EXPECT_LE(std::abs(last.x), 0.75f);

    const float degrees = std::atan2(strike.dirVec.x, strike.dirVec.y) * engine::Mathf::Rad2Deg;
    const float heading = degrees < 0.0f ? degrees + 360.0f : degrees;
    EXPECT_GE(heading, 175.0f);
    EXPECT_LE(heading, 185.0f);
    EXPECT_EQ(last.x > 0.0f, strike.dirVec.x >= 0.0f);

    bool finished = false;
    int frames = 0;
    for (; frames < 40 && !finished; ++frames) {
        const bool dropping = last.y < 1.0f;  // since a frame
        const size_t before = EventEnemy::spawnedAt.size();
        finished = Step(strike, 1, 0.1f);
        const Vector2 now = JetAt();
        EXPECT_NEAR((now - last).magnitude(), 0.6f, 1e-4f);
        const size_t expected = dropping && before < 3 ? before + 1 : before;
        EXPECT_EQ(EventEnemy::spawnedAt.size(), expected) << "frame " << frames;
        last = now;
    }
    EXPECT_TRUE(finished);
    EXPECT_LT(last.y, -5.0f);
    EXPECT_GE(last.y, -5.6f);  // it ends in the frame the jet leaves
    EXPECT_FALSE(jet->enabled());
    ASSERT_EQ(EventEnemy::spawnedAt.size(), 3u);
    ASSERT_EQ(EventEnemy::launches.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Vector2 at = EventEnemy::spawnedAt[i];
        EXPECT_LE(at.x * at.x / 9.0f + at.y * at.y / 16.0f, 0.81f + 1e-4f);
        EXPECT_EQ(EventEnemy::launches[i].direction, strike.dirVec);
        EXPECT_GE(EventEnemy::launches[i].speed, 0.5f);
        EXPECT_LE(EventEnemy::launches[i].speed, 0.75f);
    }
}

// The last repeat's strike flies and drops in full, and then the event is over.
TEST_F(AirStrikeEventTest, ARepeatingStrikeEndsAfterItsLastRepeatHasDropped) {
    strike.RepeatingEvent = true;
    strike.NumberOfTimesToRepeat = 1;
    strike.Cooldown = 3.0f;
    strike.Init(0.0f);
    ASSERT_TRUE(strike.ResetObj(0.0f));
    int frames = 0;
    while (frames < 200 && !Step(strike, 1, 0.1f)) ++frames;
    EXPECT_LT(frames, 200);
    EXPECT_GT(frames, 30);  // not before the repeat at 3 s
    EXPECT_EQ(EventEnemy::spawnedAt.size(), 6u);
    EXPECT_FALSE(jet->enabled());
}

}  // namespace
