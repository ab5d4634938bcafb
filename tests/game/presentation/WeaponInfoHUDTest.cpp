/*
 * Drives the runner's weapon rows frame by frame and checks what they show: rows handed out to
 * squad members, stars flying from gates to a row, and stars dropping out on a downgrade.
 * WeaponInfoHUDTest wires a two-row HUD by hand under a RunnerHUD, with a sound manager that
 * counts landings, and its tests move time on through Step. GameManager and RunnerHUD keep static
 * state, so it is cleared both before and after a test. WeaponStarPlacementTest uses a mission
 * scene instead, because a star's starting point depends on the gameplay camera and the HUD
 * canvas.
 */
#include "game/presentation/WeaponInfoHUD.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/GameManager.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/SFXManager.h"
#include "tests/game/presentation/MissionSceneFixture.h"
#include "tests/game/presentation/SoundFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WeaponLevels.h"

namespace {

using StarState = WeaponHUDStar::State;

class WeaponInfoHUDTest : public SoundFixture {
protected:
    // The order matters: the mode is Runner before the HUD is initialised, because flying stars
    // are not made in Defense mode, and the rows, the star template and the offscreen marker are
    // in place before Init and PostSceneInit run. Once both have returned, ten stars are free, a
    // number several tests rely on.
    void SetUp() override {
        SoundFixture::SetUp();
        ResetStatics();
        GameManager::Mode = GameManager::GameMode::Runner;
        auto record = std::make_shared<SFXData>();
        // The same name must stand here, in StarLandedSFX and in Landings(); otherwise the landing
        // count would not follow the HUD's sound.
        record->InternalIdentifier = "StarLanded";
        record->AudioData = engine::AudioClip::Create("StarLanded", 10.0f);
        sound = Make<SFXManager>("Sound", [&](SFXManager& m) {
            m.SourceContainer = engine::Object::Create("Sources");
            m.SFXList = {record};
        });
        inactive = std::make_shared<engine::Material>("UI/Grey");
        active = std::make_shared<engine::Material>("UI/Default");

        runner = engine::Object::Create("RunnerHUD")->AddComponent<RunnerHUD>();
        rows = Child<WeaponInfoHUD>(runner, "Weapons");
        rows->StarLandedSFX = "StarLanded";
        rows->OffscreenTrans = Child<engine::RectTransform>(rows, "Offscreen");
        // The x a row slides in from. Its resting x is 0, so the slide covers 300 units.
        rows->OffscreenTrans->SetAnchoredPosition({-300.0f, 0.0f});
        rows->StarsContainer = rows->transform();
        rows->StarTemplate = MakeStarTemplate();
        for (int i = 0; i < 2; ++i) rows->WeaponInfos.push_back(MakeRow(i));
        runner->WeaponHUD = rows;
        runner->Init();
        runner->PostSceneInit();
    }
    void TearDown() override {
        ResetStatics();
        SoundFixture::TearDown();
    }
    static void ResetStatics() {
        GameManager::ResetForTests();
        RunnerHUD::ResetForTests();
    }

    // Hangs a new object under the parent's transform and returns the component put on it, ready
    // for wiring.
    template <class T>
    static T* Child(engine::Component* parent, const char* name) {
        return engine::Object::Create(name, parent->transform())->AddComponent<T>();
    }

    // The object is switched off before it gets its components, so the template is never itself an
    // active star in the scene.
    WeaponHUDStar* MakeStarTemplate() {
        engine::Object* o = engine::Object::Create("Star template");
        o->SetActive(false);
        auto* star = o->AddComponent<WeaponHUDStar>();
        star->ContainerTrans = o->AddComponent<engine::RectTransform>();
        star->TheCanvasGroup = o->AddComponent<engine::CanvasGroup>();
        star->TheRenderer = Child<engine::Image>(star, "Image");
        star->Trail = o->AddComponent<engine::TrailRenderer>();
        return star;
    }

    // Rows lie 100 units apart: row 0 rests at y 0 and row 1 at y -100, while their star targets
    // are at y 400 and y 300. A star that goes to the wrong row therefore ends in a visibly
    // different place.
    WeaponInfoView* MakeRow(int index) {
        auto* row = Child<WeaponInfoView>(rows, "Row");
        row->ActiveMat = active;
        row->InactiveMat = inactive;
        row->BackgroundImg = Child<engine::Image>(row, "Background");
        row->BackgroundTrans = row->BackgroundImg->gameObject()->AddComponent<engine::RectTransform>();
        row->BackgroundTrans->SetAnchoredPosition({0.0f, -100.0f * static_cast<float>(index)});
        row->StarImg = Child<engine::Image>(row, "Star");
        row->StarTrans = row->StarImg->gameObject()->AddComponent<engine::RectTransform>();
        row->WeaponImg = Child<engine::Image>(row, "Weapon");
        row->WeaponTrans = row->WeaponImg->gameObject()->AddComponent<engine::RectTransform>();
        row->TargetPosTrans = Child<engine::RectTransform>(row, "Target");
        row->TargetPosTrans->transform()->SetPosition(engine::Vector3(50.0f, 400.0f - 100.0f * index, 0.0f));
        // The index of a number image is the weapon level it stands for, so this row can show
        // levels 0 to 3.
        for (int level = 0; level < 4; ++level) row->StarNumberImgs.push_back(Child<engine::Image>(row, "Number"));
        return row;
    }

    // The upgrade tree has a single entry whatever the level, so the weapon's sprite is "<id> gun"
    // at level 2 as well as at level 0. The id also turns up in the HUD's log messages.
    PlayableChar* MakeMember(const char* id, int level) {
        auto* member = engine::Object::Create(id)->AddComponent<PlayableChar>();
        member->InternalIdentifier = id;
        auto weapon = std::make_shared<WeaponAbility>();
        weapon->Level = level;
        weapon->UpgradeTree.push_back(MakeWeaponLevel(engine::Sprite::Create(std::string(id) + " gun", {0, 0, 8, 8}), ""));
        member->Weapons.push_back(weapon);
        return member;
    }

    // The number images shown, as their levels.
    static std::vector<int> LevelsShown(const WeaponInfoView* row) {
        std::vector<int> shown;
        for (size_t i = 0; i < row->StarNumberImgs.size(); ++i)
            if (row->StarNumberImgs[i]->gameObject()->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    // Calls the HUD's update directly instead of ticking the engine, so the elapsed time is
    // exactly frames * dt and nothing else moves.
    void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) rows->FrameUpdate(dt);
    }
    int Landings() const { return sound->PlayCount(Hash32::Compute("StarLanded")); }

    // The raw pointers refer to components that belong to engine objects; SetUp fills them afresh
    // for each test.
    SFXManager* sound = nullptr;
    engine::MaterialPtr active;
    engine::MaterialPtr inactive;
    RunnerHUD* runner = nullptr;
    WeaponInfoHUD* rows = nullptr;
};

// The slide is linear and takes one second: five steps of 0.1 s bring x from -300 to -150, and
// five more bring it to 0 and the state back to None. The second row stays inactive because one
// member was activated.
TEST_F(WeaponInfoHUDTest, RowsAreHandedOutInOrderAndSlideInFromOffscreen) {
    PlayableChar* first = MakeMember("Ava", 2);
    rows->Activate(first);
    WeaponInfoView* row = rows->WeaponInfos[0];
    EXPECT_TRUE(row->Active);
    EXPECT_EQ(row->WeaponImg->sprite, first->Weapons[0]->GetBaseSprite());
    EXPECT_EQ(row->WeaponImg->material, active);
    EXPECT_EQ(LevelsShown(row), std::vector<int>{2});
    EXPECT_FLOAT_EQ(row->BackgroundTrans->anchoredPosition().x, -300.0f);
    Step(5, 0.1f);
    EXPECT_NEAR(row->BackgroundTrans->anchoredPosition().x, -150.0f, 1e-3f);
    Step(5, 0.1f);
    EXPECT_EQ(row->CurrentState(), WeaponInfoView::State::None);
    EXPECT_FLOAT_EQ(row->BackgroundTrans->anchoredPosition().x, 0.0f);
    EXPECT_FALSE(rows->WeaponInfos[1]->Active);
}

TEST_F(WeaponInfoHUDTest, MoreMembersThanRowsWarnWithTheRowCount) {
    rows->Activate(MakeMember("Ava", 0));
    rows->Activate(MakeMember("Bo", 0));
    // Capturing starts after the two rows are taken, so the single warning can come only from the
    // third activation.
    LogCapture log;
    rows->Activate(MakeMember("Cy", 0));
    EXPECT_TRUE(log.Contains("(2)"));
    EXPECT_EQ(log.Warnings().size(), 1u);
    // The refused member neither raises the count nor takes over the last row, which still belongs
    // to Bo.
    EXPECT_EQ(rows->RowsHandedOut(), 2);
    EXPECT_EQ(rows->WeaponInfos[1]->WeaponParent.Get()->InternalIdentifier, "Bo");
}

// The member gets the second row, so the star has to find its row by member and not just take the
// first. The trace then follows flight, landing, the two bumps and the return to the pool.
TEST_F(WeaponInfoHUDTest, AGateStarLandsAfterItsFlightAndBumpsTheStarThenTheWeapon) {
    PlayableChar* member = MakeMember("Ava", 0);
    rows->Activate(MakeMember("Bo", 0));
    rows->Activate(member);
    WeaponInfoView* row = rows->WeaponInfos[1];
    // Two seconds, twice the length of the slide, so no row movement mixes with the star's timing.
    Step(20, 0.1f);  // slid in
    ASSERT_EQ(rows->FreeStars(), 10u);

    rows->TriggerStar(engine::Vector3(10.0f, 20.0f, 0.0f), member);
    ASSERT_EQ(rows->StarsInUse().size(), 1u);
    WeaponHUDStar* star = rows->StarsInUse()[0];
    EXPECT_EQ(star->CurrentState(), StarState::Moving);
    EXPECT_TRUE(star->Trail->emitting);
    // 0.7 s, just short of the 0.75 s flight, so the row must not react yet.
    Step(7, 0.1f);
    EXPECT_EQ(star->CurrentState(), StarState::Moving);
    EXPECT_FALSE(row->StarAnimating());
    Step(1, 0.1f);  // 0.8 s: past the 0.75 s flight
    EXPECT_EQ(star->CurrentState(), StarState::DelayForTrailToFinish);
    EXPECT_FALSE(star->TheRenderer->gameObject()->activeSelf());
    EXPECT_TRUE(row->StarAnimating());
    // The bump is still at its full 1.5 in the landing frame; shrinking shows from the next step
    // on, at 2.5 per second.
    EXPECT_FLOAT_EQ(row->StarScale(), 1.5f);
    EXPECT_FLOAT_EQ(row->StarTrans->transform()->localScale.x, 1.5f);
    EXPECT_EQ(Landings(), 1);

    Step(1, 0.05f);  // 1.375: not yet below 1.3
    EXPECT_FALSE(row->WeaponAnimating());
    Step(1, 0.05f);  // 1.25: the weapon starts at 1.5 and shrinks in the same step
    EXPECT_TRUE(row->WeaponAnimating());
    EXPECT_FLOAT_EQ(row->WeaponScale(), 1.375f);
    // Landing plus 0.3 s in total. The star goes back to the pool instead of being destroyed,
    // which is why its trail can still be read through the old pointer.
    Step(2, 0.1f);  // trail delay over
    EXPECT_EQ(rows->FreeStars(), 10u);
    EXPECT_FALSE(star->Trail->emitting);
    // At 2.5 per second, another second would carry both scales below zero, so reading exactly 1
    // shows that the shrinking stops there.
    Step(10, 0.1f);
    EXPECT_FLOAT_EQ(row->StarScale(), 1.0f);
    EXPECT_FLOAT_EQ(row->WeaponScale(), 1.0f);
}

TEST_F(WeaponInfoHUDTest, AFlyingStarArcsFromTheGateToTheRowsTarget) {
    rows->Activate(MakeMember("Ava", 0));
    PlayableChar* member = rows->WeaponInfos[0]->WeaponParent.Get();
    rows->WeaponInfos[0]->TargetPosTrans->transform()->SetPosition(engine::Vector3(100.0f, 0.0f, 0.0f));
    rows->TriggerStar(engine::Vector3(0.0f, 0.0f, 0.0f), member);
    WeaponHUDStar* star = rows->StarsInUse()[0];
    // A curve that is 1 all along applies the full arc at every moment, so the sideways offset
    // does not depend on the time sampled.
    star->ArcCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    star->MovementTime = 1.0f;
    // Starting the flight again with explicit end points keeps the numbers apart from
    // TriggerStar's conversion of the gate position. Half of a 1 s flight over 100 units gives x
    // 50; the travel direction is +x, so its left-hand normal is +y and the arc adds 10 to y.
    star->Init(engine::Vector2(0.0f, 0.0f), engine::Vector2(100.0f, 0.0f), rows->WeaponInfos[0]);
    Step(1, 0.5f);
    EXPECT_NEAR(star->Position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(star->Position().y, 10.0f, 1e-3f);  // ArcSize along the left-hand normal
    EXPECT_FLOAT_EQ(star->Position().z, 1.0f);
}

TEST_F(WeaponInfoHUDTest, ADowngradeDropsAFadingStarOutOfTheRow) {
    PlayableChar* member = MakeMember("Ava", 2);
    rows->Activate(member);
    WeaponInfoView* row = rows->WeaponInfos[0];
    // The level is lowered before the HUD is told, since the row shows the level the weapon has at
    // the time of the call.
    member->Weapons[0]->Level = 1;
    rows->WeaponDowngraded(member->Weapons[0].get());
    EXPECT_EQ(LevelsShown(row), std::vector<int>{1});
    ASSERT_EQ(rows->StarsInUse().size(), 1u);
    WeaponHUDStar* star = rows->StarsInUse()[0];
    EXPECT_EQ(star->CurrentState(), StarState::Dropping);
    // Half of a 0.5 s drop: the star has fallen 75 units from the row's target at y 400 and its
    // alpha is down to 0.5. The next quarter second ends the drop and frees the star, without a
    // landing sound.
    Step(1, 0.25f);
    EXPECT_NEAR(star->Position().y, 400.0f - 75.0f, 1e-3f);
    EXPECT_NEAR(star->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(star->TheCanvasGroup->alpha, 0.5f, 1e-4f);
    Step(1, 0.25f);
    EXPECT_TRUE(rows->StarsInUse().empty());
    EXPECT_EQ(Landings(), 0);
}

TEST_F(WeaponInfoHUDTest, AnExhaustedPoolOrAMemberWithoutARowDropsTheStar) {
    PlayableChar* member = MakeMember("Ava", 0);
    rows->Activate(member);
    {
        LogCapture log;
        // This member was never activated, so no row is found and no star may leave the pool.
        rows->TriggerStar(engine::Vector3(), MakeMember("Stranger", 0));
        EXPECT_TRUE(log.Contains("Weapon gate triggered for a weapon not currently in the weapon HUD!"));
        EXPECT_EQ(rows->FreeStars(), 10u);
    }
    // Uses up the ten stars. After that a gate star and a downgrade star each fail with the same
    // error, hence the two equal entries expected below.
    for (int i = 0; i < 10; ++i) rows->TriggerStar(engine::Vector3(), member);
    LogCapture log;
    rows->TriggerStar(engine::Vector3(), member);
    rows->WeaponDowngraded(member->Weapons[0].get());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(2, "No star objects free - increase the pool size")));
    EXPECT_EQ(rows->StarsInUse().size(), 10u);
    // 1.1 s: the flights land in the step that reaches 0.8 s, and the remaining 0.3 s covers the
    // trail delay.
    Step(11, 0.1f);  // every flight lands and its trail ends
    EXPECT_EQ(rows->FreeStars(), 10u);
}

TEST_F(WeaponInfoHUDTest, ADeadMembersRowGreysOutAndItsWeaponLearnsOfIt) {
    PlayableChar* member = MakeMember("Ava", 1);
    rows->Activate(member);
    WeaponInfoView* row = rows->WeaponInfos[0];
    // Reaches past the pictures: the weapon itself must also learn that its owner is gone.
    rows->WeaponParentDead(member);
    EXPECT_EQ(row->WeaponImg->material, inactive);
    EXPECT_EQ(row->BackgroundImg->material, inactive);
    EXPECT_FALSE(row->StarImg->gameObject()->activeSelf());
    EXPECT_TRUE(LevelsShown(row).empty());
    EXPECT_FALSE(member->Weapons[0]->OwnerAlive());

    LogCapture log;
    // A member without a row is reported by its identifier and changes no row.
    rows->WeaponParentDead(MakeMember("Ghost", 0));
    EXPECT_TRUE(log.Contains("Dead character Ghost not found in weapon HUD list"));
}

// An upgrade bumps the star picture directly, with no flying star, so the landing sound must stay
// silent.
TEST_F(WeaponInfoHUDTest, AnUpgradeBumpsTheRowWithoutASound) {
    PlayableChar* member = MakeMember("Ava", 0);
    rows->Activate(member);
    member->Weapons[0]->Level = 1;
    rows->RefreshWeaponInfo(member);
    EXPECT_TRUE(rows->WeaponInfos[0]->StarAnimating());
    EXPECT_EQ(LevelsShown(rows->WeaponInfos[0]), std::vector<int>{1});
    EXPECT_EQ(Landings(), 0);
}

TEST_F(WeaponInfoHUDTest, OnlyTheRunnerModeMakesFlyingStars) {
    // A second HUD is needed because the one from SetUp already has its stars. SetUp assigns the
    // mode again for the next test.
    auto* other = Child<WeaponInfoHUD>(runner, "Defense weapons");
    other->StarTemplate = rows->StarTemplate;
    GameManager::Mode = GameManager::GameMode::Defense;
    other->CreateRunnerStars();
    EXPECT_EQ(other->FreeStars(), 0u);
}

class WeaponStarPlacementTest : public MissionSceneFixture {};

// The row has just a target, the star template has no picture, trail or canvas group, and the
// member has no weapons, so the calls below also run with those left unset.
TEST_F(WeaponStarPlacementTest, AGateStarStartsOnTheHUDCanvasWhereTheGameplayCameraShowsTheGate) {
    MakeScene(GameManager::GameMode::Runner);
    engine::Object* canvasObject = engine::Object::Create("HUD canvas");
    canvasObject->AddComponent<engine::Canvas>();
    root->HUDCanvasTrans = canvasObject->AddComponent<engine::RectTransform>();

    auto* rows = engine::Object::Create("Weapons", canvasObject->transform())->AddComponent<WeaponInfoHUD>();
    auto* row = engine::Object::Create("Row", rows->transform())->AddComponent<WeaponInfoView>();
    row->TargetPosTrans = engine::Object::Create("Target", row->transform())->AddComponent<engine::RectTransform>();
    row->TargetPosTrans->transform()->SetPosition(engine::Vector3(640.0f, 1860.0f, 0.0f));
    rows->WeaponInfos = {row};
    engine::Object* templateObject = engine::Object::Create("Star template");
    templateObject->SetActive(false);
    rows->StarTemplate = templateObject->AddComponent<WeaponHUDStar>();
    rows->StarsContainer = rows->transform();
    rows->Init();
    rows->CreateRunnerStars();
    auto* member = engine::Object::Create("Member")->AddComponent<PlayableChar>();
    rows->Activate(member);

    // Halfway from the view's centre to its top edge: a quarter of the screen above its centre.
    const engine::Vector3 view = mainCamera->transform()->position();
    // The orthographic size is half the view's height, so half of it is a quarter of the screen.
    // On a canvas 1920 units high that is 480 above the centre.
    rows->TriggerStar(engine::Vector3(view.x, view.y + mainCamera->orthographicSize * 0.5f, 0.0f), member);
    ASSERT_EQ(rows->StarsInUse().size(), 1u);
    const engine::Vector3 start = rows->StarsInUse()[0]->Position();
    EXPECT_NEAR(start.x, 0.0f, 1e-2f);
    EXPECT_NEAR(start.y, 480.0f, 1e-2f);

    // The star flies straight (no arc) to the row's target, 100 right of and 900 above the centre.
    rows->StarsInUse()[0]->ArcSize = 0.0f;
    // Half of the 0.75 s flight. The midpoint between (0, 480) and (100, 900) is (50, 690);
    // ArcSize was cleared after the star had started, so it still counts during the flight.
    rows->FrameUpdate(0.375f);
    const engine::Vector3 halfway = rows->StarsInUse()[0]->Position();
    EXPECT_NEAR(halfway.x, 50.0f, 1e-2f);
    EXPECT_NEAR(halfway.y, 690.0f, 1e-2f);
}

}  // namespace
