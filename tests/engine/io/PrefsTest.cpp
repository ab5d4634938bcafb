/*
 * Checks the key-value settings reached through the static Prefs calls, in memory and on disk.
 * Each case opens a TempFolder before it touches Prefs. The usual path is set, Save, Reload and
 * read, so that the last reads show what the file holds and not what was still in memory.
 */
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Prefs;

TEST(Prefs, ValuesPersistAcrossAReloadOnlyWhenSaved) {
    TempFolder tmp;
    Prefs::SetInt("ABGO", 2);
    // Two UTF-8 bytes and a pair of quotes, so the text must survive both encoding and escaping in
    // the file.
    Prefs::SetString("name", "R\xC3\xA9my \"x\"");
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("unsaved", 5);

    Prefs::Reload();
    EXPECT_TRUE(Prefs::HasKey("ABGO"));
    EXPECT_EQ(Prefs::GetInt("ABGO"), 2);
    EXPECT_EQ(Prefs::GetString("name"), "R\xC3\xA9my \"x\"");
    // 0.25 is exact in binary, so plain equality is enough.
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST(Prefs, DefaultsAndTypeMismatch) {
    TempFolder tmp;
    EXPECT_EQ(Prefs::GetInt("SFXEnabled", 1), 1);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    Prefs::SetString("k", "text");
    EXPECT_EQ(Prefs::GetInt("k", 7), 7);  // a text read as an integer gives the default
    Prefs::SetInt("k", 3);                // a key holds one value: the new one replaces it
    EXPECT_EQ(Prefs::GetInt("k"), 3);
    EXPECT_EQ(Prefs::GetString("k", "d"), "d");
}

TEST(Prefs, DeleteAllClearsTheFileOnSave) {
    TempFolder tmp;
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST(Prefs, ACorruptFileIsLoggedAndIgnored) {
    TempFolder tmp;
    ASSERT_TRUE(engine::AtomicWrite(engine::Folders::PrefsFile(), "{not json"));
    LogCapture log;
    // This read meets the broken file, so the capture has to exist before it.
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(log.Warnings().size(), 1u);
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

}  // namespace
