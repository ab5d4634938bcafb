/*
 * Registers a debug button that shows a rewarded ad if one is ready and otherwise stops; each
 * outcome, the reward included, is logged as a warning.
 */
#include "game/debug/AdsDebug.h"

#include "engine/log/Log.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/AdsWrapper.h"

AdsDebug::AdsDebug() { OnScreenDebug::NewButton("Ads", "Show Ad", ShowAd, false); }

void AdsDebug::ShowAd() {
    AdsWrapper* ads = AdsWrapper::Instance();
    if (!ads->IsRewardedAdReady()) {
        engine::Log::Warning("Ad not ready to show yet");
        return;
    }
    engine::Log::Warning("Showing Ad");
    ads->ShowRewardedAd([] { engine::Log::Warning("Ad reward received"); });
}
