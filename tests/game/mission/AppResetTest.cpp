#include "game/mission/App.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/scene/SceneManager.h"
#include "game/presentation/ModalManager.h"
#include "protobuf/core.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class AppReset : public GameServerFixture {
protected:
    void TearDown() override {
        engine::Clock::SetBaseUtcOffsetForTests(std::nullopt);
        GameServerFixture::TearDown();
    }
};

TEST_F(AppReset, ResetsTheSessionAndAsksForTheStartupData) {
    engine::Clock::SetBaseUtcOffsetForTests(345);
    auto* modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
    auto* open = engine::Object::Create("Open modal")->AddComponent<ModalBase>();
    modals->QueueModal(open);
    App::menuModalActive = true;
    ServerWrapper::BlockTimers(ServerWrapper::ServerCallBlockers::Raid);
    LogCapture log;

    App::ResetGame(true);

    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"**** RESET GAME ****"});
    EXPECT_FALSE(App::menuModalActive);
    EXPECT_FALSE(modals->IsModalOpen());
    EXPECT_TRUE(open->gameObject()->IsDestroyPending());
    EXPECT_TRUE(ServerWrapper::CanRunServerCalls());
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getStartupData"});
    const auto metadata = server->sent[0].As<protos::ProtoCoreMetadata>();
    EXPECT_EQ(metadata.client_major_version(), 3);
    EXPECT_EQ(metadata.client_minor_version(), 0);
    EXPECT_EQ(metadata.timezone_offset(), 345);
    EXPECT_EQ(metadata.locale(), "en");
    EXPECT_TRUE(App::callOut);
    EXPECT_TRUE(engine::SceneManager::IsLoadPending());
}

TEST_F(AppReset, InPlaceResetLoadsNoScene) {
    App::ResetGame(false);
    EXPECT_FALSE(engine::SceneManager::IsLoadPending());
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getStartupData"});
}

TEST_F(AppReset, UnreadableLocaleFallsBackToEnglish) {
    engine::Clock::SetLocaleSourceForTests([]() -> std::string { throw std::runtime_error("no locale"); });
    LogCapture log;
    App::ResetGame(false);
    EXPECT_TRUE(log.Contains("Error getting selected locale: no locale"));
    EXPECT_EQ(server->sent.at(0).As<protos::ProtoCoreMetadata>().locale(), "en");
}

TEST_F(AppReset, GameStateIsStored) {
    EXPECT_EQ(App::CurState(), App::GameState::TermsOfService);
    App::SetGameState(App::GameState::Game);
    EXPECT_EQ(App::CurState(), App::GameState::Game);
    EXPECT_EQ(static_cast<int>(App::GameState::Arena), 6);
}

}  // namespace
