/*
 * Checks the damage tables shown after a mission by wiring modals by hand, calling Initialize and
 * reading back texts, bars and tints. The fixture builds a local squad of two characters with
 * known weapon damage and registers it with SquadsManager, where the modals find it. The game mode
 * and the managers' registrations are static, so they are reset before and after each test. A test
 * sets the mode and squad first, then wires a modal, then initializes it. The helper templates
 * serve both the total and the arena modal, which expose the same slot and note members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ArenaDamageModal.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/TotalDamageModal.h"
#include "game/ui/DKButton.h"
#include "game/ui/ProfileAvatar.h"
#include "game/ui/UIProgressBar.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Object;
using Slot = TotalDamageModal::WeaponSlot;

constexpr int kSlots = 6;
constexpr int kPips = 3;

// The container and the pips start inactive, so a test that finds one active knows that Initialize
// switched it on.
Slot MakeSlot() {
    Slot slot;
    Object* row = Object::Create("Row");
    slot.BackgroundImage = row->AddComponent<engine::Image>();
    slot.WeaponSlotContainer = Object::Create("Container", row->transform());
    slot.WeaponSlotContainer->SetActive(false);
    slot.WeaponImage = Object::Create("Weapon", row->transform())->AddComponent<engine::Image>();
    slot.ProgressBar = Object::Create("Bar", row->transform())->AddComponent<UIProgressBar>();
    slot.PercentageText = Object::Create("Percent", row->transform())->AddComponent<engine::Text>();
    slot.WeaponNameText =
        Object::Create("Name", row->transform())->AddComponent<Orvane::Localization::LocalizedText>();
    for (int i = 0; i < kPips; ++i) {
        slot.EnabledLevelImages.push_back(Object::Create("Pip", row->transform()));
        slot.EnabledLevelImages.back()->SetActive(false);
    }
    return slot;
}

template <class T>
void AddNotesAndSlots(T* modal) {
    for (int i = 0; i < kSlots; ++i) modal->WeaponSlots.push_back(MakeSlot());
    modal->UnlockWith2nd = Object::Create("Note2");
    modal->UnlockWith3rd = Object::Create("Note3");
    modal->UnlockWith4th = Object::Create("Note4");
    modal->UnlockWith5th = Object::Create("Note5");
}

template <class T>
std::vector<bool> Notes(const T* modal) {
    return {modal->UnlockWith2nd->activeSelf(), modal->UnlockWith3rd->activeSelf(), modal->UnlockWith4th->activeSelf(),
            modal->UnlockWith5th->activeSelf()};
}

template <class T>
std::vector<float> Shades(const T* modal) {
    std::vector<float> shades;
    // Red alone stands for the tint: 1.0 is a slot left white, 0.6 a greyed one.
    for (const auto& slot : modal->WeaponSlots) shades.push_back(slot.BackgroundImage->color.r);
    return shades;
}

// A local squad of two members whose weapons dealt 300, 100 and 0 of 400 damage.
class DamageSummaryModals : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetScene();
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        // Only the address is handed over, so whatever a test changes in squad before Initialize
        // is what the modal reads.
        squads->LocalSquad = &squad;
        for (auto*& member : members) {
            member = Object::Create("Member")->AddComponent<PlayableChar>();
            squad.unlockedChars.push_back(member);
        }
        // The damage entries are summed, 3 x 100 = 300 here. The last argument is a zero-based
        // level: 2 lights three pips, 0 lights one.
        GiveWeapon(*members[0], "Blaster", {100.0f, 100.0f, 100.0f}, 2);
        GiveWeapon(*members[1], "Sword", {100.0f}, 0);
        squad.TotalDamageDone = 400.0f;
        modals = Object::Create("Modals")->AddComponent<ModalManager>();
    }
    void TearDown() override {
        // The squad is a plain fixture member and not part of the scene, so it drops its pointers
        // to the characters before the scene goes.
        squad.unlockedChars.clear();
        ResetScene();
        EngineFixture::TearDown();
    }
    static void ResetScene() {
        SquadsManager::ResetForTests();
        ModalManager::ResetForTests();
        GameManager::Mode = GameManager::GameMode::Game;
    }
    // Returns a wired modal that is not yet initialized, so the caller can still change the mode
    // or squad. Each call makes a new one, which lets a test compare two modes.
    TotalDamageModal* Summary() {
        auto* modal = Object::Create("Summary")->AddComponent<TotalDamageModal>();
        AddNotesAndSlots(modal);
        return modal;
    }

    SquadController squad;
    PlayableChar* members[2] = {};
    SquadsManager* squads = nullptr;
    ModalManager* modals = nullptr;
};

TEST_F(DamageSummaryModals, EachWeaponShowsItsShareOfTheSquadsDamage) {
    GiveWeapon(*members[1], "Bow", {0.0f, 400.0f / 3.0f}, 1);
    // A third weapon with a third of the old total keeps the percentages exact: the total becomes
    // 533.33, so 300 is 56.25%, 100 is 18.75% and 133.33 is 25%. Rows follow the order of members
    // and then of their weapons, so the bow comes last.
    squad.TotalDamageDone = 400.0f + 400.0f / 3.0f;
    auto* modal = Summary();
    modal->Initialize();
    const auto& rows = modal->WeaponSlots;
    EXPECT_EQ(rows[0].PercentageText->text, "56.25%");
    EXPECT_EQ(rows[1].PercentageText->text, "18.75%");
    EXPECT_EQ(rows[2].PercentageText->text, "25%");
    EXPECT_FLOAT_EQ(rows[0].ProgressBar->CurrentPercent(), 0.5625f);
    EXPECT_EQ(rows[0].WeaponNameText->Key(), "Blaster");
    EXPECT_TRUE(rows[2].WeaponSlotContainer->activeSelf());
    // Three weapons fill rows 0 to 2; row 3 has none and its container stays off.
    EXPECT_FALSE(rows[3].WeaponSlotContainer->activeSelf());
    const auto pips = [](const Slot& slot) {
        std::vector<bool> shown;
        for (const auto& pip : slot.EnabledLevelImages) shown.push_back(pip->activeSelf());
        return shown;
    };
    EXPECT_EQ(pips(rows[0]), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(pips(rows[1]), (std::vector<bool>{true, false, false}));
}

TEST_F(DamageSummaryModals, SlotsOfMissingMembersAreGreyedWithTheirNotes) {
    auto* standard = Summary();
    standard->Initialize();
    // Two members hide only the first note. The notes for the third, fourth and fifth member
    // belong to slots 3, 4 and 5, which are the grey ones.
    EXPECT_EQ(Notes(standard), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(Shades(standard), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.6f, 0.6f, 0.6f}));

    // The runner and defense summaries count the fallen too and start one slot earlier.
    GameManager::Mode = GameManager::GameMode::Runner;
    // Two living and one fallen make three members, so the third member's note goes too. Starting
    // one slot earlier puts the last two notes on slots 3 and 4, and slot 5, which has no note,
    // stays white.
    squad.deadChars.push_back(Object::Create("Fallen")->AddComponent<PlayableChar>());
    auto* runner = Summary();
    runner->Initialize();
    EXPECT_EQ(Notes(runner), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Shades(runner), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.6f, 0.6f, 1.0f}));
    // TearDown empties only unlockedChars, so the pointer to the fallen character is dropped here.
    squad.deadChars.clear();
}

TEST_F(DamageSummaryModals, WithoutDamageNoRowShowsAndTapsAreIgnored) {
    // The weapons still carry their damage; the zero total alone must hide the rows, as a share of
    // zero cannot be computed.
    squad.TotalDamageDone = 0.0f;
    auto* modal = Summary();
    modal->Initialize();
    for (const auto& row : modal->WeaponSlots) EXPECT_FALSE(row.WeaponSlotContainer->activeSelf());
    modal->OpenAbilityInfoModal(0);
    // Queued and open modals are added up so that the tap is caught whichever way a modal would
    // appear.
    EXPECT_EQ(modals->QueuedModalCount() + modals->OpenModals().size(), 0u);
}

TEST_F(DamageSummaryModals, TheArenaSummarySwitchesBetweenThePlayerAndTheOpponent) {
    auto* modal = Object::Create("Arena")->AddComponent<ArenaDamageModal>();
    AddNotesAndSlots(modal);
    modal->PlayerNameText = Object::Create("Name")->AddComponent<engine::Text>();
    modal->PlayerRankText = Object::Create("Rank")->AddComponent<engine::Text>();
    modal->OpponentOrYourText = Object::Create("Whose")->AddComponent<engine::Text>();
    modal->DamageBacker = Object::Create("Backer")->AddComponent<engine::Image>();
    modal->YourStatsButton = Object::Create("Yours")->AddComponent<DKButton>();
    modal->OpponentStatsButton = Object::Create("Theirs")->AddComponent<DKButton>();
    modal->PlayerDamageBackerColor = engine::Color::green;
    modal->OpponentDamageBackerColor = engine::Color::red;

    modal->Initialize();
    EXPECT_EQ(modal->PlayerNameText->text, "YourName");
    EXPECT_EQ(modal->PlayerRankText->text, "YourRank");
    EXPECT_EQ(modal->OpponentOrYourText->text, "Your");
    EXPECT_FALSE(modal->YourStatsButton->Interactable);
    EXPECT_TRUE(modal->OpponentStatsButton->Interactable);
    EXPECT_EQ(modal->DamageBacker->color, engine::Color::green);
    // For the same two members the arena layout hides the first two notes and greys only slots 4
    // and 5, unlike both modes of the total summary.
    EXPECT_EQ(Notes(modal), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Shades(modal), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.6f, 0.6f}));

    // View 3 selects the opponent. Labels, backer colour and both buttons must change together,
    // and the button of the view on display is the one that cannot be pressed.
    modal->ChangeView(3);
    EXPECT_EQ(modal->PlayerNameText->text, "OpponentName");
    EXPECT_EQ(modal->PlayerRankText->text, "OpponentRank");
    EXPECT_EQ(modal->OpponentOrYourText->text, "Opponent");
    EXPECT_TRUE(modal->YourStatsButton->Interactable);
    EXPECT_FALSE(modal->OpponentStatsButton->Interactable);
    EXPECT_EQ(modal->DamageBacker->color, engine::Color::red);

    auto* battling = Object::Create("Battling")->AddComponent<ArenaOpponentBattlingModal>();
    battling->ProfileAvatar = Object::Create("Avatar")->AddComponent<ProfileAvatar>();
    // The first argument is the character and the second the level; a level passed this way must
    // also be made visible on the avatar.
    battling->Initialize(2, 99);
    EXPECT_EQ(battling->ProfileAvatar->CharId, 2);
    EXPECT_TRUE(battling->ProfileAvatar->LevelShown);
    EXPECT_EQ(battling->ProfileAvatar->Level, 99);
}

}  // namespace
