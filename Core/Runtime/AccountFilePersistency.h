#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Security/TokenProtector.h"

struct PlayerLoginData;

// The persistency of "account.json": the login record's "SecurityToken" is kept protected at rest
// ("pv1:" + base64) with the SDK's key, and the file is readable by its owner only (0600). A
// stored plain token (a file from an older build) is accepted on read and the file is rewritten
// in the protected form.
class AccountFilePersistency : public Orvane::Persistency::IFilePersistency {
public:
    static constexpr const char* SecurityTokenKey = "SecurityToken";
    static constexpr unsigned FileMode = 0600;

    // `keyFolder` holds the key file (the SDK folder). Throws as FilePersistency does for an
    // unusable path or no serializer; touches nothing on disk.
    AccountFilePersistency(std::string filepath, std::shared_ptr<const Orvane::Persistency::ISerializer> serializer,
                           std::string keyFolder);

    const std::string& Filepath() const { return file->Filepath(); }

    Orvane::Platform::Result<> Delete(const std::string& path) override { return file->Delete(path); }
    Orvane::Platform::Result<> Delete() override { return file->Delete(); }
    // The record with its token in the clear. A token that cannot be unprotected (key lost, value
    // altered) reads as null: the rest of the record stays usable.
    Orvane::Platform::Result<std::optional<nlohmann::ordered_json>> ReadDocument() const override;
    // Writes atomically with mode 0600; the token is protected first. A token that cannot be
    // protected is written as null, never in the clear.
    Orvane::Platform::Result<> WriteDocument(const nlohmann::ordered_json& document) override;
    // Rewrites the file when it holds a plain token, so the token is protected at rest. The token
    // is never unprotected or handed out. A failed rewrite is logged and leaves the file as it was.
    void ProtectStoredToken() const;

private:
    Orvane::Platform::Result<> Store(const nlohmann::ordered_json& document) const;
    void RewriteProtected(const nlohmann::ordered_json& document) const;

    std::shared_ptr<Orvane::Persistency::FilePersistency> file;
    std::shared_ptr<const Orvane::Persistency::ISerializer> serializer;
    std::shared_ptr<Orvane::Platform::Security::TokenProtector> protector;
};

// Writes the record of the account the device switches to, making the persistent data folder
// first. False (with the reason logged) when it could not be written: the caller must not restart,
// which would come back under the account the file still names.
bool WriteSwitchedAccount(const std::shared_ptr<Orvane::Persistency::IFilePersistency>& accountFilePersistency,
                          const PlayerLoginData& player);
