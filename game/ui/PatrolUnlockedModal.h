#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

class PatrolRewardDataView;
namespace Orvane::Localization {
class LocalizedText;
}
namespace engine {
class Transform;
}

// Announces a new patrol level: its number, and one item per reward rate of the new level with
// its increase over the level before.
class PatrolUnlockedModal : public engine::Cloneable<PatrolUnlockedModal, ModalBase> {
public:
    // Designer parts; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> PatrolLevelText;
    engine::ObjRef<PatrolRewardDataView> RewardTemplate;
    engine::ObjRef<engine::Transform> RewardContainer;  // parent of the created items

    int32_t PatrolLevel = 99;

    void Initialize();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
