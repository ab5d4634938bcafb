#pragma once

#include <cstdint>
#include <map>

#include "protobuf/wallet.pb.h"

// Constants shared by the whole game.
class Consts {
public:
    // The material currency of character levels, by the character's second trait (its animal kind).
    static inline const std::map<std::int32_t, protos::ProtoCurrencyType> CharacterLevelCurrency{
        {1, static_cast<protos::ProtoCurrencyType>(4)},   // Amphibian
        {2, static_cast<protos::ProtoCurrencyType>(5)},   // Aquatic
        {4, static_cast<protos::ProtoCurrencyType>(6)},   // Bird
        {8, static_cast<protos::ProtoCurrencyType>(7)},   // Insect
        {16, static_cast<protos::ProtoCurrencyType>(8)},  // Mammal
        {32, static_cast<protos::ProtoCurrencyType>(9)},  // Reptile
    };

    // The game's name, release tag and client version as the remote logs report them.
    static constexpr const char* Game = "Tarvo";
    static constexpr const char* ReleaseTag = "A8";
    static constexpr int32_t ClientVersionNumber = 3;
    static constexpr int32_t ClientMinorVersion = 0;
};
