/*
 * Keeps one JSON document per environment in the preferences and refreshes it over HTTP. A
 * download gathers the query, raises the started event and passes the reply to OnDownloaded, which
 * stores a new document through UpdateLocalConfig and raises the outcome. Reads go through
 * GetRoot, which parses a root on demand and caches the object, so whatever replaces the document
 * must also clear that cache. The flags isDownloading and shouldDownloadAgain keep one request in
 * flight at a time.
 */
#include "Runtime/Services/RemoteConfig/RemoteConfig.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "Runtime/Core/Time/SafeDateTime.h"
#include "Runtime/KMR/Modules/SecureNetworking.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigLifecycleListener.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"

namespace Orvane::Platform::RemoteConfig {

namespace {

void DefaultClientGet(const std::string& url, const std::string& path, const std::string& login,
                      const std::string& password, std::function<void(bool, const std::string&)> completion,
                      const Networking::NameValueCollection& queryParameters) {
    KMR::Modules::SecureNetworking::Get(
        url, path, login, password,
        [completion = std::move(completion)](const KMR::Modules::SecureNetworking::Response* response) {
            // A null response becomes a failure with empty text; otherwise the body is passed on
            // for failures too, and ends up as the text of DownloadFailed.
            if (!response) {
                completion(false, "");
                return;
            }
            completion(response->IsSuccess(), response->DataAsText());
        },
        queryParameters, std::nullopt);
}

// "yyyy-MM-dd" of a UTC time.
std::string FormatDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    // Converts in UTC, so the date does not depend on the device's time zone; the ten characters
    // and terminator fit the buffer.
    gmtime_r(&seconds, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

}  // namespace

// The credentials are built from *config, which works because config is declared before them and
// is never null here. The observer is registered last, when every member is set.
RemoteConfig::RemoteConfig(std::shared_ptr<RemoteConfigOptions> options, std::shared_ptr<Analytics::IAnalytics> analytics,
                           std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                           std::shared_ptr<IPlatformIdentification> identification, HTTPClientGet clientGet,
                           std::shared_ptr<INativeRemoteConfigBinding> binding)
    : config(options ? std::move(options) : std::make_shared<RemoteConfigOptions>()),
      credentials(RemoteConfigApiCredentials::DefaultCredentials(*config)),
      analytics(std::move(analytics)),
      deviceInfo(std::move(deviceInfo)),
      identification(std::move(identification)),
      httpClientGet(clientGet ? std::move(clientGet) : HTTPClientGet(DefaultClientGet)),
      alive(std::make_shared<RemoteConfig*>(this)) {
    nativeBinding = binding ? std::move(binding) : std::make_shared<RemoteConfigAndroidBinding>();
    RemoteConfigLifecycleListener::CreateWithObserver(this);
}

// The listener was given a raw pointer to this object, so it has to drop it before the object
// goes.
RemoteConfig::~RemoteConfig() { RemoteConfigLifecycleListener::ForgetObserver(this); }

std::string RemoteConfig::DataKey() const {
    const PlatformEnvironment environment =
        config->Options ? config->Options->Environment() : PlatformEnvironment::Production;
    return DataKeyPrefix + ToString(environment);
}

const std::string& RemoteConfig::Data() {
    // Empty stands for both "not read yet" and "nothing stored", so the preferences are read again
    // on each call until a document exists.
    if (dataCached.empty()) dataCached = engine::Prefs::GetString(DataKey());
    return dataCached;
}

void RemoteConfig::SetData(const std::string& value) {
    engine::Prefs::SetString(DataKey(), value);
    engine::Prefs::Save();
    dataCached = value;
}

std::shared_ptr<void> RemoteConfig::GetRoot(const std::string& rootElement, const RootReader& reader) {
    // One object is cached per root, together with its type. Asking for the same root as another
    // type parses again and replaces the entry.
    if (const auto it = objectCache.find(rootElement); it != objectCache.end() && it->second.type == reader.type) {
        return it->second.value;
    }
    std::shared_ptr<void> value = reader.defaultValue ? reader.defaultValue : reader.makeEmpty();
    // Returns before caching, so while there is no document each caller gets its own default.
    if (Data().empty()) return value;
    if (auto found = FindConfigRoot(Data(), rootElement, reader, value)) value = std::move(*found);
    // The default is cached as well when the root is missing or unreadable. A bad document is thus
    // parsed and logged once per root and type, and later callers share that first default until
    // the cache is cleared.
    objectCache.insert_or_assign(rootElement, CachedRoot{reader.type, value});
    return value;
}

std::optional<std::shared_ptr<void>> RemoteConfig::FindConfigRoot(const std::string& data,
                                                                  const std::string& rootElement,
                                                                  const RootReader& reader,
                                                                  const std::shared_ptr<void>& defaultValue) {
    try {
        const auto document = nlohmann::ordered_json::parse(data);
        if (!document.is_object()) throw std::runtime_error("the document is not a JSON object");
        const auto it = document.find(rootElement);
        if (it == document.end()) return std::nullopt;
        auto value = reader.parse(*it);
        return value ? value : defaultValue;
    } catch (const std::exception& e) {
        engine::Log::Error("[RemoteConfig] Could not deserialize server response. Error={0}", std::string(e.what()));
        return std::nullopt;
    }
}

Networking::NameValueCollection RemoteConfig::GetQueryParameters() {
    Networking::NameValueCollection query;
    const RegionInfo region = deviceInfo->Region();
    query.Add("region", region.CountryCode);
    query.Add("language", region.LanguageCode);
    query.Add("os_v", deviceInfo->System().Version);
    query.Add("device_type", deviceInfo->Model());
    query.Add("adid", identification->AdId());
    const auto firstInstall = identification->FirstInstall();
    query.Add("activation_date", firstInstall ? FormatDate(firstInstall->GameInstallDate()) : std::string());
    query.Add("fiu", identification->DeviceId());
    query.Add("fresh_install", identification->IsFirstSession() ? "True" : "False");
    query.Add("platform", nativeBinding->PlatformIdentifier());
    query.Add("lib_v", identification->PlatformVersion());
    query.Add("game_v", identification->GameVersion());
    query.Add("bundle_id", identification->BundleId());
    const std::string build = identification->GameBuildNumber();
    // A build number of "0" is sent as "1"; other values go unchanged.
    query.Add("build_n", build == "0" ? "1" : build);
    const auto player = identification->Player();
    query.Add("player_id", player ? player->AccountId() : std::string());
    query.Add("project_id", identification->GameTokenId());
    query.Add("project_environment", PlatformEnvironmentExtension::ToLowercaseString(identification->Environment()));
    // Read afresh for each request, one pair per value: a key holding "a" and "b" is added twice.
    for (const auto& custom : customParametersList) {
        for (const auto& entry : custom->Entries()) {
            for (const auto& value : entry.Values) query.Add(entry.Key, value);
        }
    }
    return query;
}

void RemoteConfig::AddCustomParameters(std::shared_ptr<const Networking::NameValueCollection> customParameters) {
    // An empty collection is not kept, so it must be filled before it is registered.
    if (!customParameters || customParameters->Empty()) return;
    for (const auto& registered : customParametersList) {
        if (registered == customParameters) return;
    }
    customParametersList.push_back(std::move(customParameters));
}

// During a running download, the Download call below returns at once and the flag makes
// OnDownloaded start another. A second call before any reply keeps the first saved document, since
// Data() is empty by then.
void RemoteConfig::ForceUpdate() {
    if (isDownloading) shouldDownloadAgain = true;
    // Keep the document the player had, in case the forced download fails.
    if (!lastGoodData && !Data().empty()) lastGoodData = Data();
    SetData("");
    ClearCache();
    Download();
}

// The document is stored and the cache cleared before the event, so handlers that read the
// configuration see the new values. After ForceUpdate the stored text is empty, so even an
// identical document counts as changed.
void RemoteConfig::UpdateLocalConfig(const std::string& newConfig) {
    if (newConfig != Data()) {
        SetData(newConfig);
        ClearCache();
        nativeBinding->UpdateData(Data());
        configChanged.Raise();
    } else {
        configUnchanged.Raise();
    }
}

void RemoteConfig::Dispose() { RemoteConfigLifecycleListener::Dispose(); }

void RemoteConfig::OnStart() {
    Download();
    // Gives the Java side the stored document without waiting for the reply.
    if (!Data().empty()) nativeBinding->UpdateData(Data());
}

void RemoteConfig::OnPause(bool paused) {
    // Measured from the start of the last download, failed or not: started at 100 s, a resume at
    // 700 s does nothing, one at 761 s downloads.
    if (!paused && engine::Time::unscaledTime - downloadTime > RefreshAfterPauseSeconds) Download();
}

void RemoteConfig::Download() {
    if (isDownloading) return;
    // Set before the event is raised, so a handler that calls ForceUpdate queues another download
    // rather than starting a second one.
    isDownloading = true;
    downloadTime = engine::Time::unscaledTime;
    const auto query = GetQueryParameters();
    // Starts the trusted clock on first use; the time itself is not needed here.
    Time::SafeDateTime::UtcNow();
    downloadStarted.Raise();
    std::weak_ptr<RemoteConfig*> weak = alive;
    httpClientGet(credentials.Endpoint, "/config", credentials.User, credentials.Password,
                  [weak](bool success, const std::string& text) {
                      if (const auto self = weak.lock()) (*self)->OnDownloaded(success, text);
                  },
                  query);
}

void RemoteConfig::OnDownloaded(bool success, const std::string& text) {
    // Cleared first, because Download does nothing while it is set.
    isDownloading = false;
    // This reply was requested before ForceUpdate, so it is dropped whether it succeeded or not,
    // without a finished or failed event.
    if (shouldDownloadAgain) {
        shouldDownloadAgain = false;
        Download();
        return;
    }
    if (success) {
        // Dropped before the events are raised: a handler may call ForceUpdate, which saves a new
        // document here that must survive.
        lastGoodData.reset();
        UpdateLocalConfig(text);
        downloadFinished.Raise();
        return;
    }
    if (lastGoodData) {
        // ForceUpdate did not tell the Java side of the emptying, so the old document is only put
        // back in the preferences and memory.
        SetData(*std::exchange(lastGoodData, std::nullopt));
        ClearCache();
    }
    downloadFailed.Raise(text);
}

}  // namespace Orvane::Platform::RemoteConfig
