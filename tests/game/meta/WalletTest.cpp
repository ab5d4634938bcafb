/*
 * Checks what a wallet call sets off: the cached balance, the currency event, analytics, task
 * progress, badges, the energy notice and the server request. Earn and Spend change the balance at
 * once and send a request when their third argument is true, while the Update calls take over
 * values that come from the server. The fixture counts currency events in raised, and its player
 * level of 4 shows up as the league of a reported variation.
 */
#include "game/meta/Wallet.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "game/meta/NotificationSystem.h"
#include "game/meta/SessionData.h"
#include "game/presentation/ModalManager.h"
#include "protobuf/common.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LogCapture.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

class WalletTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        App::EnergyConfig = {5, 600, 100};
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_level(4);
        raised = 0;
        // Having a subscriber also matters for the badges, which are not refreshed without one.
        // The callback captures this fixture, so the subscription must not outlive it; being
        // declared last, it is destroyed before the counter it writes to.
        subscription = CurrencyManager::onCurrencyUpdated.Subscribe([this] { ++raised; });
    }

    // The first six attributes of the only CurrencyVariation: the wallet's own ones.
    Params Variation() {
        Params p = Only("CurrencyVariation");
        // The resize keeps later attributes out of the comparison. When league or reason is left
        // out, a later attribute moves up into the six, as currentGems does for the earn of zero.
        if (p.size() > 6) p.resize(6);
        return p;
    }

    ModalManager* modals = nullptr;
    int raised = 0;
    engine::Subscription subscription;
};

TEST_F(WalletTest, EarnAddsRaisesReportsAndSendsTheVariation) {
    ASSERT_TRUE(Wallet::Earn(protos::GOLD_CURRENCY, 25, true, "Mission Reward"));
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 25);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Variation(), (Params{{"league", "4"}, {"delta", "25"}, {"type", "source"}, {"balanceAfter", "25"},
                                   {"currency", "GoldCurrency"}, {"reason", "Mission Reward"}}));
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.wallet.earnCurrencies"});
    const auto entry = server->sent[0].As<protos::ProtoWalletEntry>();
    EXPECT_EQ(entry.type(), protos::GOLD_CURRENCY);
    EXPECT_EQ(entry.amount(), 25);
}

TEST_F(WalletTest, EarnOfZeroGoesThroughEveryStepAndABlankReasonIsLeftOut) {
    // A blank reason drops that attribute but does not stop the earn. Unlike a spend of zero, an
    // earn of zero still raises the event and sends a request with amount 0.
    ASSERT_TRUE(Wallet::Earn(protos::GOLD_CURRENCY, 0, true, " "));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Keys(Variation()), (std::vector<std::string>{"league", "delta", "type", "balanceAfter", "currency",
                                                           "currentGems"}));
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(server->sent[0].As<protos::ProtoWalletEntry>().amount(), 0);
}

TEST_F(WalletTest, BeforeTheFirstStartUpReplyTheVariationHasNoLeague) {
    SessionData::ServerPlayerData.reset();
    ASSERT_TRUE(Wallet::Earn(protos::GOLD_CURRENCY, 2, false, "r"));
    EXPECT_EQ(Keys(Variation())[0], "delta");
}

TEST_F(WalletTest, RefusedEarnsChangeNothing) {
    LogCapture log;
    EXPECT_FALSE(Wallet::Earn(protos::GOLD_CURRENCY, -1, true, "r"));
    EXPECT_FALSE(Wallet::Earn(protos::COUNT_CURRENCY, 5, true, "r"));
    EXPECT_FALSE(Wallet::Earn(static_cast<protos::ProtoCurrencyType>(40), 5, true, "r"));
    // Of the three refusals, the negative amount is the one that warns; the two unusable currency
    // types are turned down silently.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Tried to Earn -1 Transaction Rejected for being negative"});
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(server->sent.empty());
    EXPECT_EQ(Wallet::Currency(protos::COUNT_CURRENCY), 0);
}

TEST_F(WalletTest, SpendOfZeroReturnsTrueAndSendsNothing) {
    EXPECT_TRUE(Wallet::Spend(protos::GOLD_CURRENCY, 0, true, "r"));
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(WalletTest, SpendingMoreEnergyThanHeldOpensTheMoreEnergyModalOnly) {
    Wallet::UpdateDiffFromServer(protos::ENERGY_CURRENCY, 9);
    Wallet::UpdateDiffFromServer(protos::GOLD_CURRENCY, 9);
    // The counter starts again here so that the check below covers just the refused spends and not
    // the balance changes above.
    raised = 0;
    EXPECT_FALSE(Wallet::Spend(protos::ENERGY_CURRENCY, 10, true, "Mission"));
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 9);
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnMoreEnergyModal"});
    // Gold is short by one, just as energy was, but its refusal opens no modal, so the count of
    // spawned modals stays at 1.
    EXPECT_FALSE(Wallet::Spend(protos::GOLD_CURRENCY, 10, true, "Upgrade"));
    EXPECT_EQ(modals->Spawned().size(), 1u);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(server->sent.empty());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(WalletTest, SpendsReportTaskProgressStatusAndTheFixedServerReason) {
    protos::ProtoWallet wallet;
    for (auto type : {protos::GEM_CURRENCY, protos::GOLD_CURRENCY, protos::BIRD_CURRENCY}) {
        auto* e = wallet.add_entries();
        e->set_type(type);
        e->set_amount(100);
    }
    Wallet::UpdateFromWalletProto(wallet);
    auto tasks = std::make_shared<Tasks>();
    for (auto kind : {protos::SpendGems, protos::SpendGold, protos::PlayMission}) {
        auto task = std::make_shared<Task>();
        task->taskGUID = protos::EnumConstantName(kind);
        task->SpecificTask = kind;
        task->SpecificTaskInt = kind;
        task->Goal = 1000;
        tasks->Dailies.push_back(task);
    }
    tasks->SetupTasks();
    // Spends reach the tasks through App::TaskConfig, and SetupTasks must have filled the table by
    // then, or the progress would be logged as missing and dropped.
    App::TaskConfig = tasks;

    ASSERT_TRUE(Wallet::Spend(protos::GEM_CURRENCY, 30, true, "Store Purchase"));
    EXPECT_EQ(engine::Prefs::GetInt("CurrentStatus"), 1);
    ASSERT_TRUE(Wallet::Spend(protos::GOLD_CURRENCY, 20, false, "Upgrade Character Level"));
    ASSERT_TRUE(Wallet::Spend(protos::BIRD_CURRENCY, 5, false, "Upgrade Character Level"));

    EXPECT_EQ(Tasks::AllClientTasks->at(protos::EnumConstantName(protos::SpendGems))->Qty, 30);
    EXPECT_EQ(Tasks::AllClientTasks->at(protos::EnumConstantName(protos::SpendGold))->Qty, 20);
    EXPECT_EQ(Tasks::AllClientTasks->at(protos::EnumConstantName(protos::PlayMission))->Qty, 0);
    // The gem and gold spends also sent task updates. With those removed, one wallet request is
    // left, because of the three spends only the gem one passed true.
    std::erase_if(server->sent, [](const auto& s) { return s.route == "metagame.tasks.updateTask"; });

    const auto sinks = analytics->Named("CurrencyVariation");
    ASSERT_EQ(sinks.size(), 3u);
    EXPECT_EQ(Params(sinks[0].parameters.begin(), sinks[0].parameters.begin() + 6),
              (Params{{"league", "4"}, {"delta", "30"}, {"type", "sink"}, {"balanceAfter", "70"},
                      {"currency", "GemCurrency"}, {"reason", "Store Purchase"}}));

    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.wallet.spendCurrencies"});
    const auto request = server->sent[0].As<protos::ProtoSpendCurrenciesRequest>();
    // The caller's reason goes to analytics; the server gets this fixed text instead.
    EXPECT_EQ(request.reason(), "Client Spend");
    ASSERT_EQ(request.requests_size(), 1);
    EXPECT_EQ(request.requests(0).type(), protos::GEM_CURRENCY);
    EXPECT_EQ(request.requests(0).amount(), 30);
}

TEST_F(WalletTest, ASpendWithoutAReasonIsLoggedAsAnError) {
    Wallet::UpdateDiffFromServer(protos::GOLD_CURRENCY, 10);
    LogCapture log;
    // An empty reason is an error in the log, not a refusal: the spend goes through and 10 - 3
    // leaves 7.
    ASSERT_TRUE(Wallet::Spend(protos::GOLD_CURRENCY, 3, false, ""));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 7);
}

TEST_F(WalletTest, CanSpendChecksWithoutChanging) {
    Wallet::UpdateDiffFromServer(protos::GOLD_CURRENCY, 10);
    LogCapture log;
    EXPECT_TRUE(Wallet::CanSpend(protos::GOLD_CURRENCY, 10));
    EXPECT_FALSE(Wallet::CanSpend(protos::GOLD_CURRENCY, 11));
    // An unusable currency counts as holding 0, so asking for 0 passes and asking for 1 fails,
    // both without a warning.
    EXPECT_TRUE(Wallet::CanSpend(protos::COUNT_CURRENCY, 0));
    EXPECT_FALSE(Wallet::CanSpend(protos::COUNT_CURRENCY, 1));
    EXPECT_FALSE(Wallet::CanSpend(protos::GOLD_CURRENCY, -1));
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Tried to Spend -1 Transaction Rejected for being negative"});
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 10);
}

TEST_F(WalletTest, WalletProtoSkipsSlotZeroAndLaterEntriesWin) {
    protos::ProtoWallet wallet;
    // Type 2 comes twice and ends at 7, not 12, so an entry replaces the balance instead of adding
    // to it. The entry for type 0 is dropped. The event is raised once for the whole message, not
    // once per entry.
    const std::pair<int, int64_t> entries[] = {{2, 5}, {2, 7}, {0, 9}, {22, 4}, {3, 11}};
    for (const auto& [type, amount] : entries) {
        auto* e = wallet.add_entries();
        e->set_type(static_cast<protos::ProtoCurrencyType>(type));
        e->set_amount(amount);
    }
    Wallet::UpdateDiffFromServer(protos::ENERGY_CURRENCY, 8);
    raised = 0;
    Wallet::UpdateFromWalletProto(wallet);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 7);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 11);
    EXPECT_EQ(Wallet::Currency(protos::UNSPECIFIED_CURRENCY), 0);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 8);  // not mentioned: kept
    EXPECT_EQ(raised, 1);

    Wallet::Initialize();
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
}

TEST_F(WalletTest, FailedReportsAreOnlyLogged) {
    Wallet::UpdateDiffFromServer(protos::GOLD_CURRENCY, 10);
    ASSERT_TRUE(Wallet::Spend(protos::GOLD_CURRENCY, 4, true, "r"));
    LogCapture log;
    // The spend of 4 stays in effect after the failure, so the balance is 6 and not 10; a refused
    // task update, by contrast, is rolled back.
    server->FailNext("boom");
    EXPECT_TRUE(log.Contains("Wallet Call Failure boom"));
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 6);
    EXPECT_FALSE(log.Contains("**** RESET GAME ****"));
}

TEST_F(WalletTest, BadgesRefreshOnlyWithASubscriberAndOutsideMissions) {
    HomeScreen home;
    Wallet::Earn(protos::GOLD_CURRENCY, 1, false, "r");
    EXPECT_EQ(home.homeDotSets, 1);
    // First the state changes while the subscriber stays, then the subscriber goes while the menu
    // is back, so each condition is seen to block the refresh by itself.
    App::SetGameState(App::GameState::Game);
    Wallet::Earn(protos::GOLD_CURRENCY, 1, false, "r");
    EXPECT_EQ(home.homeDotSets, 1);
    App::SetGameState(App::GameState::MainMenu);
    subscription = {};
    Wallet::Earn(protos::GOLD_CURRENCY, 1, false, "r");
    EXPECT_EQ(home.homeDotSets, 1);
}

TEST_F(WalletTest, EnergyChangesRecomputeTheFullNotice) {
    // 92 of 100 leaves 8 missing; at 5 per 600 seconds that is 1.6 steps, rounded up to 2. At 100
    // nothing is missing and the notice is removed.
    Wallet::Earn(protos::ENERGY_CURRENCY, 92, false, "r");
    ASSERT_TRUE(NotificationSystem::EnergyNotification);
    EXPECT_EQ(NotificationSystem::EnergyNotification->SecondsTill, 2 * 600.0);
    Wallet::Earn(protos::ENERGY_CURRENCY, 8, false, "r");
    EXPECT_FALSE(NotificationSystem::EnergyNotification);
    // Any spend but gems recomputes from the energy balance.
    Wallet::UpdateDiffFromServer(protos::ENERGY_CURRENCY, -50);
    Wallet::UpdateDiffFromServer(protos::GOLD_CURRENCY, 5);
    // Energy now stands at 50 of 100, and the 50 missing units take 10 steps of 600 seconds.
    Wallet::Spend(protos::GOLD_CURRENCY, 1, false, "r");
    ASSERT_TRUE(NotificationSystem::EnergyNotification);
    EXPECT_EQ(NotificationSystem::EnergyNotification->SecondsTill, 10 * 600.0);
}

TEST_F(WalletTest, CurrencyNamesAreTheGeneratedMemberNames) {
    const std::pair<protos::ProtoCurrencyType, std::string> names[] = {
        {protos::UNSPECIFIED_CURRENCY, "UnspecifiedCurrency"}, {protos::ENERGY_CURRENCY, "EnergyCurrency"},
        {protos::GOLD_CURRENCY, "GoldCurrency"},               {protos::CHALLENGE1_ENERGY, "Challenge1Energy"},
        {protos::XP_GACHA_CURRENCY, "XpGachaCurrency"},        {protos::WEEKLY_CURRENCY, "WeeklyCurrency"}};
    // Earn and Spend report these names as the currency attribute, so a change to CurrencyName
    // also changes the analytics events.
    for (const auto& [type, name] : names) EXPECT_EQ(Wallet::CurrencyName(type), name);
}

TEST_F(WalletTest, ARereadWithACallbackAsksTheServerAndHandsOnTheCachedBalance) {
    Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, 12);
    EXPECT_EQ(raised, 1);
    int64_t seen = -1;
    // The call returns the cached 12 at once, while the callback waits for the reply; seen keeps
    // its starting -1 until then. The blank reply supplies no balance, so the callback is given
    // the cached one.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY, [&](int64_t balance) { seen = balance; }), 12);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.wallet.currency"});
    EXPECT_EQ(server->sent[0].Bytes(), "");
    EXPECT_EQ(seen, -1);
    server->ReplyNext(protos::ProtoGeneric());
    EXPECT_EQ(seen, 12);
    EXPECT_FALSE(Wallet::UpdateValueFromServer(protos::COUNT_CURRENCY, 3));
}

}  // namespace
