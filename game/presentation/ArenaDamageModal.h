#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/ModalBase.h"
#include "game/presentation/TotalDamageModal.h"

class DKButton;
class ProfileAvatar;

// The arena's damage summary, switched between the player's and the opponent's view.
class ArenaDamageModal : public engine::Cloneable<ArenaDamageModal, ModalBase> {
public:
    // Designer data.
    engine::Color PlayerBackgroundColor = engine::Color::white;
    engine::Color PlayerDamageBackerColor = engine::Color::white;
    engine::Color OpponentBackgroundColor = engine::Color::white;
    engine::Color OpponentDamageBackerColor = engine::Color::white;
    engine::ObjRef<::ProfileAvatar> ProfileAvatar;
    engine::ObjRef<engine::Text> PlayerNameText;
    engine::ObjRef<engine::Text> PlayerRankText;
    engine::ObjRef<engine::Text> OpponentOrYourText;
    engine::ObjRef<engine::Image> DamageBacker;
    std::vector<engine::ObjRef<engine::Image>> PassiveSlots;
    std::vector<TotalDamageModal::WeaponSlot> WeaponSlots;
    engine::ObjRef<engine::Object> UnlockWith2nd;
    engine::ObjRef<engine::Object> UnlockWith3rd;
    engine::ObjRef<engine::Object> UnlockWith4th;
    engine::ObjRef<engine::Object> UnlockWith5th;
    engine::ObjRef<DKButton> YourStatsButton;
    engine::ObjRef<DKButton> OpponentStatsButton;

    // Shows the player's view.
    void Initialize();
    // 0: the player's view; any other value: the opponent's.
    void ChangeView(int32_t index);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

// The arena's result modals, with fixed content.
class ArenaWinModal : public engine::Cloneable<ArenaWinModal, ModalBase> {
public:
    void Initialize() {}
};

class ArenaLoseModal : public engine::Cloneable<ArenaLoseModal, ModalBase> {
public:
    void Initialize() {}
};

// Shown while the opponent's squad is being prepared: the opponent's character and level.
class ArenaOpponentBattlingModal : public engine::Cloneable<ArenaOpponentBattlingModal, ModalBase> {
public:
    engine::ObjRef<::ProfileAvatar> ProfileAvatar;

    void Initialize(int32_t characterId, int32_t playerLevel);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
