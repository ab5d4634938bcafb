/*
 * Runs the campaign mission list and its details panel over the fixture's campaign data. A test
 * first edits that data: records, rewards, requirements, roster or wallet. Opening the list then
 * builds one tile per mission, works out which are hard-locked, selects the highest reachable one
 * and fills the details panel from it. Selection is published through SessionData, so the checks
 * read tiles, panel and session together. Edits made after opening need a further call, such as
 * ReOpen or Select, to reach the screen.
 */
#include "game/ui/MissionMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/combat/CharTraits.h"
#include "game/meta/Wallet.h"
#include "game/mission/GameMissionBase.h"
#include "game/ui/MissionDetails.h"
#include "tests/game/ui/CampaignScreensFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Requirements and roster entries take traits as three plain integers, one place per trait type:
// Hero goes in the first place and Bird in the second, with 0 where no trait is named.
constexpr int32_t Bird = static_cast<int32_t>(CharTraits::TypeTwo::Bird);
constexpr int32_t Hero = static_cast<int32_t>(CharTraits::TypeOne::Hero);

class MissionMenuTest : public CampaignScreensFixture {
protected:
    CampData& Heros() const { return *asset->StoryCampaignData[0]->Campaign; }
    CampMissionData& Mission(int i) const { return *Heros().Missions[static_cast<size_t>(i)]; }
    MissionNode& Tile(int i) const { return *menu->MissionMenu->nodes[static_cast<size_t>(i)]; }
    static void Pump(int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::Tick(0.016f);
    }
};

// Which tiles progression has reached: 'c' a won mission, 'p' one only played, '-' no record.
TEST_F(MissionMenuTest, TilesAreHardLockedUntilThePreviousMissionIsWonAndTheHighestReachableIsSelected) {
    struct Case {
        const char* records;
        std::vector<bool> hardLocked;
        int32_t selected;
    };
    // In "c-p-" the win on mission 0 opens tile 1, tile 2 is open through its own record, and tile
    // 3 waits for a win on mission 2, so the highest open tile is 2. In "p---" the record on
    // mission 0 is no win and opens nothing further. Tile 0 is open in every case.
    const Case cases[] = {
        {"----", {false, true, true, true}, 0},
        {"p---", {false, true, true, true}, 0},
        {"c---", {false, false, true, true}, 1},
        {"c-p-", {false, false, false, true}, 2},  // a played mission is never hard-locked again
        {"cccp", {false, false, false, false}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        for (int i = 0; i < 4; ++i) {
            // The cases share one campaign, so the last case's record has to go before '-' can
            // mean no record.
            Mission(i).ServerCampaignMissionData.reset();
            if (c.records[i] != '-') Record(Mission(i), c.records[i] == 'c');
        }
        MissionMenu* list = OpenMissions(0);
        ASSERT_EQ(list->nodes.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Tile(i).hardLock, c.hardLocked[static_cast<size_t>(i)]) << i;
            // A hard-locked tile hides its art.
            EXPECT_EQ(Tile(i).KeyArt->color.a, c.hardLocked[static_cast<size_t>(i)] ? 0.0f : 1.0f) << i;
        }
        EXPECT_EQ(list->iLastUnlockedIdx, c.selected);
        EXPECT_EQ(list->iSnapToIdx, c.selected);
        EXPECT_TRUE(Details()->gameObject()->activeSelf());
        EXPECT_EQ(SessionData::CurrentMission, Heros().Missions[static_cast<size_t>(c.selected)]);
        EXPECT_EQ(SessionData::Int("MissionKey"), c.selected);
        EXPECT_EQ(SessionData::CampaignData, asset->StoryCampaignData[0]);
        EXPECT_EQ(Tile(c.selected).BorderImage->color, Tile(c.selected).SelectedColor);
        menu->CloseMenu();
    }
}

TEST_F(MissionMenuTest, AHardLockedTileCannotBeSelectedAndStopsTheHighlight) {
    Record(Mission(0), true);
    MissionMenu* list = OpenMissions(0);
    ASSERT_TRUE(Tile(2).hardLock);
    // With one win on mission 0, tiles 0 and 1 are open and the list opened on 1. Selecting a
    // hard-locked tile is ignored, so the session keeps index 1.
    Tile(2).Select();
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);

    const engine::Color before = Tile(3).BorderImage->color;
    // The snap target is stored even for a hard-locked tile. The repaint goes from tile to tile
    // and ends at the first hard-locked one: tile 1 has already lost its highlight by then, while
    // tile 3 keeps the color it had.
    list->Highlight(3);
    EXPECT_EQ(list->iSnapToIdx, 3);
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);  // the walk stopped at tile 2
    EXPECT_EQ(Tile(1).BorderImage->color, Tile(1).UnselectedColor);
    EXPECT_EQ(Tile(3).BorderImage->color, before);

    list->SelectFirstMission();
    EXPECT_EQ(SessionData::Int("MissionKey"), 0);
    EXPECT_EQ(list->GetFirstMissionPosition(), Tile(0).transform()->position());
    EXPECT_EQ(Tile(1).GetMissionHash().GetHashAsUint(), CampaignManager::GetMissionHashCode(Heros(), 1));
}

TEST_F(MissionMenuTest, ReopeningReevaluatesTheLocksWithoutRebuilding) {
    MissionMenu* list = OpenMissions(0);
    // The address is kept to tell a refreshed tile from a rebuilt one: ReOpen must leave the same
    // object in place and only lift its lock.
    MissionNode* second = &Tile(1);
    ASSERT_TRUE(second->hardLock);
    Record(Mission(0), true);
    list->ReOpen();
    EXPECT_EQ(&Tile(1), second);
    EXPECT_FALSE(second->hardLock);
    EXPECT_EQ(second->KeyArt->color, engine::Color::white);
}

TEST_F(MissionMenuTest, AnEmptyCampaignSelectsNothing) {
    asset->StoryCampaignData[1]->Campaign->Missions.clear();
    MissionMenu* list = OpenMissions(1);
    EXPECT_TRUE(list->nodes.empty());
    // No tile is open, so the index is -1 rather than 0, the details panel is hidden and there is
    // no current mission.
    EXPECT_EQ(list->iLastUnlockedIdx, -1);
    EXPECT_FALSE(Details()->gameObject()->activeSelf());
    EXPECT_FALSE(SessionData::CurrentMission);
}

TEST_F(MissionMenuTest, TilesShowTheirArtShardStarsAndTraitLock) {
    GameMissionBase runner;
    runner.MissionType = GameMissionBase::GameplayType::Runner;
    Mission(0).MissionData = &runner;
    Record(Mission(0), true, 2);
    auto shard = std::make_shared<RewardData>();
    shard->RewardType = RewardData::RewardTypes::Character;
    Mission(1).Rewards.push_back({1.0f, false, 0, Currency(protos::GOLD_CURRENCY, 5)});
    Mission(1).Rewards.push_back({1.0f, false, 0, shard});
    Mission(1).MissionRequirements = {{0, Bird, 0}};
    auto blackAndWhite = std::make_shared<engine::Material>("UI/BW");
    menu->MissionMenu->Node->BlackAndWhiteMat = blackAndWhite;
    AddCharacter(Hero, 0, 0);

    OpenMissions(0);
    EXPECT_EQ(Tile(0).Title->Key(), "Camp0M0");
    EXPECT_EQ(Tile(0).KeyArt->sprite, Mission(0).MissionImageOverride);
    EXPECT_EQ(Tile(0).KeyArtMask->localScale, engine::Vector3(1, -1, 1));  // even index
    EXPECT_EQ(Tile(1).KeyArtMask->localScale, engine::Vector3::one);
    EXPECT_TRUE(Tile(0).TwoStarsContainer->activeSelf());
    EXPECT_FALSE(Tile(0).NoStarsContainer->activeSelf());
    EXPECT_FALSE(Tile(1).TwoStarsContainer->activeSelf());  // no record, no stars
    EXPECT_FALSE(Tile(0).ShardIcon->activeSelf());
    EXPECT_TRUE(Tile(1).ShardIcon->activeSelf());

    // The roster has no bird: reachable, but locked, in black and white, and selected as such.
    EXPECT_FALSE(Tile(1).hardLock);
    EXPECT_TRUE(Tile(1).Locked->activeSelf());
    EXPECT_EQ(Tile(1).KeyArt->material->GetFloat("_BW"), 1.0f);
    // Tile 1 works on its own copy of the material. If the shared one were used directly, setting
    // _BW to 1 here would turn tile 0 black and white too.
    EXPECT_NE(Tile(1).KeyArt->material, blackAndWhite);
    EXPECT_EQ(Tile(0).KeyArt->material->GetFloat("_BW"), 0.0f);
    EXPECT_EQ(SessionData::Int("MissionKey"), 1);
    EXPECT_FALSE(Details()->BattleButton->Interactable);
    EXPECT_EQ(Details()->Traits->Key(), "Required: <color=red>Bird</color>");

    // Only a missing trait locks: a head count alone never does.
    Mission(1).MissionRequirements.clear();
    Mission(1).NeededCharacters = 4;
    EXPECT_FALSE(MissionNode::LockedByTraitRequirements(Mission(1)));
}

TEST_F(MissionMenuTest, TheRevealSnapsToTheTileHighlightedBeforeItsSecondFrame) {
    MissionMenu* list = menu->MissionMenu.Get();
    engine::Object* scroll = engine::Object::Create("Scroll", list->transform());
    // The scroll view is put in before the list opens, because the tiles are created under its
    // content.
    list->ScrollRect = scroll->AddComponent<engine::ScrollRect>();
    list->ScrollRect->content = engine::Object::Create("Content", scroll->transform())->AddComponent<engine::RectTransform>();
    list->TheGridLayout = list->ScrollRect->content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    list->TheGridLayout->spacing = {0.0f, 10.0f};
    // Three wins open all four tiles, so the list starts on tile 3 and the deep link has to move
    // the target back to tile 0.
    Record(Mission(0), true);
    Record(Mission(1), true);
    Record(Mission(2), true);

    // A deep link: the list opens on the highest reachable tile, then highlights the first.
    keeper->DeepLinkMissionFromIndex(asset->StoryCampaignData[0], 0, false);
    ASSERT_EQ(list->nodes.size(), 4u);
    EXPECT_EQ(Tile(0).transform()->parent(), list->ScrollRect->content->transform());
    for (int i = 0; i < 4; ++i) {
        // Sizes and places are set by hand before the first frame, since the snap reads them while
        // the frames run. Tile 3 sits at -500 - 330 = -830 and would give 670, so the 340 expected
        // below can only come from tile 0.
        Tile(i).RectTransform->SetSizeDelta({200.0f, 100.0f});
        Tile(i).transform()->localPosition = {0.0f, -500.0f - 110.0f * static_cast<float>(i), 0.0f};
    }
    // A scroll still in motion would carry the content away from the snapped place, so the snap
    // has to stop it.
    list->ScrollRect->velocity = {0.0f, 30.0f};
    Pump(2);
    // y = content (0) - (1.5 x 100 + 10 + tile (-500)).
    EXPECT_EQ(list->ScrollRect->content->anchoredPosition(), engine::Vector2(0.0f, 340.0f));
    EXPECT_EQ(list->ScrollRect->velocity, engine::Vector2());
    EXPECT_FALSE(list->bTriggerCheckmark);
    Pump(3);
    EXPECT_TRUE(list->bTriggerCheckmark);
    EXPECT_EQ(list->iShowMissionsPhase, 5);
    Pump(3);
    EXPECT_EQ(list->iShowMissionsPhase, 6);
}

// ---- The details panel

TEST_F(MissionMenuTest, TheDetailsListTheRewardsStillToBeWon) {
    // The win opens mission 1 and the list selects it, so the panel shows the rewards of mission
    // 1.
    Record(Mission(0), true, 1);
    const auto gold = Currency(protos::GOLD_CURRENCY, 10);
    const auto firstGems = Currency(protos::GEM_CURRENCY, 5);
    const auto secondStar = Currency(protos::GEM_CURRENCY, 7);
    // The flag marks a first-time reward and the number after it the star that earns it, 0 for
    // none. Of these four the null one is logged and left out, which leaves three; the two packs
    // make five.
    Mission(1).Rewards = {{1.0f, false, 0, gold}, {1.0f, false, 0, nullptr}, {1.0f, true, 0, firstGems},
                          {1.0f, false, 2, secondStar}};
    Mission(1).GachaRewards = {std::make_shared<GachaRewardData>(), std::make_shared<GachaRewardData>()};
    AddCharacter(0, 0, 0);  // the one character a mission asks for by default
    LogCapture log;
    OpenMissions(0);
    MissionDetails& details = *Details();
    ASSERT_EQ(details.rewards.size(), 5u);  // three rewards and two vault packs
    // The panel's rewards list keeps the order of creation while the children have the order
    // shown: gold was made first but stands second, since the first-time reward was moved ahead of
    // it.
    EXPECT_EQ(details.rewards.front()->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(details.Content->GetChild(0), details.rewards[1]->transform());  // the first-time reward leads
    EXPECT_TRUE(log.Contains("Null Reward Found on Camp0M1"));
    for (const auto& backer : details.Backers) EXPECT_FALSE(backer->activeSelf());  // more rewards than backers
    EXPECT_EQ(details.EnergyCostText->text, "<sprite=\"InlineIcons\" name=\"Energy\"> x6");
    EXPECT_TRUE(details.EnergyCostText->enabled());
    EXPECT_FALSE(details.Traits->gameObject()->activeSelf());  // no requirement

    // Won once with one star: the first-time and first-star rewards are gone; the second star stays.
    Mission(1).Rewards = {{1.0f, false, 0, gold}, {1.0f, true, 0, firstGems}, {1.0f, false, 1, firstGems},
                          {1.0f, false, 2, secondStar}};
    Mission(1).GachaRewards.clear();
    Record(Mission(1), true, 1);
    Tile(1).Select();
    ASSERT_EQ(details.rewards.size(), 2u);
    EXPECT_EQ(details.Backers[0]->activeSelf(), false);
    EXPECT_EQ(details.Backers[1]->activeSelf(), false);
    EXPECT_EQ(details.Backers[2]->activeSelf(), true);
}

TEST_F(MissionMenuTest, OnlyAThreeStarRecordOffersAutoWin) {
    for (int32_t stars : {2, 3}) {
        SCOPED_TRACE(stars);
        Record(Mission(0), true, stars);
        OpenMissions(0);
        // A won mission 0 makes the list open on tile 1, so tile 0 has to be selected by hand.
        Tile(0).Select();
        EXPECT_EQ(Details()->AutoWinButton->Interactable, stars == 3);
        EXPECT_EQ(Details()->AutoWinUnlocksAtObject->activeSelf(), stars != 3);
        EXPECT_TRUE(Details()->BattleButton->Interactable);
        menu->CloseMenu();
    }
}

TEST_F(MissionMenuTest, BattleChecksTheEnergyThenTheAttempts) {
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 5);
    // Two attempts used of three leave one. The returned record is the mission's own, so the later
    // change to it is seen by the menu without storing it again.
    auto record = Record(Mission(0), false, 0, 2);
    record->set_reset_strike(1);
    OpenMissions(0);
    EXPECT_EQ(Details()->Attempts->Key(), "Attempts: 1/3");

    const size_t before = modals->Spawned().size();
    menu->MissionMenu->OnBattlePressed();  // 5 energy, the mission costs 6
    EXPECT_EQ(SpawnedSince(before), std::vector<std::string>{"SpawnMoreEnergyModal"});

    // Exactly the cost is enough: 6 energy for a mission that costs 6.
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 6);
    menu->MissionMenu->OnBattlePressed();
    EXPECT_EQ(menu->TopMenu(), menu->SquadSelectMenu.Get());
    menu->CloseMenu();

    record->set_attempts(3);
    Details()->UpdateAttemptsLeftWithSessionData();
    EXPECT_EQ(Details()->Attempts->Key(), "Attempts: 0/3");
    // There is still enough energy, so the attempts alone hold the battle back.
    menu->MissionMenu->OnBattlePressed();
    // The mission's attempts and the second refresh's price.
    EXPECT_EQ(SpawnedSince(before), (std::vector<std::string>{"SpawnMoreEnergyModal", "SpawnRefreshAttemptsModal 3 20"}));
    EXPECT_EQ(MissionMenu::SelectedTileArt(), Mission(0).MissionImageOverride);
}

TEST_F(MissionMenuTest, TheChallengeVariantHidesTheCostAndCountsThePlayCurrency) {
    const auto challenge = std::static_pointer_cast<Challenge>(asset->ChallengeCampaignData[0]);
    // Three stars meet the auto-win rule, so the play currency alone decides whether its button
    // can be pressed.
    Record(*challenge->Campaign->Missions[0], true, 3);
    MissionDetails& details = *Details();
    for (int64_t balance : {0, 2}) {
        SCOPED_TRACE(balance);
        Wallet::UpdateValueFromServer(protos::CHALLENGE2_ENERGY, balance);
        // Populate is called without opening the list, which shows that it sets the session's
        // campaign and mission itself.
        details.Populate(challenge, 0, false);
        EXPECT_EQ(details.Attempts->Key(), balance == 0 ? "Attempts remaining: 0" : "Attempts remaining: 2");
        EXPECT_EQ(details.BattleButton->Interactable, balance > 0);
        EXPECT_EQ(details.AutoWinButton->Interactable, balance > 0);
        EXPECT_FALSE(details.EnergyCostText->enabled());
        EXPECT_EQ(SessionData::CampaignData, challenge);
        EXPECT_EQ(SessionData::CurrentMission, challenge->Campaign->Missions[0]);
    }
}

TEST_F(MissionMenuTest, TheRequirementBoxListsTheTraits) {
    Mission(0).MissionRequirements = {{0, Bird, 0}};
    OpenMissions(0);
    Details()->PopRequiredTraitsBox();
    InfoModal* shown = nullptr;
    ASSERT_TRUE(modals->IsModalOpenedAndHighest(shown));
    EXPECT_EQ(shown->Title->text, "Locked!");
    EXPECT_EQ(shown->Info->text, "Required: \n\nBird");
}

}  // namespace
