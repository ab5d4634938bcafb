#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routines.h"
#include "engine/events/Subscription.h"
#include "platform/ads/AdsSdk.h"

// The game's one point of contact with the rewarded-video ads SDK: starts it, keeps one rewarded
// ad loaded (retrying with a capped back-off), shows it on request and hands the reward to the
// caller. Every rewarded view counts toward the WatchAd task. Main thread only: the SDK delivers
// its callbacks there.
class AdsWrapper {
public:
    // The wrapper, created on first use.
    static AdsWrapper* Instance();

    // The ads network's account key and the one rewarded unit, from the deployment configuration
    // ("ads.sdk_key", "ads.rewarded_ad_unit_id").
    std::string SDKKey;
    std::string RewardedAdUnitId;

    // Consecutive failed loads.
    int32_t loadAdRetryAttempt = 0;
    // Reloads after display failures since the last successful display.
    int32_t showAdRetryAttempt = 0;

    // Starts the SDK; `onInitialized` (may be empty) runs once it reports that it is ready.
    void Initialize(std::function<void()> onInitialized);
    void SetUserId(const std::string& userId);
    bool IsRewardedAdReady() const;
    // Shows the unit's ad; the action runs once when its reward arrives. A later call replaces
    // an action still waiting.
    void ShowRewardedAd(std::function<void()> adRewardReceived);
    void LoadRewardedAd();

    // Seconds before the reload after `attempt` consecutive load failures: 2, 4, ... 64, then 64.
    static double LoadRetryDelay(int32_t attempt);

    ~AdsWrapper();
    AdsWrapper(const AdsWrapper&) = delete;
    AdsWrapper& operator=(const AdsWrapper&) = delete;

    // Drops the wrapper with its subscriptions and pending reloads.
    static void ResetForTests();

private:
    AdsWrapper();

    void OnSdkInitialized(const platform::ads::SdkConfiguration& configuration);
    void OnAdLoaded(const std::string& adUnitId, const platform::ads::AdInfo& adInfo);
    void OnAdLoadFailed(const std::string& adUnitId, const platform::ads::ErrorInfo& errorInfo);
    void OnAdDisplayed(const std::string& adUnitId, const platform::ads::AdInfo& adInfo);
    void OnAdDisplayFailed(const std::string& adUnitId, const platform::ads::ErrorInfo& errorInfo,
                           const platform::ads::AdInfo& adInfo);
    void OnAdHidden(const std::string& adUnitId, const platform::ads::AdInfo& adInfo);
    void OnAdReceivedReward(const std::string& adUnitId, const platform::ads::Reward& reward,
                            const platform::ads::AdInfo& adInfo);
    // The reload wait runs on the application object's frame loop, in game time.
    engine::RoutineOwner RetryOwner() const;

    std::function<void()> onInitialized;
    std::function<void()> onAdRewarded;
    std::vector<engine::Subscription> subscriptions;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    static inline std::unique_ptr<AdsWrapper> instance;
};
