/*
 * Tests two modals that sell refills for gems: one for the energy that missions cost, one for a
 * mission's used-up attempts. The fixture puts both templates under one manager, sets the clock to
 * a known second and selects a story campaign; a test then sets the gem balance, spawns a modal,
 * buys, and checks the wallet, the mission record and server->sent. Wallet, campaign and clock are
 * global, so they are set before the spawn that reads them. Energy is bought with two wallet
 * requests, while a refresh is one request whose effects are applied at once and taken back if the
 * server refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/EnergyManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/Consts.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MoreEnergyModal.h"
#include "game/ui/RefreshAttemptsModal.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/common.pb.h"
#include "protobuf/energy.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;

// Seconds per frame. Ten frames, half a second, are run after closing a modal so that it is gone
// before the next one is spawned.
constexpr float kFrame = 0.05f;
// 2024-03-01T12:00:00Z.
constexpr int64_t kNow = 1709294400;

// The parts both refill modals share, as the designer wires them under the template.
template <class T>
T* RefillTemplate(const char* name) {
    // T is used only through the member names below, so any modal with these fields can be built
    // here; what is particular to one modal is added in SetUp.
    Object* root = Object::CreateTemplate(name);
    auto* modal = root->AddComponent<T>();
    auto label = [&](const char* part) { return Object::Create(part, root->transform())->AddComponent<engine::Text>(); };
    modal->BuyText = label("Buy");
    modal->CostText = label("Cost");
    modal->TimerText = label("Timer");
    modal->NeedMoreGemsContainer = Object::Create("Need more gems", root->transform());
    Object* button = Object::Create("Buy button", root->transform());
    modal->BuyButtonImage = button->AddComponent<engine::Image>();
    modal->BuyButton = button->AddComponent<DKButton>();
    // Two separate sprites, and below two separate materials, so the purchase checks can tell by
    // pointer which look was applied.
    modal->GreyButtonSprite = engine::Sprite::Create("Grey", {0, 0, 10, 10});
    modal->GoldButtonSprite = engine::Sprite::Create("Gold", {0, 0, 10, 10});
    modal->DropShadowMaterial = std::make_shared<engine::Material>("UI/DropShadow");
    modal->DefaultMaterial = std::make_shared<engine::Material>("UI/Default");
    return modal;
}

// A main menu with a modal manager holding both refill templates, a story campaign whose third
// mission has a server record (3 attempts, all used, one refresh bought of three allowed), a
// challenge currency with its daily amount, and the clock at noon UTC for a player one hour ahead.
class RefillModals : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The test clock counts in milliseconds while kNow is in seconds, hence the factor of 1000
        // wherever the clock is set.
        engine::Clock::SetNowForTests(kNow * 1000);
        ModalManager::ResetForTests();
        parent = Object::Create("Modal parent");
        Object* holder = Object::Create("Modals");
        // Inactive until both templates are assigned, then switched on below, so the manager
        // becomes active fully wired.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = parent->transform();
        auto* energy = RefillTemplate<MoreEnergyModal>("More energy");
        // The price and amount for story campaigns. A challenge is expected to ignore both.
        energy->GemCost = 40;
        energy->EnergyAmount = 25;
        energy->EnergyText = MakeLocalizedLabel("Energy", energy->transform());
        modals->MoreEnergyModalTemplate = energy;
        auto* refresh = RefillTemplate<RefreshAttemptsModal>("Refresh attempts");
        refresh->PurchaseText = MakeLocalizedLabel("Purchase", refresh->transform());
        refresh->RemainingRefreshes = MakeLocalizedLabel("Remaining", refresh->transform());
        refresh->MissionIcon = Object::Create("Icon", refresh->transform())->AddComponent<engine::Image>();
        // Kept so that a test can tell that a spawn without an icon leaves the template's picture
        // in place.
        templateIcon = engine::Sprite::Create("Template icon", {0, 0, 10, 10});
        refresh->MissionIcon->sprite = templateIcon;
        modals->RefreshAttemptsModalTemplate = refresh;
        holder->SetActive(true);

        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        // In minutes: 60 puts the player at 13:00 when it is noon UTC, eleven hours before their
        // midnight.
        SessionData::ServerPlayerData->set_timezone_offset(60);
        auto config = std::make_shared<CurrencyConfig>();
        auto challenge = std::make_shared<Currency>();
        challenge->Identifier = protos::CHALLENGE3_ENERGY;
        // The amount a challenge refill grants, in place of the modal's own EnergyAmount.
        challenge->DailyResetAmount = 5;
        config->Currencies.push_back(challenge);
        App::CurrencyConfig = config;

        SelectStory();
        engine::Engine::Tick(0.0f);
    }
    void TearDown() override {
        ModalManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Builds a new campaign, mission and record on each call, so a loop that calls it starts every
    // case with three attempts used and one refresh bought, whatever the case before changed.
    // Afterwards the mission and record members point to the new objects, and pointers taken
    // earlier are stale.
    void SelectStory() {
        // The mission number counts from zero, so 2 is the third mission, the one given a server
        // record below.
        SelectCampaign(protos::Story, 1, 2);
        campaign = std::make_shared<CampData>();
        campaign->MaxAttemptRefreshPerMission = 3;
        for (int i = 0; i < 3; ++i) campaign->Missions.push_back(std::make_shared<CampMissionData>());
        mission = campaign->Missions[2];
        mission->NumberOfAttempts = 3;
        record = std::make_shared<protos::ProtoPlayerMission>();
        record->set_attempts(3);
        record->set_reset_strike(1);
        mission->ServerCampaignMissionData = record;
        SessionData::CampaignData->Campaign = campaign;
    }
    // The cast is unchecked and holds only because a challenge has just been selected, so the two
    // statements must stay together and in this order.
    static void SelectChallenge() {
        SelectCampaign(protos::Challenge, 2, 0);
        std::static_pointer_cast<AllCampData::ChallengeStorageData>(SessionData::CampaignData)->Currency =
            protos::CHALLENGE3_ENERGY;
    }
    // Sets the balance the way a server update does, so it leaves no request in server->sent for
    // the tests to trip over.
    static void SetGems(int64_t gems) { Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, gems); }

    // Null when nothing is open or when the top modal is of another type.
    template <class T>
    T* Top() const {
        return modals->OpenModals().empty() ? nullptr : dynamic_cast<T*>(modals->OpenModals().back().Modal.Get());
    }
    MoreEnergyModal* SpawnMoreEnergy() {
        modals->SpawnMoreEnergyModal();
        return Top<MoreEnergyModal>();
    }
    // Offers three attempts, keeps the template's icon and is not for a rush. An empty onUpdate is
    // allowed.
    RefreshAttemptsModal* SpawnRefresh(int32_t cost, std::function<void()> onUpdate = {}) {
        modals->SpawnRefreshAttemptsModal(3, nullptr, cost, std::move(onUpdate), false);
        return Top<RefreshAttemptsModal>();
    }
    static std::string Gems(int32_t amount) {
        return Consts::GetInlineIcon(protos::GEM_CURRENCY) + " " + std::to_string(amount);
    }
    // The buy button's look: whether it can be bought, and each part agrees.
    static void ExpectPurchasable(const GemRefillModal& modal, bool purchasable) {
        // This follows whether the purchase is open, not the balance alone: with 1000 gems but no
        // refresh left, the container is expected to show as well.
        EXPECT_EQ(modal.NeedMoreGemsContainer->activeSelf(), !purchasable);
        EXPECT_EQ(modal.BuyButton->Interactable, purchasable);
        EXPECT_EQ(modal.BuyButtonImage->sprite, purchasable ? modal.GoldButtonSprite : modal.GreyButtonSprite);
        const auto& font = purchasable ? modal.DropShadowMaterial : modal.DefaultMaterial;
        EXPECT_EQ(modal.BuyText->fontMaterial, font);
        EXPECT_EQ(modal.CostText->fontMaterial, font);
    }
    // The amount is part of the key itself, so each amount gives a different key.
    static std::string EnergyKey(int32_t amount) {
        return "You are out of energy. You can wait for your energy to refill or purchase <color=green>" +
               std::to_string(amount) + "</color> more.";
    }

    Object* parent = nullptr;
    ModalManager* modals = nullptr;
    engine::SpritePtr templateIcon;
    std::shared_ptr<CampData> campaign;
    std::shared_ptr<CampMissionData> mission;
    // The same object the mission holds, so what a purchase changes can be read here directly.
    std::shared_ptr<protos::ProtoPlayerMission> record;
};

// ---- More energy

TEST_F(RefillModals, MoreEnergyPricesAndSizesTheRefillOfThePlayCurrency) {
    struct Case {
        const char* name;
        bool challenge;
        int64_t gems;
        int32_t price;
        bool purchasable;
        protos::ProtoCurrencyType currency;
        int32_t amount;
    };
    const Case cases[] = {
        {"story, exactly the price", false, 40, 40, true, protos::ENERGY_CURRENCY, 25},
        {"story, one gem short", false, 39, 40, false, protos::ENERGY_CURRENCY, 25},
        // The designer price does not apply in challenges, and the amount is the daily reset.
        {"challenge", true, 499, 500, false, protos::CHALLENGE3_ENERGY, 5},
        {"challenge, exactly the price", true, 500, 500, true, protos::CHALLENGE3_ENERGY, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.challenge)
            SelectChallenge();
        else
            SelectStory();
        // Set before the spawn, because the modal's look is checked straight after it, with no
        // frame in between.
        SetGems(c.gems);
        MoreEnergyModal* modal = SpawnMoreEnergy();
        ASSERT_NE(modal, nullptr);
        EXPECT_NE(modal, modals->MoreEnergyModalTemplate.Get());
        EXPECT_EQ(modal->transform()->parent(), parent->transform());
        EXPECT_EQ(modal->Price(), c.price);
        EXPECT_EQ(modal->CostText->text, Gems(c.price));
        ExpectPurchasable(*modal, c.purchasable);
        EXPECT_EQ(modal->PlayCurrency(), c.currency);
        EXPECT_EQ(modal->AmountToGrant(), c.amount);
        EXPECT_EQ(modal->EnergyText->Key(), EnergyKey(c.amount));
        modals->CloseAllModals({});
        engine::Engine::PumpFrames(10, kFrame);
    }
}

TEST_F(RefillModals, BuyingEnergySpendsThenGrantsBothReportedAndCloses) {
    SetGems(100);
    MoreEnergyModal* modal = SpawnMoreEnergy();
    ASSERT_NE(modal, nullptr);
    // The first purchase comes through the button's event and the next through a direct call, so
    // both ways in are covered. One purchase leaves 100 - 40 = 60 gems and 25 energy; a second one
    // getting through would leave 20 and 50.
    modal->BuyButton->InternalOnTouchUp.Invoke();
    modal->Purchase();  // a second tap while it closes buys nothing more
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 60);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 25);
    // Spending is reported before earning. The order matters because the grant depends on the
    // spend having gone through.
    EXPECT_EQ(server->Routes(), (std::vector<std::string>{"metagame.wallet.spendCurrencies",
                                                          "metagame.wallet.earnCurrencies"}));
    EXPECT_EQ(SentValues("CurrencyVariation", "reason"),
              (std::vector<std::string>{"Buying Energy", "Purchase More Energy"}));
    EXPECT_TRUE(modal->bClosing);
    EXPECT_FALSE(modals->IsModalOpen());
}

TEST_F(RefillModals, ARefusedGemSpendGrantsNothingAndStillCloses) {
    SetGems(39);
    MoreEnergyModal* modal = SpawnMoreEnergy();
    ASSERT_NE(modal, nullptr);
    // Called directly, since with 39 gems the button is not interactable. The purchase itself must
    // still refuse, send nothing and close the modal.
    modal->Purchase();
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 39);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 0);
    EXPECT_TRUE(server->sent.empty());
    EXPECT_FALSE(modals->IsModalOpen());
}

TEST_F(RefillModals, AChallengeRefillBuysTheCampaignsOwnEnergy) {
    SelectChallenge();
    SetGems(600);
    SpawnMoreEnergy()->Purchase();
    // 600 gems less the challenge price of 500; the designer's price of 40 would leave 560.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 100);
    EXPECT_EQ(Wallet::Currency(protos::CHALLENGE3_ENERGY), 5);
    ASSERT_EQ(server->sent.size(), 2u);
    // Request 0 is the spend and request 1 the grant.
    const auto earned = server->sent[1].As<protos::ProtoWalletEntry>();
    EXPECT_EQ(earned.type(), protos::CHALLENGE3_ENERGY);
    EXPECT_EQ(earned.amount(), 5);
}

TEST_F(RefillModals, TheEnergyCountdownAsksTheServerOnceWhenItRunsOut) {
    App::EnergyConfig = {5, 600, 100};  // a grant of 5 every 600 s up to 100
    protos::ProtoEnergy energy;
    // The last grant was 590 s ago and one is due every 600 s, which leaves 10 s.
    energy.set_last_campaign_energy_collection(kNow - 590);
    EnergyManager::StartupCallback(energy);  // next grant in 10 s
    MoreEnergyModal* modal = SpawnMoreEnergy();
    ASSERT_NE(modal, nullptr);
    // The timer text is written during a frame, so one has to run before it is read.
    engine::Engine::Tick(kFrame);
    EXPECT_EQ(modal->TimerText->text, StaticUtils::SecondsToTwoHighest(10));
    EXPECT_TRUE(server->sent.empty());

    // The clock reaches the due second for three frames, then passes it for three more. All six
    // find the countdown run out, yet only one request may go out, because CallOut stays set until
    // the answer arrives.
    engine::Clock::SetNowForTests((kNow + 10) * 1000);
    engine::Engine::PumpFrames(3, kFrame);
    engine::Clock::SetNowForTests((kNow + 11) * 1000);
    engine::Engine::PumpFrames(3, kFrame);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.core.getEnergyTimer"});
    EXPECT_TRUE(modal->CallOut());

    energy.set_last_campaign_energy_collection(kNow + 5);  // the server granted at +5 s
    // The next grant is due at 5 + 600 = 605 s after kNow. The clock stands at 11 s, so 594 s
    // remain.
    server->Reply(0, energy);
    engine::Engine::Tick(kFrame);
    EXPECT_FALSE(modal->CallOut());
    EXPECT_EQ(EnergyManager::CampaignEnergyRefresh(), kNow + 605);
    EXPECT_EQ(modal->TimerText->text, StaticUtils::SecondsToTwoHighest(594));
}

TEST_F(RefillModals, AFailedTimerRequestStopsTheCountdown) {
    App::EnergyConfig = {5, 600, 100};
    MoreEnergyModal* modal = SpawnMoreEnergy();  // no grant pending: asks at once
    engine::Engine::Tick(kFrame);
    ASSERT_EQ(server->sent.size(), 1u);
    server->Fail(0, "timeout");
    // A marker text: had the countdown gone on, one of the next frames would have overwritten it.
    modal->TimerText->SetText("frozen");
    // Each frame falls in a new second, so a timer that updates once a second would have had three
    // chances to do so.
    for (int s = 1; s <= 3; ++s) {
        engine::Clock::SetNowForTests((kNow + s) * 1000);
        engine::Engine::Tick(kFrame);
    }
    EXPECT_EQ(server->sent.size(), 1u);
    // Still set after the failure, which keeps the modal from asking again every frame.
    EXPECT_TRUE(modal->CallOut());
    EXPECT_EQ(modal->TimerText->text, "frozen");
}

TEST_F(RefillModals, OutsideStoryCampaignsTheCountdownRunsToThePlayersMidnight) {
    // Outside story campaigns the end of the countdown is worked out from the clock and the
    // player's time offset, so no request is needed.
    SelectChallenge();
    MoreEnergyModal* modal = SpawnMoreEnergy();
    engine::Engine::Tick(kFrame);
    // 13:00 for the player: 11 hours to go.
    EXPECT_EQ(modal->TimerText->text, StaticUtils::SecondsToTwoHighest(11 * 3600));
    EXPECT_TRUE(server->sent.empty());
}

// ---- Refresh attempts

TEST_F(RefillModals, TheRefreshIsOpenOnlyWithTheGemsAndARefreshLeft) {
    struct Case {
        const char* name;
        int64_t gems;
        int32_t strike;  // -1: the mission has no server record
        // The campaign's limit of 3 less the strikes, but not below zero: 1 strike leaves 2, 3
        // leave 0, and 4 also show 0 instead of -1. Without a record nothing can be refreshed, so
        // that shows 0 too.
        int32_t remaining;
        bool purchasable;
    };
    const Case cases[] = {
        {"exactly the price", 50, 1, 2, true},
        {"one gem short", 49, 1, 2, false},
        {"strikes used up", 1000, 3, 0, false},
        {"strikes past the limit", 1000, 4, 0, false},
        {"no server record", 1000, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new record, since the purchase at the end of the loop changes it.
        SelectStory();
        if (c.strike < 0)
            mission->ServerCampaignMissionData.reset();
        else
            record->set_reset_strike(c.strike);
        SetGems(c.gems);
        RefreshAttemptsModal* modal = SpawnRefresh(50);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->CostText->text, Gems(50));
        EXPECT_EQ(modal->PurchaseBlocked(), !c.purchasable);
        ExpectPurchasable(*modal, c.purchasable);
        EXPECT_EQ(modal->RemainingRefreshes->Key(), "Remaining Refreshes: " + std::to_string(c.remaining));
        // The 3 in the text is the number of attempts on offer, passed by SpawnRefresh, not the
        // number of refreshes left.
        EXPECT_EQ(modal->PurchaseText->Key(),
                  c.purchasable ? "You are out of attempts. You can wait for your them to refill or purchase "
                                  "<color=green>3</color> more."
                                : "You are out of attempts and must wait for them to refill.");
        // A blocked purchase sends nothing and frees nothing.
        modal->Purchase();
        // Purchase is called in all cases; the open one does send its request, which is cleared
        // below so the next case sees only its own.
        EXPECT_EQ(server->sent.empty(), !c.purchasable);
        server->sent.clear();
        modals->CloseAllModals({});
        engine::Engine::PumpFrames(10, kFrame);
    }
}

TEST_F(RefillModals, TheSpawnSetsTheModalUpFromItsArguments) {
    int updates = 0;
    const auto icon = engine::Sprite::Create("Mission icon", {0, 0, 10, 10});
    modals->SpawnRefreshAttemptsModal(4, icon, 70, [&] { ++updates; }, true);
    auto* modal = Top<RefreshAttemptsModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal, modals->RefreshAttemptsModalTemplate.Get());
    EXPECT_EQ(modal->GemCost, 70);
    EXPECT_EQ(modal->AttemptsAmount, 4);
    EXPECT_TRUE(modal->ForRush);
    EXPECT_EQ(modal->MissionIcon->sprite, icon);
    EXPECT_EQ(modal->CostText->text, Gems(70));  // Init has run
    // Asserted first, because calling an empty std::function throws.
    ASSERT_TRUE(modal->callback);
    // Called by hand to show that the modal holds the very function passed in; nothing has been
    // bought here.
    modal->callback();
    EXPECT_EQ(updates, 1);
    modals->CloseAllModals({});
    engine::Engine::PumpFrames(10, kFrame);

    // With no icon passed, the modal keeps the picture of its template.
    modals->SpawnRefreshAttemptsModal(3, nullptr, 50, {}, false);
    EXPECT_EQ(Top<RefreshAttemptsModal>()->MissionIcon->sprite, templateIcon);
    // Each spawn is noted with its attempts and cost, in that order; icon and callback are left
    // out.
    EXPECT_EQ(modals->Spawned(),
              (std::vector<std::string>{"SpawnRefreshAttemptsModal 4 70", "SpawnRefreshAttemptsModal 3 50"}));
}

TEST_F(RefillModals, ARefreshFreesTheAttemptsAndSpendsTheGemsAtOnce) {
    SetGems(80);
    int updates = 0;
    // The callback tells the caller that the attempts changed; it is counted here to show that the
    // second tap does not run it again.
    RefreshAttemptsModal* modal = SpawnRefresh(50, [&] { ++updates; });
    ASSERT_NE(modal, nullptr);
    modal->BuyButton->InternalOnTouchUp.Invoke();
    modal->Purchase();  // a second tap while it closes

    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.campaign.refreshAttempts"});
    const auto identifier = server->sent[0].As<protos::ProtoMissionIdentifier>();
    EXPECT_EQ(identifier.type(), protos::Story);
    EXPECT_EQ(identifier.campaign(), 1);
    EXPECT_EQ(identifier.mission(), 2);
    // Attempts used drop from 3 to 0 and the strikes rise from 1 to 2 before any reply.
    EXPECT_EQ(record->attempts(), 0);
    EXPECT_EQ(record->reset_strike(), 2);
    // 80 - 50 = 30. The one request is the refresh itself, so the gems are taken locally and no
    // wallet request follows.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 30);  // spent without a wallet report
    EXPECT_EQ(SentValues("CurrencyVariation", "reason"), std::vector<std::string>{"Refresh Attempts"});
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(modals->IsModalOpen());

    protos::ProtoGeneric accepted;
    accepted.set_bool_val(true);
    // Everything was applied at purchase time, so an accepting reply must change nothing: applying
    // it again would give 3 strikes, take another 50 gems or call back twice.
    server->Reply(0, accepted);
    engine::Engine::Tick(kFrame);
    EXPECT_EQ(record->attempts(), 0);
    EXPECT_EQ(record->reset_strike(), 2);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 30);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(server->sent.size(), 1u);
}

// Each case buys and is then turned down, once by a reply carrying false and once by a failed
// request. Both must end in the starting state: gems 80, 30, 80; strikes 1, 2, 1; attempts used 3,
// 0, 3.
TEST_F(RefillModals, ARefusedOrFailedRefreshTakesEverythingBackLocally) {
    struct Case {
        const char* name;
        bool rejected;  // else the request fails
        const char* logged;
    };
    const Case cases[] = {
        {"rejected", true, "Refresh attempts failed: Server Rejected Purchase"},
        {"failed", false, "Refresh attempts failed: timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectStory();
        server->sent.clear();
        SetGems(80);
        int updates = 0;
        // The modal pointer is not kept, since the modal will be gone when the answer comes;
        // undoing the purchase must not depend on it.
        SpawnRefresh(50, [&] { ++updates; })->Purchase();
        engine::Engine::PumpFrames(10, kFrame);  // the modal is gone before the answer

        LogCapture log;
        if (c.rejected) {
            protos::ProtoGeneric refused;
            refused.set_bool_val(false);
            server->Reply(0, refused);
        } else {
            server->Fail(0, "timeout");
        }
        engine::Engine::Tick(kFrame);
        EXPECT_EQ(record->reset_strike(), 1);
        EXPECT_EQ(record->attempts(), 3);
        // The server kept the gems, so the balance shows them again, without a report.
        EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 80);
        // Still just the refresh request: giving the gems back is not reported to the server.
        EXPECT_EQ(server->sent.size(), 1u);
        // Once for the purchase and once for taking it back, so the caller can redraw both times.
        EXPECT_EQ(updates, 2);
        const auto errors = log.Errors();
        // Searches for the message instead of comparing the whole list, so other errors logged
        // along the way do not matter.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.logged), errors.end());
    }
}

// Hours are shown without a leading zero, minutes and seconds with two digits. In the second case
// 3:54:51 after noon UTC is 16:54:51 for the player, which leaves 7:05:09 until midnight.
TEST_F(RefillModals, TheRefreshCountdownShowsHoursMinutesAndSecondsToThePlayersMidnight) {
    struct Case {
        int64_t secondsAfterNoon;
        const char* shown;
    };
    // The player is an hour ahead: 13:00 local at noon UTC.
    const Case cases[] = {{0, "11:00:00"}, {3 * 3600 + 54 * 60 + 51, "7:05:09"}, {10 * 3600 + 59 * 60 + 59, "0:00:01"}};
    // One modal stays open for all cases, so the text must be worked out again from the clock in
    // each frame.
    RefreshAttemptsModal* modal = SpawnRefresh(50);
    ASSERT_NE(modal, nullptr);
    for (const Case& c : cases) {
        engine::Clock::SetNowForTests((kNow + c.secondsAfterNoon) * 1000);
        engine::Engine::Tick(kFrame);
        EXPECT_EQ(modal->TimerText->text, c.shown);
    }
}

TEST_F(RefillModals, WithoutTemplatesTheRefillSpawnsAreOnlyNoted) {
    // Drops the fixture's manager first, so the one made below, which has no templates, takes its
    // place.
    ModalManager::ResetForTests();
    auto* bare = Object::Create("Bare modals")->AddComponent<ModalManager>();
    bare->SpawnMoreEnergyModal();
    bare->SpawnRefreshAttemptsModal(3, nullptr, 50, {}, false);
    EXPECT_FALSE(bare->IsModalOpen());
    // Both calls are noted although no modal opens, so the list of spawns shows what was asked
    // for, not what appeared.
    EXPECT_EQ(bare->Spawned(),
              (std::vector<std::string>{"SpawnMoreEnergyModal", "SpawnRefreshAttemptsModal 3 50"}));
}

}  // namespace
