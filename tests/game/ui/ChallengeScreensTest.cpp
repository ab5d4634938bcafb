/*
 * Tests the challenge part of the main menu: which challenges a day offers, when their buttons
 * open, and the mission list behind them. A fixed test clock plus the player's time zone offset
 * decides the local day, a day mask on each campaign decides what is listed, and the roster and
 * wallet decide whether it can be played. Most tests set those inputs, open the challenges menu
 * and read the resulting nodes. The later ones go on into the mission list and check the selection
 * that it writes to SessionData.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Clock.h"
#include "engine/ui/ScrollRect.h"
#include "game/combat/CharTraits.h"
#include "game/meta/Wallet.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/ScrollRectExtensions.h"
#include "tests/game/ui/CampaignScreensFixture.h"

namespace {

constexpr int32_t Bird = static_cast<int32_t>(CharTraits::TypeTwo::Bird);
constexpr int32_t Hero = static_cast<int32_t>(CharTraits::TypeOne::Hero);
// Days are single bits counted from Sunday as bit 0: Wednesday is 1 << 3 = 8 and Saturday 1 << 6 =
// 64. A campaign that runs on several days joins them with a bitwise or, so Wednesday and Saturday
// give 72.
constexpr int32_t kSun = 1, kWed = 8, kThu = 16, kSat = 64;
constexpr int64_t kHour = 3600;
// Tests build other moments by adding hours to this midnight, so kWednesday + 26 * kHour is
// Thursday 02:00 UTC.
constexpr int64_t kWednesday = 1709683200;  // 6 March 2024, 00:00 UTC

// Gives the rich text for a unit letter: the size drops to 85 percent for the letter and returns
// to 100 percent for the number that follows.
std::string U(const char* letter) { return std::string("<size=85%>") + letter + "<size=100%>"; }

// The main menu with four challenges in content order ("Wed", "WedSat", "Sun", "Thu", each named
// for its days and played with its own currency), the challenges screen and the challenge mission
// list, built from designer-like templates. It is Wednesday 20:00 UTC and the player is on UTC.
class ChallengeScreensTest : public CampaignScreensFixture {
protected:
    // The base SetUp has to run first, since it creates the asset and the menu extended here. Its
    // single challenge is replaced, but the asset object stays the same one the keeper holds, so
    // the keeper sees the new entries.
    void SetUp() override {
        CampaignScreensFixture::SetUp();
        ChallengeMissionMenu::Instance = nullptr;
        asset->ChallengeCampaignData.clear();
        AddChallenge("Wed", kWed, protos::CHALLENGE1_ENERGY);
        AddChallenge("WedSat", kWed | kSat, protos::CHALLENGE2_ENERGY);
        AddChallenge("Sun", kSun, protos::CHALLENGE3_ENERGY);
        AddChallenge("Thu", kThu, protos::CHALLENGE4_ENERGY);
        // Only this entry gets key art; the other three leave it null so that the hidden-art case
        // can be tested.
        Entry(0).Campaign->KeyArt = engine::Sprite::Create("Wed art", {0, 0, 10, 10});
        menu->ChallengesMenu = MakeChallengesScreen();
        menu->ChallengeMissionMenu = MakeChallengeMissionScreen();
        SetNow(kWednesday + 20 * kHour);
    }
    void TearDown() override {
        ChallengeMissionMenu::Instance = nullptr;
        CampaignScreensFixture::TearDown();
    }

    // Takes seconds, as the constants above are written, and converts them to the milliseconds the
    // clock expects.
    static void SetNow(int64_t unixSeconds) { engine::Clock::SetNowForTests(unixSeconds * 1000); }

    // Appends a challenge with three missions. The order of the calls matters, because tests reach
    // entries by position through Entry.
    void AddChallenge(const std::string& name, int32_t days, protos::ProtoCurrencyType currency) {
        auto entry = std::make_shared<Challenge>();
        // The type is the current list size, so after the clear in SetUp the first challenge gets
        // 0 and the fourth gets 3.
        entry->CampaignType = static_cast<AllCampData::ChallengeCampaign>(asset->ChallengeCampaignData.size());
        entry->Currency = currency;
        entry->Campaign = MakeCampaign(name, 3);
        entry->Campaign->IsChallengeCampaign = true;
        entry->Campaign->DaysOfTheWeek = days;
        // One character is the minimum. SetTraitsMet keeps exactly one in the roster, so the trait
        // alone decides whether the squad fits.
        entry->Campaign->MinCharacters = 1;
        entry->Campaign->campaignDescriptionLocKey = name + " text";
        asset->ChallengeCampaignData.push_back(entry);
    }
    Challenge& Entry(size_t i) const { return *asset->ChallengeCampaignData[i]; }

    // Adds a complete challenge button to an object chosen by the caller. The challenges screen
    // passes a template to copy from, while the mission list passes a live child of its own that
    // serves as the header.
    static ChallengeNode* MakeButton(engine::Object* o) {
        auto* node = o->AddComponent<ChallengeNode>();
        node->Title = Label("Title", o->transform());
        node->Description = Label("Description", o->transform());
        node->RequirementsContainer = engine::Object::Create("Requirements banner", o->transform());
        node->Requirements = Label("Requirements", node->RequirementsContainer->transform());
        node->ChallengesLeftText = engine::Object::Create("None left", o->transform());
        node->AssistiveTextContainer = engine::Object::Create("Hint", o->transform());
        node->AttemptsRemainingRedBadge = engine::Object::Create("Runs badge", o->transform());
        // The run count lies below the badge object, so hiding the badge hides the number with it.
        node->RedRedBadgeTextBadgeText =
            engine::Object::Create("Runs", node->AttemptsRemainingRedBadge->transform())->AddComponent<engine::Text>();
        node->KeyArt = engine::Object::Create("Art", o->transform())->AddComponent<engine::Image>();
        node->Button = TintedButton("Button", o->transform());
        return node;
    }
    ChallengesMenu* MakeChallengesScreen() {
        engine::Object* screen = engine::Object::Create("Challenges screen");
        screen->SetActive(false);
        auto* challenges = screen->AddComponent<ChallengesMenu>();
        challenges->TitleText = Label("Title", screen->transform());
        challenges->Content = engine::Object::Create("Content", screen->transform())->transform();
        challenges->DayOfWeek = Label("Day", screen->transform());
        challenges->TimeLeft = engine::Object::Create("Time left", screen->transform())->AddComponent<engine::Text>();
        challenges->Node = MakeButton(engine::Object::CreateTemplate("Challenge button"));
        return challenges;
    }
    // Builds the mission list for challenges with its own header, tile template and details panel.
    // The tile is wired with fewer parts than the story tile: it has no key art mask, star
    // containers or character icon.
    ChallengeMissionMenu* MakeChallengeMissionScreen() {
        engine::Object* screen = engine::Object::Create("Challenge mission screen");
        screen->SetActive(false);
        auto* list = screen->AddComponent<ChallengeMissionMenu>();
        list->TitleText = Label("Title", screen->transform());
        list->ChallengeNode = MakeButton(engine::Object::Create("Header", screen->transform()));
        engine::Object* tile = engine::Object::CreateTemplate("Challenge tile");
        auto* node = tile->AddComponent<ChallengeMissionNode>();
        node->Title = Label("Title", tile->transform());
        node->KeyArt = engine::Object::Create("Art", tile->transform())->AddComponent<engine::Image>();
        node->BorderImage = engine::Object::Create("Border", tile->transform())->AddComponent<engine::Image>();
        node->Locked = engine::Object::Create("Locked", tile->transform());
        node->SelectedColor = engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
        node->UnselectedColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
        list->Node = node;
        list->MissionDetails = MakeDetails(screen->transform());
        return list;
    }

    ChallengesMenu& Screen() const { return *menu->ChallengesMenu; }
    ChallengeMissionMenu& List() const { return *menu->ChallengeMissionMenu; }
    // Lists the titles in node order, so a comparison checks the order of the buttons as well as
    // the selection.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& node : Screen().nodes) names.push_back(node->Title->Key());
        return names;
    }
    // Finds a button by its title on the day now displayed. A missing name records a failure and
    // falls back to the first node, because a reference must be returned; the list must therefore
    // not be empty. Look the button up again after a change of day, since the displayed nodes
    // change with it.
    ChallengeNode& Button(const std::string& name) const {
        for (const auto& node : Screen().nodes)
            if (node->Title->Key() == name) return *node;
        ADD_FAILURE() << name << " is not shown";
        return *Screen().nodes.front();
    }
    // Asks for the Bird trait on every challenge and refills the roster with one character that
    // has it or lacks it. Clearing first keeps characters from an earlier call from meeting the
    // requirement.
    void SetTraitsMet(bool met) {
        for (const auto& entry : asset->ChallengeCampaignData) entry->Campaign->TraitRequirements = {{0, Bird, 0}};
        roster->chars.clear();
        if (met) {
            AddCharacter(0, Bird, 0);
        } else {
            AddCharacter(Hero, 0, 0);
        }
    }
};

TEST_F(ChallengeScreensTest, TheScreenListsTheChallengesOfThePlayersLocalDayWithTheTimeToLocalMidnight) {
    struct Case {
        int64_t utc;
        int32_t offsetMinutes;
        const char* day;
        std::vector<std::string> shown;
        std::string timeLeft;
    };
    // The offset moves both the day and the countdown. Wednesday 20:00 UTC plus 300 minutes is
    // Thursday 01:00, with 23 hours left; Thursday 02:00 UTC minus 300 minutes is still Wednesday,
    // 21:00, with 3 hours left.
    const Case cases[] = {
        {kWednesday + 20 * kHour, 0, "Wednesday", {"Wed", "WedSat"}, "4" + U("h") + " 0" + U("m")},
        {kWednesday + 20 * kHour, 300, "Thursday", {"Thu"}, "23" + U("h") + " 0" + U("m")},
        {kWednesday + 26 * kHour, -300, "Wednesday", {"Wed", "WedSat"}, "3" + U("h") + " 0" + U("m")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day + std::to_string(c.offsetMinutes));
        SetNow(c.utc);
        player->set_timezone_offset(c.offsetMinutes);
        menu->OpenChallengesMenu();
        // The day is a C string, so one side is turned into std::string; comparing two char
        // pointers would compare addresses and not text.
        EXPECT_EQ(Screen().currentDay, c.day == std::string("Thursday") ? kThu : kWed);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Screen().DayOfWeek->Key(), c.day);
        EXPECT_EQ(Screen().TitleText->Key(), "CHALLENGES");
        EXPECT_TRUE(Screen().TimeLeft->enabled());
        EXPECT_EQ(Screen().TimeLeft->text, "Event Ends: " + c.timeLeft);
        // The menu is closed so that the next case opens it afresh with its own clock and offset.
        menu->CloseMenu();
    }
}

TEST_F(ChallengeScreensTest, TheCountdownFollowsTheClock) {
    menu->OpenChallengesMenu();
    // The local time is now 20:01:01, which leaves 3 hours, 58 minutes and 59 seconds. The text
    // drops the seconds and does not round up to 59 minutes.
    SetNow(kWednesday + 20 * kHour + 61);
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(Screen().TimeLeft->text, "Event Ends: 3" + U("h") + " 58" + U("m"));
}

TEST_F(ChallengeScreensTest, TheDayArrowsWrapAroundTheWeekAndOnlyTodayHasACountdown) {
    SetNow(kWednesday + 3 * 24 * kHour + 12 * kHour);  // Saturday noon
    menu->OpenChallengesMenu();
    // The steps build on each other, starting from Saturday. Going forward wraps to Sunday, +2
    // from Friday crosses the same border, and 0 keeps the day. Friday has no challenge, so an
    // empty list is a valid result.
    const struct {
        int32_t change;
        const char* day;
        std::vector<std::string> shown;
        bool countdown;
    } steps[] = {
        {+1, "Sunday", {"Sun"}, false},
        {-1, "Saturday", {"WedSat"}, true},
        {-1, "Friday", {}, false},
        {0, "Friday", {}, false},
        {+2, "Sunday", {"Sun"}, false},
        {-1, "Saturday", {"WedSat"}, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.day);
        Screen().ChangeDay(step.change);
        EXPECT_EQ(Screen().DayOfWeek->Key(), step.day);
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(Screen().TimeLeft->enabled(), step.countdown);
    }

    // From Sunday the previous day is Saturday; a reopen comes back to today.
    SetNow(kWednesday + 4 * 24 * kHour);
    Screen().ReOpen();
    EXPECT_EQ(Screen().DayOfWeek->Key(), "Sunday");
    Screen().ChangeDay(-1);
    EXPECT_EQ(Screen().DayOfWeek->Key(), "Saturday");
    EXPECT_FALSE(Screen().TimeLeft->enabled());
    Screen().ReOpen();
    EXPECT_EQ(Screen().DayOfWeek->Key(), "Sunday");
}

TEST_F(ChallengeScreensTest, AButtonOpensOnlyWithTheSquadAndARunLeftToday) {
    struct Case {
        const char* name;
        bool traitsMet;
        int64_t balance;
        bool debug;
        bool interactable, requirements, hint, noneLeft, badge;
    };
    // A missing squad shows the requirement, and an empty balance shows that no run is left; the
    // two messages do not appear together here. The debug switch makes the button usable but
    // leaves the requirement and the hint visible, and it does not bring back the badge.
    const Case cases[] = {
        {"playable", true, 2, false, true, false, false, false, true},
        {"no run left", true, 0, false, false, false, true, true, false},
        {"squad missing", false, 2, false, false, true, true, false, false},
        {"squad missing, debug", false, 2, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTraitsMet(c.traitsMet);
        // This is the currency the "Wed" challenge is played with, so its balance is the number of
        // runs left.
        Wallet::UpdateValueFromServer(protos::CHALLENGE1_ENERGY, c.balance);
        SessionData::BoolDict["ChallengesUnlocked"] = c.debug;
        menu->OpenChallengesMenu();
        ChallengeNode& wed = Button("Wed");
        EXPECT_EQ(wed.Locked(), !c.traitsMet);
        EXPECT_EQ(wed.Button->Interactable, c.interactable);
        EXPECT_EQ(wed.RequirementsContainer->activeSelf(), c.requirements);
        EXPECT_EQ(wed.AssistiveTextContainer->activeSelf(), c.hint);
        EXPECT_EQ(wed.ChallengesLeftText->activeSelf(), c.noneLeft);
        EXPECT_EQ(wed.AttemptsRemainingRedBadge->activeSelf(), c.badge);
        if (c.badge) {
            EXPECT_EQ(wed.RedRedBadgeTextBadgeText->text, "2");
        }
        menu->CloseMenu();
    }
}

TEST_F(ChallengeScreensTest, AnotherDaysButtonFollowsTodaysDayBit) {
    SetTraitsMet(true);
    Wallet::UpdateValueFromServer(protos::CHALLENGE2_ENERGY, 3);
    Wallet::UpdateValueFromServer(protos::CHALLENGE3_ENERGY, 3);
    menu->OpenChallengesMenu();
    // Three days back from Wednesday is Sunday. The squad fits and 3 runs are left, so it is the
    // day alone that keeps this button closed.
    Screen().ChangeDay(-3);  // Sunday
    EXPECT_FALSE(Button("Sun").Button->Interactable);
    EXPECT_FALSE(Button("Sun").AttemptsRemainingRedBadge->activeSelf());
    // One more step back wraps to Saturday. What counts is whether the campaign's mask holds
    // today's bit, not the displayed day: 72 & 8 is not zero on a Wednesday.
    Screen().ChangeDay(-1);  // Saturday: "WedSat" also runs today
    EXPECT_TRUE(Button("WedSat").Button->Interactable);
    EXPECT_TRUE(Button("WedSat").AttemptsRemainingRedBadge->activeSelf());

    // The debug switch also lifts the day restriction. It is set before the change of day, so the
    // Sunday button is shown under the new value.
    SessionData::BoolDict["ChallengesUnlocked"] = true;
    Screen().ChangeDay(+1);
    EXPECT_TRUE(Button("Sun").Button->Interactable);
}

TEST_F(ChallengeScreensTest, AButtonShowsItsTextsAndHidesMissingKeyArt) {
    SetNow(kWednesday + 20 * kHour);
    menu->OpenChallengesMenu();
    ChallengeNode& wed = Button("Wed");
    EXPECT_EQ(wed.Description->Key(), "Wed text");
    EXPECT_TRUE(wed.KeyArt->gameObject()->activeSelf());
    EXPECT_EQ(wed.KeyArt->sprite, Entry(0).Campaign->KeyArt);
    Screen().ChangeDay(+1);
    EXPECT_FALSE(Button("Thu").KeyArt->gameObject()->activeSelf());

    // The requirement is added while the button is already displayed, so the box text has to come
    // from the campaign as it is at the press. No minimum level is set, so the text ends after the
    // trait.
    SetTraitsMet(false);
    Button("Thu").PopCampInfoBox();
    InfoModal* shown = nullptr;
    ASSERT_TRUE(modals->IsModalOpenedAndHighest(shown));
    EXPECT_EQ(shown->Title->text, "Locked!");
    EXPECT_EQ(shown->Info->text, "Requires \n\nBird");
}

TEST_F(ChallengeScreensTest, TheBadgeFollowsTheDayOverMidnight) {
    SetTraitsMet(true);
    Wallet::UpdateValueFromServer(protos::CHALLENGE1_ENERGY, 1);
    // The badge is asked for without opening the screen, so the call has to work out the current
    // day by itself.
    EXPECT_TRUE(Screen().ShouldRedBadge());
    SetNow(kWednesday + 24 * kHour);
    // On Thursday the one run left belongs to a Wednesday challenge and no longer counts. The
    // day's list now holds just "Thu", and the badge returns once that challenge's own currency
    // has a balance.
    EXPECT_FALSE(Screen().ShouldRedBadge());
    EXPECT_EQ(Screen().currentDayChallenges.size(), 1u);
    Wallet::UpdateValueFromServer(protos::CHALLENGE4_ENERGY, 1);
    EXPECT_TRUE(Screen().ShouldRedBadge());
}

TEST_F(ChallengeScreensTest, AChallengeOpensItsMissionListAtTheHighestReachableMission) {
    SetTraitsMet(true);
    Wallet::UpdateValueFromServer(protos::CHALLENGE1_ENERGY, 2);
    // Winning mission 0 makes mission 1 the highest one reachable and leaves mission 2
    // hard-locked. Index 1 is therefore expected below for the selection, the border colour and
    // the session's mission.
    Record(*Entry(0).Campaign->Missions[0], true, 3);
    menu->OpenChallengesMenu();
    Button("Wed").Select();

    ASSERT_EQ(menu->TopMenu(), &List());
    EXPECT_EQ(ChallengeMissionMenu::Instance.Get(), &List());
    EXPECT_EQ(List().TitleText->Key(), "CHALLENGES");
    EXPECT_EQ(List().ChallengeNode->Title->Key(), "Wed");
    // The header is the same kind of node as the buttons on the screen before, but inside the list
    // it must not react.
    EXPECT_FALSE(List().ChallengeNode->Button->Interactable);
    ASSERT_EQ(List().nodes.size(), 3u);
    // The tiles are the story tiles: the same titles and hard locks.
    EXPECT_EQ(List().nodes[1]->Title->Key(), "WedM1");
    EXPECT_EQ(List().nodes[1]->KeyArt->sprite, Entry(0).Campaign->Missions[1]->MissionImageOverride);
    EXPECT_FALSE(List().nodes[1]->hardLock);
    EXPECT_TRUE(List().nodes[2]->hardLock);
    EXPECT_EQ(List().iLastUnlockedIdx, 1);
    EXPECT_EQ(SessionData::CampaignData, asset->ChallengeCampaignData[0]);
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);
    EXPECT_EQ(SessionData::CurrentMission, Entry(0).Campaign->Missions[1]);
    EXPECT_EQ(List().nodes[1]->BorderImage->color, List().nodes[1]->SelectedColor);
    EXPECT_TRUE(List().MissionDetails->gameObject()->activeSelf());
    // The number is the wallet balance set above, not an attempt counter of the mission.
    EXPECT_EQ(List().MissionDetails->Attempts->Key(), "Attempts remaining: 2");

    // A hard-locked tile cannot be chosen; the header opens nothing.
    List().nodes[2]->Select();
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);
    List().ChallengeNode->Select();
    // Two menus are open, the challenges screen and this list; a header that reacted would have
    // added a third.
    EXPECT_EQ(menu->OpenMenuCount(), 2u);

    List().nodes[0]->Select();
    EXPECT_EQ(SessionData::CurrentMission, Entry(0).Campaign->Missions[0]);
    // Mission 0 was recorded as won with three stars, so auto-win is available once it is
    // selected.
    EXPECT_TRUE(List().MissionDetails->AutoWinButton->Interactable);
    EXPECT_EQ(List().nodes[1]->BorderImage->color, List().nodes[1]->UnselectedColor);
}

TEST_F(ChallengeScreensTest, AHighlightFromOutsideSelectsTheChallengeFirst) {
    menu->OpenChallengeCampaign(asset->ChallengeCampaignData[1]);
    // The session is pointed at a story campaign and mission 3 while the list is open. Highlight
    // must write the campaign, the index and the mission together, or the three would describe
    // different missions.
    SessionData::CampaignData = asset->StoryCampaignData[0];
    SessionData::IntDict["MissionKey"] = 3;
    List().Highlight(0);
    EXPECT_EQ(SessionData::CampaignData, asset->ChallengeCampaignData[1]);
    EXPECT_EQ(SessionData::Int("MissionKey"), 0);
    EXPECT_EQ(SessionData::CurrentMission, Entry(1).Campaign->Missions[0]);
}

TEST_F(ChallengeScreensTest, TheListSnapsOnceToTheHighestReachableTile) {
    engine::Object* view = engine::Object::Create("Scroll", List().transform());
    // The view is 100 high and the content 400, which leaves 300 units to scroll; without that
    // surplus there would be no position to check.
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 100});
    List().ScrollRect = view->AddComponent<engine::ScrollRect>();
    auto* content = engine::Object::Create("Content", view->transform())->AddComponent<engine::RectTransform>();
    content->SetSizeDelta({400, 400});
    List().ScrollRect->content = content;
    Record(*Entry(0).Campaign->Missions[0], true);

    // The scroll view has to be assigned before the list opens. The tiles are placed by hand after
    // opening and before the engine step, because the snap happens in that step and must find them
    // at their final positions.
    menu->OpenChallengeCampaign(asset->ChallengeCampaignData[0]);
    for (size_t i = 0; i < List().nodes.size(); ++i)
        List().nodes[i]->transform()->localPosition = {0.0f, -100.0f * static_cast<float>(i), 0.0f};
    engine::Engine::Tick(0.016f);
    EXPECT_TRUE(List().bOnce);
    EXPECT_NEAR(List().ScrollRect->verticalNormalizedPosition(), 0.5f, 1e-4f);

    // Once per set-up: a later frame leaves the player's scrolling alone.
    ScrollRectExtensions::ScrollToTop(List().ScrollRect.Get());
    engine::Engine::Tick(0.016f);
    EXPECT_NEAR(List().ScrollRect->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

}  // namespace
