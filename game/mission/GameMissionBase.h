#pragma once

#include <cstdint>
#include <string>

// A playable mission definition (designer asset): its kind and its resume snapshot.
class GameMissionBase {
public:
    enum class GameplayType : int32_t { Survivor = 0, Arena = 1, Runner = 2, Defense = 3 };
    // The night look of a mission: the flashlight's shader pass, or Off for a day mission.
    enum class FlashlightType : int32_t {
        SmoothCircle = 0,
        IntenseSpotFlashlight = 1,
        SofterFalloffFlashlight = 2,
        NightVisionGoggles = 3,
        Off = 4,
    };

    virtual ~GameMissionBase() = default;

    // The kind's resume snapshot text; a kind without one gives empty text.
    virtual std::string GetSaveData() const { return {}; }

    GameplayType MissionType = GameplayType::Survivor;
    FlashlightType Flashlight = FlashlightType::Off;
};
