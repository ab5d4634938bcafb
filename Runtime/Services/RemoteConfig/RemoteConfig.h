#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Networking/NameValueCollection.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/RemoteConfig/IAppLifecycleObserver.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigAndroidBinding.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigApiCredentials.h"
#include "Runtime/Services/RemoteConfig/RemoteConfigOptions.h"
#include "engine/events/Event.h"

namespace Orvane::Platform::RemoteConfig {

// How one root of the document is read as a caller's type, without the interface knowing it.
struct RootReader {
    std::type_index type;
    std::shared_ptr<void> defaultValue;                 // null: a new empty value
    std::function<std::shared_ptr<void>()> makeEmpty;
    // The value read from the root's JSON; null for JSON null. Throws when it does not fit.
    std::function<std::shared_ptr<void>(const nlohmann::ordered_json&)> parse;
};

// The legacy remote configuration: one JSON document downloaded with the player's details, kept
// in the preferences, and read by top-level key.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    virtual engine::Event<>& DownloadStarted() = 0;
    virtual engine::Event<>& DownloadFinished() = 0;
    virtual engine::Event<std::string>& DownloadFailed() = 0;  // the reply's text, "" without one
    virtual engine::Event<>& ConfigChanged() = 0;
    virtual engine::Event<>& ConfigUnchanged() = 0;

    // The root `rootElement` read as T (a JSON record type), cached until the document changes. A
    // missing root gives `defaultValue`, or a new empty T; the result is shared, not copied.
    template <class T>
    std::shared_ptr<T> Get(const std::string& rootElement, std::shared_ptr<T> defaultValue = nullptr) {
        RootReader reader{typeid(T), std::move(defaultValue), [] { return std::make_shared<T>(); },
                          [](const nlohmann::ordered_json& json) -> std::shared_ptr<void> {
                              if (json.is_null()) return nullptr;
                              return std::make_shared<T>(json.get<T>());
                          }};
        return std::static_pointer_cast<T>(GetRoot(rootElement, reader));
    }

    virtual std::shared_ptr<void> GetRoot(const std::string& rootElement, const RootReader& reader) = 0;
    virtual Networking::NameValueCollection GetQueryParameters() = 0;
    // Registers a collection sent with every later download; the same object (not equal content)
    // is registered once.
    virtual void AddCustomParameters(std::shared_ptr<const Networking::NameValueCollection> customParameters) = 0;
    virtual void ForceUpdate() = 0;
    virtual void UpdateLocalConfig(const std::string& newConfig) = 0;
    virtual void Dispose() = 0;
};

// Downloads the document: (url, path, login, password, completion(success, text), query).
using HTTPClientGet = std::function<void(const std::string& url, const std::string& path, const std::string& login,
                                         const std::string& password,
                                         std::function<void(bool success, const std::string& text)> completion,
                                         const Networking::NameValueCollection& queryParameters)>;

// Downloads at the first frame, after a pause of more than 660 s and on demand; hands each new
// document to the Java side. Main thread only.
class RemoteConfig : public IRemoteConfig, public IAppLifecycleObserver {
public:
    static constexpr const char* DataKeyPrefix = "RemoteConfig.CacheData.";
    // Seconds after a download start beyond which a resume downloads again.
    static constexpr float RefreshAfterPauseSeconds = 660.0f;

    // Without `clientGet`, the document is downloaded with SecureNetworking. Without
    // `nativeBinding`, the Java wrapper's binding is made (which calls its "Init").
    RemoteConfig(std::shared_ptr<RemoteConfigOptions> options, std::shared_ptr<Analytics::IAnalytics> analytics,
                 std::shared_ptr<IPlatformDeviceInfo> deviceInfo, std::shared_ptr<IPlatformIdentification> identification,
                 HTTPClientGet clientGet = {}, std::shared_ptr<INativeRemoteConfigBinding> nativeBinding = nullptr);
    ~RemoteConfig() override;

    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    engine::Event<>& DownloadStarted() override { return downloadStarted; }
    engine::Event<>& DownloadFinished() override { return downloadFinished; }
    engine::Event<std::string>& DownloadFailed() override { return downloadFailed; }
    engine::Event<>& ConfigChanged() override { return configChanged; }
    engine::Event<>& ConfigUnchanged() override { return configUnchanged; }

    std::shared_ptr<void> GetRoot(const std::string& rootElement, const RootReader& reader) override;
    Networking::NameValueCollection GetQueryParameters() override;
    void AddCustomParameters(std::shared_ptr<const Networking::NameValueCollection> customParameters) override;
    void ForceUpdate() override;
    void UpdateLocalConfig(const std::string& newConfig) override;
    void Dispose() override;

    void OnStart() override;
    void OnPause(bool paused) override;

    // The stored document ("" when none).
    const std::string& Data();
    const std::shared_ptr<RemoteConfigOptions>& Options() const { return config; }
    const RemoteConfigApiCredentials& Credentials() const { return credentials; }
    bool IsDownloading() const { return isDownloading; }

    // `rootElement` of the document read through `reader`: none when the root is missing or the
    // document or root cannot be read (which logs the engine error); `defaultValue` for JSON null.
    static std::optional<std::shared_ptr<void>> FindConfigRoot(const std::string& data, const std::string& rootElement,
                                                               const RootReader& reader,
                                                               const std::shared_ptr<void>& defaultValue);

private:
    void SetData(const std::string& value);
    std::string DataKey() const;
    void Download();
    void OnDownloaded(bool success, const std::string& text);
    void ClearCache() { objectCache.clear(); }

    struct CachedRoot {
        std::type_index type;
        std::shared_ptr<void> value;
    };

    engine::Event<> downloadStarted;
    engine::Event<> downloadFinished;
    engine::Event<std::string> downloadFailed;
    engine::Event<> configChanged;
    engine::Event<> configUnchanged;

    std::shared_ptr<INativeRemoteConfigBinding> nativeBinding;
    std::shared_ptr<RemoteConfigOptions> config;
    RemoteConfigApiCredentials credentials;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IPlatformDeviceInfo> deviceInfo;
    std::shared_ptr<IPlatformIdentification> identification;
    std::vector<std::shared_ptr<const Networking::NameValueCollection>> customParametersList;
    std::map<std::string, CachedRoot> objectCache;
    HTTPClientGet httpClientGet;
    bool isDownloading = false;
    bool shouldDownloadAgain = false;
    float downloadTime = 0.0f;
    std::string dataCached;
    // The document before a forced download emptied it, put back when that download fails.
    std::optional<std::string> lastGoodData;
    // Lets a download completion that arrives after the service is gone do nothing.
    std::shared_ptr<RemoteConfig*> alive;
};

}  // namespace Orvane::Platform::RemoteConfig
