#pragma once

#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/mission/AbilityData.h"
#include "game/presentation/PassiveAbilityIcon.h"

// An owned ability with one star per level it has reached.
class AbilityIconLevel : public engine::Cloneable<AbilityIconLevel> {
public:
    engine::ObjRef<engine::Image> IconImage;
    engine::ObjRef<::PassiveAbilityIcon> PassiveAbilityIcon;
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    std::vector<engine::ObjRef<engine::Object>> Stars;  // one per level
    AbilityData abilityData;

    void Initialize(const AbilityData& data);
    // The row's button: the information sheet of the row's ability.
    void OpenAbilityInfoModal();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
