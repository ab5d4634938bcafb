/*
 * Shows the coin count and mirrors it into the session value: a reset writes both at once, while
 * pickups wait for the end-of-frame step, which skips unchanged counts.
 */
#include "game/presentation/GoldContainer.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"

void GoldContainer::ResetCoinCount(int32_t coins) {
    iCoinCount = coins;
    SessionData::IntDict["CoinPickupInMission"] = coins;
    if (Coins) Coins->SetText(std::to_string(iCoinCount));
}

void GoldContainer::LateFrameUpdate() {
    if (iCoinCount == iPreviousCoinCount) return;
    SessionData::IntDict["CoinPickupInMission"] = iCoinCount;
    if (Coins) Coins->SetText(std::to_string(iCoinCount));
    iPreviousCoinCount = iCoinCount;
}
