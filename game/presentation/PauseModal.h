#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/AbilityIconLevel.h"
#include "game/presentation/ModalBase.h"

// The mission's pause: the squad's weapons and passives, the damage summary, the settings and
// quitting. The runner and defense missions use a template without passive rows.
class PauseModal : public engine::Cloneable<PauseModal, ModalBase> {
public:
    // Designer data: the notes on the rows that unlock with the 2nd to 5th squad member.
    engine::Object* Weapon2ndCharText = nullptr;
    engine::Object* Weapon3rdCharText = nullptr;
    engine::Object* Weapon4thCharText = nullptr;
    engine::Object* Weapon5thCharText = nullptr;
    engine::Object* Passive2ndCharText = nullptr;
    engine::Object* Passive3rdCharText = nullptr;
    engine::Object* Passive4thCharText = nullptr;
    engine::Object* Passive5thCharText = nullptr;
    engine::Object* HomeButton = nullptr;
    std::vector<engine::ObjRef<AbilityIconLevel>> WeaponAbilities;
    std::vector<engine::ObjRef<AbilityIconLevel>> PassiveAbilities;

    void Init();
    // The buttons.
    void OpenTotalDamageModal();
    void QuitToMenu();
    void OpenSettingsModal();
    // The quit confirmation's action: the mission ends as lost.
    void ConfirmQuitToMenu();
    // Closes as the base does and hands the HUD its game canvas order back.
    void OnClose() override;

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
