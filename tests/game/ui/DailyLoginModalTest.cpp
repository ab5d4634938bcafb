/*
 * Opens the daily login modal for a given number of login days and checks the calendar, the
 * tracker bar, the chests and the reward modals that claims and previews open. The fixture builds
 * a modal template and a reward table in code, hands both to a modal manager and to static app
 * state, and Open() then writes the login record and asks the manager for a copy of the template.
 * Quantities in the table tell which entry was read, so the claim tests compare numbers. Claim
 * flags live in the static session data; they are cleared in SetUp() and have to be set before
 * Open() when a test wants them seen at the start.
 */
#include "game/ui/DailyLoginModal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/DailyLoginConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/DailyReward.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/TotalDaysReward.h"
#include "game/ui/UIProgressBar.h"
#include "protobuf/player.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalOverlay.h"
#include "tests/support/RecordingNotificationCenter.h"

namespace {

using engine::Object;

constexpr size_t kViewsPerDay = 2;
// Equals the number of entries in each configured period and the goal of the tracker bar.
constexpr size_t kChests = 10;

std::shared_ptr<RewardData> Gold(int32_t qty) {
    auto reward = std::make_shared<RewardData>();
    reward->RewardType = RewardData::RewardTypes::Currency;
    reward->CurrencyReward = protos::GOLD_CURRENCY;
    reward->Qty = qty;
    return reward;
}

// Calendar day d gives 100 (d + 1) gold, and day 3 four rewards for its two views; chest entry e
// of period p gives 1000 p + e + 1 gold. Two periods are configured.
std::shared_ptr<DailyLoginConfig> Config() {
    auto config = std::make_shared<DailyLoginConfig>();
    for (int32_t day = 0; day < 7; ++day) {
        RewardDataList list;
        list.RewardData.push_back(Gold(100 * (day + 1)));
        if (day == 3) {
            list.RewardData.push_back(Gold(1));
            list.GachaRewards.push_back(std::make_shared<GachaRewardData>());
            list.GachaRewards.push_back(std::make_shared<GachaRewardData>());
        }
        config->SevenDayRewards.push_back(list);
    }
    for (int32_t period = 0; period < 2; ++period) {
        TotalDayPeriod days;
        // No two chest entries have the same quantity, so a shown number names its entry: period
        // 1, entry 2 gives 1000 + 2 + 1 = 1003.
        for (int32_t entry = 0; entry < 10; ++entry) days.DayPeriod.push_back({{Gold(1000 * period + entry + 1)}, {}});
        config->TotalDayRewards.push_back(days);
    }
    return config;
}

DKButton* Button(Object* parent) {
    Object* o = Object::Create("Button", parent->transform());
    o->AddComponent<engine::Image>();
    return o->AddComponent<DKButton>();
}

// The modal as the designer lays it out: seven days of two reward views each, the day count, the
// tracker bar and ten chests whose indexes are their positions.
DailyLoginModal* Template() {
    Object* root = Object::CreateTemplate("Daily login");
    auto* modal = root->AddComponent<DailyLoginModal>();
    modal->DailyCountText = MakeLocalizedLabel("Count", root->transform());
    modal->DayTrackerProgressBar = Object::Create("Bar", root->transform())->AddComponent<UIProgressBar>();
    for (int32_t d = 0; d < 7; ++d) {
        Object* o = Object::Create("Day", root->transform());
        auto* day = o->AddComponent<DailyReward>();
        // Day indexes start at zero, so the first login day is index 0 and the third, worth 300
        // gold, is index 2.
        day->DayIndex = d;
        for (size_t v = 0; v < kViewsPerDay; ++v) {
            Object* item = Object::Create("Item", o->transform());
            auto* view = item->AddComponent<RewardDataView>();
            view->Quantity = Object::Create("Qty", item->transform())->AddComponent<engine::Text>();
            day->RewardDataViews.emplace_back(view);
            // The view and the day's own list refer to the same label, so text written through one
            // is seen through the other.
            day->QuantityText.emplace_back(view->Quantity.Get());
            day->CurrentDayRewardBackground.emplace_back(
                Object::Create("Glow", item->transform())->AddComponent<engine::Image>());
        }
        day->BackgroundImage = o->AddComponent<engine::Image>();
        day->TitleText = Object::Create("Title", o->transform())->AddComponent<engine::Text>();
        day->Checkmark = Object::Create("Check", o->transform());
        day->CanvasGroups.emplace_back(o->AddComponent<engine::CanvasGroup>());
        day->Button = Button(o);
        // The claimed alpha and the three title colours differ from one another, so the table test
        // can tell claimed, current and future days apart by their looks.
        day->ClaimedDayAlpha = 0.4f;
        day->FutureDayInfo.TitleColor = engine::Color::gray;
        day->CurrentDayInfo.TitleColor = engine::Color::yellow;
        day->ClaimedDayInfo.TitleColor = engine::Color::green;
        day->CurrentDayRewardBackgroundSprite = engine::Sprite::Create("today", {});
        modal->DailyRewards.emplace_back(day);
    }
    for (size_t c = 0; c < kChests; ++c) {
        Object* o = Object::Create("Chest", root->transform());
        auto* chest = o->AddComponent<TotalDaysReward>();
        // The index starts out equal to the position in the list, but it is a separate field; the
        // chest claim test changes it alone.
        chest->Index = static_cast<int32_t>(c);
        chest->DayText = Object::Create("Day", o->transform())->AddComponent<engine::Text>();
        chest->Icon = o->AddComponent<engine::Image>();
        chest->Button = Button(o);
        chest->Glow = Object::Create("Glow", o->transform());
        // The sprites matter only by name here: the tests read spriteName() to see which icon a
        // chest shows.
        chest->LockedChestIcon = engine::Sprite::Create("locked", {});
        chest->UnlockedChestIcon = engine::Sprite::Create("opened", {});
        modal->TotalDaysRewards.emplace_back(chest);
    }
    return modal;
}

std::vector<int32_t> Quantities(const std::vector<std::shared_ptr<RewardData>>& rewards) {
    std::vector<int32_t> quantities;
    // Keeps the order of the rewards, so comparing the result also checks their order. The entries
    // must not be null.
    for (const auto& reward : rewards) quantities.push_back(reward->Qty);
    return quantities;
}

// A main-menu modal manager with an overlay and the daily login template, the configuration above
// and a held daily login record with a reward due.
class DailyLoginModalTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Reset here as well as in TearDown(), so that a manager left behind by another test
        // cannot be found by this one.
        ModalManager::ResetForTests();
        Object* holder = Object::Create("Modals");
        // The holder stays inactive while the manager is filled in, so activating it at the end
        // finds the parent, the overlay and the template already in place.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        modals->DailyLoginModalTemplate = Template();
        holder->SetActive(true);
        App::DailyLoginConfig = Config();
        for (const char* flag : {"ShownDailyReward", "ClaimedDailyReward", "ClaimedTotalDayReward"})
            SessionData::BoolDict[flag] = false;
    }
    void TearDown() override {
        // The configuration is static, so it is dropped here and does not reach the next test.
        App::DailyLoginConfig.reset();
        ModalManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Opens the modal for that many login days, as the prompt check does with a due reward.
    DailyLoginModal* Open(int32_t days) {
        // A new record replaces the old one on each call, so nothing but the day count and the due
        // reward carries meaning here.
        SessionData::DailyLoginData = std::make_shared<protos::ProtoDailyLogin>();
        SessionData::DailyLoginData->set_days(days);
        SessionData::DailyLoginData->set_reward(true);
        modals->SpawnDailyLoginModal(days);
        DailyLoginModal* modal = nullptr;
        // The query fills the pointer before the result is chosen. The function gives null when
        // the daily login modal is not the highest open one, so callers assert on the result
        // before they use it.
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }
    static DailyReward& Day(DailyLoginModal& modal, size_t day) { return *modal.DailyRewards[day]; }
    // Takes the place in the modal's list, not the chest's Index, and does no range check:
    // positions 0 to 9 are valid.
    static TotalDaysReward& Chest(DailyLoginModal& modal, size_t position) { return *modal.TotalDaysRewards[position]; }

    ModalManager* modals = nullptr;
};

TEST_F(DailyLoginModalTest, TheSpawnAsksForNoticesThenCreatesSetsUpAndQueuesACopy) {
    const auto kept = GameInitializer::Notifications;
    auto notices = std::make_shared<RecordingNotificationCenter>();
    GameInitializer::Notifications = notices;
    DailyLoginModal* modal = Open(4);
    // The notification centre is static, so the former one goes back right after the spawn.
    // Waiting until the end would leave the recorder in place when the ASSERT below fails and
    // returns early.
    GameInitializer::Notifications = kept;

    EXPECT_EQ(notices->authorizationRequests, 1);
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal, modals->DailyLoginModalTemplate.Get());
    // The total is kept counting from zero, so 4 login days are stored as 3 while the label key
    // still says 4.
    EXPECT_EQ(modal->iTotalDays, 3);
    EXPECT_EQ(modal->DailyCountText->Key(), "4");
    EXPECT_TRUE(SessionData::Flag("ShownDailyReward"));
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnDailyLoginModal 4"});
}

// ---- Calendar, bar and chests by the login days ----

struct DaysCase {
    const char* name;
    int32_t days;
    int32_t currentDay;  // -1: every calendar day is to come
    float barSteps;
    int64_t firstChestDay;
    int32_t claimableChest;  // position; -1: none
};

class DailyLoginDays : public DailyLoginModalTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(DailyLoginDays, TheCalendarTheBarAndTheChestsFollowTheLoginDays) {
    const DaysCase c = GetParam();
    DailyLoginModal* modal = Open(c.days);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->DayTrackerProgressBar->CurrentAmount(), c.barSteps);
    EXPECT_EQ(modal->DayTrackerProgressBar->GoalAmount(), 10.0f);
    // The bar has to stand at its amount as soon as the modal is open, with no fill animation
    // running.
    EXPECT_FALSE(modal->DayTrackerProgressBar->IsFilling());

    for (int32_t d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        DailyReward& day = Day(*modal, static_cast<size_t>(d));
        // With a current day of -1 no index is equal or smaller, so all seven days take the future
        // look.
        const bool current = d == c.currentDay;
        EXPECT_EQ(day.Button->Interactable, current);
        EXPECT_EQ(day.Checkmark->activeSelf(), d < c.currentDay);
        EXPECT_EQ(day.TitleText->color,
                  current ? engine::Color::yellow : d < c.currentDay ? engine::Color::green : engine::Color::gray);
        EXPECT_EQ(day.CanvasGroups[0]->alpha, d < c.currentDay ? 0.4f : 1.0f);
        EXPECT_EQ(day.CurrentDayRewardBackground[0]->spriteName() == "today", current);
    }
    for (size_t p = 0; p < kChests; ++p) {
        SCOPED_TRACE(p);
        TotalDaysReward& chest = Chest(*modal, p);
        const int64_t day = c.firstChestDay + static_cast<int64_t>(p);
        const bool claimable = static_cast<int32_t>(p) == c.claimableChest;
        EXPECT_EQ(chest.Day(), day);
        EXPECT_EQ(chest.DayText->text, std::to_string(day));
        EXPECT_EQ(chest.IsClaimable(), claimable);
        EXPECT_EQ(chest.Glow->activeSelf(), claimable);
        // The comparison is strict: today's chest still shows the locked icon while it can be
        // claimed, and only chests of earlier days show the opened one. Today's and later chests
        // stay tappable, today's to claim and later ones to preview.
        EXPECT_EQ(chest.Icon->spriteName(), day < c.days ? "opened" : "locked");
        EXPECT_EQ(chest.Button->Interactable, day >= c.days) << "a past chest is not tappable";
    }
}

// The rows stand on both sides of each wrap, 7 and 8 for the week, 10 and 11 for the chests. Their
// names become part of the test names, so GoogleTest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, DailyLoginDays, ::testing::Values(
    DaysCase{"NoLoginYet", 0, -1, 0.0f, 1, -1},
    DaysCase{"FirstDay", 1, 0, 1.0f, 1, 0},
    DaysCase{"SeventhDay", 7, 6, 7.0f, 1, 6},
    DaysCase{"EighthDayStartsTheWeekAgain", 8, 0, 8.0f, 1, 7},
    DaysCase{"TenthDayFillsTheBar", 10, 2, 10.0f, 1, 9},
    DaysCase{"EleventhDayIsOneStep", 11, 3, 1.0f, 11, 0},
    DaysCase{"TwentiethDay", 20, 5, 10.0f, 11, 9},
    DaysCase{"PastTheConfiguredPeriodsTheDaysKeepCounting", 35, 6, 5.0f, 31, 4},
    DaysCase{"ANegativeCountIsNoLoginYet", -15, -1, 0.0f, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyLoginModalTest, AChestPastTheConfiguredPeriodsShowsTheLastPeriodsRewardsAndHidesUnsetEntries) {
    auto config = Config();
    // Days 31 to 40 lie past the two configured periods, so the second one supplies the entries.
    // Cut to six, it fills positions 0 to 5 and leaves 6 empty. The first period still has ten, so
    // the hidden chest also shows which period was read.
    config->TotalDayRewards[1].DayPeriod.resize(6);
    App::DailyLoginConfig = config;
    DailyLoginModal* modal = Open(35);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(Chest(*modal, 5).gameObject()->activeSelf());
    EXPECT_FALSE(Chest(*modal, 6).gameObject()->activeSelf());
}

// ---- Claims ----

TEST_F(DailyLoginModalTest, ClaimingTheDayShowsItsRewardsMarksItAndRedrawsWithoutGrantingOrSending) {
    DailyLoginModal* modal = Open(3);
    ASSERT_NE(modal, nullptr);
    DailyReward& today = Day(*modal, 2);
    // Invokes the button's own touch-up event, which tests that the day is wired to it without
    // needing a pointer position.
    today.Button->InternalOnTouchUp.Invoke();
    today.ClaimReward();  // a second tap before the redraw

    // A single modal shows that the second claim did nothing: by then the day already counts as
    // claimed.
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    const auto& shown = modals->RewardModals()[0];
    EXPECT_EQ(shown.title, "Reward");
    EXPECT_TRUE(shown.claimPresentation);
    EXPECT_FALSE(shown.preview);
    EXPECT_EQ(Quantities(shown.rewards), std::vector<int32_t>{300});
    EXPECT_TRUE(SessionData::Flag("ClaimedDailyReward"));
    EXPECT_FALSE(SessionData::Flag("ClaimedTotalDayReward"));
    EXPECT_TRUE(today.Checkmark->activeSelf());
    EXPECT_FALSE(today.Button->Interactable);
    EXPECT_EQ(today.CanvasGroups[0]->alpha, 0.4f);

    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(DailyLoginModalTest, ClaimingTheChestShowsTheEntryItsIndexAddressesAndLocksIt) {
    DailyLoginModal* modal = Open(13);
    ASSERT_NE(modal, nullptr);
    TotalDaysReward& chest = Chest(*modal, 2);  // day 13, the second period's third entry
    ASSERT_TRUE(chest.IsClaimable());
    // Only the index moves, not the place in the list. The claim has to show 1003, so 12 must lead
    // to period 1, entry 2.
    chest.Index = 12;
    chest.Button->InternalOnTouchUp.Invoke();
    chest.OnTap();  // now a preview, no second claim

    // The first tap claims and the second only previews, so there are two modals, of which just
    // the first has the claim presentation.
    ASSERT_EQ(modals->RewardModals().size(), 2u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    EXPECT_TRUE(modals->RewardModals()[0].claimPresentation);
    EXPECT_EQ(Quantities(modals->RewardModals()[0].rewards), std::vector<int32_t>{1003});
    EXPECT_TRUE(modals->RewardModals()[1].preview);
    EXPECT_TRUE(SessionData::Flag("ClaimedTotalDayReward"));
    EXPECT_FALSE(SessionData::Flag("ClaimedDailyReward"));
    EXPECT_EQ(chest.Icon->spriteName(), "opened");
    EXPECT_FALSE(chest.Button->Interactable);
    EXPECT_FALSE(chest.Glow->activeSelf());

    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(DailyLoginModalTest, ALaterChestPreviewsWhatItHolds) {
    DailyLoginModal* modal = Open(3);
    ASSERT_NE(modal, nullptr);
    // Position 6 belongs to login day 7, four days ahead, so the tap opens a preview of 6 + 1 = 7
    // gold and leaves the claim flag unset.
    Chest(*modal, 6).OnTap();
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Preview");
    EXPECT_TRUE(modals->RewardModals()[0].preview);
    EXPECT_EQ(Quantities(modals->RewardModals()[0].rewards), std::vector<int32_t>{7});
    EXPECT_FALSE(SessionData::Flag("ClaimedTotalDayReward"));
}

TEST_F(DailyLoginModalTest, ClaimedFlagsFromTheStartupSyncShowTodayAlreadyClaimed) {
    // Both flags are set before Open(), which still records a reward as due. The flags decide:
    // today's day and chest come up claimed although the record says otherwise.
    SessionData::BoolDict["ClaimedDailyReward"] = true;
    SessionData::BoolDict["ClaimedTotalDayReward"] = true;
    DailyLoginModal* modal = Open(5);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(Day(*modal, 4).Checkmark->activeSelf());
    EXPECT_FALSE(Day(*modal, 4).Button->Interactable);
    EXPECT_FALSE(Chest(*modal, 4).IsClaimable());
    EXPECT_EQ(Chest(*modal, 4).Icon->spriteName(), "opened");
    EXPECT_FALSE(Chest(*modal, 4).Button->Interactable);
}

TEST_F(DailyLoginModalTest, ADayWithMoreRewardsThanViewsLogsEachExtraAndShowsWhatFits) {
    LogCapture log;
    DailyLoginModal* modal = Open(1);
    ASSERT_NE(modal, nullptr);
    // Day 3 holds two plain rewards and two packs for two views, so 4 - 2 = 2 messages appear.
    // They come from opening the modal on day 1, since all seven days are filled at once and not
    // just the current one.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "Trying to push too many rewards for day 3"));
    const DailyReward& crowded = Day(*modal, 3);
    // The second view shows the plain reward of one gold, so plain rewards take the views first
    // and the packs are the ones left over.
    EXPECT_EQ(crowded.RewardDataViews[1]->Quantity->text, "x1");
    // A day with one reward hides its second view.
    EXPECT_TRUE(Day(*modal, 0).RewardDataViews[0]->gameObject()->activeSelf());
    EXPECT_FALSE(Day(*modal, 0).RewardDataViews[1]->gameObject()->activeSelf());
}

}  // namespace
