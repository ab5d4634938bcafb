/*
 * Reads scopes from encrypted files in one folder and gathers the scopes and errors into a single
 * response. A request does its file work on the thread pool and returns to the main thread before
 * its result or exception is delivered. Reading can also change the disk, because a file written
 * for another game version is deleted when met. Requests share one State, filled in the
 * constructor and const afterwards.
 */
#include "Runtime/Services/Configuration/DiskCacheProvider.h"

#include <charconv>
#include <exception>

namespace Orvane::Platform::Configuration {

namespace {

constexpr ConfigSource kSource = ConfigSource::DiskCache;

}  // namespace

// Accepts two to four dot-separated non-negative numbers: "1.2.3" gives 1, 2, 3, while "1",
// "1..2", "1.2b" and a number too large for 32 bits give nullopt.
std::optional<GameVersion> GameVersion::Parse(const std::string& text) {
    GameVersion version;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            std::string_view(text).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The explicit '-' test is needed because from_chars accepts a minus for signed types.
        // Comparing end with the end of the part rejects trailing characters, and the empty test
        // catches "1.".
        if (part.empty() || part.front() == '-' || error != std::errc() || end != part.data() + part.size()) {
            return std::nullopt;
        }
        version.Components.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (version.Components.size() < 2 || version.Components.size() > 4) return std::nullopt;
    return version;
}

DiskCacheProvider::DiskCacheProvider(std::shared_ptr<IPlatformIdentification> identification, std::string folder,
                                     std::shared_ptr<Logging::IPlatformLogger> logger,
                                     std::shared_ptr<IFileUtils> fileUtils, std::shared_ptr<IThreadUtils> threadUtils,
                                     std::shared_ptr<IConfigurationTimestamp> timestamp) {
    auto made = std::make_shared<State>();
    made->folder = std::move(folder);
    made->logger = std::move(logger);
    made->fileUtils = std::move(fileUtils);
    made->threadUtils = std::move(threadUtils);
    made->timestamp = std::move(timestamp);
    // Without an identification or a version that parses, currentVersion stays empty, and
    // IsOtherVersion then treats any stored version that parses as a different one.
    if (identification) made->currentVersion = GameVersion::Parse(identification->GameVersion());
    state = std::move(made);
}

engine::Task<GetScopesResponse> DiskCacheProvider::GetScopes(const ScopeNames& scopes, const GetScopesArguments&) {
    if (scopes.empty()) return NoScopesResponse(kSource);
    // Read takes both arguments by value, so its coroutine frame owns the names and a share of the
    // state even if the caller's list or this provider goes away first.
    return Read(state, scopes);
}

engine::Task<GetScopesResponse> DiskCacheProvider::Read(std::shared_ptr<const State> state, ScopeNames scopes) {
    co_await state->threadUtils->SwitchToThreadPool();
    GetScopesResponse response;
    // co_await is not allowed inside a catch handler, so the exception is kept here and rethrown
    // after the switch back to the main thread.
    std::exception_ptr failure;
    try {
        // A missing folder yields one error for the whole request instead of one per scope.
        if (!state->fileUtils->DirectoryExists(state->folder)) {
            response.SetError(SourcePrefix(kSource) + "Directory Not Found", ConfigurationErrorType::DirectoryNotFound,
                              UnspecifiedScope, SourceName(kSource));
        } else {
            for (const auto& scope : scopes) {
                // Blank names are skipped and get neither a scope nor an error.
                if (!IsBlank(scope)) state->ReadScope(*scope, response);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_await state->threadUtils->SwitchToMainThread();
    if (failure) std::rethrow_exception(failure);
    co_return response;
}

// Whether the stored "version" is a version other than the game's; one that does not parse is
// taken as the same.
bool DiskCacheProvider::State::IsOtherVersion(const nlohmann::ordered_json& stored) const {
    if (stored.is_null()) return false;
    // A string is taken without its JSON quotes; other values are parsed from their JSON text, so
    // the number 2 becomes "2", has too few components and counts as the same version.
    const auto version = GameVersion::Parse(stored.is_string() ? stored.get<std::string>() : stored.dump());
    return version && (!currentVersion || *version != *currentVersion);
}

void DiskCacheProvider::State::ReadScope(const std::string& scope, GetScopesResponse& response) const {
    const std::string prefix = SourcePrefix(kSource);
    const std::string provider = SourceName(kSource);
    const auto [object, exception] = fileUtils->TryReadEncrypted(folder, scope);
    if (exception) {
        // Read has already checked the folder, but it can disappear before this file is opened.
        if (std::dynamic_pointer_cast<const DirectoryNotFoundException>(exception)) {
            response.SetError(prefix + "Directory not found", ConfigurationErrorType::DirectoryNotFound, scope, provider);
        } else if (std::dynamic_pointer_cast<const FileNotFoundException>(exception)) {
            response.SetError(prefix + "File not found. FileName:" + scope, ConfigurationErrorType::FileNotFound, scope,
                              provider);
        } else {
            response.SetError(prefix + "Scope '" + scope + "' deserialization Failed. Exception: " + exception->ToString(),
                              ConfigurationErrorType::DeserializationFailedOnDiskCache, scope, provider);
        }
        return;
    }
    if (!object) {
        response.SetError(prefix + "Scope not found:'" + scope + "'", ConfigurationErrorType::ScopeNotFoundOnDiskCache,
                          scope, provider);
        return;
    }
    // The scope is stamped with the time of this read, not the time the file was written.
    const std::int64_t now = timestamp->Now();
    nlohmann::ordered_json raw;
    // Only an object with both members is treated as a versioned wrapper. Anything else is taken
    // whole as the raw scope, with no version check.
    if (object->contains("rawScope") && object->contains("version")) {
        if (IsOtherVersion(object->at("version"))) {
            response.SetError(prefix + "Scope '" + scope + "' found but the game version does not match. To be deleted.",
                              ConfigurationErrorType::GameVersionDoesNotMatch, scope, provider);
            // With "1.2.0" stored and the game at "1.3.0", the file is removed and the caller gets
            // the error above instead of old data.
            fileUtils->DeleteFile(folder, scope);
            return;
        }
        logger->LogInfo(prefix + "scope '" + scope + "' found.");
        raw = object->at("rawScope");
        if (!raw.is_object()) {
            // Unlike the recorded errors, this exception ends the loop in Read, so scopes already
            // read for the same request are not returned either.
            throw InvalidCastException("The stored scope '" + scope + "' holds no JSON object under \"rawScope\".");
        }
    } else {
        logger->LogInfo(prefix + "scope '" + scope + "' found");
        raw = *object;
    }
    response.SetScope(scope, std::make_shared<const ConfigScope>(scope, std::move(raw), kSource, now));
}

}  // namespace Orvane::Platform::Configuration
