/*
 * Adds XPGiven to the squad of the collecting member; without a member or squad nothing happens.
 */
#include "game/combat/XPPickup.h"

#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"

void XPPickup::AwardPickupToPlayer() {
    const PlayableChar* member = CollectorForAward();
    if (member && member->Squad) member->Squad->UpdateXP(XPGiven);
}
