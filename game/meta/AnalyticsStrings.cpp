/*
 * Stamps the shared attributes onto an event as it is sent. AddParameters throws on a key already
 * present, so this can run once per event object.
 */
#include "game/meta/AnalyticsStrings.h"

#include "engine/io/Prefs.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"

void AnalyticsStrings::AddInEveryEventData(AnalyticsWrapper& event) {
    event.AddParameters("currentGems", Wallet::Currency(protos::GEM_CURRENCY));
    event.AddParameters("currentEnergy", Wallet::Currency(protos::ENERGY_CURRENCY));
    event.AddParameters("currentStatus", engine::Prefs::GetInt("CurrentStatus", 0));
    event.AddParameters("clientVersionNumber", engine::Format("{0}.{1}", ClientMajorVersion, ClientMinorVersion));
    event.AddParameters("clientVersionTag", ClientVersionTag);
    // Without a player record the level is left out rather than sent as zero.
    if (SessionData::ServerPlayerData) {
        event.AddParameters(PlayerLevelAttribute, SessionData::ServerPlayerData->level());
    }
    ABTestManager::AddABTestData(event);
}
