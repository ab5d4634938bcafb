#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/presentation/ModalBase.h"

namespace engine {
class Transform;
}

// Crafts the next gear piece of a character's slot.
class GearUpgradeModal : public engine::Cloneable<GearUpgradeModal, ModalBase> {
public:
    // The open gear modal; absent while none is open.
    static inline engine::ObjRef<GearUpgradeModal> Instance;

    // Designer reference: the label of the upgrade button, where the new-player pointer points.
    engine::ObjRef<engine::Transform> UpgradeButtonText;

    // The upgrade button; acts on the open modal.
    void OnUpgradeTapped() {}

    // The open modal's upgrade label; (0, 0, 0) when none is open.
    static engine::Vector3 GetCraftPos();

    static void ResetForTests() { Instance.Reset(); }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
