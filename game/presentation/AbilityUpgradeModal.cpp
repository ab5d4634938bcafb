#include "game/presentation/AbilityUpgradeModal.h"

void AbilityUpgradeModal::SelectItem(int32_t /*inIndex*/) {
    if (bSelectionMade) return;
    bSelectionMade = true;
}
