/*
 * Runs the energy timer against a test clock and a recorded server, with a grant of 5 every 600
 * seconds and a cap of 100. StartupCallback puts a server record into the manager, frames then let
 * it ask for a grant once the refresh time is reached, and a reply moves both the wallet and the
 * refresh time. The manager, App and Wallet are reached through static members, so SetUp has to
 * put them into a known state before a test sets its own balance. The balance has to be in place
 * before StartupCallback, because the full-energy notice is worked out from it there.
 */
#include "game/meta/EnergyManager.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "game/meta/NotificationSystem.h"
#include "protobuf/core.pb.h"
#include "protobuf/energy.pb.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

// In seconds, as the server's records are. The test clock takes milliseconds, so each use of it
// multiplies by 1000.
constexpr int64_t kNow = 1'700'000'000;
constexpr int32_t kDuration = 600;

protos::ProtoEnergy Energy(int64_t lastCollection, uint32_t grant = 0) {
    protos::ProtoEnergy energy;
    // The record holds the time in 32 unsigned bits. kNow plus the offsets used here is far below
    // 4294967295, so the cast loses nothing.
    energy.set_last_campaign_energy_collection(static_cast<uint32_t>(lastCollection));
    energy.set_campaign_energy_grant(grant);
    return energy;
}

protos::ProtoCoreResponse Reply(int64_t lastCollection, uint32_t grant) {
    protos::ProtoCoreResponse reply;
    *reply.mutable_proto_energy() = Energy(lastCollection, grant);
    return reply;
}

class EnergyManagerTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // In order: energy per grant, seconds between grants, cap. The expected notice times below
        // follow from these three numbers.
        App::EnergyConfig = {5, kDuration, 100};
        App::startupFinished = true;
        engine::Clock::SetNowForTests(kNow * 1000);
        engine::Object::Create("Energy")->AddComponent<EnergyManager>();
    }
    void SetEnergy(int64_t amount) {
        // The wallet takes a difference rather than a balance, so the present amount is subtracted
        // first. Going from 92 to 50 would send -42.
        Wallet::UpdateDiffFromServer(protos::ENERGY_CURRENCY, amount - Wallet::Currency(protos::ENERGY_CURRENCY));
    }
    void Frame() { engine::Engine::Tick(0.016f); }
    void Seconds(int64_t n) { engine::Clock::AdvanceForTests(n * 1000); }
    size_t ProcessRequests() const {
        size_t n = 0;
        // Counts by route, so other requests in the server's record do not disturb the result.
        for (const auto& route : server->Routes()) n += route == "metagame.core.processEnergy";
        return n;
    }
};

TEST_F(EnergyManagerTest, FullEnergyStopsTheTimerAndPreparesNoNotice) {
    SetEnergy(100);
    EnergyManager::StartupCallback(Energy(kNow));
    EXPECT_EQ(EnergyManager::CampaignEnergyRefresh(), -1);
    EXPECT_FALSE(NotificationSystem::EnergyNotification);
    // The duration is the plain difference between refresh time and now, so the stopped value -1
    // gives a large negative number and not -1. Callers have to test CampaignEnergyRefresh for the
    // stopped state.
    EXPECT_EQ(EnergyManager::CampaignDurationTillNext(), -1 - kNow);
}

TEST_F(EnergyManagerTest, BelowTheCapTheNoticeCountsWholeGrantsMissing) {
    SetEnergy(92);
    EnergyManager::StartupCallback(Energy(kNow - 100));
    EXPECT_EQ(EnergyManager::CampaignEnergyRefresh(), kNow - 100 + kDuration);
    EXPECT_EQ(EnergyManager::CampaignDurationTillNext(), kDuration - 100);
    ASSERT_TRUE(NotificationSystem::EnergyNotification);
    const auto& notice = *NotificationSystem::EnergyNotification;
    EXPECT_EQ(notice.Title, "Energy Is Full");
    EXPECT_EQ(notice.Message, "Your energy is completely full, come back to start generating energy again.");
    EXPECT_EQ(notice.Campaign, "Energy");
    // The cap holds 100 / 5 = 20 grants and 92 / 5 = 18 whole ones are there, so the notice is due
    // in 2 * 600 = 1200 seconds. The 100 seconds already run are not taken off.
    EXPECT_EQ(notice.SecondsTill, (20 - 18) * double{kDuration});
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 92);  // the start-up record adds nothing
}

TEST_F(EnergyManagerTest, AGrantOfZeroDisablesTheNotice) {
    App::EnergyConfig = {0, kDuration, 100};
    EnergyManager::SetupNotification(10);
    EXPECT_FALSE(NotificationSystem::EnergyNotification);
}

TEST_F(EnergyManagerTest, NothingIsSentBeforeTheLoginAndTheStartUpHaveFinished) {
    SetEnergy(50);
    EnergyManager::StartupCallback(Energy(kNow - kDuration));
    // The two conditions are broken one at a time, each with a grant already due, so a frame that
    // ignored either of them would send a request.
    ServerWrapper::ServerReady = false;
    Frame();
    ServerWrapper::ServerReady = true;
    App::startupFinished = false;
    Frame();
    EXPECT_EQ(ProcessRequests(), 0u);
    // Still zero because a frame that is held back does not record its second either. The due
    // second is therefore not used up while waiting.
    EXPECT_EQ(EnergyManager::LastCheck(), 0);
}

TEST_F(EnergyManagerTest, ADueGrantIsProcessedOnceAndTheReplyAddsTheGrant) {
    SetEnergy(50);
    // Puts the refresh time at kNow + 2. The frame at exactly that second sends the request, so
    // the due test includes equality.
    EnergyManager::StartupCallback(Energy(kNow - kDuration + 2));
    Frame();
    EXPECT_EQ(ProcessRequests(), 0u);  // two seconds to go
    Seconds(2);
    Frame();
    Frame();  // the same second, and then a request in flight: no second request
    Seconds(5);
    Frame();
    ASSERT_EQ(ProcessRequests(), 1u);
    EXPECT_TRUE(EnergyManager::CallOut());
    EXPECT_EQ(server->sent.back().Bytes(), "");  // sent without a body

    server->ReplyNext(Reply(kNow + 2, 5));
    // The reply clears the in-flight flag, which is what allows a later request.
    EXPECT_FALSE(EnergyManager::CallOut());
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 55);
    EXPECT_EQ(EnergyManager::CampaignEnergyRefresh(), kNow + 2 + kDuration);
    EXPECT_TRUE(analytics->events.empty());  // no CurrencyVariation for a server grant
    ASSERT_TRUE(NotificationSystem::EnergyNotification);
    // The notice is worked out again from the new balance: 55 / 5 = 11 grants are there, 20 - 11 =
    // 9 are missing.
    EXPECT_EQ(NotificationSystem::EnergyNotification->SecondsTill, 9 * double{kDuration});
}

TEST_F(EnergyManagerTest, AZeroGrantStillMovesTheRefreshTime) {
    SetEnergy(50);
    EnergyManager::StartupCallback(Energy(kNow - kDuration));
    Seconds(1);
    Frame();
    ASSERT_EQ(ProcessRequests(), 1u);
    // The refresh time comes from the reply's collection time, whatever the amount granted.
    server->ReplyNext(Reply(kNow + 1, 0));
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 50);
    EXPECT_EQ(EnergyManager::CampaignEnergyRefresh(), kNow + 1 + kDuration);
}

TEST_F(EnergyManagerTest, AClockSetBackWaitsUntilItPassesTheLastCheck) {
    SetEnergy(50);
    EnergyManager::StartupCallback(Energy(kNow + 100));
    Seconds(1);
    Frame();
    // The refresh time is kNow + 700, so nothing is due, yet the second is recorded as checked.
    EXPECT_EQ(EnergyManager::LastCheck(), kNow + 1);
    engine::Clock::SetNowForTests((kNow + 100 + kDuration) * 1000);
    Frame();
    ASSERT_EQ(ProcessRequests(), 1u);
    server->ReplyNext(Reply(kNow - 50, 0));  // the server's collection time is earlier than the device's
    engine::Clock::SetNowForTests(kNow * 1000);
    Frame();
    // The last check stays at kNow + 700 instead of falling back to kNow: a second at or before
    // the last check is skipped.
    EXPECT_EQ(EnergyManager::LastCheck(), kNow + 100 + kDuration);
    EXPECT_EQ(ProcessRequests(), 1u);
}

TEST_F(EnergyManagerTest, AFailedRequestIsAskedAgainOnALaterDueSecond) {
    SetEnergy(50);
    EnergyManager::StartupCallback(Energy(kNow - kDuration));
    Seconds(1);
    Frame();
    ASSERT_EQ(ProcessRequests(), 1u);
    server->FailNext("timeout");
    // A failure also clears the in-flight flag. What holds back the next frame is the second
    // already checked, so the retry needs the clock to advance.
    EXPECT_FALSE(EnergyManager::CallOut());
    Frame();
    EXPECT_EQ(ProcessRequests(), 1u);  // not again within the same second
    Seconds(1);
    Frame();
    EXPECT_EQ(ProcessRequests(), 2u);
}

TEST_F(EnergyManagerTest, AReplyWithoutAnEnergyRecordKeepsTheRefreshTime) {
    SetEnergy(50);
    EnergyManager::StartupCallback(Energy(kNow - kDuration));
    Seconds(1);
    Frame();
    ASSERT_EQ(ProcessRequests(), 1u);
    server->ReplyNext(protos::ProtoCoreResponse());
    EXPECT_FALSE(EnergyManager::CallOut());
    // kNow - 600 + 600, the value from StartupCallback. The empty reply ends the request without
    // touching time or balance, so the grant stays due.
    EXPECT_EQ(EnergyManager::CampaignEnergyRefresh(), kNow);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 50);
}

}  // namespace
