#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "platform/sdk/CallLog.h"

namespace platform::ads {

// Why an ad failed to load or to show.
enum class ErrorCode : int32_t {
    Unknown = 0,
    NoFill = 1,
    NetworkError = 2,
    NetworkTimeout = 3,
    NoNetwork = 4,
    AdNotReady = 5,
    AdAlreadyShowing = 6,
    SdkNotInitialized = 7,
    InternalError = 8,
};

// The code's enumeration name ("NoFill"), as game log lines print it.
const char* ErrorCodeName(ErrorCode code);

struct ErrorInfo {
    ErrorCode Code = ErrorCode::Unknown;
    std::string Message;
};

// How the mediation reached the ad that filled.
struct WaterfallInfo {
    std::string Name = "Default";
    std::string TestName = "control";
    int64_t LatencyMillis = 120;
    std::string ToString() const;
};

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0.0;
    WaterfallInfo Waterfall;
    std::string ToString() const;
};

struct Reward {
    std::string Label = "coins";
    int32_t Amount = 1;
};

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = true;
    std::string CountryCode = "US";
};

// One scripted answer to a load.
struct LoadAnswer {
    bool succeed = true;
    ErrorInfo error{ErrorCode::NoFill, "No fill"};
    bool hold = false;  // the load stays open until FinishLoad

    static LoadAnswer Fill() { return {}; }
    static LoadAnswer Fail(ErrorCode code, std::string message) { return {false, {code, std::move(message)}, false}; }
    static LoadAnswer Held() { return {true, {}, true}; }
};

// How a shown ad goes.
enum class ShowAnswer {
    DisplayRewardHide,  // displayed, the reward is granted, the player closes it
    DisplayHide,        // displayed and closed before the reward
    FailToDisplay,      // the display-failed callback with `displayError`
    Hold,               // displayed; nothing more until FinishShow
};

struct AdsScript {
    // false: initialisation stays open until CompleteInitialization.
    bool answerInit = true;
    // Answers to loads in order; once used up, loads fill.
    std::deque<LoadAnswer> loads;
    ShowAnswer show = ShowAnswer::DisplayRewardHide;
    ErrorInfo displayError{ErrorCode::InternalError, "Display failed"};
    Reward reward;
    std::string networkName = "TestNetwork";
};

// Stand-in for the rewarded-video ads SDK. Every callback is delivered on the main thread
// (posted to engine::MainThread, so it runs at the next drain), as the game sets the SDK up to do.
class AdsSdk {
public:
    static AdsSdk& Get();

    void SetSdkKey(const std::string& key);
    void SetVerboseLogging(bool enabled);
    void SetUserId(const std::string& userId);
    // Starts the SDK; OnSdkInitializedEvent follows once. Later calls change nothing.
    void InitializeSdk();
    bool IsInitialized() const;

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");

    engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    engine::Event<const std::string&, const ErrorInfo&> OnRewardedAdLoadFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> OnRewardedAdDisplayFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    engine::Event<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;

    // Test control.
    void Script(const std::function<void(AdsScript&)>& edit);
    void CompleteInitialization();
    // Answers the held load of the unit; false when none is held.
    bool FinishLoad(const std::string& adUnitId, const LoadAnswer& answer);
    // Ends the held show (DisplayRewardHide, DisplayHide); false when none is held.
    bool FinishShow(ShowAnswer answer);

    std::string SdkKey() const;
    bool VerboseLogging() const;
    std::string UserId() const;
    const sdk::CallLog& Calls() const { return calls; }
    static void ResetForTests();

private:
    AdInfo InfoFor(const std::string& unit, const std::string& placement) const;
    void AnswerLoad(const std::string& unit, const LoadAnswer& answer);
    void AnswerShow(const AdInfo& info, ShowAnswer answer);
    void ReportInitialized();

    mutable std::mutex mutex;
    AdsScript script;
    std::string sdkKey;
    bool verbose = false;
    std::string userId;
    bool initStarted = false;
    bool initialized = false;
    std::map<std::string, bool> ready;
    std::map<std::string, bool> loadHeld;
    std::optional<AdInfo> heldShow;
    sdk::CallLog calls;
};

}  // namespace platform::ads
