#include "game/ui/StoreMenu.h"

#include "game/mission/App.h"
#include "game/mission/StaticUtils.h"
#include "protobuf/store.pb.h"

void StoreMenu::UpdateStoreResetTime() {
    StoreResetTimeUnix = StaticUtils::GetPlayersLocalTime() + StaticUtils::SecondsTillLocalMidnight();
    if (!App::StoreResponse) return;
    for (const auto& section : App::StoreResponse->storedata().sections()) {
        if (section.reset_time() == 0) continue;
        StoreResetTimeUnix = section.reset_time();
        return;
    }
}
