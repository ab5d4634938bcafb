/*
 * Declares a text row that can be filled from either kind of ability level.
 */
#pragma once

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

struct PassiveAbilityData;
class WeaponBase;

// One level row of the ability information sheet.
class AbilityInfo : public engine::Cloneable<AbilityInfo> {
public:
    engine::ObjRef<Orvane::Localization::LocalizedText> InfoText;
    // Optional: when set, its layout is rebuilt right after the text changes.
    engine::ObjRef<engine::RectTransform> RectTransform;

    // Reads only the level's description and keeps no pointer to the level.
    void Initialize(const WeaponBase& level);
    void Initialize(const PassiveAbilityData& level);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show(const std::string& description);
};
