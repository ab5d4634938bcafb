/*
 * Keeps the calls made to the Adjust SDK in memory, in one object for the whole process. Each
 * entry point notes the call as text and then stores its data under the mutex; the getters return
 * copies, so callers never hold references into guarded state. Start decides whether events are
 * kept and supplies the callback that ReportAttribution runs.
 */
#include "platform/adjust/AdjustSdk.h"

#include "engine/text/Format.h"
#include "platform/java/JavaVm.h"

namespace platform::adjust {

AdjustSdk& AdjustSdk::Get() {
    static AdjustSdk instance;
    return instance;
}

void AdjustSdk::Start(const AdjustConfig& c) {
    calls.Add(engine::Format("Start({0},{1})", c.appToken, static_cast<int32_t>(c.environment)));
    std::lock_guard lock(mutex);
    // The first configuration stays; a later Start is noted in the call list but changes nothing
    // else.
    if (!config) config = c;
}

void AdjustSdk::TrackEvent(const AdjustEvent& event) {
    calls.Add("TrackEvent(" + event.eventToken + ")");
    std::lock_guard lock(mutex);
    // Events before Start are counted, not queued: tracking one event, starting and tracking
    // another leaves one event and one drop.
    if (!config) {
        ++dropped;
        return;
    }
    events.push_back(event);
}

void AdjustSdk::AppWillOpenUrl(const std::string& url) {
    calls.Add("AppWillOpenUrl(" + url + ")");
    std::lock_guard lock(mutex);
    urls.push_back(url);
}

void AdjustSdk::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
    calls.Add("AddSessionCallbackParameter(" + key + "," + value + ")");
    std::lock_guard lock(mutex);
    // Accepted before Start as well; a repeated key adds another pair instead of replacing the
    // first.
    sessionParameters.emplace_back(key, value);
}

bool AdjustSdk::IsStarted() const {
    std::lock_guard lock(mutex);
    return config.has_value();
}

std::optional<AdjustConfig> AdjustSdk::StartedConfig() const {
    std::lock_guard lock(mutex);
    return config;
}

std::vector<AdjustEvent> AdjustSdk::TrackedEvents() const {
    std::lock_guard lock(mutex);
    return events;
}

int AdjustSdk::DroppedEvents() const {
    std::lock_guard lock(mutex);
    return dropped;
}

std::vector<std::string> AdjustSdk::OpenedUrls() const {
    std::lock_guard lock(mutex);
    return urls;
}

std::vector<std::pair<std::string, std::string>> AdjustSdk::SessionCallbackParameters() const {
    std::lock_guard lock(mutex);
    return sessionParameters;
}

bool AdjustSdk::ReportAttribution(const AdjustAttribution& attribution) {
    std::function<void(const AdjustAttribution&)> callback;
    {
        std::lock_guard lock(mutex);
        if (!config || !config->attributionChangedCallback) return false;
        // Copied so that it can run after the lock is released. A callback that calls back into
        // this object would otherwise deadlock, as the mutex is not recursive.
        callback = config->attributionChangedCallback;
    }
    java::JavaVm::RunOnJavaThread([&] { callback(attribution); });
    return true;
}

void AdjustSdk::ResetForTests() {
    // The object itself stays in place, so references from Get remain valid; only its contents are
    // emptied.
    auto& s = Get();
    std::lock_guard lock(s.mutex);
    s.config.reset();
    s.events.clear();
    s.dropped = 0;
    s.urls.clear();
    s.sessionParameters.clear();
    s.calls.Clear();
}

}  // namespace platform::adjust
