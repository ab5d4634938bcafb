/*
 * Checks how AnimManager keeps playing animations in two lists, one for game animations and one
 * for those flagged as anytime, and when each list is stepped and emptied. The fixture makes one
 * manager and one sprite renderer, and its helpers build three-frame animations whose Play call
 * enters them in a list. Most tests then call the manager's update methods by hand, so a step is
 * exactly one UpdateGameAnims call. The pause test instead pumps whole engine frames, because
 * there the modal manager and the mission drive the stepping.
 */
#include "game/presentation/AnimManager.h"

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "game/mission/App.h"
#include "game/mission/GameManager.h"
#include "game/presentation/FixedSpeedAnim.h"
#include "game/presentation/ModalManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class AnimManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        ModalManager::ResetForTests();
        manager = engine::Object::Create("Anims")->AddComponent<AnimManager>();
        renderer = engine::Object::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    }
    void TearDown() override {
        GameManager::ResetForTests();
        App::ResetForTests();
        EngineFixture::TearDown();
    }

    // A set-up copy of a three-frame animation.
    static std::shared_ptr<AnimBase> Copy(bool anytime, bool looping) {
        FixedSpeedAnim asset;
        asset.Looping = looping;
        asset.IsAnytimeAnim = anytime;
        asset.Frames = {engine::Sprite::Create("a", {}), engine::Sprite::Create("b", {}),
                        engine::Sprite::Create("c", {})};
        auto anim = asset.Instantiate();
        anim->InstantiateInit();
        return anim;
    }
    std::shared_ptr<AnimBase> Playing(bool anytime, bool looping = true) {
        // Play files the animation under the list chosen by IsAnytimeAnim, so the flag has to be
        // set on the asset before the copy is made.
        auto anim = Copy(anytime, looping);
        anim->Play(renderer, true);
        return anim;
    }

    AnimManager* manager = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimManagerTest, WhileAModalPausesTheGameOnlyAnytimeAnimationsStep) {
    engine::Object::Create("Modals")->AddComponent<ModalManager>();
    engine::Object::Create("Mission")->AddComponent<GameManager>();
    engine::Engine::PumpFrames(1, 0.05f);  // the mission root's set-up, which clears the pause, runs first
    GameManager::SetPaused(true);
    auto anytime = Playing(true);
    auto game = Playing(false);

    // The modal manager steps the anytime list every frame; the paused mission steps nothing.
    engine::Engine::PumpFrames(2, 0.05f);
    // Each 0.05 s step moves an animation on by one frame, so two pumped frames take it from 0 to
    // 2.
    EXPECT_EQ(anytime->FrameNum(), 2);
    EXPECT_EQ(game->FrameNum(), 0);

    // A direct call steps the game list even while paused: the pause is kept by the caller, not by
    // the manager.
    manager->UpdateGameAnims(0.05f);
    EXPECT_EQ(game->FrameNum(), 1);
}

TEST_F(AnimManagerTest, StoppedAndFinishedAnimationsLeaveTheirListsAtTheEndOfTheFrame) {
    auto stopped = Playing(false);
    auto finishing = Playing(false, false);
    stopped->Stop(true);
    EXPECT_EQ(manager->GameAnimCount(), 2u);

    // The finishing animation goes 0, 1, 2 and ends on the third step. Both entries still count
    // afterwards, since removal waits for LateFrameUpdate.
    for (int i = 0; i < 3; ++i) manager->UpdateGameAnims(0.05f);
    EXPECT_EQ(stopped->FrameNum(), 0);  // not playing: no longer stepped before its removal
    EXPECT_FALSE(finishing->IsPlaying);
    EXPECT_EQ(manager->GameAnimCount(), 2u);

    manager->LateFrameUpdate();
    EXPECT_EQ(manager->GameAnimCount(), 0u);
}

TEST_F(AnimManagerTest, AnAnimationStartedDuringAStepIsSteppedInTheSameStep) {
    auto late = Copy(false, false);
    auto* second = engine::Object::Create("Second")->AddComponent<engine::SpriteRenderer>();
    auto first = Copy(false, false);
    // The callback runs when the first animation ends, which is on the third step, so the list
    // grows while it is being stepped. The stepping loop has to survive that growth and still
    // reach the new entry.
    first->Play(renderer, [&] { late->Play(second, true); });

    for (int i = 0; i < 3; ++i) manager->UpdateGameAnims(0.05f);
    EXPECT_TRUE(late->IsPlaying);
    EXPECT_EQ(late->FrameNum(), 1);  // played on the third step and stepped in it
}

TEST_F(AnimManagerTest, TheLoadingStateEmptiesTheGameListButKeepsTheAnytimeList) {
    Playing(false);
    Playing(true);
    App::SetGameState(App::GameState::Loading);
    EXPECT_EQ(manager->GameAnimCount(), 0u);
    EXPECT_EQ(manager->AnytimeAnimCount(), 1u);
}

TEST_F(AnimManagerTest, ASecondManagerWarnsAndTheFirstStays) {
    LogCapture log;
    engine::Object::Create("Anims 2")->AddComponent<AnimManager>();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"AnimManager has already been initialized!"});
    EXPECT_EQ(AnimManager::Instance.Get(), manager);
}

}  // namespace
