#include "Runtime/Core/Persistency/FilePersistency.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/text/Format.h"

namespace Orvane::Persistency {

using Platform::IOException;
using Platform::MakeException;

namespace {

Platform::ExceptionPtr IoFailure(const std::string& what, const std::string& path, const std::string& reason) {
    return MakeException<IOException>(engine::Format("{0} '{1}': {2}", what, path, reason));
}

// Writes the bytes beside the target, flushes them to disk and renames the temporary file over the
// target, so a reader sees either the old or the new content in full.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& reason) {
    static std::atomic<unsigned> counter{0};
    const std::string temp = engine::Format("{0}.{1}.{2}.tmp", path, static_cast<long>(::getpid()), counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) reason = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

FilePersistency::FilePersistency(std::string filepath, std::shared_ptr<const ISerializer> serializer)
    : filepath(std::move(filepath)), serializer(std::move(serializer)) {
    if (this->filepath.empty() || this->filepath.find('\0') != std::string::npos || !this->serializer) {
        throw Exceptions::InvalidFilePersistencyParametersException(engine::Format(
            "Error trying to create new FilePersistency with parameters: filepath: `{0}`, serializer: `{1}`",
            this->filepath, this->serializer ? this->serializer->ToString() : std::string()));
    }
}

Result<> FilePersistency::Delete(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) return Result<>::Error(IoFailure("Could not delete", path, ec.message()));
    return Result<>::Success();
}

Result<std::optional<nlohmann::ordered_json>> FilePersistency::ReadDocument() const {
    using R = Result<std::optional<nlohmann::ordered_json>>;
    std::error_code ec;
    if (!std::filesystem::exists(filepath, ec)) {
        if (ec) return R::Error(IoFailure("Could not read", filepath, ec.message()));
        return R::Success(std::nullopt);
    }
    std::ifstream in(filepath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof()) return R::Error(IoFailure("Could not read", filepath, std::strerror(errno)));
    auto document = serializer->DeserializeObject(bytes.str());
    if (!document.IsSuccessful()) return R::Error(document.Exception());
    if (document.Value().is_null()) return R::Success(std::nullopt);
    return R::Success(document.Value());
}

Result<> FilePersistency::WriteDocument(const nlohmann::ordered_json& document) {
    auto bytes = serializer->SerializeObject(document);
    if (!bytes.IsSuccessful()) return Result<>::Error(bytes.Exception());
    std::string reason;
    if (!WriteAtomically(filepath, bytes.Value(), reason)) {
        return Result<>::Error(IoFailure("Could not write", filepath, reason));
    }
    return Result<>::Success();
}

}  // namespace Orvane::Persistency
