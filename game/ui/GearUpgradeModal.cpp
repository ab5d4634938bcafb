#include "game/ui/GearUpgradeModal.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"

void GearUpgradeModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(UpgradeButtonText);
}

engine::Vector3 GearUpgradeModal::GetCraftPos() {
    if (!Instance || !Instance->UpgradeButtonText) return {};
    return Instance->UpgradeButtonText->position();
}
