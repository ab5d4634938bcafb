#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Temporary files are named "<target>.tmp<pid>-<number>", the number unique within the process.
constexpr std::string_view kTempMark = ".tmp";

struct Writes {
    std::mutex mutex;
    std::set<unsigned> running;  // numbers of this process's writes under way
    FileChangeGate gate;
    WriteFault fault;
};

Writes& State() {
    static Writes writes;
    return writes;
}

bool MayChange(const std::string& path) {
    FileChangeGate gate;
    {
        std::lock_guard lock(State().mutex);
        gate = State().gate;
    }
    return !gate || gate(path);
}

bool DiskFull(const std::string& path) {
    WriteFault fault;
    {
        std::lock_guard lock(State().mutex);
        fault = State().fault;
    }
    return fault && fault(path);
}

// The writer's process and number of a temporary file name's tail ("<pid>-<number>").
std::optional<std::pair<pid_t, unsigned>> ParseTempTail(std::string_view tail) {
    const size_t dash = tail.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    pid_t pid = 0;
    unsigned number = 0;
    const char* end = tail.data() + tail.size();
    const auto first = std::from_chars(tail.data(), tail.data() + dash, pid);
    const auto second = std::from_chars(tail.data() + dash + 1, end, number);
    if (first.ec != std::errc() || first.ptr != tail.data() + dash || second.ec != std::errc() || second.ptr != end ||
        pid <= 0) {
        return std::nullopt;
    }
    return std::make_pair(pid, number);
}

bool WriterIsRunning(pid_t pid, unsigned number) {
    if (pid == ::getpid()) {
        std::lock_guard lock(State().mutex);
        return State().running.count(number) > 0;
    }
    // another process's write counts as running while that process lives
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A killed writer leaves its temporary file; the next write of the same target clears them, so
// crashes never pile files up.
void RemoveLeftTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const std::string prefix = target.filename().string() + std::string(kTempMark);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const auto writer = ParseTempTail(std::string_view(name).substr(prefix.size()));
        if (!writer || WriterIsRunning(writer->first, writer->second)) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

// Marks one write of this process as under way for as long as it lives.
class RunningWrite {
public:
    RunningWrite() : number(counter++) {
        std::lock_guard lock(State().mutex);
        State().running.insert(number);
    }
    ~RunningWrite() {
        std::lock_guard lock(State().mutex);
        State().running.erase(number);
    }
    RunningWrite(const RunningWrite&) = delete;
    RunningWrite& operator=(const RunningWrite&) = delete;

    const unsigned number;

private:
    static inline std::atomic<unsigned> counter{0};
};

}  // namespace

void SetFileChangeGate(FileChangeGate gate) {
    std::lock_guard lock(State().mutex);
    State().gate = std::move(gate);
}

void SetWriteFault(WriteFault fault) {
    std::lock_guard lock(State().mutex);
    State().fault = std::move(fault);
}

bool AtomicWrite(const std::string& path, std::string_view bytes) { return AtomicWrite(path, bytes, 0644); }

bool AtomicWrite(const std::string& path, std::string_view bytes, unsigned mode) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);

    const RunningWrite write;
    RemoveLeftTemporaries(target);
    // unique per process and call, so concurrent writers never share a temporary file
    const std::string temp =
        path + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(write.number);
    // a stale temporary file of that name would keep its own permission bits
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    bool ok = false;
    if (DiskFull(path)) {
        (void)WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        errno = ENOSPC;
    } else {
        ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    }
    ok = ::close(fd) == 0 && ok;
    if (ok && !MayChange(path)) return false;  // "killed" before the rename: the temporary file stays
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::string ignored;
    return ReadFile(path, ignored);
}

std::optional<std::string> ReadFile(const std::string& path, std::string& reason) {
    auto fail = [&reason](int code) {
        reason = std::error_code(code, std::system_category()).message();
        return std::nullopt;
    };
    // Not held up by a pipe with no writer: its open returns at once and the type check refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(errno);
    // Only a plain file is one: a folder, a pipe or a device never gives a whole content.
    if (S_ISDIR(info.st_mode)) return fail(EISDIR);
    if (!S_ISREG(info.st_mode)) {
        reason = "Not a regular file";
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool DeleteFile(const std::string& path) {
    if (!MayChange(path)) return false;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}

bool CreateFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
