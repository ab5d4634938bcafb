/*
 * Hands the collecting member to the pickup manager; without either, nothing happens.
 */
#include "game/combat/MagnetPickup.h"

#include "game/combat/PickupManager.h"

void MagnetPickup::AwardPickupToPlayer() {
    PlayableChar* member = CollectorForAward();
    if (member && PickupManager::Instance) PickupManager::Instance->MagnetActivated(member);
}
