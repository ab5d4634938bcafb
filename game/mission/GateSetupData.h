#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/mission/Hash32.h"

// The relative stat changes a runner gate half can show, in the order of the manager's icons.
enum class PercentageEnums : int32_t {
    PlusFivePct = 0,
    PlusTenPct = 1,
    PlusFifteenPct = 2,
    PlusTwentyPct = 3,
    PlusTwentyFivePct = 4,
    PlusThirtyPct = 5,
    PlusFiftyPct = 6,
    PlusSeventyFivePct = 7,
    TimesTwo = 8,
    PluseOneFiftyPct = 9,
    TimesThree = 10,
    TimesFour = 11,
    TimesFive = 12,
    TimesTen = 13,
    MinusFivePct = 14,
    MinusTenPct = 15,
    MinusFifteenPct = 16,
    MinusTwentyPct = 17,
    MinusTwentyFivePct = 18,
    MinusThirtyPct = 19,
    DividedByTwo = 20,
    DividedByThree = 21,
    DividedByFour = 22,
    DividedByFive = 23,
    DividedByTen = 24,
};

// The designer's description of a runner gate: what each of its two halves may offer.
struct GateSetupData {
    // One half: relative weights of its effects and of the stat kinds, and the change sizes.
    struct GateData {
        static constexpr std::size_t NumPercentages = 25;
        // The relative change of each `PercentageEnums` value.
        static constexpr std::array<float, NumPercentages> PctMapper{
            0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.50f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f,
            9.0f, -0.05f, -0.10f, -0.15f, -0.20f, -0.25f, -0.30f, -0.50f, -0.66f, -0.75f, -0.80f, -0.90f};

        // The hash of the carrier object's name; logs when a new character may be drawn without one.
        void Init();
        // The `PctMapper` entry; 0 for a value outside the enumeration.
        static float ConvertPctEnumToFloat(PercentageEnums value);

        float NewCharacterWeight = 0.0f;
        float WeaponUpgradeWeight = 0.0f;
        float StatUpgradeWeight = 0.0f;
        float WeaponDowngradeWeight = 0.0f;
        float StatDowngradeWeight = 0.0f;
        float NothingWeight = 0.0f;

        float AttackWeight = 0.0f;
        float HealthWeight = 0.0f;
        float CritWeight = 0.0f;

        PercentageEnums AttackUpgradeVal = PercentageEnums::PlusFivePct;
        PercentageEnums AttackDowngradeVal = PercentageEnums::MinusFivePct;
        PercentageEnums HealthUpgradeVal = PercentageEnums::PlusFivePct;
        PercentageEnums HealthDowngradeVal = PercentageEnums::MinusFivePct;
        PercentageEnums CritUpgradeVal = PercentageEnums::PlusFivePct;
        PercentageEnums CritDowngradeVal = PercentageEnums::MinusFivePct;

        // The destructible object that carries a new character, and its health multiplier.
        std::string DestructibleObjectID;
        Hash32 DestructibleHash;
        float ObjHealthMultiplier = 1.0f;
    };

    GateData LeftGate;
    GateData RightGate;
};
