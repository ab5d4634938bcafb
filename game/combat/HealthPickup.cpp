/*
 * Turns a collected pickup into one healing call on the collector's squad, and gives nothing when
 * there is no collector or squad.
 */
#include "game/combat/HealthPickup.h"

#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"

void HealthPickup::AwardPickupToPlayer() {
    const PlayableChar* member = CollectorForAward();
    if (!member || !member->Squad) return;
    if (UsePercentage) {
        member->Squad->GivePercentageHealthPackToAllCharacters(PercentOfRecipientHealth);
    } else {
        member->Squad->GiveHealthPackToAllCharacters(static_cast<float>(AmountOfHealthGiven));
    }
}
