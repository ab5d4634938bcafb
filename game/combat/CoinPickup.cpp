/*
 * Adds a pickup's coins to the HUD count, scaled by the gold multiplier of the collecting member's
 * squad leader, or unscaled when there is no leader to ask.
 */
#include "game/combat/CoinPickup.h"

#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/mission/GameManager.h"
#include "game/presentation/HUDBase.h"

void CoinPickup::AwardPickupToPlayer() {
    const PlayableChar* member = CollectorForAward();
    if (!member) return;
    const PlayableChar* leader = member->Squad ? member->Squad->Leader : nullptr;
    const float multiplier = leader && leader->PassiveAbilitiesManager
                                 ? leader->PassiveAbilitiesManager->IncreasedGoldMultiplierGlobal
                                 : 1.0f;
    // The cast drops the fraction: 15 coins at a multiplier of 1.5 give 22.
    if (HUDBase* hud = GameManager::HUDBaseInstance.Get())
        hud->IncreaseCoinCount(static_cast<int32_t>(static_cast<float>(CoinsGiven) * multiplier));
}
