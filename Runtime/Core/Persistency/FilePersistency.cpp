/*
 * Keeps one document in one file, leaving the byte form to the serializer and the disk work to the
 * engine's file functions. The templated Read and Write of the interface convert records and end
 * up in ReadDocument and WriteDocument here. Only the constructor throws by design; later failures
 * travel back as Result errors that name the path.
 */
#include "Runtime/Core/Persistency/FilePersistency.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/io/File.h"
#include "engine/text/Format.h"

namespace Orvane::Persistency {

using Platform::IOException;
using Platform::MakeException;

namespace {

Platform::ExceptionPtr IoFailure(const std::string& what, const std::string& path, const std::string& reason) {
    return MakeException<IOException>(engine::Format("{0} '{1}': {2}", what, path, reason));
}

}  // namespace

FilePersistency::FilePersistency(std::string filepath, std::shared_ptr<const ISerializer> serializer)
    : filepath(std::move(filepath)), serializer(std::move(serializer)) {
    // The parameters share the members' names and have been moved from by now, so `this->` is
    // needed to test the stored values.
    if (this->filepath.empty() || this->filepath.find('\0') != std::string::npos || !this->serializer) {
        throw Exceptions::InvalidFilePersistencyParametersException(engine::Format(
            "Error trying to create new FilePersistency with parameters: filepath: `{0}`, serializer: `{1}`",
            this->filepath, this->serializer ? this->serializer->ToString() : std::string()));
    }
}

Result<> FilePersistency::Delete(const std::string& path) {
    if (!engine::DeleteFile(path)) return Result<>::Error(IoFailure("Could not delete", path, "the file is still there"));
    return Result<>::Success();
}

Result<std::optional<nlohmann::ordered_json>> FilePersistency::ReadDocument() const {
    using R = Result<std::optional<nlohmann::ordered_json>>;
    // Asked first so that a missing file counts as success with no value, while a file that exists
    // but yields no bytes becomes an error.
    if (!engine::FileExists(filepath)) return R::Success(std::nullopt);
    const std::optional<std::string> bytes = engine::ReadFile(filepath);
    if (!bytes) return R::Error(IoFailure("Could not read", filepath, "the file is unreadable"));
    auto document = serializer->DeserializeObject(*bytes);
    if (!document.IsSuccessful()) return R::Error(document.Exception());
    if (document.Value().is_null()) return R::Success(std::nullopt);
    return R::Success(document.Value());
}

Result<> FilePersistency::WriteDocument(const nlohmann::ordered_json& document) {
    auto bytes = serializer->SerializeObject(document);
    // Serializing comes before the disk is touched, so a document that cannot be turned into bytes
    // leaves the stored file as it was.
    if (!bytes.IsSuccessful()) return Result<>::Error(bytes.Exception());
    // The folder is the caller's to make; a write never creates it.
    const std::filesystem::path folder = std::filesystem::path(filepath).parent_path();
    std::error_code ec;
    // A bare name such as `save.json` has an empty parent path and means the current directory, so
    // the check is skipped for it. With `ec` passed, a failed lookup gives false instead of
    // throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        return Result<>::Error(IoFailure("Could not write", filepath, "the folder does not exist"));
    }
    if (!engine::AtomicWrite(filepath, bytes.Value())) {
        return Result<>::Error(IoFailure("Could not write", filepath, "the write failed; the old content is kept"));
    }
    return Result<>::Success();
}

}  // namespace Orvane::Persistency
