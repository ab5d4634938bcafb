#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Configuration {

// A folder of a path is missing.
class DirectoryNotFoundException : public IOException {
public:
    using IOException::IOException;
};

// The file itself is missing.
class FileNotFoundException : public IOException {
public:
    using IOException::IOException;
};

// A caught failure as a result carries it: an exception of ours as it is (its type kept), anything
// else as a platform exception with its message.
ExceptionPtr CapturedException(const std::exception_ptr& failure);

// A JSON object read from a file or a resource, or the exception that stopped the read.
using JsonReadResult = std::pair<std::optional<nlohmann::ordered_json>, ExceptionPtr>;

// File, folder and encryption operations of the configuration disk cache. Outcomes are values:
// nothing here throws for a missing, unreadable or undecryptable file.
class IFileUtils {
public:
    virtual ~IFileUtils() = default;

    // The plain file as a JSON object.
    virtual JsonReadResult TryRead(const std::string& directory, const std::string& fileName) const = 0;
    // The object as plain JSON through the SDK's file persistence; false on any failure.
    virtual bool TryWrite(const std::string& directory, const std::string& fileName, const nlohmann::ordered_json& jObj,
                          std::optional<Persistency::Json::JsonSerializerSettings> settings = std::nullopt) const = 0;
    // The file decrypted and read as a JSON object; a missing folder and a missing file come back
    // as `DirectoryNotFoundException` and `FileNotFoundException`.
    virtual JsonReadResult TryReadEncrypted(const std::string& directory, const std::string& fileName) const = 0;
    // The object's compact JSON, encrypted, as the whole file; null on success.
    virtual ExceptionPtr TryWriteEncrypted(const std::string& directory, const std::string& fileName,
                                           const nlohmann::ordered_json& jObj) const = 0;
    // True only when it had to create the folder (with its parents).
    virtual bool CreateDirectoryIfNotExists(const std::string& directory) const = 0;
    virtual bool DirectoryExists(const std::string& directory) const = 0;
    virtual void DeleteFile(const std::string& directory, const std::string& fileName) const = 0;
    // The folder with everything in it.
    virtual void DeleteDirectory(const std::string& directory) const = 0;
};

// Files are AES-256-CBC with PKCS#7 padding under one key and IV, no header and no stored IV.
// Writes are atomic: a failed write leaves the previous file, never a partial one. Keeps no state
// that changes, so any thread may call it.
class FileUtils : public IFileUtils {
public:
    static constexpr const char* KeySetting = "configuration.disk_cache_key";
    static constexpr const char* IvSetting = "configuration.disk_cache_iv";

    // Key and IV from the deployment configuration.
    FileUtils();
    // Key (32 bytes) and IV (16 bytes) as Base64 text; a value that does not decode to its size
    // makes every encrypted read and write fail.
    FileUtils(const std::string& keyBase64, const std::string& ivBase64);

    JsonReadResult TryRead(const std::string& directory, const std::string& fileName) const override;
    bool TryWrite(const std::string& directory, const std::string& fileName, const nlohmann::ordered_json& jObj,
                  std::optional<Persistency::Json::JsonSerializerSettings> settings = std::nullopt) const override;
    JsonReadResult TryReadEncrypted(const std::string& directory, const std::string& fileName) const override;
    ExceptionPtr TryWriteEncrypted(const std::string& directory, const std::string& fileName,
                                   const nlohmann::ordered_json& jObj) const override;
    bool CreateDirectoryIfNotExists(const std::string& directory) const override;
    bool DirectoryExists(const std::string& directory) const override;
    void DeleteFile(const std::string& directory, const std::string& fileName) const override;
    void DeleteDirectory(const std::string& directory) const override;

    // The plaintext bytes as they go through the cipher, and back; throw on a bad key or padding.
    std::string Encrypt(const std::string& plaintext) const;
    std::string Decrypt(const std::string& ciphertext) const;

private:
    std::optional<std::vector<unsigned char>> key;
    std::optional<std::vector<unsigned char>> iv;
};

}  // namespace Orvane::Platform::Configuration
