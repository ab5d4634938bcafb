#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/mission/Hash32.h"
#include "game/presentation/SFXData.h"

class SFXManager;

// The shared interface sounds by fixed id (designer asset), so menus can play, say, the
// back-button sound without knowing its record.
class CommonAudio {
public:
    enum class CommonAudioEnums : int32_t {
        NoAudio = 0,
        BackButton = 1,
        ToggleOn = 2,
        ToggleOff = 3,
        SquadAdd = 4,
        SquadRemove = 5,
        RewardClaim = 6,
        PopupOpen = 7,
        PopupClose = 8,
        PopupCharUnlock = 9,
        NewFeature = 10,
        LevelUpStart = 11,
        LevelUpEnd = 12,
        GeneralClick = 13,
        GearSlotLevelUpgrade = 14,
        GearUpgrade = 15,
        CharacterGearTierUpgrade = 16,
        CharacterCharUpgrade = 17,
        CharacterCharUnlock = 18,
        AbilityUpgradeOpen = 19,
        AbilityUpgradeSelect = 20,
        CheckmarkLaunch = 21,
        CheckmarkLand = 22,
        Count = 23,
    };

    enum class MusicEnums : int32_t {
        Menu = 0,
        Combat = 1,
        JackpotIntroLoop = 2,
        JackpotMidLoop = 3,
        JackpotEnd = 4,
    };

    struct CommonAudioData {
        CommonAudioEnums enumId = CommonAudioEnums::NoAudio;
        SFXDataPtr Data;  // none: the id plays nothing
    };

    struct MusicData {
        MusicEnums enumId = MusicEnums::Menu;
        SFXDataPtr Data;
    };

    static constexpr int32_t NumIds = static_cast<int32_t>(CommonAudioEnums::Count);

    std::vector<CommonAudioData> Lookups;

    // Indexed by id; filled by Init.
    static inline std::array<Hash32, NumIds> AudioHashes{};
    static inline std::array<bool, NumIds> AudioIsValid{};

    // Fills the id tables from `Lookups` and registers each record with the manager.
    void Init(SFXManager& manager) const;

    static void ResetForTests() {
        AudioHashes = {};
        AudioIsValid = {};
    }
};
