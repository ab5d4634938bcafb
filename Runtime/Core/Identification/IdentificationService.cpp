/*
 * Moves the identification's stored record between memory and one file, and checks that the
 * identifiers are filled in. Storing serializes a snapshot and hands it to the file saver. Coming
 * back takes two steps: fetching returns the raw text, and loading parses it into the
 * identification. The file saver is the only state kept here.
 */
#include "Runtime/Core/Identification/IdentificationService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ios>
#include <vector>

#include "Runtime/Core/Identification/IdentificationRecord.h"
#include "Runtime/Core/Identification/PlatformIdentification.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "engine/log/Log.h"

namespace Orvane::Platform {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void LogSaveFailure(const std::string& message) {
    engine::Log::Warning("[Identification] Failed to save data due to IO error: " + message);
}

}  // namespace

IdentificationService::IdentificationService(std::shared_ptr<IFileSaver> fileSaver) : fileSaver(std::move(fileSaver)) {}

IdentificationService::IdentificationService(std::string fileName, std::string storagePath)
    : fileSaver(std::make_shared<FileSaver>(std::move(fileName), std::move(storagePath))) {}

bool IdentificationService::StoreIdentificationData(const PlatformIdentification& identification) {
    // Serializing stands outside the try, so its exceptions reach the caller; only the write can
    // end in a logged false.
    const std::string text = IdentificationRecordJson::Write(identification.StoredRecord());
    try {
        fileSaver->Write(text);
        return true;
    } catch (const IOException& e) {
        LogSaveFailure(e.Message());
    } catch (const std::ios_base::failure& e) {
        // The standard stream and filesystem errors are caught separately because neither derives
        // from the other.
        LogSaveFailure(e.what());
    } catch (const std::filesystem::filesystem_error& e) {
        LogSaveFailure(e.what());
    }
    return false;
}

std::optional<std::string> IdentificationService::FetchIdentificationData() {
    // Checking first makes a missing file an ordinary empty result instead of a read error.
    if (!fileSaver->Exists()) return std::nullopt;
    std::string text = fileSaver->Read();
    if (IsBlank(text)) return std::nullopt;
    return text;
}

bool IdentificationService::LoadIdentificationData(const std::string& text, PlatformIdentification& identification) {
    try {
        // The text is read over a snapshot of the current members, so those it omits keep their
        // present values. RestoreRecord runs only after Read succeeds; a throw from Read skips it.
        IdentificationRecord record = identification.StoredRecord();
        IdentificationRecordJson::Read(text, record);
        identification.RestoreRecord(std::move(record));
        // Catching std::exception covers parse errors as well as any standard exception from
        // taking the snapshot or restoring it.
        return true;
    } catch (const std::exception& e) {
        engine::Log::Info("[Identification] Error when loading data: " + std::string(e.what()));
        return false;
    }
}

bool IdentificationService::VerifyIdentificationData(const IPlatformIdentification& identification) {
    // Problems are collected instead of stopping at the first, so one log line shows them all,
    // such as "Player is null, AdId is null or empty".
    std::vector<std::string> problems;
    if (!identification.Player()) problems.emplace_back("Player is null");
    if (identification.DeviceId().empty()) problems.emplace_back("DeviceId is null or empty");
    if (identification.AdId().empty()) problems.emplace_back("AdId is null or empty");
    if (identification.BundleId().empty()) problems.emplace_back("BundleId is null or empty");
    if (identification.GameTokenId().empty()) problems.emplace_back("GameTokenId is null or empty");
    if (identification.TenantId().empty()) problems.emplace_back("TenantId is null or empty");
    if (problems.empty()) return true;
    std::string joined;
    for (const auto& p : problems) joined += (joined.empty() ? "" : ", ") + p;
    engine::Log::Info("[Identification] Error when verifying data: " + joined);
    return false;
}

}  // namespace Orvane::Platform
