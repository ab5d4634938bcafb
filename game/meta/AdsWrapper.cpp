/*
 * Runs the rewarded-ad cycle on top of the SDK's events. Initialize subscribes to the ready event
 * and starts the SDK; the ready handler subscribes to the ad events and requests the first load.
 * From then on the handlers keep the cycle going: a hidden ad requests the next one, a failed load
 * is retried after a growing wait, and a failed display reloads at once a limited number of times.
 * The reward event runs the action stored by ShowRewardedAd.
 */
#include "game/meta/AdsWrapper.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/log/Log.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"

namespace {

// Reloads once the wait is over, unless the wrapper has gone in the meantime.
engine::Routine ReloadAfter(double seconds, std::weak_ptr<bool> alive, AdsWrapper* wrapper) {
    // The wrapper may be destroyed during this wait, so its raw pointer is used only after the
    // weak pointer shows that it still exists.
    co_yield engine::DelaySeconds(seconds);
    if (!alive.expired()) wrapper->LoadRewardedAd();
}

}  // namespace

AdsWrapper* AdsWrapper::Instance() {
    // The constructor is private, so std::make_unique could not call it. The unguarded check
    // relies on main-thread use.
    if (!instance) instance.reset(new AdsWrapper());
    return instance.get();
}

AdsWrapper::AdsWrapper() {
    const auto config = Orvane::Platform::DeploymentConfig::Current();
    SDKKey = config->String("ads.sdk_key").value_or("");
    RewardedAdUnitId = config->String("ads.rewarded_ad_unit_id").value_or("");
}

AdsWrapper::~AdsWrapper() {
    *alive = false;
    // Releasing the flag expires the weak pointers held by waiting reloads, so none of them
    // touches the wrapper any more.
    alive.reset();
    engine::StopAllRoutines(this);
}

void AdsWrapper::ResetForTests() { instance.reset(); }

double AdsWrapper::LoadRetryDelay(int32_t attempt) {
    // The attempt is clamped to 0..6 before the power is taken: 1 gives 2 seconds, 3 gives 8, and
    // 6 or more gives 64. Zero or a negative number gives 1 second.
    return std::pow(2.0, std::min<int32_t>(6, std::max<int32_t>(0, attempt)));
}

void AdsWrapper::Initialize(std::function<void()> onInitializedAction) {
    onInitialized = std::move(onInitializedAction);
    auto& sdk = platform::ads::AdsSdk::Get();
    // Subscribed before InitializeSdk, so that the ready event cannot arrive without a listener.
    subscriptions.push_back(sdk.OnSdkInitializedEvent.Subscribe(
        [this](const platform::ads::SdkConfiguration& configuration) { OnSdkInitialized(configuration); }));
    sdk.SetSdkKey(SDKKey);
    sdk.SetVerboseLogging(true);
    sdk.InitializeSdk();
}

void AdsWrapper::OnSdkInitialized(const platform::ads::SdkConfiguration& /*configuration*/) {
    engine::Log::Info("[Ads] SDK is initialized and ready to load ads");
    auto& sdk = platform::ads::AdsSdk::Get();
    // The ad events are connected before the first load below, so that its result reaches the
    // handlers.
    subscriptions.push_back(sdk.OnRewardedAdLoadedEvent.Subscribe(
        [this](const std::string& unit, const platform::ads::AdInfo& info) { OnAdLoaded(unit, info); }));
    subscriptions.push_back(sdk.OnRewardedAdLoadFailedEvent.Subscribe(
        [this](const std::string& unit, const platform::ads::ErrorInfo& error) { OnAdLoadFailed(unit, error); }));
    subscriptions.push_back(sdk.OnRewardedAdDisplayedEvent.Subscribe(
        [this](const std::string& unit, const platform::ads::AdInfo& info) { OnAdDisplayed(unit, info); }));
    subscriptions.push_back(sdk.OnRewardedAdDisplayFailedEvent.Subscribe(
        [this](const std::string& unit, const platform::ads::ErrorInfo& error, const platform::ads::AdInfo& info) {
            OnAdDisplayFailed(unit, error, info);
        }));
    subscriptions.push_back(sdk.OnRewardedAdHiddenEvent.Subscribe(
        [this](const std::string& unit, const platform::ads::AdInfo& info) { OnAdHidden(unit, info); }));
    subscriptions.push_back(sdk.OnRewardedAdReceivedRewardEvent.Subscribe(
        [this](const std::string& unit, const platform::ads::Reward& reward, const platform::ads::AdInfo& info) {
            OnAdReceivedReward(unit, reward, info);
        }));
    LoadRewardedAd();
    // Runs after the load was requested, not after it finished, so the callback cannot assume that
    // an ad is ready.
    if (onInitialized) onInitialized();
}

void AdsWrapper::SetUserId(const std::string& userId) { platform::ads::AdsSdk::Get().SetUserId(userId); }

bool AdsWrapper::IsRewardedAdReady() const { return platform::ads::AdsSdk::Get().IsRewardedAdReady(RewardedAdUnitId); }

void AdsWrapper::ShowRewardedAd(std::function<void()> adRewardReceived) {
    // Stored before the show call, so that the action is in place whenever the reward arrives.
    onAdRewarded = std::move(adRewardReceived);
    platform::ads::AdsSdk::Get().ShowRewardedAd(RewardedAdUnitId);
}

void AdsWrapper::LoadRewardedAd() { platform::ads::AdsSdk::Get().LoadRewardedAd(RewardedAdUnitId); }

engine::RoutineOwner AdsWrapper::RetryOwner() const {
    // With no application object the owner counts as alive; otherwise the wait takes over the
    // application's own alive check. The owner is identified by this wrapper in both cases, which
    // lets the destructor stop its routines.
    std::function<bool()> appAlive = [] { return true; };
    if (App::Instance) appAlive = engine::RoutineOwner::Of(*App::Instance).alive;
    return engine::RoutineOwner{this, std::move(appAlive)};
}

void AdsWrapper::OnAdLoaded(const std::string& /*adUnitId*/, const platform::ads::AdInfo& /*adInfo*/) {
    // The next failure after a successful load waits 2 seconds again.
    loadAdRetryAttempt = 0;
}

void AdsWrapper::OnAdLoadFailed(const std::string& adUnitId, const platform::ads::ErrorInfo& errorInfo) {
    engine::Log::Info("[Ads] Rewarded ad load failed : {0}. Error code: {1}, message: {2}", adUnitId,
                      std::string(platform::ads::ErrorCodeName(errorInfo.Code)), errorInfo.Message);
    // Counted before the delay is computed, so the first failure waits 2 seconds, not 1. The bound
    // prevents signed overflow.
    if (loadAdRetryAttempt < INT32_MAX) ++loadAdRetryAttempt;
    engine::StartRoutine(RetryOwner(), ReloadAfter(LoadRetryDelay(loadAdRetryAttempt), alive, this));
}

void AdsWrapper::OnAdDisplayed(const std::string& adUnitId, const platform::ads::AdInfo& adInfo) {
    engine::Log::Info("[Ads] Rewarded ad displayed : {0}. Ad Info: {1}. Waterfall: {2}", adUnitId, adInfo.ToString(),
                      adInfo.Waterfall.ToString());
    showAdRetryAttempt = 0;
}

void AdsWrapper::OnAdDisplayFailed(const std::string& adUnitId, const platform::ads::ErrorInfo& errorInfo,
                                   const platform::ads::AdInfo& adInfo) {
    engine::Log::Info(
        "[Ads] Rewarded ad failed to display : {0}. Ad Info: {1}. Waterfall: {2}. Error code: {3}, message: {4}",
        adUnitId, adInfo.ToString(), adInfo.Waterfall.ToString(),
        std::string(platform::ads::ErrorCodeName(errorInfo.Code)), errorInfo.Message);
    // Tested before counting, so failures that find 0, 1 or 2 here reload, and a fourth in a row
    // does not. A successful display sets the count back to 0.
    if (showAdRetryAttempt <= 2) {
        ++showAdRetryAttempt;
        LoadRewardedAd();
    }
}

void AdsWrapper::OnAdHidden(const std::string& adUnitId, const platform::ads::AdInfo& adInfo) {
    engine::Log::Info("[Ads] Rewarded ad hidden : {0}. Ad Info: {1}. Waterfall: {2}", adUnitId, adInfo.ToString(),
                      adInfo.Waterfall.ToString());
    // Requests the next ad as soon as this one closes, whether or not it gave a reward.
    LoadRewardedAd();
}

void AdsWrapper::OnAdReceivedReward(const std::string& adUnitId, const platform::ads::Reward& reward,
                                    const platform::ads::AdInfo& adInfo) {
    engine::Log::Info("[Ads] Rewarded ad received reward : {0}. Reward: {1} {2}. Ad Info: {3}. Waterfall: {4}",
                      adUnitId, reward.Amount, reward.Label, adInfo.ToString(), adInfo.Waterfall.ToString());
    // The member is emptied before the action runs, so a repeated reward event cannot run it
    // twice, and an action that calls ShowRewardedAd keeps the new action it stores.
    if (auto action = std::exchange(onAdRewarded, nullptr)) action();
    // Counted even when no action was waiting, provided the task configuration exists.
    if (App::TaskConfig) App::TaskConfig->UpdateTask(protos::WatchAd, 1);
}
