/*
 * Checks where the engine looks for files: the persistent folder, shipped assets and named
 * resources. Folder paths are global settings, so a test that changes them relies on TempFolder or
 * an explicit reset to put them back. The resource test writes real files and loads them by name
 * without folder or extension.
 */
#include "engine/io/Folders.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(Folders, ATestGetsItsOwnPersistentFolder) {
    std::string during;
    {
        TempFolder tmp;
        during = engine::Folders::PersistentDataPath();
        EXPECT_EQ(during, tmp.Path() + "/persistent");
        EXPECT_EQ(engine::Folders::PrefsFile(), during + "/prefs.json");
    }
    // The path taken inside the block must no longer be in use once the TempFolder is gone.
    EXPECT_NE(engine::Folders::PersistentDataPath(), during);
}

TEST(Folders, ShippedFilesAreReachedByFileOrJarUrl) {
    engine::Folders::SetStreamingAssetsPath("/opt/game/StreamingAssets");
    EXPECT_EQ(engine::Folders::StreamingAssetsUrl(), "file:///opt/game/StreamingAssets");
    engine::Folders::SetStreamingAssetsPath("jar:file:///data/app/base.apk!/assets");
    EXPECT_EQ(engine::Folders::StreamingAssetsUrl(), "jar:file:///data/app/base.apk!/assets");
    engine::Folders::ResetForTests();

    EXPECT_EQ(engine::LocalPathOfUrl("file:///opt/a.json"), "/opt/a.json");
    // The "!" between archive and entry is dropped, so the archive's name acts as a folder in the
    // local path.
    EXPECT_EQ(engine::LocalPathOfUrl("jar:file:///data/app/base.apk!/assets/a.json"),
              "/data/app/base.apk/assets/a.json");
    // Entries that climb with ".." give no path, and neither do other schemes or a jar URL without
    // an entry.
    EXPECT_EQ(engine::LocalPathOfUrl("jar:file:///data/app/base.apk!/assets/../../x"), std::nullopt);
    EXPECT_EQ(engine::LocalPathOfUrl("https://example.com/a"), std::nullopt);
    EXPECT_EQ(engine::LocalPathOfUrl("jar:file:///no-entry"), std::nullopt);
}

TEST(Resources, ThePlatformVariantComesFirst) {
    TempFolder tmp;
    engine::Folders::SetDataPath(tmp / "content");
    ASSERT_TRUE(engine::AtomicWrite(tmp / "content/Settings.json", "plain"));
    ASSERT_TRUE(engine::AtomicWrite(tmp / "content/Other.json", "other"));
    EXPECT_EQ(engine::Resources::Load("Settings"), "plain");
    // Added only after the first load, so the same name gives "plain" before and "android" after.
    // LoadExact skips the variant, and "Other", which has none, falls back to its plain file.
    ASSERT_TRUE(engine::AtomicWrite(tmp / "content/Settings_Android.json", "android"));
    EXPECT_EQ(engine::Resources::Load("Settings"), "android");
    EXPECT_EQ(engine::Resources::LoadExact("Settings"), "plain");
    EXPECT_EQ(engine::Resources::Load("Other"), "other");
    EXPECT_EQ(engine::Resources::Load("Missing"), std::nullopt);
    EXPECT_EQ(engine::Resources::Load("../persistent/prefs"), std::nullopt);
}

}  // namespace
