#include "engine/io/File.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "tests/support/TempFolder.h"

namespace {

size_t FilesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicWrite, WritesReplacesAndCreatesFolders) {
    TempFolder tmp;
    const std::string path = tmp / "r/save.json";
    ASSERT_TRUE(engine::AtomicWrite(path, "first"));
    ASSERT_TRUE(engine::AtomicWrite(path, std::string("se\0cond", 7)));
    EXPECT_EQ(engine::ReadFile(path), std::string("se\0cond", 7));
    EXPECT_EQ(FilesIn(tmp / "r"), 1u);  // no temporary file left behind
    ASSERT_TRUE(engine::AtomicWrite(path, ""));
    EXPECT_EQ(engine::ReadFile(path), "");
}

TEST(AtomicWrite, AFailedWriteKeepsTheOldFile) {
    TempFolder tmp;
    const std::string path = tmp / "save.json";
    ASSERT_TRUE(engine::AtomicWrite(path, "old"));

    // the disk "fills up": the process may not write more than 8 bytes to any file
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = engine::AtomicWrite(path, std::string(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(ok);
    EXPECT_EQ(engine::ReadFile(path), "old");
    EXPECT_EQ(FilesIn(tmp.Path()), 2u);  // the file and the persistent folder: no temporary file
}

TEST(AtomicWrite, FailsWhenTheTargetCannotBeReplaced) {
    TempFolder tmp;
    std::filesystem::create_directories(tmp / "taken/inner");
    EXPECT_FALSE(engine::AtomicWrite(tmp / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "taken/inner"));
    EXPECT_EQ(FilesIn(tmp.Path()), 2u);
}

TEST(ReadFile, MissingOrFolderIsNone) {
    TempFolder tmp;
    EXPECT_EQ(engine::ReadFile(tmp / "absent"), std::nullopt);
    EXPECT_EQ(engine::ReadFile(tmp.Path()), std::nullopt);
    EXPECT_TRUE(engine::DeleteFile(tmp / "absent"));
}

}  // namespace
