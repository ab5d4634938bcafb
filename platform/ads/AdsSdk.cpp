/*
 * Plays a rewarded-video ads SDK from a script. Requests are logged, their outcome is chosen under
 * one mutex from the script and the current state, and results are raised as events from tasks
 * posted to the main thread. The order is initialise, load, show: a load before initialisation
 * fails, and a show needs a ready ad. Held loads and shows wait for FinishLoad or FinishShow,
 * which use the same answering helpers as the immediate path. The mutex is not recursive, so it is
 * released before calling a helper that locks it.
 */
#include "platform/ads/AdsSdk.h"

#include "engine/async/MainThread.h"
#include "engine/text/Format.h"

namespace platform::ads {

const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unknown: return "Unknown";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::AdNotReady: return "AdNotReady";
        case ErrorCode::AdAlreadyShowing: return "AdAlreadyShowing";
        case ErrorCode::SdkNotInitialized: return "SdkNotInitialized";
        case ErrorCode::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to ErrorCode.
    return "Unknown";
}

std::string WaterfallInfo::ToString() const {
    return engine::Format("[Waterfall: name = {0}, testName = {1}, latency = {2}ms]", Name, TestName, LatencyMillis);
}

std::string AdInfo::ToString() const {
    return engine::Format("[AdInfo adUnitIdentifier: {0}, networkName: {1}, placement: {2}, revenue: {3}]",
                          AdUnitIdentifier, NetworkName, Placement, Revenue);
}

AdsSdk& AdsSdk::Get() {
    static AdsSdk instance;
    return instance;
}

void AdsSdk::SetSdkKey(const std::string& key) {
    calls.Add("SetSdkKey(" + key + ")");
    std::lock_guard lock(mutex);
    sdkKey = key;
}

void AdsSdk::SetVerboseLogging(bool enabled) {
    calls.Add(std::string("SetVerboseLogging(") + (enabled ? "True" : "False") + ")");
    std::lock_guard lock(mutex);
    verbose = enabled;
}

void AdsSdk::SetUserId(const std::string& id) {
    calls.Add("SetUserId(" + id + ")");
    std::lock_guard lock(mutex);
    userId = id;
}

void AdsSdk::InitializeSdk() {
    calls.Add("InitializeSdk()");
    bool answer;
    {
        std::lock_guard lock(mutex);
        // Test and set happen under one lock, so of two concurrent calls only one goes on. The
        // ignored call is still in the log.
        if (initStarted) return;
        initStarted = true;
        answer = script.answerInit;
    }
    if (answer) ReportInitialized();
}

void AdsSdk::CompleteInitialization() {
    {
        std::lock_guard lock(mutex);
        // Completes only an initialisation that was started and is still open; otherwise the call
        // does nothing.
        if (!initStarted || initialized) return;
    }
    ReportInitialized();
}

void AdsSdk::ReportInitialized() {
    // IsInitialized stays false until this task runs, so a load requested before the drain still
    // fails with SdkNotInitialized. If two tasks are queued, the check inside lets only the first
    // raise the event.
    engine::MainThread::Post([this] {
        {
            std::lock_guard lock(mutex);
            if (initialized) return;
            initialized = true;
        }
        // Raised after the lock is released, because a handler may call LoadRewardedAd directly,
        // which takes the same mutex.
        OnSdkInitializedEvent.Raise(SdkConfiguration{});
    });
}

bool AdsSdk::IsInitialized() const {
    std::lock_guard lock(mutex);
    return initialized;
}

// Takes no lock itself although it reads the script: the caller must hold the mutex.
AdInfo AdsSdk::InfoFor(const std::string& unit, const std::string& placement) const {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = script.networkName;
    info.Placement = placement;
    info.Revenue = 0.01;
    return info;
}

void AdsSdk::LoadRewardedAd(const std::string& unit) {
    calls.Add("LoadRewardedAd(" + unit + ")");
    LoadAnswer answer;
    {
        std::lock_guard lock(mutex);
        if (!initialized) {
            // This refusal does not use up a scripted answer, and neither does a load that joins a
            // held one. With one Fail queued, a load before initialisation leaves it for the first
            // load after.
            answer = LoadAnswer::Fail(ErrorCode::SdkNotInitialized, "SDK not initialized");
        } else if (loadHeld[unit]) {
            return;  // one load per unit at a time; the open one answers for both
        } else if (!script.loads.empty()) {
            answer = script.loads.front();
            script.loads.pop_front();
        }
        if (answer.hold) {
            loadHeld[unit] = true;
            return;
        }
    }
    AnswerLoad(unit, answer);
}

// Clears the held mark before answering, so a second call returns false and the unit can load
// again. The hold flag of the answer passed in is not read here.
bool AdsSdk::FinishLoad(const std::string& unit, const LoadAnswer& answer) {
    {
        std::lock_guard lock(mutex);
        if (!loadHeld[unit]) return false;
        loadHeld[unit] = false;
    }
    AnswerLoad(unit, answer);
    return true;
}

// Must be called without the mutex. The unit becomes ready at once, before the loaded event is
// delivered. A failure leaves the ready mark alone, so an ad loaded earlier can still be shown.
void AdsSdk::AnswerLoad(const std::string& unit, const LoadAnswer& answer) {
    if (answer.succeed) {
        AdInfo info;
        {
            std::lock_guard lock(mutex);
            ready[unit] = true;
            info = InfoFor(unit, "");
        }
        engine::MainThread::Post([this, unit, info] { OnRewardedAdLoadedEvent.Raise(unit, info); });
    } else {
        const ErrorInfo error = answer.error;
        engine::MainThread::Post([this, unit, error] { OnRewardedAdLoadFailedEvent.Raise(unit, error); });
    }
}

bool AdsSdk::IsRewardedAdReady(const std::string& unit) const {
    std::lock_guard lock(mutex);
    auto it = ready.find(unit);
    return it != ready.end() && it->second;
}

void AdsSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    calls.Add("ShowRewardedAd(" + unit + ")");
    AdInfo info;
    ShowAnswer answer;
    ErrorInfo error;
    {
        std::lock_guard lock(mutex);
        info = InfoFor(unit, placement);
        answer = script.show;
        // Checked before readiness, so a show refused because another ad is up does not use up
        // this unit's loaded ad. The held show blocks all units, not just its own.
        if (heldShow) {
            answer = ShowAnswer::FailToDisplay;
            error = {ErrorCode::AdAlreadyShowing, "An ad is already showing"};
        } else if (!ready[unit]) {
            answer = ShowAnswer::FailToDisplay;
            error = {ErrorCode::AdNotReady, "No ad is loaded for this ad unit"};
        } else {
            // Cleared even when the script then fails the display, so the unit needs a new load
            // after a scripted failure too.
            ready[unit] = false;  // a loaded ad is shown once
            error = script.displayError;
        }
    }
    if (answer == ShowAnswer::FailToDisplay) {
        engine::MainThread::Post([this, unit, error, info] { OnRewardedAdDisplayFailedEvent.Raise(unit, error, info); });
        return;
    }
    // Posted ahead of the tasks from AnswerShow, so a full show queues displayed, then reward,
    // then hidden.
    engine::MainThread::Post([this, unit, info] { OnRewardedAdDisplayedEvent.Raise(unit, info); });
    if (answer == ShowAnswer::Hold) {
        std::lock_guard lock(mutex);
        heldShow = info;
        return;
    }
    AnswerShow(info, answer);
}

bool AdsSdk::FinishShow(ShowAnswer answer) {
    AdInfo info;
    {
        std::lock_guard lock(mutex);
        if (!heldShow) return false;
        // Copied out before the reset, which destroys the stored value.
        info = *heldShow;
        heldShow.reset();
    }
    AnswerShow(info, answer);
    return true;
}

// Any answer other than DisplayRewardHide queues just the hidden event, so no reward is granted.
// The reward is read from the script now, so for a held show an edit made before FinishShow still
// counts.
void AdsSdk::AnswerShow(const AdInfo& info, ShowAnswer answer) {
    const std::string unit = info.AdUnitIdentifier;
    if (answer == ShowAnswer::DisplayRewardHide) {
        Reward reward;
        {
            std::lock_guard lock(mutex);
            reward = script.reward;
        }
        engine::MainThread::Post(
            [this, unit, reward, info] { OnRewardedAdReceivedRewardEvent.Raise(unit, reward, info); });
    }
    engine::MainThread::Post([this, unit, info] { OnRewardedAdHiddenEvent.Raise(unit, info); });
}

void AdsSdk::Script(const std::function<void(AdsScript&)>& edit) {
    // The edit runs under the mutex, so it must not call methods of this class that lock it.
    std::lock_guard lock(mutex);
    edit(script);
}

std::string AdsSdk::SdkKey() const {
    std::lock_guard lock(mutex);
    return sdkKey;
}

bool AdsSdk::VerboseLogging() const {
    std::lock_guard lock(mutex);
    return verbose;
}

std::string AdsSdk::UserId() const {
    std::lock_guard lock(mutex);
    return userId;
}

void AdsSdk::ResetForTests() {
    auto& s = Get();
    s.OnSdkInitializedEvent.Clear();
    s.OnRewardedAdLoadedEvent.Clear();
    s.OnRewardedAdLoadFailedEvent.Clear();
    s.OnRewardedAdDisplayedEvent.Clear();
    s.OnRewardedAdDisplayFailedEvent.Clear();
    s.OnRewardedAdHiddenEvent.Clear();
    s.OnRewardedAdReceivedRewardEvent.Clear();
    std::lock_guard lock(s.mutex);
    s.script = AdsScript{};
    s.sdkKey.clear();
    s.verbose = false;
    s.userId.clear();
    s.initStarted = false;
    s.initialized = false;
    s.ready.clear();
    s.loadHeld.clear();
    s.heldShow.reset();
    s.calls.Clear();
}

}  // namespace platform::ads
