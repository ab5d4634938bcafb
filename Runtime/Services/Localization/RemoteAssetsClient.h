#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Runtime/Services/Localization/LocalizationInfo.h"
#include "engine/async/Task.h"

namespace engine {
class WebRequest;
}

namespace Orvane::Localization {

// Refreshes one language's texts from the maker's remote-assets service: asks which file is
// current, compares it with what was downloaded before, downloads it into the persistent folder
// ("RemoteLocalization") and records its metadata beside it. Talks to the service through the
// engine's web requests: no platform headers, no retries. Main thread only; the client must
// outlive the calls it runs.
class RemoteAssetsClient {
public:
    // The service's base URLs, deployment values ("localization.remote_assets_staging_url" and
    // "localization.remote_assets_production_url"); empty when the deployment has none.
    static std::string StagingUrl();
    static std::string ProductionUrl();
    static constexpr const char* Platform = "android";

    enum class LocalizationStatus : int32_t {
        SameLanguageDownloaded = 0,
        DifferentLanguageDownloaded = 1,
        Latest = 2,
        UserCancel = 3,
        NotFound = 4,
        ServerError = 5,
        NetworkError = 6,
        DownloadS3Error = 7,
    };

    using LocalizationInfo = Internal::LocalizationInfo;

    // Where a downloaded file was stored, and its language.
    struct DownloadInfo {
        std::string path;
        std::string language;

        friend bool operator==(const DownloadInfo&, const DownloadInfo&) = default;
    };

    using CompleteCallback = std::function<void(LocalizationStatus, std::optional<DownloadInfo>)>;
    using InfoCheck = std::function<bool(const LocalizationInfo&)>;
    using InfoCallback = std::function<void(std::optional<LocalizationInfo>, LocalizationStatus)>;
    using DownloadCallback = std::function<void(std::optional<DownloadInfo>)>;

    // `apiUrl` is kept without a trailing slash.
    RemoteAssetsClient(std::string apiUrl, std::string projectName, int64_t buildNumber);

    // The whole refresh of one language. `onComplete` runs once on the main thread, unless the
    // task ends in an error (a metadata file that cannot be written). `onInfo`, when given, is
    // asked before a download; false cancels it. `requestTimeout` (seconds) bounds the info
    // request only.
    engine::Task<void> DownloadLocalizationFile(std::string langId, CompleteCallback onComplete, InfoCheck onInfo,
                                                int32_t requestTimeout);
    // The info request: the parsed answer, or none and the failure status. An answer naming a
    // language that is no language id, or neither the one asked for nor a supported one, or a
    // file that is not on an https address, is refused as a server error.
    engine::Task<void> GetLocalizationInfoFromServer(std::string language, InfoCallback onComplete,
                                                     int32_t requestTimeout);
    // The file transfer for an answer, streamed into the language's downloaded file; none when it
    // failed, leaving whatever was stored before.
    engine::Task<void> GetLanguageFromServer(LocalizationInfo metaData, DownloadCallback onComplete);
    std::string GetLocalizationUrl(const std::string& language) const;
    // False for a request that ended well; otherwise true with the failure's status.
    static bool IsErrorStatus(const engine::WebRequest& request, LocalizationStatus& status);

    // Post "[Orvane.Localization.RemoteAssetsClient] " and the message to the main thread's log.
    static void DLog(const std::string& message);
    static void DLogWarn(const std::string& message);
    static void DLogError(const std::string& message);

private:
    int64_t _buildNumber;
    std::string _projectName;
    std::string _apiUrl;
};

// The status's name ("Latest", "ServerError", ...); a value outside the enumeration gives its number.
std::string ToString(RemoteAssetsClient::LocalizationStatus status);

}  // namespace Orvane::Localization
