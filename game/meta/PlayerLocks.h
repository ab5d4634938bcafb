#pragma once

#include <cstdint>

#include "Runtime/Core/Utilities/Exception.h"
#include "protobuf/common.pb.h"

// The features the player has unlocked, mirrored from the game server. Unlocks are applied
// locally at once and the whole set is stored on the server with each one.
class PlayerLocks {
public:
    enum class Locks : std::int32_t {
        None = 0,
        VirtualController = 1,
        Mission = 2,
        Collection = 4,
        CollectCrystalsMessage = 8,
        Tasks = 16,
        PlayerName = 32,
        TutorialCompleted = 64,
        Arena = 128,
        Guild = 256,
        Events = 512,
        Challenges = 1024,
        Raid = 2048,
        AutoPlay = 4096,
        FirstMissionFinished = 8192,
    };

    // True when every bit of `feature` is set.
    static bool AreUnlocked(Locks feature);
    // True when no bit of `features` is set.
    static bool AreLocked(Locks features);
    // Replaces the whole set.
    static void SetLocksFromServer(std::int32_t inLocks) { unlockedFeatures = inLocks; }
    // Sets the bits and stores the whole set on the server.
    static void Unlock(Locks feature);
    // The server's answer to a store of the set.
    static void UnlocksSetCallback(const protos::ProtoGeneric& response);

    static std::int32_t UnlockedFeatures() { return unlockedFeatures; }

    static void ResetForTests() { unlockedFeatures = 0; }

private:
    static inline std::int32_t unlockedFeatures = 0;
};

constexpr PlayerLocks::Locks operator|(PlayerLocks::Locks a, PlayerLocks::Locks b) {
    return static_cast<PlayerLocks::Locks>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
