#include "game/mission/StaticUtils.h"

#include "engine/loop/Clock.h"
#include "game/meta/SessionData.h"

int64_t StaticUtils::UTCNow() { return engine::Clock::UtcNowSeconds(); }

int64_t StaticUtils::GetPlayersLocalTime() {
    const int64_t offsetMinutes = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->timezone_offset() : 0;
    return UTCNow() + offsetMinutes * 60;
}
