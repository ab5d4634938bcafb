#pragma once

#include <cstdint>
#include <string>

// A playable mission definition (designer asset): its kind and its resume snapshot.
class GameMissionBase {
public:
    enum class GameplayType : int32_t { Survivor = 0, Arena = 1, Runner = 2, Defense = 3 };

    virtual ~GameMissionBase() = default;

    // The kind's resume snapshot text; a kind without one gives empty text.
    virtual std::string GetSaveData() const { return {}; }

    GameplayType MissionType = GameplayType::Survivor;
};
