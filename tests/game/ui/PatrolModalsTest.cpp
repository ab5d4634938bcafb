/*
 * Drives the patrol's claim, rush and unlocked modals with a hand-set clock, a wallet and a server
 * that records what it is sent. A test completes missions to choose the patrol level, sets up the
 * panel, opens a modal and reads its labels and buttons beside the wallet and the requests. Time
 * runs from a last claim at 1000 in periods of 600 seconds, of which at most six are kept. At
 * level 2 a claim pays by P2, while the rate slots compare P1 with P0. A refill changes the wallet
 * and the player data at once, and the server's later answer leaves them or takes them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/Consts.h"
#include "protobuf/common.pb.h"
#include "tests/game/ui/PatrolFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// 2024-03-01T12:00:00Z.
constexpr int64_t kNoon = 1709294400;

class PatrolModalsTest : public PatrolFixture {
protected:
    // The panel set up at that patrol level (the first `completed` missions done), then the clock
    // moved to `now`.
    void SetUpAt(size_t completed, int64_t now) {
        // Missions come before Init because the panel picks up its level while it is set up. The
        // clock moves last, so the set-up still sees the earlier time, and the periods earned
        // since then show only when a modal opens or a frame is ticked.
        CompleteMissions(completed);
        panel->Init(0, 0);
        SetNow(now);
    }
    // Through the panel's buttons.
    PatrolClaimPopupModal* OpenClaim() {
        panel->OpenPatrolClaimModal();
        return Top<PatrolClaimPopupModal>();
    }
    RushPopupModal* OpenRush() {
        panel->OpenRushModal();
        return Top<RushPopupModal>();
    }
    // The preview's quantity of that currency, 0 when it shows none.
    static int32_t Previewed(const RewardScrollView& list, protos::ProtoCurrencyType currency) {
        // The first group of the currency decides, so this relies on the list merging equal
        // currencies: with two gold groups only the first would be counted.
        for (const auto& group : list.Groups()) {
            if (group.CurrencyType == currency) return group.Qty;
        }
        return 0;
    }
    struct Slot {
        bool shown;
        std::string quantity;
        std::string change;  // empty: no increase label
    };
    static Slot Read(const PatrolRewardDataView& view) {
        // The label's text is read only while its object is active. Text left in a hidden label
        // therefore counts as no increase.
        const bool changed = view.ChangeByText->gameObject()->activeSelf();
        return {view.gameObject()->activeSelf(), view.Quantity->text, changed ? view.ChangeByText->Key() : ""};
    }
    static void ExpectSlots(const PatrolClaimPopupModal& modal, const std::vector<Slot>& expected) {
        // A failed ASSERT leaves only this helper, not the test that called it; here it keeps the
        // loop from indexing past the end of the views.
        ASSERT_EQ(modal.PatrolRewardDataViews.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Slot slot = Read(*modal.PatrolRewardDataViews[i]);
            // The modal has three fixed slots, so a shorter list also demands that the rest be
            // hidden. With two expected rates, slot 2 must be inactive, and its old texts are not
            // compared.
            EXPECT_EQ(slot.shown, i < expected.size());
            if (i >= expected.size()) continue;
            EXPECT_EQ(slot.quantity, expected[i].quantity);
            EXPECT_EQ(slot.change, expected[i].change);
        }
    }
    static std::string Energy(int32_t amount) { return std::string(Consts::InlineEnergyIcon) + " " + std::to_string(amount); }
    static std::string Gems(int32_t amount) { return std::string(Consts::InlineGemIcon) + " " + std::to_string(amount); }
    static void SetGems(int64_t gems) { Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, gems); }
    // The button's look: the look's picture and font colour, each label with its own copy of the
    // look's font material, and whether it takes taps.
    static void ExpectLook(const RushPopupModal& modal, const DKButton::ButtonInfo& look, bool interactable) {
        EXPECT_EQ(modal.RushButton->Interactable, interactable);
        EXPECT_EQ(modal.ButtonImage->sprite, look.ButtonSprite);
        // Both labels must differ from the look's own material yet share its shader, which is what
        // a copy gives. Setting the look's material directly would let a change on one label show
        // on whatever else uses it.
        for (const engine::Text* label : {modal.ButtonText.Get(), modal.CostText.Get()}) {
            EXPECT_EQ(label->color, look.FontColor);
            ASSERT_TRUE(label->fontMaterial);
            EXPECT_NE(label->fontMaterial, look.FontMaterial);
            EXPECT_EQ(label->fontMaterial->shader, look.FontMaterial->shader);
        }
        EXPECT_NE(modal.ButtonText->fontMaterial, modal.CostText->fontMaterial);
    }
};

// ---- claim modal

TEST_F(PatrolModalsTest, TheClaimModalPreviewsTheClaimAndShowsTheRatesWithTheirIncreases) {
    SetUpAt(2, 2300);  // level 2: two periods of P2 earned; the rates are P1's over P0's
    PatrolClaimPopupModal* modal = OpenClaim();
    ASSERT_NE(modal, nullptr);
    // The opened modal is an object of its own; the template is not the one put on screen.
    EXPECT_NE(modal, modals->PatrolClaimPopupModalTemplate.Get());
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnPatrolClaimPopupModal"});
    EXPECT_EQ(modal->iClaimsEarned, 2);
    EXPECT_EQ(modal->patrolLevel, 2);
    EXPECT_TRUE(modal->Rewards->IsPreview());
    // Two periods of P2 at 15 gold and 4 gems each: 2 * 15 = 30 and 2 * 4 = 8.
    EXPECT_EQ(Previewed(*modal->Rewards, protos::GOLD_CURRENCY), 30);
    EXPECT_EQ(Previewed(*modal->Rewards, protos::GEM_CURRENCY), 8);
    // The two gold rewards of P1 are one rate; gold grew from 10, gems are new, the vault is its own.
    ExpectSlots(*modal, {{true, "+15/10m", "+5"}, {true, "+3/10m", ""}, {true, "+2/10m", ""}});
    EXPECT_EQ(modal->IdleText->text, "Max 1H idle");
    EXPECT_FALSE(modal->bIsMaxed);
    EXPECT_TRUE(server->sent.empty());  // opening grants and sends nothing
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);

    // At 2300 the claim is 1300 seconds old, so the third period ends in 1800 - 1300 = 500
    // seconds. The modal shows one less, 499, which is 8 * 60 + 19.
    Tick();
    EXPECT_EQ(modal->AdditionalRewardsTimerText->text, "8M 19S");  // the panel's count less its second
    EXPECT_TRUE(modal->ClaimButton->Interactable);
}

TEST_F(PatrolModalsTest, ARateThatDidNotGrowHasNoIncreaseLabel) {
    SetUpAt(3, 1200);  // P2's rates over P1's: gold stays 15, gems grow from 3 to 4
    PatrolClaimPopupModal* modal = OpenClaim();
    ASSERT_NE(modal, nullptr);
    // P2 has two rates, so the third slot has to be hidden. Gold is 15 on both levels and gets an
    // empty change, while gems go from 3 to 4 and get "+1".
    ExpectSlots(*modal, {{true, "+15/10m", ""}, {true, "+4/10m", "+1"}});
    EXPECT_TRUE(modal->Rewards->Groups().empty());  // nothing earned yet
    Tick();
    EXPECT_FALSE(modal->ClaimButton->Interactable);
}

TEST_F(PatrolModalsTest, APeriodEarnedWhileOpenRefreshesThePreview) {
    SetUpAt(2, 2300);
    PatrolClaimPopupModal* modal = OpenClaim();
    ASSERT_NE(modal, nullptr);
    // 1801 seconds after the claim the third period counts; at 2800 it would not yet, since a
    // period must be fully passed.
    SetNow(2801);
    Tick();
    EXPECT_EQ(modal->iClaimsEarned, 3);
    EXPECT_EQ(Previewed(*modal->Rewards, protos::GOLD_CURRENCY), 45);
    // Still two groups, gold and gems: the refresh replaces the old preview and does not add a
    // second set beside it.
    EXPECT_EQ(modal->Rewards->Groups().size(), 2u);
}

TEST_F(PatrolModalsTest, AFullPatrolSaysSoAndStopsCounting) {
    // 4000 seconds after the claim is past the 6 * 600 = 3600 that a patrol can hold.
    SetUpAt(2, 5000);
    PatrolClaimPopupModal* modal = OpenClaim();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->bIsMaxed);
    EXPECT_EQ(modal->IdleText->text, "Max 1H idle reached");
    EXPECT_EQ(modal->AdditionalRewardsTimerText->text, "Maxed");
    // A marker the modal would never write itself. The clock then moves on a second, so a
    // countdown that was still running would overwrite it on the next frame.
    modal->AdditionalRewardsTimerText->SetText("frozen");
    SetNow(5001);
    Tick();
    EXPECT_EQ(modal->AdditionalRewardsTimerText->text, "frozen");
}

TEST_F(PatrolModalsTest, ClaimingClaimsThroughThePanelAndCloses) {
    SetUpAt(2, 2300);
    PatrolClaimPopupModal* modal = OpenClaim();
    ASSERT_NE(modal, nullptr);
    modal->ClaimButton->InternalOnTouchUp.Invoke();
    modal->Claim();  // a second tap while it closes claims nothing more
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 30);
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.patrol.claim"});
    EXPECT_TRUE(modal->bClosing);
    ASSERT_EQ(modals->RewardModals().size(), 1u);
}

// ---- rush modal

TEST_F(PatrolModalsTest, TheRushButtonGoesFromRushToRefillToWait) {
    SetUpAt(2, kNoon);
    Player().set_timezone_offset(60);  // 13:00 for the player
    // One of two attempts is used, which leaves the one in "Attempts: 1/2"; the label counts what
    // is left, not what was spent.
    Player().set_rush_claimed_count(1);
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 30);
    SetGems(20);
    RushPopupModal* modal = OpenRush();
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal, modals->RushPopupModalTemplate.Get());
    // A rush is 1800 / 600 = 3 periods of P2.
    EXPECT_EQ(Previewed(*modal->Rewards, protos::GOLD_CURRENCY), 45);
    EXPECT_EQ(modal->ButtonText->text, "Rush");
    EXPECT_EQ(modal->CostText->text, Energy(10));
    EXPECT_EQ(modal->AttemptsText->text, "Attempts: 1/2");
    EXPECT_FALSE(modal->OutOfGemsIndicator->activeSelf());
    ExpectLook(*modal, modal->GoldButtonInfo, true);

    // This rush uses the second attempt. It also pays 3 * 4 = 12 gems, so the 20 become 32, still
    // under the refill's 50, and the indicator comes on.
    modal->RushButton->InternalOnTouchUp.Invoke();
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.patrol.quickEarn"});
    EXPECT_EQ(Player().rush_claimed_count(), 2);
    EXPECT_EQ(modal->ButtonText->text, "Refill");
    EXPECT_EQ(modal->CostText->text, Gems(50));
    EXPECT_EQ(modal->AttemptsText->text, "Attempts: 0/2\nRefill your Attempts");
    // Short of gems the button still takes taps: the server decides.
    EXPECT_TRUE(modal->OutOfGemsIndicator->activeSelf());
    ExpectLook(*modal, modal->GreyButtonInfo, true);
    // Exactly the price is enough. The wallet is changed behind the modal's back, so Initialize
    // has to run again before the labels and the look follow.
    SetGems(50);
    modal->Initialize(true);
    EXPECT_FALSE(modal->OutOfGemsIndicator->activeSelf());
    ExpectLook(*modal, modal->GoldButtonInfo, true);

    Player().set_rush_strike(2);  // both refills used
    modal->Initialize(true);
    EXPECT_EQ(modal->ButtonText->text, "Wait");
    EXPECT_EQ(modal->CostText->text, "");
    ExpectLook(*modal, modal->GreyButtonInfo, false);
    EXPECT_TRUE(modal->bUpdateRefreshTimer);
    // The countdown runs to the player's midnight, not to UTC's: from 13:00 local time that is 11
    // hours.
    Tick();
    EXPECT_EQ(modal->AttemptsText->text, "Out of refills.\nPlease wait for them to refill.\n11:00:00");
    // 3:59:55 later it is 16:59:55 for the player, which leaves 7:00:05. The hours have no leading
    // zero, the minutes and seconds do.
    SetNow(kNoon + 3 * 3600 + 59 * 60 + 55);
    Tick();
    EXPECT_EQ(modal->AttemptsText->text, "Out of refills.\nPlease wait for them to refill.\n7:00:05");
    // A tap that still reaches the waiting button buys nothing.
    modal->Rush();
    // The one request is the rush from the start of the test; the waiting state sent neither a
    // rush nor a refill.
    EXPECT_EQ(server->sent.size(), 1u);
}

TEST_F(PatrolModalsTest, ARefillResetsTheAttemptsAndSpendsTheGemsUnreported) {
    SetUpAt(2, kNoon);
    // Two used attempts put the button on refill, and the strike count sets the price: 50 at
    // strike 0, 100 at strike 1, no refill at strike 2.
    Player().set_rush_claimed_count(2);
    Player().set_rush_strike(1);
    SetGems(130);
    RushPopupModal* modal = OpenRush();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->CostText->text, Gems(100));  // the second refill's price
    modal->Rush();

    // Everything below up to the reply is checked before the server has answered: attempts back to
    // 0 used, the strike raised to 2 and 130 - 100 = 30 gems left.
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.patrol.resetRush"});
    EXPECT_EQ(server->sent[0].Bytes(), "");  // an empty ProtoGeneric
    EXPECT_EQ(Player().rush_claimed_count(), 0);
    EXPECT_EQ(Player().rush_strike(), 2);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 30);
    EXPECT_EQ(modal->ButtonText->text, "Rush");
    EXPECT_EQ(modal->AttemptsText->text, "Attempts: 2/2");

    // Accepting changes nothing further. Applying the refill again on the reply would raise the
    // strike to 3 or charge the price twice.
    protos::ProtoGeneric accepted;
    accepted.set_bool_val(true);
    server->Reply(0, accepted);
    Tick();
    EXPECT_EQ(Player().rush_claimed_count(), 0);
    EXPECT_EQ(Player().rush_strike(), 2);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 30);
}

TEST_F(PatrolModalsTest, ARefusedOrFailedRefillTakesBackExactlyWhatItTook) {
    struct Case {
        const char* name;
        bool refused;  // else the request fails
        int64_t gems;  // before the refill, whose price is 50
        int64_t spentAfter;
        const char* logged;
    };
    const Case cases[] = {
        {"refused", true, 80, 30, "Refill rush attempts failed: Server Rejected Purchase"},
        {"failed", false, 80, 30, "Refill rush attempts failed: timeout"},
        // A short balance spent nothing, so there is nothing to give back.
        {"refused while short", true, 20, 20, "Refill rush attempts failed: Server Rejected Purchase"},
    };
    SetUpAt(2, kNoon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty request list, so index 0 in Reply and Fail below is that
        // case's own refill.
        server->sent.clear();
        Player().set_rush_claimed_count(2);
        Player().set_rush_strike(0);
        SetGems(c.gems);
        RushPopupModal* modal = OpenRush();
        ASSERT_NE(modal, nullptr);
        modal->Rush();
        EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), c.spentAfter);

        // Capturing starts after the tap and ends with the loop body, so a message from an earlier
        // case cannot satisfy this one.
        LogCapture log;
        if (c.refused) {
            protos::ProtoGeneric refused;
            refused.set_bool_val(false);
            server->Reply(0, refused);
        } else {
            server->Fail(0, "timeout");
        }
        Tick();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(Player().rush_claimed_count(), 2);
        EXPECT_EQ(Player().rush_strike(), 0);
        EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), c.gems);
        EXPECT_EQ(modal->ButtonText->text, "Refill");
        // A balance that was taken and given back leaves one currency event, not two, and a short
        // balance that never moved leaves none.
        EXPECT_EQ(SentValues("CurrencyVariation", "type").size(), c.gems >= 50 ? 1u : 0u);
        // The closing modal gets ten frames to go before the next case opens its own, and the
        // events are cleared so that the count above stays per case.
        modals->CloseAllModals({});
        engine::Engine::PumpFrames(10, kFrame);
        analytics->events.clear();
    }
}

// ---- unlocked modal

TEST_F(PatrolModalsTest, TheUnlockedModalShowsTheNewLevelAndItsRates) {
    struct Case {
        size_t completed;
        const char* title;
        std::vector<Slot> rates;
    };
    // The title is one higher than the level, so level 2 reads "Patrol 3". The rates are those of
    // the level before it, which is why level 0 has none and level 1 shows P0's without an
    // increase.
    const Case cases[] = {
        {2, "Patrol 3", {{true, "+15/10m", "+5"}, {true, "+3/10m", ""}, {true, "+2/10m", ""}}},
        {1, "Patrol 2", {{true, "+10/10m", ""}}},  // no level before the first
        {0, "Patrol 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        // The cases run downwards from 2 to 0, so CompleteMissions has to set the number of
        // completed missions, not add to it.
        SetUpAt(c.completed, 1200);
        modals->SpawnPatrolUnlockModal();
        auto* modal = Top<PatrolUnlockedModal>();
        ASSERT_NE(modal, nullptr);
        EXPECT_NE(modal, modals->PatrolUnlockedModalTemplate.Get());
        EXPECT_EQ(modal->PatrolLevel, static_cast<int32_t>(c.completed));
        EXPECT_EQ(modal->PatrolLevelText->Key(), c.title);
        // Unlike the claim modal's three fixed slots, the container holds one view per rate. The
        // child count therefore stands in for the shown flag, which the loop does not compare.
        ASSERT_EQ(static_cast<size_t>(modal->RewardContainer->childCount()), c.rates.size());
        for (size_t i = 0; i < c.rates.size(); ++i) {
            const auto* view =
                modal->RewardContainer->GetChild(static_cast<int>(i))->gameObject()->GetComponent<PatrolRewardDataView>();
            ASSERT_NE(view, nullptr);
            const Slot slot = Read(*view);
            EXPECT_EQ(slot.quantity, c.rates[i].quantity);
            EXPECT_EQ(slot.change, c.rates[i].change);
        }
        modals->CloseAllModals({});
        engine::Engine::PumpFrames(10, kFrame);
    }
}

}  // namespace
