/*
 * Spawns the jackpot modal if CollectorForAward yields a collector and a ModalManager exists.
 */
#include "game/combat/JackpotPickup.h"

#include "game/presentation/ModalManager.h"

void JackpotPickup::AwardPickupToPlayer() {
    if (!CollectorForAward()) return;
    if (ModalManager* modals = ModalManager::Instance.Get()) modals->SpawnJackpotModal(IsGoldOnly);
}
