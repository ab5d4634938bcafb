/*
 * Records what the game asks of the attribution SDK in one process-wide object, so tests can read
 * it back. Calls that change settings or send events are first written to the call log, whatever
 * their outcome, and then take the mutex. Events pass through Send, which keeps them only after
 * Initialize. The Resolve methods play the SDK's side by posting the registered handler to the
 * main thread.
 */
#include "platform/singular/SingularSdk.h"

#include "engine/async/MainThread.h"
#include "engine/text/Format.h"

namespace platform::singular {

SingularSdk& SingularSdk::Get() {
    static SingularSdk instance;
    return instance;
}

std::map<std::string, std::string> SingularSdk::GetGlobalProperties() const {
    // The map is copied under the lock, so the caller holds a snapshot that later changes don't
    // touch.
    std::lock_guard lock(mutex);
    return globals;
}

bool SingularSdk::SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) {
    calls.Add(engine::Format("SetGlobalProperty({0},{1},{2})", key, value, overrideExisting));
    std::lock_guard lock(mutex);
    auto it = globals.find(key);
    // An existing key is handled before the limit, so its value can be replaced even when the list
    // is full. With five keys stored, overriding one of them succeeds and adding a sixth returns
    // false.
    if (it != globals.end()) {
        if (!overrideExisting) return false;
        it->second = value;
        return true;
    }
    if (globals.size() >= kMaxGlobalProperties) return false;
    globals.emplace(key, value);
    return true;
}

void SingularSdk::UnsetGlobalProperty(const std::string& key) {
    calls.Add("UnsetGlobalProperty(" + key + ")");
    std::lock_guard lock(mutex);
    globals.erase(key);
}

void SingularSdk::ClearGlobalProperties() {
    calls.Add("ClearGlobalProperties()");
    std::lock_guard lock(mutex);
    globals.clear();
}

void SingularSdk::Initialize(const std::string& key, const std::string& secret) {
    // The secret is a credential: the log names the key only.
    calls.Add("Initialize(" + key + ")");
    std::lock_guard lock(mutex);
    // A repeated call replaces the key and secret. Events dropped earlier are not sent afterwards.
    initialized = true;
    apiKey = key;
    apiSecret = secret;
}

bool SingularSdk::IsInitialized() const {
    std::lock_guard lock(mutex);
    return initialized;
}

std::string SingularSdk::ApiKey() const {
    std::lock_guard lock(mutex);
    return apiKey;
}

std::string SingularSdk::ApiSecret() const {
    std::lock_guard lock(mutex);
    return apiSecret;
}

void SingularSdk::SetFacebookAppId(const std::string& appId) {
    calls.Add("SetFacebookAppId(" + appId + ")");
    std::lock_guard lock(mutex);
    facebookAppId = appId;
}

std::string SingularSdk::FacebookAppId() const {
    std::lock_guard lock(mutex);
    return facebookAppId;
}

void SingularSdk::SetCustomUserId(const std::string& userId) {
    calls.Add("SetCustomUserId(" + userId + ")");
    std::lock_guard lock(mutex);
    customUserId = userId;
}

void SingularSdk::UnsetCustomUserId() {
    calls.Add("UnsetCustomUserId()");
    std::lock_guard lock(mutex);
    // Unset is distinct from an empty id: CustomUserId then returns nullopt, not "".
    customUserId.reset();
}

std::optional<std::string> SingularSdk::CustomUserId() const {
    std::lock_guard lock(mutex);
    return customUserId;
}

void SingularSdk::SetSingularLinkHandler(SingularLinkHandler handler) {
    calls.Add("SetSingularLinkHandler()");
    std::lock_guard lock(mutex);
    linkHandler = std::move(handler);
}

void SingularSdk::SetDeferredDeepLinkHandler(SingularDeferredDeepLinkHandler handler) {
    calls.Add("SetDeferredDeepLinkHandler()");
    std::lock_guard lock(mutex);
    deferredHandler = std::move(handler);
}

// Takes the mutex itself, so callers must not hold it. An event that arrives before Initialize is
// counted and discarded, not kept for later.
bool SingularSdk::Send(SingularEventRecord record) {
    std::lock_guard lock(mutex);
    if (!initialized) {
        ++dropped;
        return false;
    }
    events.push_back(std::move(record));
    return true;
}

void SingularSdk::Event(const std::string& name) {
    calls.Add("Event(" + name + ")");
    // No currency or amount marks a plain event, which keeps it unequal to a revenue event of the
    // same name with amount 0.
    Send({name, std::nullopt, std::nullopt});
}

void SingularSdk::CustomRevenue(const std::string& eventName, const std::string& currency, double amount) {
    calls.Add(engine::Format("CustomRevenue({0},{1},{2})", eventName, currency, amount));
    Send({eventName, currency, amount});
}

std::vector<SingularEventRecord> SingularSdk::Events() const {
    std::lock_guard lock(mutex);
    return events;
}

int SingularSdk::DroppedEvents() const {
    std::lock_guard lock(mutex);
    return dropped;
}

bool SingularSdk::ResolveLink(const SingularLinkParams& params) {
    SingularLinkHandler handler;
    {
        std::lock_guard lock(mutex);
        // The handler is copied under the lock and posted after it is released. The queued task
        // owns its copies of handler and params, so replacing or clearing the handler later does
        // not affect a link already resolved.
        handler = linkHandler;
    }
    if (!handler) return false;
    engine::MainThread::Post([handler, params] { handler(params); });
    return true;
}

bool SingularSdk::ResolveDeferredDeepLink(const std::string& link) {
    SingularDeferredDeepLinkHandler handler;
    {
        std::lock_guard lock(mutex);
        handler = deferredHandler;
    }
    if (!handler) return false;
    engine::MainThread::Post([handler, link] { handler(link); });
    return true;
}

void SingularSdk::ResetForTests() {
    // Clears the shared instance in place, so references from Get() stay valid. Handlers already
    // posted still run.
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    s.globals.clear();
    s.initialized = false;
    s.apiKey.clear();
    s.apiSecret.clear();
    s.facebookAppId.clear();
    s.customUserId.reset();
    s.linkHandler = nullptr;
    s.deferredHandler = nullptr;
    s.events.clear();
    s.dropped = 0;
    s.calls.Clear();
}

}  // namespace platform::singular
