/*
 * Asks a server which file holds a language's texts, downloads that file and reports the outcome
 * as a status. DownloadLocalizationFile drives the steps as a coroutine: it awaits the info
 * request, reads the stored metadata, compares versions, asks the caller's check, then awaits the
 * transfer. The steps hand results back through callbacks that fill locals of the waiting
 * coroutine. Metadata is written after the file has arrived, because the next refresh relies on
 * its version to decide whether to download.
 */
#include "Runtime/Services/Localization/RemoteAssetsClient.h"

#include <stdexcept>
#include <utility>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Networking/RequestUri.h"
#include "Runtime/Services/Localization/DataLoader.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/web/WebRequest.h"

namespace Orvane::Localization {

namespace {

using Internal::MainThreadUtils;
using Status = RemoteAssetsClient::LocalizationStatus;
using Info = RemoteAssetsClient::LocalizationInfo;

// The line is formatted before posting and captured by value, so the caller's message need not
// live until the main thread logs it.
void Post(engine::LogLevel level, const std::string& message) {
    MainThreadUtils::PostAsynchronously(
        [level, line = engine::Format("[Orvane.Localization.RemoteAssetsClient] {0}", message)] {
            engine::Log::Write(level, line);
        });
}

// Completes on the main thread once the request has ended.
engine::Task<void> Sent(const std::shared_ptr<engine::WebRequest>& request) {
    // The callback ignores how the request ended: completion only means that it is over. Callers
    // must pass the request to IsErrorStatus before using its answer.
    engine::CompletionSource<> done;
    request->SendWebRequest([done](engine::WebRequest&) mutable { done.TrySetResult(); });
    return done.GetTask();
}

// The answer's language becomes a file name and its address is fetched, so both are checked
// before anything is written: a language id shape, and https (or an origin trusted for tests).
bool IsSafeTarget(const Info& info) {
    if (!CultureInfo::IsKnownName(info.language)) {
        RemoteAssetsClient::DLogError(engine::Format("Refused the language {0} named by the server", info.language));
        return false;
    }
    const auto uri = Platform::Networking::RequestUri::Parse(info.url);
    // The null test must come first, since an address that does not parse has no scheme to read.
    // The trusted origins are consulted only when the scheme is not https.
    if (!uri || (uri->Scheme != "https" && !Platform::Networking::PlatformServices::IsTrustedOrigin(*uri))) {
        RemoteAssetsClient::DLogError("Refused to download a language file from an address that is not https");
        return false;
    }
    return true;
}

// Only the language asked for, or one the application supports, is taken.
bool IsExpectedLanguage(const std::string& language, const std::string& requested) {
    // The requested language is taken without looking at the supported list. Example: for a
    // request of "fr", an answer of "en" passes only if "en" is among the metadata's languages.
    if (language == requested) return true;
    for (const auto& supported : Internal::DataHolder::MetaDataLanguageInfos()) {
        if (supported.Id == language) return true;
    }
    RemoteAssetsClient::DLogError(engine::Format("Refused the language {0} named by the server", language));
    return false;
}

// The answer as a record, or none with the status set to ServerError.
std::optional<Info> ReadInfo(const std::string& text, const std::string& requested, Status& status) {
    // On success the status is left as the caller set it; it is written only when the result is
    // none.
    std::optional<Info> info;
    try {
        info = Internal::JsonApi::DeserializeLocalizationInfo(text);
        if (!info) RemoteAssetsClient::DLogError("Failed to deserialize Localization Info json from server");
    } catch (const std::exception& e) {
        RemoteAssetsClient::DLogError(engine::Format("Failed to deserialize Localization Info: {0}", e.what()));
        info.reset();
    }
    if (info && (!IsExpectedLanguage(info->language, requested) || !IsSafeTarget(*info))) info.reset();
    if (!info) status = Status::ServerError;
    return info;
}

std::string DeploymentUrl(const char* key) {
    return Platform::DeploymentConfig::Current()->String(key).value_or(std::string());
}

}  // namespace

std::string RemoteAssetsClient::StagingUrl() { return DeploymentUrl("localization.remote_assets_staging_url"); }
std::string RemoteAssetsClient::ProductionUrl() { return DeploymentUrl("localization.remote_assets_production_url"); }

// Removes every trailing slash, so "host/base//" becomes "host/base". GetLocalizationUrl adds a
// path that starts with its own slash.
RemoteAssetsClient::RemoteAssetsClient(std::string apiUrl, std::string projectName, int64_t buildNumber)
    : _buildNumber(buildNumber), _projectName(std::move(projectName)), _apiUrl(std::move(apiUrl)) {
    while (!_apiUrl.empty() && _apiUrl.back() == '/') _apiUrl.pop_back();
}

void RemoteAssetsClient::DLog(const std::string& message) { Post(engine::LogLevel::Info, message); }
void RemoteAssetsClient::DLogWarn(const std::string& message) { Post(engine::LogLevel::Warning, message); }
void RemoteAssetsClient::DLogError(const std::string& message) { Post(engine::LogLevel::Error, message); }

// The text values are percent-encoded so that a character such as "&" in the project name stays
// inside its parameter. The build number is written as a plain integer and needs no encoding.
std::string RemoteAssetsClient::GetLocalizationUrl(const std::string& language) const {
    using Platform::Networking::PercentEncode;
    return _apiUrl + "/api/url/localization?language=" + PercentEncode(language) + "&platform=" +
           PercentEncode(Platform) + "&buildNumber=" + std::to_string(_buildNumber) +
           "&projectName=" + PercentEncode(_projectName);
}

// Leaves the status untouched when it returns false, so callers set a starting value first. Among
// protocol errors, 404 gives NotFound and any other code, such as 500, gives ServerError.
bool RemoteAssetsClient::IsErrorStatus(const engine::WebRequest& request, LocalizationStatus& status) {
    switch (request.result()) {
        case engine::WebRequestResult::ConnectionError:
            status = Status::NetworkError;
            return true;
        case engine::WebRequestResult::ProtocolError:
            status = request.responseCode() == 404 ? Status::NotFound : Status::ServerError;
            return true;
        case engine::WebRequestResult::DataProcessingError:
            // The answer arrived but could not be taken in: no success either.
            status = Status::ServerError;
            return true;
        default:
            return false;
    }
}

// The language is taken by value because it is used again after the await, when a caller's string
// might be gone.
engine::Task<void> RemoteAssetsClient::GetLocalizationInfoFromServer(std::string language, InfoCallback onComplete,
                                                                     int32_t requestTimeout) {
    auto request = engine::WebRequest::Get(GetLocalizationUrl(language));
    request->timeout = requestTimeout;
    co_await Sent(request);

    // The starting value stands for success and survives unless IsErrorStatus or ReadInfo replaces
    // it.
    Status status = Status::SameLanguageDownloaded;
    std::optional<Info> info;
    if (!IsErrorStatus(*request, status)) {
        // A 404 is passed on as NotFound without an error line in the log.
        info = ReadInfo(request->text(), language, status);
    } else if (status != Status::NotFound) {
        DLogError(engine::Format("Failed to get Localization Info from server ({0}): {1}", request->responseCode(),
                                 request->error()));
    }
    onComplete(std::move(info), status);
}

engine::Task<void> RemoteAssetsClient::GetLanguageFromServer(LocalizationInfo metaData, DownloadCallback onComplete) {
    // Checked here as well as in ReadInfo, since this method can be called directly with a record
    // that did not come from there. It must precede the path, which is built from the language.
    if (!IsSafeTarget(metaData)) {
        onComplete(std::nullopt);
        co_return;
    }
    const std::string path = Internal::FileProvider::DownloadedLanguagePath(metaData.language);
    auto request = engine::WebRequest::Create(metaData.url, "GET");
    request->downloadHandler = std::make_shared<engine::DownloadHandlerFile>(path);
    co_await Sent(request);

    Status status = Status::SameLanguageDownloaded;
    if (IsErrorStatus(*request, status)) {
        if (status != Status::NotFound) DLog(engine::Format("Failed to download from S3: {0}", request->error()));
        onComplete(std::nullopt);
        co_return;
    }
    // Written only after the transfer succeeded, so a failed download does not record a version
    // whose file never arrived. If this write fails, the exception ends the task before onComplete
    // is called.
    const std::string metaPath = Internal::FileProvider::DownloadedLanguageMetaDataPath(metaData.language);
    if (!engine::AtomicWrite(metaPath, Internal::JsonApi::SerializeLocalizationInfo(metaData))) {
        throw std::runtime_error("Cannot write " + metaPath);
    }
    onComplete(DownloadInfo{path, metaData.language});
}

engine::Task<void> RemoteAssetsClient::DownloadLocalizationFile(std::string langId, CompleteCallback onComplete,
                                                                InfoCheck onInfo, int32_t requestTimeout) {
    const MainThreadUtils::MainThreadCallback<Status, std::optional<DownloadInfo>> complete(std::move(onComplete));

    // The callbacks below capture these locals by reference. They live in the coroutine's frame,
    // so they stay valid while it is suspended.
    std::optional<Info> remote;
    Status failure = Status::ServerError;
    co_await MainThreadUtils::RunSynchronously([&] {
        return GetLocalizationInfoFromServer(
            langId,
            [&](std::optional<Info> info, Status status) {
                remote = std::move(info);
                failure = status;
            },
            requestTimeout);
    });
    if (!remote) {
        complete.Call(failure, std::nullopt);
        co_return;
    }

    std::optional<Info> stored;
    co_await MainThreadUtils::RunSynchronously([&] {
        return Internal::FileProvider::ReadDownloadedLanguageMetaDataAsync(
            langId, [&](std::optional<Info> info) { stored = std::move(info); });
    });
    // With 7 on the server, a stored 7 or 8 ends as Latest, so a newer local file is not replaced
    // by an older one. A stored 6, or no stored metadata, goes on to the download.
    if (stored && stored->version == remote->version) {
        DLog("Local version is the same as the remote, skipping download");
        complete.Call(Status::Latest, std::nullopt);
        co_return;
    }
    if (stored && remote->version < stored->version) {
        DLog("Local version is larger than the remote, skipping download");
        complete.Call(Status::Latest, std::nullopt);
        co_return;
    }
    // Without a check the download goes ahead. The check sees the server's record before any file
    // is written, so cancelling leaves the stored language as it was.
    if (onInfo && !onInfo(*remote)) {
        complete.Call(Status::UserCancel, std::nullopt);
        co_return;
    }

    std::optional<DownloadInfo> downloaded;
    // The transfer reports only a file or none, so its failures share one status: a 404 for the
    // file ends as DownloadS3Error, not NotFound.
    co_await GetLanguageFromServer(*remote, [&](std::optional<DownloadInfo> info) { downloaded = std::move(info); });
    if (!downloaded) {
        complete.Call(Status::DownloadS3Error, std::nullopt);
    } else if (downloaded->language == langId) {
        // Example: asking for "fr" and receiving "fr" gives SameLanguageDownloaded. Receiving "en"
        // gives the other status, and the caller must take the language from the download record.
        complete.Call(Status::SameLanguageDownloaded, downloaded);
    } else {
        complete.Call(Status::DifferentLanguageDownloaded, downloaded);
    }
}

// The switch has no default, so a value without a case here falls through to its number.
std::string ToString(RemoteAssetsClient::LocalizationStatus status) {
    switch (status) {
        case Status::SameLanguageDownloaded: return "SameLanguageDownloaded";
        case Status::DifferentLanguageDownloaded: return "DifferentLanguageDownloaded";
        case Status::Latest: return "Latest";
        case Status::UserCancel: return "UserCancel";
        case Status::NotFound: return "NotFound";
        case Status::ServerError: return "ServerError";
        case Status::NetworkError: return "NetworkError";
        case Status::DownloadS3Error: return "DownloadS3Error";
    }
    return std::to_string(static_cast<int32_t>(status));
}

}  // namespace Orvane::Localization
