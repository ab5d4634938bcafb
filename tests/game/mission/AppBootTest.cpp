/*
 * Boots the App component over a fake platform and a fake server connection, and follows it from
 * the terms of service through the splash to loading. Adding the component to an active object
 * runs the boot, so whatever the boot reads has to be in place before that. From there the tests
 * drive it by finishing the ads SDK's start, by answering or failing the start-up request, and by
 * pumping frames, in which the state changes happen. Much of the state is static, so the teardown
 * resets one service after another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/AdsWrapper.h"
#include "game/meta/Server.h"
#include "game/mission/App.h"
#include "game/mission/EnergyConfig.h"
#include "game/mission/PlayerExperienceConfig.h"
#include "game/mission/RewardDataConfig.h"
#include "game/ui/EnumToSpriteMapper.h"
#include "platform/ads/AdsSdk.h"
#include "platform/crash/CrashReporter.h"
#include "protobuf/core.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/LogCapture.h"

namespace {

class AppBoot : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        Orvane::Platform::DeploymentConfig config;
        config.Set("platform.project_id", "test-project");
        config.Set("ads.sdk_key", "test-sdk-key");
        config.Set("ads.rewarded_ad_unit_id", "0a1b2c3d4e5f6a7b");
        Orvane::Platform::DeploymentConfig::SetForTests(config);
        // The fake platform gets the fixture's connection, so a test can read and answer through
        // `server` what the application sends.
        auto platform = std::make_shared<FakeOrvanePlatform>();
        platform->connection = server;
        // The factory ignores the builder it is given and returns the fake, so the boot runs its
        // usual path up to the platform itself.
        Server::gameInitializer =
            std::make_shared<GameInitializer>([platform](Orvane::Platform::OrvanePlatformBuilder&) { return platform; });
        engine::Prefs::DeleteAll();
        // The ads SDK leaves its initialization unanswered until a test calls
        // CompleteInitialization. That is what lets a test hold the application at the terms of
        // service.
        platform::ads::AdsSdk::Get().Script([](platform::ads::AdsScript& s) { s.answerInit = false; });
    }
    void TearDown() override {
        // These are statics that outlive the test object; one left out would carry its state into
        // the next test.
        engine::Engine::ResetForTests();
        engine::Prefs::DeleteAll();
        AdsWrapper::ResetForTests();
        platform::ads::AdsSdk::ResetForTests();
        platform::crash::CrashReporter::ResetForTests();
        Server::ResetForTests();
        GameInitializer::ResetForTests();
        Orvane::Platform::DeploymentConfig::ResetForTests();
        MetaFixture::TearDown();
    }

    // The new object is active, so the boot has already run when this returns. Tests that must set
    // fields on the component first make the object inactive and activate it later.
    static App* Boot() { return engine::Object::Create("App")->AddComponent<App>(); }
};

TEST_F(AppBoot, TheGroupIsTakenFromThePreferencesOnlyWhenValid) {
    // `stored` is what the preferences hold before the boot, and `rolled` tells whether the boot
    // has to replace it. The valid groups are 1 and 2: they are kept, while a missing value, 0 and
    // 7 each lead to a roll.
    struct Case {
        std::optional<int> stored;
        bool rolled;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{2, false}, Case{1, false}, Case{7, true}, Case{0, true}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetInt("ABGO", *c.stored);
        LogCapture log;
        Boot();
        const int group = engine::Prefs::GetInt("ABGO");
        if (c.rolled) {
            EXPECT_TRUE(group == 1 || group == 2);
            EXPECT_TRUE(log.Contains(engine::Format("Rolled new AB result: {0}", group)));
            // Saved at once: a restart reads the same group.
            engine::Prefs::Reload();
            EXPECT_EQ(engine::Prefs::GetInt("ABGO"), group);
        } else {
            EXPECT_EQ(group, *c.stored);
            EXPECT_TRUE(log.Contains(engine::Format("Using stored AB result {0}", group)));
        }
        EXPECT_EQ(static_cast<int>(ABTestManager::ABTestOne()), group);
        engine::Engine::ResetForTests();
        // An App that finds another instance destroys itself without booting, so the next case has
        // to start with none.
        App::Instance = nullptr;
    }
}

TEST_F(AppBoot, BootsInOrderAndWalksFromTermsToTheIntro) {
    App* app = Boot();
    EXPECT_EQ(App::Instance.Get(), app);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    EXPECT_TRUE(platform::crash::CrashReporter::Get().IsStarted());
    EXPECT_TRUE(engine::Application::runInBackground);
    EXPECT_EQ(server->connects, 1);
    EXPECT_EQ(App::CurState(), App::GameState::TermsOfService);

    // Terms of service hold until the ads SDK has started.
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(App::CurState(), App::GameState::TermsOfService);
    platform::ads::AdsSdk::Get().CompleteInitialization();
    // Finishing the SDK's start does not change the state by itself; the application notices it in
    // the next frame.
    engine::Engine::PumpFrames(1);
    EXPECT_EQ(App::CurState(), App::GameState::Splash);

    // The splash asks for the start-up data and lasts until the reply, however long that takes.
    engine::Engine::PumpFrames(120);
    EXPECT_EQ(App::CurState(), App::GameState::Splash);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getStartupData"});
    protos::ProtoCoreResponse reply;
    reply.mutable_player()->set_id("p");
    reply.mutable_proto_energy();
    server->Reply(0, reply);
    engine::Engine::PumpFrames(1);
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    EXPECT_TRUE(engine::SceneManager::IsLoadPending());
    // The frames spent waiting, and the one that took the reply, have not sent the request a
    // second time.
    const auto routes = server->Routes();
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "metagame.core.getStartupData"), 1);
}

TEST_F(AppBoot, TheSplashLastsAtLeastItsMinimumAfterAnEarlyReply) {
    Boot();
    platform::ads::AdsSdk::Get().CompleteInitialization();
    engine::Engine::PumpFrames(1);
    protos::ProtoCoreResponse reply;
    reply.mutable_player()->set_id("p");
    reply.mutable_proto_energy();
    server->Reply(0, reply);
    // 80 frames of 1/60 s are about 1.33 s and the 15 more make about 1.58 s, so the splash's
    // minimum has to end between the two, even though the reply came at its beginning.
    engine::Engine::PumpFrames(80, 1.0f / 60.0f);
    EXPECT_EQ(App::CurState(), App::GameState::Splash);
    engine::Engine::PumpFrames(15, 1.0f / 60.0f);
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
}

TEST_F(AppBoot, TheFrameAfterTheSnapshotNotifiesTheInitializedSubscribersOnceInOrder) {
    Boot();
    platform::ads::AdsSdk::Get().CompleteInitialization();
    engine::Engine::PumpFrames(1);
    App::startupFinished = true;  // a reset in place after the start-up
    App::ResetGame(false);        // subscribers register again after a reset
    std::vector<int> order;
    // The addresses tell the two subscribers apart; the values are not read.
    const int first = 0, second = 0;
    App::OnInitialized(&first, [&] { order.push_back(1); });
    App::OnInitialized(&second, [&] { order.push_back(2); });
    protos::ProtoCoreResponse reply;
    reply.mutable_player()->set_id("p");
    reply.mutable_proto_energy();
    // The reset has sent a request of its own, so the answer goes to the latest one and not to
    // request 0.
    server->Reply(server->Latest(), reply);
    // The reply makes the data ready but does not apply it. Until the next frame the application
    // is not initialized and no subscriber has been called.
    EXPECT_TRUE(App::StartupDataReady());
    EXPECT_FALSE(App::IsInitialized);
    EXPECT_TRUE(order.empty());

    engine::Engine::PumpFrames(1);
    EXPECT_TRUE(App::IsInitialized);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Further frames must not call the subscribers again, so the list keeps its two entries.
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(AppBoot, TheTraitIconTableIsBuiltAtBoot) {
    auto* object = engine::Object::Create("App");
    // While the object is inactive the component does not boot, which leaves time to give it the
    // sprite mapper. Activating the object then runs the boot, which builds the table from
    // TraitOnes.
    object->SetActive(false);
    auto* app = object->AddComponent<App>();
    app->EnumToSpriteMapper = std::make_shared<EnumToSpriteMapper>();
    const auto hero = engine::Sprite::Create("hero", {0, 0, 8, 8});
    app->EnumToSpriteMapper->TraitOnes = {{CharTraits::TypeOne::Hero, hero}};
    object->SetActive(true);
    EXPECT_EQ(App::Instance.Get(), app);
    // The lookup goes by the enum value's name as text, so this fails if the table was not built
    // from the list.
    EXPECT_EQ(app->EnumToSpriteMapper->GetSpriteFromEnum("Hero"), hero);
}

TEST_F(AppBoot, TheConfigurationAssetsAreCopiedIntoTheClassWideConfigsAtBoot) {
    std::string error;
    ConfigAssets assets;
    engine::Folders::SetDataPath(SourcePath("content"));
    ASSERT_TRUE(ConfigAssets::Load(assets, error)) << error;
    // EnergyConfig is checked through one of its fields, so the loaded asset is swapped for one
    // with a known value. Most of the others are compared as the very objects that were loaded.
    auto energy = std::make_shared<EnergyConfig>();
    energy->CampaignEnergyGrantDuration = 600;
    assets.EnergyAddressable = energy;
    auto* object = engine::Object::Create("App");
    object->SetActive(false);
    auto* app = object->AddComponent<App>();
    app->Configs = assets;
    object->SetActive(true);

    EXPECT_EQ(App::EnergyConfig.CampaignEnergyGrantDuration, 600);
    EXPECT_EQ(App::ShardsConfig, assets.ShardsAddressable);
    EXPECT_EQ(App::TaskConfig, assets.TaskAddressable);
    EXPECT_EQ(App::CurrencyConfig, assets.CurrencyConfigAddressable);
    EXPECT_EQ(App::InboxConfig, assets.InboxConfigAddressable);
    EXPECT_EQ(app->PlayerExperienceAsset.XpProgression, assets.PlayerExperienceAddressable->XpProgression);
    // The vault catalogue's dictionary is built once, right after it is taken.
    ASSERT_EQ(App::GachaRewardDataConfig, assets.GachaRewardDataConfigAddressable);
    // Equal sizes mean that each entry has a key of its own; two entries with the same key would
    // leave the dictionary smaller than the list.
    EXPECT_EQ(App::GachaRewardDataConfig->DataDict.size(), App::GachaRewardDataConfig->Data.size());
    engine::Folders::ResetForTests();
}

TEST_F(AppBoot, ASecondAppDestroysItselfWithoutBooting) {
    App* first = Boot();
    LogCapture log;
    Boot();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"There is already an instance of App loaded."});
    // No message about the group, neither rolled nor stored, means that the second App stopped
    // before it got to that step. The connection count below shows the same for the server.
    EXPECT_FALSE(log.Contains("AB result"));
    EXPECT_EQ(App::Instance.Get(), first);
    EXPECT_EQ(server->connects, 1);
}

// Frames of `dt` until the next request goes out; -1 when none does within `limit`.
int FramesUntilASend(const FakeMetagameConnection& server, float dt, int limit = 200) {
    const std::size_t before = server.sent.size();
    // Counting from 1 makes the result the number of frames pumped, with the sending one included:
    // a wait of 1 s at half a second a frame gives 2.
    for (int frame = 1; frame <= limit; ++frame) {
        engine::Engine::PumpFrames(1, dt);
        if (server.sent.size() > before) return frame;
    }
    return -1;
}

TEST_F(AppBoot, FailedStartupIsAskedAgainAfterAGrowingWaitOnlyWhileLoggedIn) {
    Boot();
    platform::ads::AdsSdk::Get().CompleteInitialization();
    engine::Engine::PumpFrames(1);
    ASSERT_EQ(server->sent.size(), 1u);
    LogCapture log;
    // 1 s, doubling, at most 15 s: frames of half a second
    for (int frames : {2, 4, 8, 16, 30, 30}) {
        // Each failure starts the next wait: 1, 2, 4 and 8 s are 2, 4, 8 and 16 frames. The next
        // doubling would be 16 s or 32 frames, but the limit makes it 15 s, which is 30, and it
        // stays there.
        server->Fail(server->Latest(), "down");
        EXPECT_EQ(FramesUntilASend(*server, 0.5f), frames);
        EXPECT_EQ(server->sent.back().route, "metagame.core.getStartupData");
    }
    const auto errors = log.Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Error: down"), 6);

    // A reply without a player waits like a failure, and counts on from the last wait.
    server->Reply(server->Latest(), protos::ProtoCoreResponse());
    // 30 frames are the 15 s limit again. Had the empty reply counted as a success, the request
    // would have gone out after 2.
    EXPECT_EQ(FramesUntilASend(*server, 0.5f), 30);

    // A usable reply starts the waits from 1 s again.
    protos::ProtoCoreResponse usable;
    usable.mutable_player()->set_id("player-7");
    usable.mutable_proto_energy();
    server->Reply(server->Latest(), usable);
    // The reset sends a new start-up request, which gives the next line something to fail.
    App::ResetGame(false);
    server->Fail(server->Latest(), "down");
    EXPECT_EQ(FramesUntilASend(*server, 0.5f), 2);

    ServerWrapper::ServerReady = false;
    server->Fail(server->Latest(), "down");
    // 60 frames are 30 s, twice the longest wait, so the -1 cannot come from a wait that is still
    // running.
    EXPECT_EQ(FramesUntilASend(*server, 0.5f, 60), -1);
}

}  // namespace
