/*
 * Drives the jackpot wheel from Init to its closing, one fixed frame at a time, and checks what it
 * deals, where it stops and what it pays out. The fixture builds a small squad, a counting HUD and
 * a modal with its parts; tests then call Init, wait for State::None, press spin or skip, and step
 * until a later state is reached. Several tests overwrite iNumRewards and segmentsLanded, which
 * has to happen after Init because Init draws both. The modal, squad, HUD and scene managers are
 * found through static instances, so these are cleared around each test. Fixed random seeds make
 * the draws repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "game/combat/Ability.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/AbilityComboView.h"
#include "game/presentation/AbilityUpgradeItem.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/JackpotModal.h"
#include "game/presentation/JackpotSegment.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PassiveHub.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Object;
using State = JackpotModal::State;
using SegType = JackpotSegment::Type;

// Stands in for the HUD and adds up the coins paid to it instead of showing them. Since it keeps a
// sum, a reward paid twice or left out changes the total the tests compare.
class CoinCountingHud : public engine::Cloneable<CoinCountingHud, GameHUD> {
public:
    void IncreaseCoinCount(int32_t coins) override { received += coins; }
    int32_t received = 0;
};

constexpr float kFrame = 1.0f / 60.0f;

// A local squad of one member with one three-level weapon, and a jackpot modal built as the
// designer's object is: 16 segments, five card holders, four pointer images.
class JackpotModalTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        ResetScene();
        // Seeds the generator before anything is dealt, so a test that does not seed for itself
        // still gets the same wheel on every run.
        engine::Random::InitState(11);
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        squads->LocalSquad = &squad;
        member = Object::Create("Member")->AddComponent<PlayableChar>();
        member->Squad = &squad;
        weapon = std::make_shared<WeaponAbility>();
        weapon->WeaponName = "Blaster";
        // Three entries give levels 0 to 2, so a weapon at level 0 has two upgrades left, at level
        // 1 one, and at level 2 none. Tests set Level to choose how much the wheel can deal.
        for (int level = 0; level < 3; ++level) weapon->UpgradeTree.push_back(MakeWeaponLevel(nullptr, "w"));
        weapon->parentChar = member;
        weapon->IsLocked = false;
        member->Weapons.push_back(weapon);
        member->BaseHealth = 100.0f;
        squad.squad.push_back(member);
        squad.unlockedChars.push_back(member);
        squads->LocalPlayer = member;
        passives = Object::Create("Passives")->AddComponent<PassiveAbilitiesManager>();
        member->PassiveAbilitiesManager = passives;
        hud = Object::Create("HUD")->AddComponent<CoinCountingHud>();
        // Set by hand so that gold rewards reach the counting HUD, where the tests can read them.
        GameHUD::Instance = hud;
        modal = MakeModal();
    }
    void TearDown() override {
        ResetScene();
        MetaFixture::TearDown();
    }
    // Runs both before and after a test. Clearing the statics first means Init meets no earlier
    // modal, and clearing them again afterwards keeps them from referring to the fixture's own
    // squad and objects.
    static void ResetScene() {
        JackpotModal::Instance = nullptr;
        AbilityUpgradeModal::Instance = nullptr;
        SquadsManager::ResetForTests();
        DefenseSceneManager::ResetForTests();
        GameHUD::ResetForTests();
        GameManager::Mode = GameManager::GameMode::Game;
        SessionData::ResetForTests();
    }

    // Wires by hand the references the modal needs, then returns it without calling Init.
    // JackpotModal::Instance therefore stays unset until a test opens the modal, which the
    // second-instance and spawn tests depend on.
    static JackpotModal* MakeModal() {
        Object* m = Object::Create("Jackpot");
        auto* j = m->AddComponent<JackpotModal>();
        // One weight for each gold range. The upper ends are left out of the draw, so the possible
        // amounts are 100 to 199 and 10 to 19.
        j->WeightsForGoldAmounts = {1.0f, 3.0f};
        j->RangeForGoldAmounts = {{100, 200}, {10, 20}};
        j->SpinLandings = {"l0", "l1", "l2", "l3", "l4"};
        j->ShowCards = {"c0", "c1", "c2", "c3", "c4"};
        j->AccelAngle = 90.0f;
        for (int i = 0; i < JackpotModal::NumSegments; ++i) {
            Object* s = Object::Create("Segment", m->transform());
            auto* segment = s->AddComponent<JackpotSegment>();
            segment->Icon = s->AddComponent<engine::Image>();
            segment->IconCanvas = s->AddComponent<engine::Canvas>();
            // The segment's own transform doubles as its icon container, so the icon wobble scales
            // the whole segment object here and can be read from localScale.
            segment->IconContainerTrans = s->transform();
            j->Segments.push_back(segment);
        }
        // Builds a holder with n cards and adds their views to the list passed in, so the
        // container and its list match in length. Each card carries one item for each kind of
        // reward, and the one that fits is switched on when results are shown.
        const auto holder = [m](int n, std::vector<engine::ObjRef<AbilityComboView>>& cards) {
            Object* h = Object::Create("Holder", m->transform());
            // Holders start switched off, so finding one active later proves that the modal chose
            // it for the reward count.
            h->SetActive(false);
            for (int i = 0; i < n; ++i) {
                Object* c = Object::Create("Card", h->transform());
                auto* view = c->AddComponent<AbilityComboView>();
                view->GoldHealthUpgrade = Card(c);
                view->WeaponUpgrade = Card(c);
                view->PassiveUpgrade = Card(c);
                view->NewCharUpgrade = Card(c);
                cards.push_back(view);
            }
            return h;
        };
        j->OneRewardContainer = holder(1, j->OneReward);
        j->TwoRewardsContainer = holder(2, j->TwoRewards);
        j->ThreeRewardsContainer = holder(3, j->ThreeRewards);
        j->FourRewardsContainer = holder(4, j->FourRewards);
        j->FiveRewardsContainer = holder(5, j->FiveRewards);
        // The index is the blur level: image 0 is the sharp pointer and image 3 the one for the
        // fastest spin.
        for (int i = 0; i < 4; ++i) j->PointerImages.push_back(Object::Create("Pointer", m->transform())->AddComponent<engine::Image>());
        j->ShadowImage = Object::Create("Shadow", m->transform())->AddComponent<engine::Image>();
        j->FrameImage = Object::Create("Frame", m->transform())->AddComponent<engine::Image>();
        j->PointerTrans = j->PointerImages[0]->transform();
        j->ExitButtonObj = Object::Create("Exit", m->transform());
        j->SkipButtonObj = Object::Create("Skip", m->transform());
        j->TitleContainer = Object::Create("Title", m->transform());
        j->SubtitleText = MakeLocalizedLabel("Subtitle", m->transform());
        return j;
    }
    static AbilityUpgradeItem* Card(Object* parent) {
        Object* o = Object::Create("Item", parent->transform());
        auto* card = o->AddComponent<AbilityUpgradeItem>();
        card->ItemNameText = MakeLocalizedLabel("Name", o->transform());
        card->ItemDescriptionText = MakeLocalizedLabel("Desc", o->transform());
        return card;
    }

    // Reads through the fixture's modal pointer, as the stepping helpers do. A test that makes
    // another modal must assign it to modal first, or it would step and inspect the old one.
    JackpotSegment& Segment(int32_t i) const { return *modal->Segments[static_cast<size_t>(i)]; }
    std::vector<SegType> Types() const {
        std::vector<SegType> types;
        for (const auto& s : modal->Segments) types.push_back(s->type);
        return types;
    }
    // Steps frames until `done` holds; false after a minute of frames.
    template <class Pred>
    bool StepUntil(Pred done) {
        // The condition is checked before each step, so no frame passes if it already holds. Only
        // the modal is stepped, and the limit turns a state that never comes into a failed
        // assertion instead of a hang.
        for (int i = 0; i < 3600; ++i) {
            if (done()) return true;
            modal->FrameStep(kFrame);
        }
        return done();
    }
    // The state is looked at between frames, so one that is entered and left within a single
    // FrameStep would be missed.
    bool ReachState(State s) {
        return StepUntil([&] { return modal->curState == s; });
    }

    // A plain member of the fixture whose address is held by the squads manager and the member
    // character.
    SquadController squad;
    SquadsManager* squads = nullptr;
    PlayableChar* member = nullptr;
    // Shared with the member's weapon list, so a Level set here is the one the modal sees when it
    // deals.
    std::shared_ptr<WeaponAbility> weapon;
    PassiveAbilitiesManager* passives = nullptr;
    CoinCountingHud* hud = nullptr;
    JackpotModal* modal = nullptr;
};

TEST_F(JackpotModalTest, GoldWheelShowsSixteenGoldSegmentsAndLandsOnDistinctFreeSegments) {
    std::set<int32_t> rewardCounts;
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Init registers the modal as the instance; clearing it lets each seed start like a first
        // opening.
        JackpotModal::Instance = nullptr;
        modal->Init(true);
        EXPECT_EQ(modal->SubtitleText->Key(), "Spin for Gold");
        for (int32_t s = 0; s < JackpotModal::NumSegments; ++s) {
            const JackpotSegment& seg = Segment(s);
            ASSERT_EQ(seg.type, SegType::Gold);
            const bool high = seg.iGoldAmt >= 100 && seg.iGoldAmt < 200;
            const bool low = seg.iGoldAmt >= 10 && seg.iGoldAmt < 20;
            EXPECT_TRUE(high || low) << seg.iGoldAmt;
        }
        ASSERT_GE(modal->iNumRewards, 1);
        ASSERT_LE(modal->iNumRewards, 5);
        rewardCounts.insert(modal->iNumRewards);
        ASSERT_EQ(modal->segmentsLanded.size(), static_cast<size_t>(modal->iNumRewards));
        for (int32_t i = 0; i < modal->iNumRewards; ++i) {
            // Landings are taken from the end of the index list: with three rewards they are
            // entries 15, 14 and 13. The set comparison below then confirms that no segment is
            // chosen twice.
            EXPECT_EQ(modal->segmentsLanded[static_cast<size_t>(i)], modal->segmentIndicies[static_cast<size_t>(15 - i)]);
        }
        EXPECT_EQ(std::set<int32_t>(modal->segmentsLanded.begin(), modal->segmentsLanded.end()).size(),
                  modal->segmentsLanded.size());
    }
    // Across the 40 seeds each count from 1 to 5 has to turn up, so a draw that could never reach
    // one end of the range would fail here.
    EXPECT_EQ(rewardCounts, (std::set<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(JackpotModalTest, AbilityWheelNeverDealsMoreUpgradesThanLevelsLeft) {
    weapon->Level = 1;  // one below its last level: one upgrade left
    modal->Init(false);
    EXPECT_EQ(modal->SubtitleText->Key(), "Combat Ability Spin");
    for (int32_t s = 0; s < JackpotModal::NumSegments; ++s) {
        EXPECT_EQ(Segment(s).type, SegType::WeaponAbility);
        EXPECT_EQ(Segment(s).weaponAbility, weapon.get());
    }
    EXPECT_EQ(modal->iNumRewards, 1);

    // Two abilities with two upgrades left each: four placed, and a landed ability is upgraded
    // at most to its last level however often it comes up.
    weapon->Level = 0;
    auto passive = std::make_shared<PassiveAbility>();
    passive->Data = {{"Shield", "d", nullptr}, {"Shield", "d", nullptr}, {"Shield", "d", nullptr}};
    AddToPassiveHub(*passives, *member, passive);
    for (int seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        JackpotModal::Instance = nullptr;
        modal->Init(false);
        EXPECT_GE(modal->iNumRewards, 1);
        EXPECT_LE(modal->iNumRewards, 3);  // drawn from [1, 4)
        int weaponSegs = 0;
        int passiveSegs = 0;
        for (int32_t seg : modal->segmentsLanded) {
            weaponSegs += Segment(seg).type == SegType::WeaponAbility;
            passiveSegs += Segment(seg).type == SegType::PassiveAbility;
        }
        // With up to three landings, the furthest split allowed is two on one ability and one on
        // the other, since neither has more than two upgrades left.
        EXPECT_LE(weaponSegs, 2);
        EXPECT_LE(passiveSegs, 2);
    }
}

TEST_F(JackpotModalTest, LandedAbilitiesAreUpgradedAndANewPassiveJoinsTheTakenList) {
    weapon->Level = 2;  // nothing left but the passive
    auto passive = std::make_shared<PassiveAbility>();
    passive->Data = {{"Shield", "d", nullptr}, {"Shield", "d", nullptr}, {"Shield", "d", nullptr}};
    AddToPassiveHub(*passives, *member, passive);
    modal->Init(false);
    ASSERT_TRUE(ReachState(State::None));
    modal->iNumRewards = 2;
    // The second landing must be a different segment, so it is 0, or 1 when the first is already
    // 0. The passive is all this wheel can deal, so either index lands on it again.
    modal->segmentsLanded = {modal->segmentsLanded[0], modal->segmentsLanded[0] == 0 ? 1 : 0};
    modal->OnSpinPressed();
    // Skipping straight after the press leaves out the spins and goes to the results, where the
    // rewards are granted.
    modal->OnSkipPressed();
    ASSERT_TRUE(ReachState(State::Finished));
    EXPECT_FALSE(passive->IsLocked);
    // Two landings together leave the passive unlocked at level 1, and it still appears only once
    // in the taken list.
    EXPECT_EQ(passive->Level, 1);
    EXPECT_EQ(passives->unlockedPassives, std::vector<PassiveAbility*>{passive.get()});
    EXPECT_TRUE(modal->TwoRewards[0]->PassiveUpgrade->gameObject()->activeSelf());
    EXPECT_EQ(Segment(modal->segmentsLanded[1]).ToString(), "PassiveAbility: Shield");
}

TEST_F(JackpotModalTest, AbilityWheelWithNothingToDealBecomesHealthAndGold) {
    // No candidate at all, and a candidate that cannot take a single upgrade (a one-level passive
    // not yet taken): both give the health and gold wheel instead of indexing an empty list.
    const auto noCandidate = [&] { weapon->Level = 2; };
    const auto oneLevelPassive = [&] {
        weapon->Level = 2;
        auto passive = std::make_shared<PassiveAbility>();
        passive->Data = {{"Once", "d", nullptr}};
        AddToPassiveHub(*passives, *member, passive);
    };
    // The two lambdas have different types, so each is wrapped in std::function to share one list.
    // They run on the same fixture, so the second adds its passive to the state the first one
    // left.
    for (const auto& setup : {std::function<void()>(noCandidate), std::function<void()>(oneLevelPassive)}) {
        setup();
        std::set<SegType> seen;
        for (int seed = 0; seed < 10; ++seed) {
            engine::Random::InitState(seed);
            JackpotModal::Instance = nullptr;
            modal->Init(false);
            for (SegType t : Types()) seen.insert(t);
            EXPECT_GE(modal->iNumRewards, 1);
            EXPECT_LE(modal->iNumRewards, 5);
            EXPECT_EQ(modal->segmentsLanded.size(), static_cast<size_t>(modal->iNumRewards));
        }
        // The types are gathered over ten seeds because one wheel alone need not settle the
        // question; together they must be exactly gold and health.
        EXPECT_EQ(seen, (std::set<SegType>{SegType::Gold, SegType::Health}));
        // Gold on this wheel is a fixed 50, outside both configured ranges. When segment 0 holds
        // health, the expression yields 50 itself and the check passes without testing anything.
        EXPECT_EQ(Segment(0).type == SegType::Gold ? Segment(0).iGoldAmt : 50, 50);
    }
}

TEST_F(JackpotModalTest, SpinsAlternateDirectionAndSettleOnTheLandedSegmentCentres) {
    modal->Init(true);
    modal->iNumRewards = 2;
    modal->segmentsLanded = {3, 12};
    ASSERT_TRUE(ReachState(State::None));
    modal->OnSpinPressed();
    EXPECT_TRUE(modal->SkipButtonObj->activeSelf());
    struct Spin {
        bool clockwise;
        int32_t seg;
    };
    const Spin spins[] = {{true, 12}, {false, 3}};  // the landed list is taken from its end
    for (const Spin& spin : spins) {
        SCOPED_TRACE(spin.seg);
        EXPECT_EQ(modal->curState, State::Drawback);
        EXPECT_EQ(modal->bSpinningClockwise, spin.clockwise);
        EXPECT_EQ(modal->iTargetSeg, spin.seg);
        // The spin aims one segment (give or take a quarter) past the centre in its direction.
        const float centre = JackpotModal::SegmentCenterAngle(spin.seg);
        float past = spin.clockwise ? centre - modal->fTargetAngle : modal->fTargetAngle - centre;
        // Adding two turns before the remainder keeps the result in 0 to 360 when the plain
        // difference is negative or includes full turns. The accepted distance is 16.875 to 28.125
        // degrees past the centre.
        past = std::fmod(past + 720.0f, 360.0f);
        EXPECT_GE(past, 0.75f * 22.5f - 1e-3f);
        EXPECT_LE(past, 1.25f * 22.5f + 1e-3f);
        ASSERT_TRUE(ReachState(State::DelayBeforeNextSpin));
        // Pointer angles run against the segment order. Segment 12 has its centre at 360 - 281.25
        // = 78.75 degrees, and segment 3 at 360 - 78.75 = 281.25.
        EXPECT_NEAR(modal->fCurPointerAngle, 360.0f - (22.5f * spin.seg + 11.25f), 1e-3f);
        EXPECT_TRUE(Segment(spin.seg).bActivated);
        if (spin.clockwise) {
            // Waits for the next spin to begin, because the following round checks the Drawback
            // state before it steps a frame. After the last spin there is no further Drawback to
            // wait for.
            ASSERT_TRUE(ReachState(State::Drawback));
        }
    }
    ASSERT_TRUE(ReachState(State::Finished));
    EXPECT_TRUE(modal->bRewardsSetup);
    EXPECT_EQ(hud->received, Segment(3).iGoldAmt + Segment(12).iGoldAmt);
    ASSERT_TRUE(StepUntil([&] { return modal->ExitButtonObj->activeSelf(); }));
    const auto events = analytics->Named("JackpotSpin");
    ASSERT_EQ(events.size(), 1u);
    const auto& params = events[0].parameters;
    // Gives a marker for a missing key, so that an absent reward can be compared like a value.
    // Both returns must deduce std::string, which is why the marker is not a bare literal.
    const auto value = [&](const std::string& key) {
        for (const auto& [k, v] : params) {
            if (k == key) return v;
        }
        return std::string("<absent>");
    };
    // Rewards are numbered in the order of the landed list, not of the spins: segment 3 is reward
    // 0 although segment 12 was spun first.
    EXPECT_EQ(value("jackpotReward0"), "Gold: " + std::to_string(Segment(3).iGoldAmt));
    EXPECT_EQ(value("jackpotReward1"), "Gold: " + std::to_string(Segment(12).iGoldAmt));
    EXPECT_EQ(value("jackpotReward2"), "<absent>");
}

TEST_F(JackpotModalTest, PointerBlurFollowsAngularSpeed) {
    modal->Init(true);
    struct Case {
        float degreesPerSecond;
        int32_t level;
        float pointerAlpha;
    };
    const Case cases[] = {{1200.0f, 3, 0.35f}, {800.0f, 2, 0.6f}, {400.0f, 1, 0.85f}, {100.0f, 0, 1.0f}};
    // No FrameStep runs in this test, so the frame time is set directly. Speed is the angle change
    // divided by it: the first case moves 120 degrees in 0.1 s, which is 1200 degrees a second.
    modal->dt = 0.1f;
    float angle = 0.0f;
    // Sets the starting angle, so that the first case measures its change from 0.
    modal->SetPointerAngleAndBlur(angle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degreesPerSecond);
        angle += c.degreesPerSecond * modal->dt;
        modal->SetPointerAngleAndBlur(angle);
        EXPECT_EQ(modal->iPointerIdx, c.level);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(modal->PointerImages[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == c.level);
        EXPECT_NEAR(modal->pointerMatInst->GetFloat("_Alpha"), c.pointerAlpha, 1e-5f);
        // The shadow fades as the blur grows: 0.75 at level 0, 0.5 at level 1, 0.25 at level 2 and
        // 0 at level 3.
        EXPECT_NEAR(modal->shadowMatInst->GetFloat("_Alpha"), std::max(0.0f, 0.75f - 0.25f * c.level), 1e-5f);
    }
}

TEST_F(JackpotModalTest, SkipDuringTheFirstSpinGrantsEveryReward) {
    modal->Init(true);
    modal->iNumRewards = 3;
    modal->segmentsLanded = {0, 5, 9};
    ASSERT_TRUE(ReachState(State::None));
    modal->OnSpinPressed();
    // The skip has to come while the pointer is still on its first spin, so none of the three
    // segments has been landed on and the skip must fill and activate them all.
    ASSERT_TRUE(ReachState(State::Spinning));
    modal->OnSkipPressed();
    EXPECT_EQ(modal->curState, State::TransitionToResults);
    EXPECT_FALSE(modal->SkipButtonObj->activeSelf());
    for (int32_t seg : modal->segmentsLanded) {
        EXPECT_FLOAT_EQ(modal->segmentFills[static_cast<size_t>(seg)], 1.0f);
        EXPECT_TRUE(Segment(seg).bActivated);
    }
    modal->OnSkipPressed();  // ignored once the results run
    ASSERT_TRUE(ReachState(State::Finished));
    EXPECT_TRUE(modal->ThreeRewardsContainer->activeSelf());
    EXPECT_EQ(hud->received, Segment(0).iGoldAmt + Segment(5).iGoldAmt + Segment(9).iGoldAmt);
    EXPECT_FLOAT_EQ(modal->segmentFills[5], 1.0f);
}

TEST_F(JackpotModalTest, AutoplaySpinsAndClosesByItselfWithoutReporting) {
    squads->AutoPlayMode = true;
    modal->Init(true);
    EXPECT_TRUE(squads->AutoPlayToggleDisabled);
    ASSERT_TRUE(ReachState(State::None));
    float waited = 0.0f;
    // Nobody presses spin here; the modal has to leave None by itself. The one-second cap ends the
    // loop if it does not, and the two-frame tolerance allows for time being counted in whole
    // frames.
    while (modal->curState == State::None && waited < 1.0f) {
        modal->FrameStep(kFrame);
        waited += kFrame;
    }
    EXPECT_NEAR(waited, 0.25f, 2 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return modal->bClosing; }));
    EXPECT_TRUE(modal->bRewardsSetup);
    EXPECT_FALSE(modal->ExitButtonObj->activeSelf());
    // Closing by itself sends no analytics event. It also gives the autoplay toggle back and
    // clears the instance, so another jackpot can open.
    EXPECT_TRUE(analytics->Named("JackpotSpin").empty());
    EXPECT_FALSE(squads->AutoPlayToggleDisabled);
    EXPECT_EQ(JackpotModal::Instance.Get(), nullptr);
}

TEST_F(JackpotModalTest, HealthRewardHealsTheSquadAtOnceOrTheBaseOnClose) {
    auto* map = Object::Create("Map")->AddComponent<MapDefense>();
    auto* defense = Object::Create("Defense")->AddComponent<DefenseSceneManager>();
    DefenseSceneManager::Instance = defense;
    DefenseSceneManager::TheMap = map;
    map->fMaxHealth = 200.0f;
    for (GameManager::GameMode mode : {GameManager::GameMode::Game, GameManager::GameMode::Defense}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameManager::Mode = mode;
        map->fCurHealth = 50.0f;
        member->CurrentHealth = 50.0f;
        // Each mode gets a new modal because the round ends by closing the one it used. It is
        // assigned to modal so that Segment and ReachState work on it.
        JackpotModal* j = MakeModal();
        modal = j;
        j->Init(true);
        // The float argument picks the health form of Init, where an integer would make a gold
        // segment. Every segment now heals a quarter, so the landing index below can be any of
        // them.
        for (const auto& s : j->Segments) s->Init(0.25f, nullptr);
        EXPECT_EQ(Segment(0).ToString(), "Health: 0.25%");
        j->iNumRewards = 1;
        j->segmentsLanded = {4};
        ASSERT_TRUE(ReachState(State::None));
        j->OnSpinPressed();
        j->OnSkipPressed();
        ASSERT_TRUE(ReachState(State::Finished));
        const bool defence = mode == GameManager::GameMode::Defense;
        // A quarter of the member's 100 base health lifts 50 to 75 at once. In defense mode the
        // member is left alone and the share is stored in BaseHealthAwards.
        EXPECT_FLOAT_EQ(member->CurrentHealth, defence ? 50.0f : 75.0f);
        EXPECT_FLOAT_EQ(map->fCurHealth, 50.0f);
        EXPECT_EQ(j->BaseHealthAwards, defence ? std::vector<float>{0.25f} : std::vector<float>{});
        j->OnClose();
        // The stored quarter is applied on closing, measured against the map's maximum of 200: 50
        // + 50 = 100.
        EXPECT_FLOAT_EQ(map->fCurHealth, defence ? 100.0f : 50.0f);
    }
}

TEST_F(JackpotModalTest, LogsASecondInstanceAndAnInvalidRewardCount) {
    LogCapture logs;
    modal->Init(true);
    EXPECT_TRUE(logs.Warnings().empty());
    JackpotModal* second = MakeModal();
    second->Init(true);
    EXPECT_EQ(logs.Warnings(), std::vector<std::string>{"JackpotModal already exists somewhere...? Replacing the instance"});
    EXPECT_EQ(JackpotModal::Instance.Get(), second);

    modal = second;
    ASSERT_TRUE(ReachState(State::None));
    second->OnSpinPressed();
    // One more than the largest holder can show. The modal logs the count and still reaches
    // Finished, so a bad number does not leave the player stuck.
    second->iNumRewards = 6;
    second->OnSkipPressed();
    ASSERT_TRUE(ReachState(State::Finished));
    EXPECT_TRUE(logs.Contains("INVALID NUMBER OF REWARDS IN JackpotModal (6)"));
}

TEST_F(JackpotModalTest, LandedSegmentFillsThenWobblesItsIconAboveTheModal) {
    JackpotSegment& seg = Segment(0);
    // A flat curve with the value 1, so the scale during the wobble does not depend on the exact
    // moment: it reads 2 while animating and 1 at rest.
    seg.ScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    seg.Init(40, nullptr);
    // A value the fill never takes, which shows that FrameUpdate leaves the reference untouched
    // until the segment is activated.
    float fill = -1.0f;
    seg.FrameUpdate(0.1f, fill);
    EXPECT_FLOAT_EQ(fill, -1.0f);  // nothing before it is landed on
    seg.Activate();
    EXPECT_TRUE(seg.IconCanvas->overrideSorting);
    EXPECT_EQ(seg.IconCanvas->sortingOrder, 1750);
    // The fill grows by 2 per second and counts only from activation: 0.3 s gives 0.6, not the 0.8
    // it would be with the earlier 0.1 s. The wobble starts somewhere between 0.6 and 0.8.
    seg.FrameUpdate(0.3f, fill);  // 0.6
    EXPECT_FLOAT_EQ(fill, 0.6f);
    EXPECT_FALSE(seg.bAnimating);
    seg.FrameUpdate(0.1f, fill);  // 0.8: past the trigger
    EXPECT_TRUE(seg.bAnimating);
    EXPECT_FLOAT_EQ(seg.IconContainerTrans->localScale.x, 2.0f);
    // One more second takes the fill to its cap of 1 and outlasts the wobble, after which the icon
    // returns to normal sorting.
    for (int i = 0; i < 10; ++i) seg.FrameUpdate(0.1f, fill);
    EXPECT_FLOAT_EQ(fill, 1.0f);
    EXPECT_FALSE(seg.bAnimating);
    EXPECT_FALSE(seg.IconCanvas->overrideSorting);

    seg.Init(40, nullptr);
    EXPECT_FALSE(seg.bActivated);
    EXPECT_FLOAT_EQ(seg.fFill, 0.0f);
    seg.Activate();
    // Jumps to the end state without any frames: full fill, normal sorting and resting scale.
    seg.SkipActivated();
    EXPECT_FLOAT_EQ(seg.fFill, 1.0f);
    EXPECT_FALSE(seg.IconCanvas->overrideSorting);
    EXPECT_FLOAT_EQ(seg.IconContainerTrans->localScale.x, 1.0f);
    EXPECT_EQ(seg.ToString(), "Gold: 40");
}

TEST_F(JackpotModalTest, SpawnOpensACopyOfTheTemplateUnlessTheDraftIsOpen) {
    Object* holder = Object::Create("Modals");
    holder->SetActive(false);
    auto* modals = holder->AddComponent<ModalManager>();
    modals->ModalParent = Object::Create("Modal parent")->transform();
    modals->JackpotModalTemplate = modal;
    // The holder is switched on only once the parent and template are filled in, so the manager
    // has both by the time it becomes active.
    holder->SetActive(true);

    Object* draft = Object::Create("Draft");
    AbilityUpgradeModal::Instance = draft->AddComponent<AbilityUpgradeModal>();
    modals->SpawnJackpotModal(true);
    EXPECT_EQ(JackpotModal::Instance.Get(), nullptr);
    // The request is dropped, not queued: after the draft is gone, a second call is needed, and
    // the total then is one.
    EXPECT_EQ(modals->QueuedModalCount() + modals->OpenModals().size(), 0u);

    AbilityUpgradeModal::Instance = nullptr;
    modals->SpawnJackpotModal(true);
    JackpotModal* opened = JackpotModal::Instance.Get();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, modal);
    EXPECT_EQ(modals->QueuedModalCount() + modals->OpenModals().size(), 1u);
    ASSERT_EQ(opened->Segments.size(), 16u);
    // The copy must refer to its own segments. If the list still pointed at the template's,
    // dealing the wheel would change the template, which the last check rules out.
    EXPECT_EQ(opened->Segments[0]->gameObject()->transform()->parent(), opened->transform());
    EXPECT_EQ(opened->Segments[0]->type, SegType::Gold);
    EXPECT_EQ(modal->Segments[0]->type, SegType::None);  // the template stays as designed
}

}  // namespace
