#pragma once

// A developer panel of the debug menu, group "Ads": shows the rewarded ad when one is loaded and
// logs its reward.
class AdsDebug {
public:
    // Registers the button with the debug menu.
    AdsDebug();

    static void ShowAd();
};
