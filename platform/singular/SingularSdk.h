#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace platform::singular {

// What a resolved link delivers.
struct SingularLinkParams {
    std::string DeepLink;
    std::string Passthrough;
    bool IsDeferred = false;
    std::map<std::string, std::string> UrlParameters;
};

using SingularLinkHandler = std::function<void(const SingularLinkParams&)>;
using SingularDeferredDeepLinkHandler = std::function<void(const std::string&)>;

struct SingularEventRecord {
    std::string name;
    // Set for revenue events only.
    std::optional<std::string> currency;
    std::optional<double> amount;

    bool operator==(const SingularEventRecord&) const = default;
};

// Stand-in for the Singular attribution SDK: global properties, initialisation with an API
// key and secret, the custom user id, plain and revenue events, and the link handlers.
class SingularSdk {
public:
    // The SDK keeps at most this many global properties.
    static constexpr size_t kMaxGlobalProperties = 5;

    static SingularSdk& Get();

    std::map<std::string, std::string> GetGlobalProperties() const;
    // False when the key exists and overrideExisting is off, or when the list is full.
    bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting);
    void UnsetGlobalProperty(const std::string& key);
    void ClearGlobalProperties();

    void Initialize(const std::string& apiKey, const std::string& apiSecret);
    bool IsInitialized() const;
    std::string ApiKey() const;
    std::string ApiSecret() const;

    // The SDK's Facebook app id setting; empty until set.
    void SetFacebookAppId(const std::string& appId);
    std::string FacebookAppId() const;

    void SetCustomUserId(const std::string& userId);
    void UnsetCustomUserId();
    std::optional<std::string> CustomUserId() const;

    void SetSingularLinkHandler(SingularLinkHandler handler);
    void SetDeferredDeepLinkHandler(SingularDeferredDeepLinkHandler handler);

    // Sent only once initialized; before that they are counted as dropped.
    void Event(const std::string& name);
    void CustomRevenue(const std::string& eventName, const std::string& currency, double amount);
    std::vector<SingularEventRecord> Events() const;
    int DroppedEvents() const;

    // Test control: the SDK resolves a link (or a deferred deep link) and calls the handler on
    // the main thread at the next drain. False when no handler is set.
    bool ResolveLink(const SingularLinkParams& params);
    bool ResolveDeferredDeepLink(const std::string& link);

    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests();

private:
    bool Send(SingularEventRecord record);

    mutable std::mutex mutex;
    std::map<std::string, std::string> globals;
    bool initialized = false;
    std::string apiKey;
    std::string apiSecret;
    std::string facebookAppId;
    std::optional<std::string> customUserId;
    SingularLinkHandler linkHandler;
    SingularDeferredDeepLinkHandler deferredHandler;
    std::vector<SingularEventRecord> events;
    int dropped = 0;
    sdk::CallLog calls;
};

}  // namespace platform::singular
