/*
 * Exercises FileSaver against real files in a temporary folder: what it writes must read back,
 * text must be decoded by its byte-order mark, and failures must surface as IOException. The
 * decoding test puts raw bytes on disk with engine::AtomicWrite, so that reading is checked apart
 * from the saver's own Write.
 */
#include "Runtime/Core/Player/FileSaver.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/io/File.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Platform::FileSaver;

TEST(FileSaver, WritesWholeFilesMakingTheFoldersAndReadsThemBack) {
    TempFolder folder;
    FileSaver saver("player_data.json", folder / "a/b");
    EXPECT_EQ(saver.FullPath(), (folder / "a/b") + "/player_data.json");
    EXPECT_FALSE(saver.Exists());
    saver.Write("{\"name\":\"Ünï\"}");
    EXPECT_TRUE(saver.Exists());
    EXPECT_EQ(engine::ReadFile(saver.FullPath()), "{\"name\":\"Ünï\"}");  // UTF-8, no byte-order mark
    saver.Write("second");
    EXPECT_EQ(saver.Read(), "second");
    // Nothing but the file is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "a/b"), {}), 1);
}

TEST(FileSaver, ReadHonoursByteOrderMarks) {
    TempFolder folder;
    FileSaver saver("f.json", folder.Path());
    ASSERT_TRUE(engine::AtomicWrite(saver.FullPath(), "\xEF\xBB\xBF{}"));
    EXPECT_EQ(saver.Read(), "{}");
    // The explicit length is needed because the zero bytes inside would end a C string early: 2
    // mark bytes plus 2 characters of 2 bytes each make 6.
    ASSERT_TRUE(engine::AtomicWrite(saver.FullPath(), std::string("\xFF\xFE{\0}\0", 6)));
    EXPECT_EQ(saver.Read(), "{}");
    ASSERT_TRUE(engine::AtomicWrite(saver.FullPath(), std::string("\xFE\xFF\0{\0}", 6)));
    EXPECT_EQ(saver.Read(), "{}");
}

TEST(FileSaver, WithoutANameNothingExistsAndFailuresThrow) {
    TempFolder folder;
    EXPECT_FALSE(FileSaver("", folder.Path()).Exists());
    EXPECT_THROW(FileSaver("missing.json", folder.Path()).Read(), Orvane::Platform::IOException);
    ASSERT_TRUE(engine::AtomicWrite(folder / "file", "x"));
    // A plain file stands where the folder should be, so f.json cannot be created below it.
    EXPECT_THROW(FileSaver("f.json", folder / "file").Write("x"), Orvane::Platform::IOException);
}

}  // namespace
