#include <gtest/gtest.h>

#include "Runtime/KMR/AndroidUtils.h"
#include "Runtime/KMR/AppQuitter/Quitter.h"
#include "Runtime/KMR/Keychain.h"
#include "Runtime/KMR/Modules/ModuleData.h"
#include "Runtime/KMR/NetworkMonitor.h"
#include "Runtime/KMR/PlayerProfile.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace java = platform::java;

class KmrUtilitiesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        java::JavaVm::ResetForTests();
        KMR::PlayerProfile::ResetForTests();
        KMR::AndroidUtils::ResetForTests();
        KMR::AppQuitter::QuitUtil::ResetForTests();
    }
    void TearDown() override {
        KMR::PlayerProfile::ResetForTests();
        KMR::AndroidUtils::ResetForTests();
        KMR::AppQuitter::QuitUtil::ResetForTests();
        KMR::Modules::ModuleData::CurrentPlatform = KMR::Modules::ModuleData::Platform::Android;
        engine::Folders::ResetForTests();
        java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }
    TempFolder folder;
};

TEST_F(KmrUtilitiesTest, ThePlayerIdIsWrittenSavedAndAnnouncedOnlyWhenItChanges) {
    int changed = 0;
    auto subscription = KMR::PlayerProfile::PlayerIdChanged().Subscribe([&] { ++changed; });
    EXPECT_EQ(KMR::PlayerProfile::PlayerId(), "");

    KMR::PlayerProfile::SetPlayerId("p-1");
    KMR::PlayerProfile::SetPlayerId("p-1");
    KMR::PlayerProfile::SetPlayerId("");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(KMR::PlayerProfile::PlayerId(), "p-1");

    engine::Prefs::Reload();  // saved at once: a fresh read of the file has it
    EXPECT_EQ(engine::Prefs::GetString("KMR.Core.PlayerProfile.PlayerId"), "p-1");
}

TEST_F(KmrUtilitiesTest, AStoredPlayerIdIsReadIntoTheCacheAndBoolsUseTrueAndFalse) {
    engine::Prefs::SetString("KMR.Core.PlayerProfile.PlayerId", "stored");
    EXPECT_EQ(KMR::PlayerProfile::PlayerId(), "stored");

    KMR::PlayerProfile::PlayerInfo flag("KMR.Tests.Flag");
    EXPECT_FALSE(flag.InfoAsBool());
    flag.SetInfoAsBool(true);
    EXPECT_EQ(engine::Prefs::GetString("KMR.Tests.Flag"), "True");
    EXPECT_TRUE(flag.InfoAsBool());
    flag.SetInfoAsBool(false);
    EXPECT_EQ(flag.Info(), "False");
}

TEST_F(KmrUtilitiesTest, HashMapFromDictionaryKeepsOnlyEntriesWithAKeyAndAText) {
    const size_t refsBefore = java::JavaVm::Get().LocalRefCount();
    KMR::AndroidUtils::Dictionary parameters = {
        {std::string("a"), KMR::AndroidUtils::Value(std::int64_t{1})},
        {std::string(""), KMR::AndroidUtils::Value(std::int64_t{2})},
        {std::string("b"), std::nullopt},
        {std::nullopt, KMR::AndroidUtils::Value(std::string("x"))},
        {std::string("c"), KMR::AndroidUtils::Value(std::string(""))},
    };
    const auto map = KMR::AndroidUtils::HashMapFromDictionary(parameters);
    const auto entries = java::AndroidDevice::MapEntries(java::jni::ValueOf(map));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, java::Value(std::string("a")));
    EXPECT_EQ(entries[0].second, java::Value(std::string("1")));
    // Only the map itself is left for the caller to release.
    EXPECT_EQ(java::JavaVm::Get().LocalRefCount(), refsBefore + 1);
    java::jni::DeleteLocalRef(map);

    const auto empty = KMR::AndroidUtils::HashMapFromDictionary(std::nullopt);
    EXPECT_TRUE(java::AndroidDevice::MapEntries(java::jni::ValueOf(empty)).empty());
    java::jni::DeleteLocalRef(empty);
}

TEST_F(KmrUtilitiesTest, ValuesReachJavaInTheirTextForm) {
    EXPECT_EQ(KMR::AndroidUtils::TextOf(true), "True");
    EXPECT_EQ(KMR::AndroidUtils::TextOf(2.5), "2.5");
    EXPECT_EQ(KMR::AndroidUtils::TextOf(std::int64_t{-7}), "-7");
}

struct Strings : KMR::Modules::ModuleData {
    static constexpr const char* SimpleName = "Strings";
    bool Read(const std::string& text) {
        content = text;
        return true;
    }
    std::string content;
    static std::shared_ptr<Strings> Get() { return Load<Strings>(); }
};

TEST_F(KmrUtilitiesTest, ModuleDataPrefersThePlatformVariantAndFallsBackToThePlainName) {
    engine::Folders::SetDataPath(folder.Path());
    ASSERT_TRUE(engine::AtomicWrite(folder / "Strings.json", "plain"));
    ASSERT_NE(Strings::Get(), nullptr);
    EXPECT_EQ(Strings::Get()->content, "plain");  // no "_Android" variant

    ASSERT_TRUE(engine::AtomicWrite(folder / "Strings_Android.json", "android"));
    EXPECT_EQ(Strings::Get()->content, "android");

    KMR::Modules::ModuleData::CurrentPlatform = KMR::Modules::ModuleData::Platform::Other;
    EXPECT_EQ(Strings::Get()->content, "plain");

    std::remove((folder / "Strings.json").c_str());
    EXPECT_EQ(Strings::Get(), nullptr);
}

TEST_F(KmrUtilitiesTest, QuittingMovesTheTaskToTheBackOrAsksTheEngine) {
    KMR::AppQuitter::QuitUtil::Quit();
    EXPECT_EQ(java::JavaVm::Get().CallsTo("engine.player.EngineActivity", "moveTaskToBack").size() +
                  java::JavaVm::Get().CallsTo("android.app.Activity", "moveTaskToBack").size(),
              1u);
    EXPECT_FALSE(engine::Engine::QuitRequested());

    KMR::AppQuitter::Quitter engineQuitter(std::make_unique<KMR::AppQuitter::Quitter::EngineAppQuitter>());
    engineQuitter.Quit();
    EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST(KmrStubs, KeychainAndNetworkMonitorDoNothingAndReportUsable) {
    KMR::Keychain::Clear();
    NetworkMonitor monitor;
    monitor.Initialize("example.org", 1.0f, 1.0f, 1.0f);
    monitor.Start();
    EXPECT_EQ(monitor.GetState(), NetworkMonitor::NetState::Usable);
    monitor.Stop();
    EXPECT_EQ(static_cast<int>(NetworkMonitor::NetState::MonitoringNotActive), 5);
}

}  // namespace
