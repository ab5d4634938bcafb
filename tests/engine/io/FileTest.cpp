/*
 * Tests file reading, deletion and atomic replacement on a real file system, mainly when an
 * operation is cut short. Two means simulate interruption: a gate that refuses file changes within
 * this process, and a forked child that stops partway through its own write. After each attempt
 * the tests check the target's content and count the folder's entries, which reveals any temporary
 * file left behind. Each test works in its own TempFolder, which also holds the persistent folder,
 * so counts at its top level include that entry.
 */
#include "engine/io/File.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/support/TempFolder.h"

namespace {

// Counts direct entries only, with subfolders counted as one each and their contents ignored.
size_t FilesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicWrite, WritesReplacesAndCreatesFolders) {
    TempFolder tmp;
    const std::string path = tmp / "r/save.json";
    ASSERT_TRUE(engine::AtomicWrite(path, "first"));
    // The explicit length of 7 keeps the bytes after the embedded zero, which a plain C string
    // would cut off.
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
    // Only the soft limit drops, so the process may raise it again afterwards. With SIGXFSZ
    // ignored, a write past the limit fails with an error instead of ending the process.
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = engine::AtomicWrite(path, std::string(4096, 'x'));
    // Restored before any check, so that the low limit cannot affect later file output of the test
    // program.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(ok);
    EXPECT_EQ(engine::ReadFile(path), "old");
    EXPECT_EQ(FilesIn(tmp.Path()), 2u);  // the file and the persistent folder: no temporary file
}

TEST(AtomicWrite, FailsWhenTheTargetCannotBeReplaced) {
    TempFolder tmp;
    // The inner folder makes the target a non-empty directory, which a rename cannot replace with
    // a file.
    std::filesystem::create_directories(tmp / "taken/inner");
    EXPECT_FALSE(engine::AtomicWrite(tmp / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "taken/inner"));
    EXPECT_EQ(FilesIn(tmp.Path()), 2u);
}

// Stops file changes as a kill would, for the life of the object.
struct Killed {
    Killed() { engine::SetFileChangeGate([](const std::string&) { return false; }); }
    ~Killed() { engine::SetFileChangeGate(nullptr); }
};

TEST(AtomicWrite, KilledWritesNeverLeaveMoreThanTheLastTemporaryFile) {
    TempFolder tmp;
    const std::string path = tmp / "r/save.json";
    ASSERT_TRUE(engine::AtomicWrite(path, "old"));
    for (int i = 0; i < 100; ++i) {
        {
            // Scoped to this block, so the gate is lifted again before the next count and the next
            // round.
            const Killed killed;
            ASSERT_FALSE(engine::AtomicWrite(path, "new"));
        }
        ASSERT_EQ(FilesIn(tmp / "r"), 2u) << i;  // the file and the one left by the last kill
    }
    EXPECT_EQ(engine::ReadFile(path), "old");
    ASSERT_TRUE(engine::AtomicWrite(path, "new"));
    EXPECT_EQ(engine::ReadFile(path), "new");
    EXPECT_EQ(FilesIn(tmp / "r"), 1u);
}

// A writer in another process that stops just before its rename and then stays alive until
// `Finish`; with `exitAtOnce` it ends right away, as a killed writer would.
class StoppedWriter {
public:
    // Two pipes keep both processes in step: the child reports on ready, then waits on release. If
    // a pipe or the fork fails, started stays false and the test's assertion catches it.
    StoppedWriter(const std::string& path, bool exitAtOnce) {
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            // Set after the fork, so it affects the child only and the parent can go on writing.
            engine::SetFileChangeGate([](const std::string&) { return false; });
            engine::AtomicWrite(path, "other");
            char c = 0;
            if (::write(ready[1], &c, 1) == 1 && !exitAtOnce) (void)::read(release[0], &c, 1);
            ::_exit(0);
        }
        char c = 0;
        // Blocks until the child's byte arrives, which it sends only after its write attempt has
        // returned.
        started = ::read(ready[0], &c, 1) == 1;
        if (exitAtOnce) Finish();
    }
    ~StoppedWriter() {
        Finish();
        for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
    }
    // Lets the child go and reaps it, so that no zombie keeps its process id in use. Clearing pid
    // makes a second call, such as the destructor's, do nothing.
    void Finish() {
        if (pid <= 0) return;
        char c = 0;
        (void)::write(release[1], &c, 1);
        ::waitpid(pid, nullptr, 0);
        pid = 0;
    }

    bool started = false;

private:
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    pid_t pid = 0;
};

TEST(AtomicWrite, TemporaryFilesOfAnotherProcessGoOnlyOnceItIsGone) {
    TempFolder tmp;
    const std::string path = tmp / "r/save.json";
    ASSERT_TRUE(engine::AtomicWrite(path, "old"));
    StoppedWriter alive(path, false);
    StoppedWriter dead(path, true);
    ASSERT_TRUE(alive.started && dead.started);
    // The saved file plus one temporary file from each writer.
    ASSERT_EQ(FilesIn(tmp / "r"), 3u);

    // The dead writer's file goes; the running writer's stays.
    ASSERT_TRUE(engine::AtomicWrite(path, "mine"));
    EXPECT_EQ(FilesIn(tmp / "r"), 2u);

    alive.Finish();
    ASSERT_TRUE(engine::AtomicWrite(path, "mine"));
    EXPECT_EQ(FilesIn(tmp / "r"), 1u);
    EXPECT_EQ(engine::ReadFile(path), "mine");
}

TEST(FileChangeGate, AKilledDeletionKeepsTheFile) {
    TempFolder tmp;
    const std::string path = tmp / "kept";
    ASSERT_TRUE(engine::AtomicWrite(path, "x"));
    {
        const Killed killed;
        EXPECT_FALSE(engine::DeleteFile(path));
    }
    EXPECT_TRUE(engine::FileExists(path));
    EXPECT_TRUE(engine::DeleteFile(path));
}

TEST(ReadFile, MissingFolderOrPipeIsNoneWithTheReason) {
    TempFolder tmp;
    ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {tmp / "absent", "No such file or directory"},
        {tmp.Path(), "Is a directory"},
        {tmp / "pipe", "Not a regular file"},  // refused at once, not waited on for a writer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine::ReadFile(c.path), std::nullopt);
        std::string reason;
        EXPECT_EQ(engine::ReadFile(c.path, reason), std::nullopt);
        EXPECT_EQ(reason, c.reason);
    }
    // Deleting a file that does not exist counts as success.
    EXPECT_TRUE(engine::DeleteFile(tmp / "absent"));
}

}  // namespace
