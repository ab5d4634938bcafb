/*
 * Drives the campaign screen through the fixture's menu and reads back what its buttons show. The
 * tests set level and trait rules on the fixture's campaign asset, call Init to fill the node
 * list, and then compare text keys, scales, lock state and the requirement banner. The player's
 * level and the roster are the other half of the lock decision, so some tests change those
 * instead. Pressing a button is checked by its outcome, either a modal or a new top menu.
 */
#include "game/ui/CampaignMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "game/combat/CharTraits.h"
#include "tests/game/ui/CampaignScreensFixture.h"

namespace {

constexpr int32_t Hero = static_cast<int32_t>(CharTraits::TypeOne::Hero);
constexpr int32_t Bird = static_cast<int32_t>(CharTraits::TypeTwo::Bird);

class CampaignMenuTest : public CampaignScreensFixture {
protected:
    CampaignMenu* Screen() const { return menu->CampaignMenu.Get(); }
    // The button of the story entry at that asset position (the tutorial, position 3, has none).
    CampaignNode* Button(size_t dataIndex) const {
        // The tutorial leaves a gap between the two orders: data index 2 is node 2, but data index
        // 4 is node 3. Index 3 would give the button of entry 2, so callers must not ask for it.
        return Screen()->nodes[dataIndex < 3 ? dataIndex : dataIndex - 1].Get();
    }
    // The fixture places the requirement label below a banner object, so the parent of the label
    // is what gets shown or hidden.
    static bool BannerShown(const CampaignNode& node) { return node.Requirements->gameObject()->parent()->activeSelf(); }
};

TEST_F(CampaignMenuTest, BuildsOneButtonPerStoryCampaignButTheTutorialFlippingEvenDataIndexes) {
    engine::LayoutRebuilder::ResetForTests();
    Screen()->Init();
    EXPECT_EQ(Screen()->TitleText->Key(), "CAMPAIGN");
    ASSERT_EQ(Screen()->nodes.size(), 4u);
    // CampIndex keeps the campaign's own number, which jumps from 2 to 4, while the loop index
    // counts buttons.
    const std::vector<int32_t> campaigns = {0, 1, 2, 4};  // Heros, Villains, Birds, Patrol
    const std::vector<bool> flipped = {true, false, true, true};  // data indexes 0, 1, 2 and 4
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CampaignNode& node = *Screen()->nodes[i];
        EXPECT_EQ(node.CampIndex(), campaigns[i]);
        EXPECT_EQ(node.transform()->parent(), Screen()->Content.Get());
        EXPECT_EQ(node.Title->Key(), node.cachedCampaign->Campaign->CampaignName);
        // Mask and art are both mirrored in y. The art is a child of the mask, so its -1 cancels
        // the mask's -1: the frame flips and the picture stays upright.
        const engine::Vector3 expected = flipped[i] ? engine::Vector3(1, -1, 1) : engine::Vector3::one;
        EXPECT_EQ(node.KeyArtMask->localScale, expected);
        EXPECT_EQ(node.KeyArt->transform()->localScale, expected);
    }
    ASSERT_EQ(engine::LayoutRebuilder::requests().size(), 1u);
    EXPECT_TRUE(engine::LayoutRebuilder::requests()[0].immediate);

    // Later opens keep the buttons: the flip is not applied twice and nothing is rebuilt.
    Screen()->Close();
    EXPECT_FALSE(Screen()->Initialized);
    Screen()->Open();
    EXPECT_TRUE(Screen()->Initialized);
    ASSERT_EQ(Screen()->nodes.size(), 4u);
    EXPECT_EQ(Screen()->nodes[0]->KeyArtMask->localScale, engine::Vector3(1, -1, 1));
    EXPECT_EQ(engine::LayoutRebuilder::requests().size(), 1u);
    EXPECT_EQ(Screen()->FindCampaignNode(4), Screen()->nodes[3].Get());
    EXPECT_EQ(Screen()->FindCampaignNode(3), nullptr);
    EXPECT_EQ(Screen()->GetCampaignTwoPosition(), Screen()->nodes[1]->transform()->position());
}

TEST_F(CampaignMenuTest, NothingIsBuiltBeforeTheCampaignKeeperExists) {
    // The fixture's SetUp has already created a keeper, so it has to be dropped here before Init
    // runs.
    CampaignManager::ResetForTests();
    Screen()->Init();
    EXPECT_TRUE(Screen()->nodes.empty());
    EXPECT_FALSE(Screen()->Initialized);
}

TEST_F(CampaignMenuTest, TheBannerAndButtonFollowTheTraitAndLevelLock) {
    AddCharacter(Hero, 0, 0);
    struct Case {
        const char* name;
        std::vector<TraitRequirements> traits;
        int32_t minCharacters;
        int32_t minLevel;
        std::string banner;
        bool locked;
    };
    // The roster holds one hero and the player is level 1, so a minimum level of 5 locks and 0
    // does not. With a head count of 2 and one character, the banner asks for 2 - 1 = 1 more
    // survivor.
    const Case cases[] = {
        {"no requirement", {}, 0, 0, "", false},
        {"level only", {}, 0, 5, "Level 5", true},
        {"met trait, low level", {{Hero, 0, 0}}, 1, 5, "! Requires Level 5", true},
        {"met trait", {{Hero, 0, 0}}, 1, 0, "! Requires ", false},
        // The traits count, not the number of unlocked characters: the one hero is no bird.
        {"missing trait", {{0, Bird, 0}}, 1, 0, "! Requires Bird", true},
        {"missing trait, low level", {{0, Bird, 0}}, 1, 5, "! Requires Bird and level 5", true},
        {"head count", {}, 2, 0, "! Requires 1 more survivor", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CampData& campaign = *asset->StoryCampaignData[1]->Campaign;
        campaign.TraitRequirements = c.traits;
        campaign.MinCharacters = c.minCharacters;
        campaign.MinLevel = c.minLevel;
        // Close leaves Initialized false, and the Init after it must show this case's rules on the
        // buttons kept from the case before.
        Screen()->Close();
        Screen()->Init();
        const CampaignNode& node = *Button(1);
        EXPECT_EQ(node.IsLocked(), c.locked);
        EXPECT_EQ(node.Requirements->Key(), c.banner);
        EXPECT_EQ(BannerShown(node), c.locked);
        EXPECT_EQ(node.Button->Interactable, !c.locked);
    }
}

TEST_F(CampaignMenuTest, CheckLockReportsOnlyAChangeOfTheLock) {
    asset->StoryCampaignData[0]->Campaign->MinLevel = 3;
    Screen()->Init();
    CampaignNode& node = *Button(0);
    EXPECT_TRUE(node.IsLocked());
    // Init has already evaluated the lock, so a check at an unchanged level has nothing to report.
    EXPECT_FALSE(node.CheckLock());
    player->set_level(3);
    EXPECT_TRUE(node.CheckLock());
    EXPECT_FALSE(node.IsLocked());
    EXPECT_FALSE(BannerShown(node));
    EXPECT_FALSE(node.CheckLock());
}

TEST_F(CampaignMenuTest, ALockedButtonExplainsItselfAndAnOpenOneOpensTheMissionList) {
    CampData& campaign = *asset->StoryCampaignData[2]->Campaign;
    campaign.TraitRequirements = {{0, Bird, 0}};
    campaign.MinCharacters = 1;
    campaign.MinLevel = 4;
    Screen()->Init();
    Button(2)->PopCampInfoBox();
    InfoModal* shown = nullptr;
    ASSERT_TRUE(modals->IsModalOpenedAndHighest(shown));
    EXPECT_EQ(shown->Title->text, "Locked!");
    EXPECT_EQ(shown->Info->text, "Requires \n\nBird and level 4");

    Button(0)->Select();
    EXPECT_EQ(menu->TopMenu(), menu->MissionMenu.Get());
    EXPECT_EQ(menu->MissionMenu->campaign, asset->StoryCampaignData[0]);
}

}  // namespace
