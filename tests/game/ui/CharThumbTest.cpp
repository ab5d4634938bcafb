/*
 * Checks what a character thumbnail looks like when its character is owned, locked, refused by the
 * mission or an opponent's, and what a tap or hold on it does. A test builds a character with
 * Make, copies the template with Thumb(), runs one of the Init methods and then reads the copy's
 * parts or invokes its button events by hand. App, CommonAudio and RedBadgeManager keep static
 * state, so the fixture sets it up before a test and clears it afterwards. Tests that open the
 * character screen call CharacterScreen() first, because that is what fills home.
 */
#include "game/ui/CharThumb.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/StarConfig.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/DKButton.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/SoundBank.h"
#include "tests/support/StandInApp.h"
#include "tests/support/ThumbTemplate.h"

namespace {

// The defaults describe an owned character at star 0 without shards. Tests name just the fields
// they care about with designated initialisers, which C++ requires in the order of declaration, so
// reordering these members breaks the callers.
struct Hero {
    std::string id = "Hero";
    bool locked = false;
    int32_t star = 0;
    int64_t shards = 0;
    int32_t traitOne = 1;
};

std::shared_ptr<CharData> Make(const Hero& h) {
    auto base = TemplateBase(h.id, h.traitOne);
    base->DisplayName = h.id;
    base->BaseAttack = 1000.0f;
    // Attack and health add up to 1234.75, and the look test expects "1,234". The .75 is what
    // tells a fraction that is cut off from one that is rounded.
    base->BaseHealth = 234.75f;
    base->ThumbImage = engine::Sprite::Create(h.id + " thumb", {0, 0, 8, 8});
    protos::ProtoCharacter server;
    server.set_locked(h.locked);
    server.set_star_level(h.star);
    server.set_shards(h.shards);
    return std::make_shared<CharData>(base, server);
}

class CharThumbTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // These managers are static and outlive a test, so they are reset here as well as in
        // TearDown. Leftover badges or sounds could otherwise change the next result.
        RedBadgeManager::ResetForTests();
        CommonAudio::ResetForTests();
        auto stars = std::make_shared<StarConfig>();
        // Row 0 is the price of unlocking and each later row leads to the next star, so with four
        // rows star level 3 is the top.
        stars->ShardsPerLevel = {{10}, {20}, {30}, {40}};
        App::ShardsConfig = stars;
        templ = MakeThumbTemplate();
    }
    void TearDown() override {
        App::ShardsConfig.reset();
        App::Instance = nullptr;
        App::Menu = {};
        CommonAudio::ResetForTests();
        RedBadgeManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // A copy of the template in the scene, as a screen makes one.
    CharThumb* Thumb() { return engine::Instantiate(*templ, engine::Object::Create("Grid")->transform()); }
    // Reads the grey level from the thumbnail's own material, not from the template's.
    static float Grey(const CharThumb* t) { return t->CharImage->material->GetFloat("_BW"); }
    static bool Shown(const engine::ObjRef<engine::Object>& o) { return o->activeSelf(); }
    static std::vector<bool> Stars(const CharThumb* t) {
        std::vector<bool> shown;
        for (const auto& star : t->EnabledStars) shown.push_back(star->activeSelf());
        return shown;
    }
    // The current mission asks for trait-one bit 2.
    static void MissionWantsTraitTwo() {
        // A default Hero has trait one set to 1, which shares no bit with 2, so the mission
        // refuses it. Pass .traitOne = 2 to get an accepted one.
        SessionData::CurrentMission = std::make_shared<CampMissionData>();
        SessionData::CurrentMission->MissionRequirements = {TraitRequirements{2, 0, 0}};
    }
    // A live menu manager with a character screen, for the thumbnails' open action.
    CharacterMenu* CharacterScreen() {
        CreateDormantApp();
        home = std::make_unique<HomeScreen>();
        auto* screen = engine::Object::Create("Character")->AddComponent<CharacterMenu>();
        // The screen starts closed, so a test that later finds it on top knows that the thumbnail
        // opened it.
        screen->gameObject()->SetActive(false);
        home->menu->CharacterMenu = screen;
        return screen;
    }

    CharThumb* templ = nullptr;
    // Stays null until CharacterScreen() runs, so a test must call that before it uses home->menu.
    std::unique_ptr<HomeScreen> home;
};

// ---- The look of a thumbnail ----

struct LookCase {
    const char* name;
    bool locked;
    bool softLocked;      // the mission does not accept the character
    bool alwaysEnabled;   // an opponent's thumbnail
    // The _BW value expected in the material: 0 in full colour, 0.3 when soft-locked and 1 when
    // locked.
    float grey;
    bool lockedBorder;
    bool lockIcon;
    bool powerShown;
    float groupAlpha;
};

class CharThumbLook : public CharThumbTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CharThumbLook, GreyLevelBorderLockAndPowerFollowTheCharacter) {
    const LookCase c = GetParam();
    // The mission has to be in place before the Init call, which is when the thumbnail compares it
    // with the character.
    if (c.softLocked) MissionWantsTraitTwo();
    CharThumb* t = Thumb();
    auto hero = Make({.locked = c.locked, .star = 0, .shards = 4});
    if (c.alwaysEnabled) {
        t->InitForOpponent(hero, nullptr, false);
    } else if (c.softLocked) {
        t->InitTapToSelect(hero, nullptr, false);
    } else {
        t->InitTapToOpen(hero, false);
    }

    EXPECT_EQ(t->CharData, hero);
    // The flag is set even for a character that is locked as well, although the lock then decides
    // the look: grey and alpha are 1.0, not 0.3.
    EXPECT_EQ(t->SoftLocked, c.softLocked);
    EXPECT_FLOAT_EQ(Grey(t), c.grey);
    EXPECT_EQ(t->CharBorderImage->color, c.lockedBorder ? t->LockedColor : t->UnlockedColor);
    EXPECT_EQ(Shown(t->LockIcon), c.lockIcon);
    EXPECT_EQ(t->PowerText->enabled(), c.powerShown);
    if (c.powerShown) {
        EXPECT_EQ(t->PowerText->text, "1,234");
    }
    EXPECT_FLOAT_EQ(t->CanvasGroup->alpha, c.groupAlpha);
    EXPECT_FALSE(Shown(t->Checkmark));
    EXPECT_EQ(t->CharImage->sprite, hero->BaseData->ThumbImage);
}

// The last row pairs a locked character with an opponent's thumbnail: it keeps full colour, the
// normal border and no lock icon, yet its power stays hidden.
INSTANTIATE_TEST_SUITE_P(Table, CharThumbLook, ::testing::Values(
    LookCase{"Unlocked", false, false, false, 0.0f, false, false, true, 1.0f},
    LookCase{"Locked", true, false, false, 1.0f, true, true, false, 1.0f},
    LookCase{"SoftLocked", false, true, false, 0.3f, false, true, true, 0.3f},
    LookCase{"LockedAndSoftLocked", true, true, false, 1.0f, true, true, false, 1.0f},
    LookCase{"OpponentLocked", true, false, true, 0.0f, false, false, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// If the thumbnails shared one material, the second Init would write 0 over the first one's 1. The
// template's 0.5 matches neither result, so a write to it would show.
TEST_F(CharThumbTest, EachThumbnailGreysItsOwnCopyOfTheMaterial) {
    CharThumb* locked = Thumb();
    CharThumb* owned = Thumb();
    locked->InitTapToOpen(Make({.locked = true}), false);
    owned->InitTapToOpen(Make({}), false);

    EXPECT_NE(locked->CharImage->material, owned->CharImage->material);
    EXPECT_FLOAT_EQ(Grey(locked), 1.0f);
    EXPECT_FLOAT_EQ(Grey(owned), 0.0f);
    EXPECT_FLOAT_EQ(templ->BlackAndWhiteMaterial->GetFloat("_BW"), 0.5f) << "the designer's material is untouched";
}

TEST_F(CharThumbTest, StarsUpToTheStarLevelShowForAnUnlockedCharacterOnly) {
    CharThumb* t = Thumb();
    t->InitTapToOpen(Make({.star = 1}), false);
    // Stars count from level 0, so star level 1 lights two of the three.
    EXPECT_EQ(Stars(t), (std::vector<bool>{true, true, false}));

    // Star level 2 would light all three on an owned character, so the dark stars here come from
    // the lock alone.
    t->InitTapToOpen(Make({.locked = true, .star = 2}), false);
    EXPECT_EQ(Stars(t), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Shown(t->StarsContainer));
}

TEST_F(CharThumbTest, TheProgressBarShowsTheShardsTowardsTheNextStar) {
    CharThumb* locked = Thumb();
    locked->InitTapToOpen(Make({.locked = true, .star = 0, .shards = 4}), false);
    EXPECT_FLOAT_EQ(locked->ProgressBar->CurrentAmount(), 4.0f);
    EXPECT_FLOAT_EQ(locked->ProgressBar->GoalAmount(), 10.0f);

    CharThumb* top = Thumb();
    top->InitTapToOpen(Make({.star = 3, .shards = 100}), false);  // the top of the star table
    // With no next star to collect for, the current amount is -1 however many shards are owned.
    EXPECT_FLOAT_EQ(top->ProgressBar->CurrentAmount(), -1.0f);
}

TEST_F(CharThumbTest, OddPlacesAreMirroredAndARefreshAtAnEvenPlaceTurnsTheMirrorBack) {
    CharThumb* t = Thumb();
    t->InitTapToSelect(Make({}), nullptr, true);
    EXPECT_EQ(t->CharBorderImage->transform()->localScale, engine::Vector3(1.0f, -1.0f, 1.0f));

    // The refresh has to set the whole scale. If it merely left the mirror alone for an even
    // place, a thumbnail moved from an odd place would stay upside down.
    t->RefreshCharThumb(false);
    EXPECT_EQ(t->CharBorderImage->transform()->localScale, engine::Vector3::one);
    t->RefreshCharThumb(true);
    EXPECT_EQ(t->CharBorderImage->transform()->localScale, engine::Vector3(1.0f, -1.0f, 1.0f));
}

TEST_F(CharThumbTest, OnlyTheMissionFlagDecidesTheSoftLock) {
    MissionWantsTraitTwo();
    CharThumb* t = Thumb();
    auto hero = Make({});
    t->InitTapToSelect(hero, nullptr, false);
    // The rest of the test starts from a soft-locked thumbnail, so it stops here if that is not
    // the case.
    ASSERT_TRUE(t->SoftLocked);

    // The same thumbnail made tap-to-open (no mission flag) keeps its soft lock...
    t->InitTapToOpen(hero, false);
    EXPECT_TRUE(t->SoftLocked);
    // ...and one the mission accepts loses it again.
    SessionData::CurrentMission->MissionRequirements = {TraitRequirements{1, 0, 0}};
    t->InitTapToSelect(hero, nullptr, false);
    EXPECT_FALSE(t->SoftLocked);
    // Without a selected mission every character is accepted.
    SessionData::CurrentMission.reset();
    // The flag is raised by hand because the step before left it false. Without this the last
    // check would pass even if Init never touched it.
    t->SoftLocked = true;
    t->InitTapToSelect(hero, nullptr, false);
    EXPECT_FALSE(t->SoftLocked);
}

TEST_F(CharThumbTest, TheRedDotFollowsTheCharacterAndAnOpponentHasNone) {
    CharThumb* t = Thumb();
    auto hero = Make({});
    hero->HasRedBadge = true;
    t->InitTapToOpen(hero, false);
    EXPECT_TRUE(t->RedBadge->GetRedBadged());

    hero->HasRedBadge = false;
    // The flag on the character is plain data, so the test asks the thumbnail to read it again
    // after the change.
    t->RefreshRedBadge();
    EXPECT_FALSE(t->RedBadge->GetRedBadged());

    CharThumb* opponent = Thumb();
    opponent->InitForOpponent(Make({}), nullptr, false);
    // For an opponent the whole badge object is switched off, not just its red dot.
    EXPECT_FALSE(opponent->RedBadge->gameObject()->activeSelf());
}

// ---- Taps ----

TEST_F(CharThumbTest, ATapPicksOnlyAnUnlockedAcceptedCharacter) {
    MissionWantsTraitTwo();
    std::vector<std::pair<CharThumb*, bool>> taps;
    // Notes the thumbnail and the fromLoad flag of each accepted pick, in order. A refused pick
    // leaves no entry.
    const CharThumb::TapCallback note = [&](CharThumb* thumb, bool fromLoad) { taps.emplace_back(thumb, fromLoad); };
    CharThumb* accepted = Thumb();
    CharThumb* refused = Thumb();
    CharThumb* locked = Thumb();
    accepted->InitTapToSelect(Make({.traitOne = 2}), note, false);
    refused->InitTapToSelect(Make({.traitOne = 1}), note, false);
    locked->InitTapToSelect(Make({.locked = true, .traitOne = 2}), note, false);

    for (CharThumb* t : {accepted, refused, locked}) t->Button->InternalOnTouchUp.Invoke();
    // Picks without a tap, as when a squad is loaded, and the callback receives true for fromLoad.
    // The tap before it passed false.
    accepted->SelectCharacter(true);

    EXPECT_EQ(taps, (std::vector<std::pair<CharThumb*, bool>>{{accepted, false}, {accepted, true}}));
}

TEST_F(CharThumbTest, TapToOpenOpensTheCharacterScreenThenTheExtraActionOncePerTap) {
    CharacterMenu* screen = CharacterScreen();
    CharThumb* t = Thumb();
    auto hero = Make({});
    int extra = 0;
    t->InitTapToOpen(hero, false, [&] { ++extra; });
    t->InitTapToOpen(hero, false, [&] { ++extra; });  // initialised again: still one action per tap

    t->Button->InternalOnTouchUp.Invoke();
    EXPECT_EQ(home->menu->TopMenu(), screen);
    EXPECT_EQ(screen->charData, hero);
    EXPECT_FALSE(screen->FromSquadSelect);
    // Init ran twice with the same action, so a count of 2 would mean that the second call added a
    // handler instead of replacing the first.
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(home->menu->OpenMenuCount(), 1u);
}

TEST_F(CharThumbTest, InTheSquadSelectAHoldOpensTheCharacterScreenFromTheSquadSelect) {
    CharacterMenu* screen = CharacterScreen();
    CharThumb* t = Thumb();
    auto hero = Make({});
    int taps = 0;
    t->InitTapToSelect(hero, [&](CharThumb*, bool) { ++taps; }, false);

    t->Button->InternalOnTouchHeld.Invoke();
    EXPECT_EQ(screen->charData, hero);
    EXPECT_TRUE(screen->FromSquadSelect);
    // The hold must not count as a pick too.
    EXPECT_EQ(taps, 0);

    // Without the hold, nothing opens.
    CharThumb* noHold = Thumb();
    noHold->InitTapToSelectNoHold(hero, [&](CharThumb*, bool) { ++taps; }, false);
    noHold->Button->InternalOnTouchHeld.Invoke();
    noHold->Button->InternalOnTouchUp.Invoke();
    // The one open menu is still the screen from the first thumbnail's hold, and the single tap
    // comes from the touch-up just above.
    EXPECT_EQ(home->menu->OpenMenuCount(), 1u);
    EXPECT_EQ(taps, 1);
}

TEST_F(CharThumbTest, AnOpponentsThumbnailIgnoresTaps) {
    CharThumb* t = Thumb();
    int taps = 0;
    // Gives the button a working tap handler first, so the test proves that InitForOpponent
    // removes it rather than that none was ever there.
    t->InitTapToSelectNoHold(Make({}), [&](CharThumb*, bool) { ++taps; }, false);
    t->InitForOpponent(Make({}), [&](CharThumb*, bool) { ++taps; }, false);
    t->Button->InternalOnTouchUp.Invoke();
    EXPECT_EQ(taps, 0);
}

// ---- The picked look ----

TEST_F(CharThumbTest, ShowSelectedTogglesTheCheckMarkGreyAndStarsWithItsSounds) {
    SFXManager* sound = MakeSoundBank({"Add", "Remove"});
    // The sound is entered under the same hash that PlayCount is asked for below, so both must be
    // computed from the same name.
    CommonAudio::AudioHashes[static_cast<int>(CommonAudio::CommonAudioEnums::SquadAdd)] = Hash32::Compute("Add");
    CommonAudio::AudioIsValid[static_cast<int>(CommonAudio::CommonAudioEnums::SquadAdd)] = true;
    CommonAudio::AudioHashes[static_cast<int>(CommonAudio::CommonAudioEnums::SquadRemove)] = Hash32::Compute("Remove");
    CommonAudio::AudioIsValid[static_cast<int>(CommonAudio::CommonAudioEnums::SquadRemove)] = true;
    CharThumb* t = Thumb();
    t->InitTapToSelect(Make({}), nullptr, false);

    // Each call flips the selection, and the argument says whether to do it silently, not whether
    // to select.
    t->ShowSelected(false);
    EXPECT_TRUE(t->Selected());
    EXPECT_TRUE(Shown(t->Checkmark));
    EXPECT_FLOAT_EQ(t->CanvasGroup->alpha, 0.6f);
    EXPECT_FLOAT_EQ(Grey(t), 0.6f);
    EXPECT_FALSE(Shown(t->StarsContainer));

    t->ShowSelected(false);
    EXPECT_FALSE(t->Selected());
    EXPECT_FALSE(Shown(t->Checkmark));
    EXPECT_FLOAT_EQ(t->CanvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Grey(t), 0.0f);
    EXPECT_TRUE(Shown(t->StarsContainer));

    // Loading a saved squad picks silently.
    t->ShowSelected(true);
    t->ShowSelected(true);
    // Four toggles ran, but the last two were silent, so each sound was played once.
    EXPECT_EQ(sound->PlayCount(Hash32::Compute("Add")), 1);
    EXPECT_EQ(sound->PlayCount(Hash32::Compute("Remove")), 1);
}

}  // namespace
