/*
 * Plants files under the persistent data path, runs one of three reset commands and checks what is
 * left. ResetOnly and ResetGameData wipe the game's data, the latter also asking the engine to
 * quit, while NewPlayer removes login files alone. The SDK's folder depends on the platform object
 * in App, so a fake one is installed before each test and released before the engine goes down.
 */
#include "game/debug/EditorAndDebug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "game/mission/App.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeOrvanePlatform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The fake SDK runs in Production, so its data folder is "Production-Data".
class EditorAndDebugTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        App::OrvanePlatform = std::make_shared<FakeOrvanePlatform>();
    }
    void TearDown() override {
        App::OrvanePlatform.reset();
        EngineFixture::TearDown();
    }
    static std::string Persistent(const std::string& name) {
        return engine::Folders::PersistentDataPath() + "/" + name;
    }
    // Names may contain subfolders, so the parent folder is created before the file is written.
    static void Write(const std::string& name) {
        fs::create_directories(fs::path(Persistent(name)).parent_path());
        ASSERT_TRUE(engine::AtomicWrite(Persistent(name), "x"));
    }
    static bool Exists(const std::string& name) { return fs::exists(Persistent(name)); }

    TempFolder folder;
};

TEST_F(EditorAndDebugTest, ResetOnlyWipesTopLevelFilesAndSdkDataButKeepsDeviceRecord) {
    engine::Prefs::SetInt("Energy", 3);
    // Covers each case once: the record that is kept, plain top-level files, a subfolder, the
    // active SDK folder at two depths, and the folder of an environment that is not running.
    for (const char* name : {"DeviceSDKInfo.json", "account.json", "settings.bin", "sub/inner.json",
                             "Production-Data/token.json", "Production-Data/nested/deep.json", "Staging-Data/s.json"})
        Write(name);
    LogCapture log;

    EditorAndDebug::ResetOnly();

    EXPECT_FALSE(engine::Prefs::HasKey("Energy"));
    EXPECT_TRUE(Exists("DeviceSDKInfo.json"));
    EXPECT_FALSE(Exists("account.json"));
    EXPECT_FALSE(Exists("settings.bin"));
    EXPECT_FALSE(Exists("Production-Data/token.json"));
    // Folders themselves and anything below the first level stay.
    EXPECT_TRUE(Exists("sub/inner.json"));
    EXPECT_TRUE(Exists("Production-Data/nested/deep.json"));
    EXPECT_TRUE(Exists("Staging-Data/s.json"));
    EXPECT_TRUE(log.Contains("Game Data Cleared"));
    // This is where ResetOnly differs from ResetGameData, which requests a quit.
    EXPECT_FALSE(engine::Engine::QuitRequested());
}

TEST_F(EditorAndDebugTest, MissingSdkFolderIsSkippedAndTheWipeGoesOn) {
    // No Production-Data folder exists here. That costs one warning, but neither the top-level
    // wipe nor the quit request is skipped.
    Write("settings.bin");
    LogCapture log;

    EditorAndDebug::ResetGameData();

    EXPECT_FALSE(Exists("settings.bin"));
    EXPECT_TRUE(log.Contains("Game Data Cleared"));
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST_F(EditorAndDebugTest, NewPlayerDropsOnlyTheLegacyLoginWhenPresent) {
    Write("account.json");
    Write("settings.bin");
    Write("Production-Data/token.json");

    // While account.json exists, it is the one file removed and the SDK's token is left alone.
    EditorAndDebug::NewPlayer();
    EXPECT_FALSE(Exists("account.json"));
    EXPECT_TRUE(Exists("settings.bin"));
    EXPECT_TRUE(Exists("Production-Data/token.json"));

    // Without the legacy record, the SDK's login files go instead.
    Write("Production-Data/nested/deep.json");
    // The first call removed account.json, so this one turns to the SDK folder and clears its
    // first level, leaving the nested file.
    EditorAndDebug::NewPlayer();
    EXPECT_FALSE(Exists("Production-Data/token.json"));
    EXPECT_TRUE(Exists("Production-Data/nested/deep.json"));
    EXPECT_TRUE(Exists("settings.bin"));
}

}  // namespace
