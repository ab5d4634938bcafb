// The headless game's intro scene, which the application loads for a new player after the splash:
// its controller puts the game in the intro state, and the opening video ends in the loading state
// with the main menu on its way.
#include <gtest/gtest.h>

#include <string>

#include "apps/game/StoryContent.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/IntroManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class IntroSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        App::ResetForTests();
        SessionData::ResetForTests();
        PlayerLocks::ResetForTests();
        ModalManager::ResetForTests();
    }

    TempFolder folder;
    StoryContent content;
};

TEST_F(IntroSceneTest, TheIntroSetsItsStateAndEndsLoadingTheMainMenu) {
    std::string error;
    ASSERT_TRUE(content.Load(error)) << error;
    content.Build();
    engine::SceneManager::LoadScene("Intro");
    engine::Engine::Tick(0.0f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Intro");
    EXPECT_EQ(App::CurState(), App::GameState::Intro);

    for (int frame = 0; frame < 600 && engine::SceneManager::GetActiveScene().name() == "Intro"; ++frame)
        engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
}

}  // namespace
