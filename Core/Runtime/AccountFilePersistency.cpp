/*
 * Reads and writes the account record as JSON, holding its token in plain form in memory and in
 * protected form on disk. Reads go through the wrapped FilePersistency and then unprotect the
 * token; writes go through Store, which protects, serializes and replaces the file itself. A plain
 * token met while reading is sent back through Store at once. WriteSwitchedAccount is the step
 * both retrieval facades take before they restart the game under another account.
 */
#include "Core/Runtime/AccountFilePersistency.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Core/Runtime/PlayerLoginData.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

using Orvane::Platform::Result;

// Members initialize in declaration order, so `file` copies the serializer pointer before the next
// line moves it away; declaring `serializer` ahead of `file` would hand `file` an empty pointer.
AccountFilePersistency::AccountFilePersistency(std::string filepath,
                                               std::shared_ptr<const Orvane::Persistency::ISerializer> serializer,
                                               std::string keyFolder)
    : file(std::make_shared<Orvane::Persistency::FilePersistency>(std::move(filepath), serializer)),
      serializer(std::move(serializer)),
      protector(std::make_shared<Orvane::Platform::Security::TokenProtector>(std::move(keyFolder))) {}

Result<std::optional<nlohmann::ordered_json>> AccountFilePersistency::ReadDocument() const {
    auto document = file->ReadDocument();
    // A failed read, a missing document and a non-object root go back to the caller unchanged, as
    // there is no token to look for.
    if (!document.IsSuccessful() || !document.Value() || !document.Value()->is_object()) return document;
    nlohmann::ordered_json json = *document.Value();
    auto token = json.find(SecurityTokenKey);
    if (token == json.end() || !token->is_string()) return Result<std::optional<nlohmann::ordered_json>>::Success(json);

    const std::string stored = token->get<std::string>();
    if (!Orvane::Platform::Security::TokenProtector::IsProtected(stored)) {
        // An older build wrote the token in the clear: store it protected from now on.
        if (!stored.empty()) RewriteProtected(json);
        // Store protects its own copy, so `json` still carries the plain token here, whether or
        // not the rewrite worked.
        return Result<std::optional<nlohmann::ordered_json>>::Success(json);
    }
    if (auto plain = protector->Unprotect(stored)) {
        *token = std::move(*plain);
    } else {
        // Only the returned copy gets null; this branch does not write, so the stored value stays
        // in the file.
        engine::Log::Warning("The security token of account.json could not be read; it is left out.");
        *token = nullptr;
    }
    return Result<std::optional<nlohmann::ordered_json>>::Success(json);
}

void AccountFilePersistency::ProtectStoredToken() const {
    // Reads through `file` rather than through this class's ReadDocument, which would unprotect
    // the token.
    auto document = file->ReadDocument();
    if (!document.IsSuccessful() || !document.Value() || !document.Value()->is_object()) return;
    auto token = document.Value()->find(SecurityTokenKey);
    if (token == document.Value()->end() || !token->is_string()) return;
    const auto& stored = token->get_ref<const std::string&>();
    if (stored.empty() || Orvane::Platform::Security::TokenProtector::IsProtected(stored)) return;
    RewriteProtected(*document.Value());
}

void AccountFilePersistency::RewriteProtected(const nlohmann::ordered_json& document) const {
    if (!Store(document).IsSuccessful()) engine::Log::Warning("account.json could not be rewritten with its token protected.");
}

Result<> AccountFilePersistency::WriteDocument(const nlohmann::ordered_json& document) { return Store(document); }

Result<> AccountFilePersistency::Store(const nlohmann::ordered_json& document) const {
    nlohmann::ordered_json json = document;
    if (json.is_object()) {
        auto token = json.find(SecurityTokenKey);
        if (token != json.end() && token->is_string()) {
            const std::string value = token->get<std::string>();
            // An empty token is stored as it is. A protected one is not wrapped again, since
            // ReadDocument unprotects just once and would return the inner protected text as the
            // token.
            if (!value.empty() && !Orvane::Platform::Security::TokenProtector::IsProtected(value)) {
                if (auto protectedToken = protector->Protect(value)) {
                    *token = std::move(*protectedToken);
                } else {
                    engine::Log::Warning("The security token could not be protected; account.json keeps it as null.");
                    *token = nullptr;
                }
            }
        }
    }
    // Serialization comes before any disk access, so a record that cannot be serialized leaves the
    // file alone.
    auto bytes = serializer->SerializeObject(json);
    if (!bytes.IsSuccessful()) return Result<>::Error(bytes.Exception());
    // A path of "data/account.json" gives the folder "data"; a bare "account.json" gives an empty
    // folder and skips the check. With `ec`, a failed status query counts as a missing folder
    // instead of throwing.
    const std::filesystem::path folder = std::filesystem::path(Filepath()).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        return Result<>::Error(Orvane::Platform::MakeException<Orvane::Platform::IOException>(
            engine::Format("Could not write '{0}': the folder does not exist", Filepath())));
    }
    if (!engine::AtomicWrite(Filepath(), bytes.Value(), FileMode)) {
        return Result<>::Error(Orvane::Platform::MakeException<Orvane::Platform::IOException>(
            engine::Format("Could not write '{0}': the write failed; the old content is kept", Filepath())));
    }
    return Result<>::Success();
}

bool WriteSwitchedAccount(const std::shared_ptr<Orvane::Persistency::IFilePersistency>& accountFilePersistency,
                          const PlayerLoginData& player) {
    // Store refuses to write into a missing folder and does not create one, so the folder has to
    // exist first.
    if (!engine::CreateFolder(engine::Folders::PersistentDataPath())) {
        engine::Log::Error("Could not create the persistent data folder; the account is not switched.");
        return false;
    }
    // A null persistency becomes an error result, so it takes the same logged exit as a failed
    // write.
    auto written = accountFilePersistency
                       ? accountFilePersistency->Write(player)
                       : Result<>::Error(Orvane::Platform::MakeException<Orvane::Platform::IOException>(
                             "no account file persistency"));
    if (!written.IsSuccessful()) {
        engine::Log::Error("Could not write account.json; the account is not switched: {0}",
                           written.Exception() ? written.Exception()->Message() : std::string());
        return false;
    }
    return true;
}
