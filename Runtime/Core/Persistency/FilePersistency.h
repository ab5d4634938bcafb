#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Persistency/ISerializer.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Persistency {

namespace Exceptions {

// Bad arguments for a file persistency: an empty or unusable path, or no serializer.
class InvalidFilePersistencyParametersException : public Platform::Exception {
public:
    using Platform::Exception::Exception;
};

}  // namespace Exceptions

// One serialized object in one file. Outcomes are error values: a missing file reads as none,
// I/O and parse failures come back as the result's exception.
class IFilePersistency {
public:
    virtual ~IFilePersistency() = default;

    // None when the file does not exist; an error when it cannot be read or does not fit T.
    // (`Document` is a parameter so that this header needs only nlohmann's declarations.)
    template <class T, class Document = nlohmann::ordered_json>
    Result<std::optional<T>> Read() const {
        Result<std::optional<Document>> document = Json::detail::Deferred<Document>(*this).ReadDocument();
        if (!document.IsSuccessful()) return Result<std::optional<T>>::Error(document.Exception());
        if (!document.Value()) return Result<std::optional<T>>::Success(std::nullopt);
        return Json::DocumentAs<T>(*document.Value());
    }

    // Replaces the file's content with the object; the folder must exist.
    template <class T>
    Result<> Write(const T& obj) {
        auto document = Json::DocumentOf(obj);
        if (!document.IsSuccessful()) return Result<>::Error(document.Exception());
        return WriteDocument(document.Value());
    }

    // Deletes the file at the given full path when it exists.
    virtual Result<> Delete(const std::string& filepath) = 0;
    // Deletes this persistency's file when it exists.
    virtual Result<> Delete() = 0;

    // The stored document, none when there is no file.
    virtual Result<std::optional<nlohmann::ordered_json>> ReadDocument() const = 0;
    virtual Result<> WriteDocument(const nlohmann::ordered_json& document) = 0;
};

class FilePersistency : public IFilePersistency {
public:
    // Throws `InvalidFilePersistencyParametersException` for an empty path, a path holding a
    // character the file system forbids, or no serializer. Touches nothing on disk.
    FilePersistency(std::string filepath, std::shared_ptr<const ISerializer> serializer);

    const std::string& Filepath() const { return filepath; }

    Result<> Delete(const std::string& path) override;
    Result<> Delete() override { return Delete(filepath); }
    Result<std::optional<nlohmann::ordered_json>> ReadDocument() const override;
    // A crash or a full disk during the write leaves the previous content in place: the bytes go
    // to a temporary file that replaces the old one only once complete.
    Result<> WriteDocument(const nlohmann::ordered_json& document) override;

private:
    std::string filepath;
    std::shared_ptr<const ISerializer> serializer;
};

}  // namespace Orvane::Persistency
