#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/AbilityData.h"
#include "game/presentation/ModalBase.h"

class UIProgressBar;

// The damage summary: each weapon of the local squad with its share of the squad's total damage.
// Slots of members the squad lacks are greyed and carry a note on which member unlocks them.
class TotalDamageModal : public engine::Cloneable<TotalDamageModal, ModalBase> {
public:
    // One weapon row of the summary.
    struct WeaponSlot {
        engine::ObjRef<engine::Image> BackgroundImage;
        engine::ObjRef<engine::Object> WeaponSlotContainer;
        engine::ObjRef<engine::Image> WeaponImage;
        engine::ObjRef<UIProgressBar> ProgressBar;
        engine::ObjRef<engine::Text> PercentageText;
        engine::ObjRef<Orvane::Localization::LocalizedText> WeaponNameText;
        std::vector<engine::ObjRef<engine::Object>> EnabledLevelImages;  // one pip per weapon level

        void Remap(const engine::CloneMap& map);
        // Shows the weapon at its share of the total.
        void Fill(const AbilityData& weapon, float share);
    };

    static constexpr float LockedSlotGrey = 0.6f;

    // Designer data.
    std::vector<WeaponSlot> WeaponSlots;
    engine::ObjRef<engine::Object> UnlockWith2nd;
    engine::ObjRef<engine::Object> UnlockWith3rd;
    engine::ObjRef<engine::Object> UnlockWith4th;
    engine::ObjRef<engine::Object> UnlockWith5th;

    std::vector<AbilityData> weaponAbilityData;
    float fTotalDamageDone = 0.0f;

    void Initialize();
    // A weapon row's button: the ability's information sheet.
    void OpenAbilityInfoModal(int32_t position);

    // Notes n = 2 to 5 show while the squad has fewer than n members; the matching slots,
    // from `slotOffset` on, are greyed then and white otherwise.
    static void ShowMemberNotes(const std::vector<engine::ObjRef<engine::Object>>& notes,
                                std::vector<WeaponSlot>& slots, int32_t members, int32_t slotOffset);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
