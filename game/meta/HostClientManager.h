#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/mission/Hash32.h"

// Placeholder for networked play: the mission code calls its spawn and kill hooks, which do
// nothing while the game is single-player.
class HostClientManager : public engine::Cloneable<HostClientManager> {
public:
    enum class ConnectionType : int32_t { None = 0, Host = 1, Client = 2 };
    enum class GameType : int32_t { None = 0, WithEnemies = 1, NoEnemies = 2 };

    static engine::ObjRef<HostClientManager> Instance;

    ConnectionType Connection = ConnectionType::None;
    GameType CurGameType = GameType::None;

    void Init(ConnectionType inConnection, GameType inGameType) {
        Connection = inConnection;
        CurGameType = inGameType;
    }

    void BroadcastSpawnEnemy(int32_t /*enemyId*/, const Hash32& /*typeHash*/, const engine::Vector3& /*position*/,
                             const engine::Vector3& /*direction*/) {}
    void BroadcastSpawnPickup(int32_t /*id*/, const Hash32& /*typeHash*/, const engine::Vector3& /*position*/) {}
    void BroadcastSpawnOrdnance(int32_t /*id*/, const Hash32& /*typeHash*/, const engine::Vector3& /*position*/,
                                const engine::Vector3& /*direction*/) {}
    void BroadcastEnemyKilled(int32_t /*enemyId*/) {}
    void BroadcastEnemyKilled(int32_t /*enemyId*/, int32_t /*killerId*/) {}

protected:
    void Awake() override;
};
