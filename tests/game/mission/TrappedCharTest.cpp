/*
 * Builds a small tutorial scene and checks what changes when the squad leader touches the trapped
 * character. The fixture connects the static managers, squad, map, speech bubble, effects and
 * trap, after which a test needs only to move the leader and tick the engine. The first tick sets
 * up the map limit, camera pan and bubble, and a later tick with the leader in range frees the
 * character. Statics are cleared before anything is built, and the trap comes last because it
 * reaches into all the rest.
 */
#include "game/mission/TrappedChar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "game/combat/GenericEnemy.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/TutorialMap.h"
#include "game/presentation/FixedSpeedAnim.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/presentation/VFXManager.h"
#include "tests/support/SoundBank.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/MissionViewStub.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Counts the triggers in place of moving a real tutorial on, so tests can tell one release from
// two.
class TutorialMission : public GameMissionBase {
public:
    void SendTutorialTrigger() override { ++triggers; }
    int triggers = 0;
};

// Returns a new animation on each call, so the character and its fire do not share playing state.
std::shared_ptr<AnimBase> TwoFrames() {
    auto anim = std::make_shared<FixedSpeedAnim>();
    anim->Looping = true;
    anim->Frames = {engine::Sprite::Create("a", {}), engine::Sprite::Create("b", {})};
    return anim;
}

// The tutorial scene: leader "Hero" at the origin with "Buddy" waiting in the squad, a tutorial
// map, the mission view, the HUD's speech bubble, the free effect and sound, a static tutorial
// zombie, analytics recorded, and the trapped "Buddy" at (0, 6) with a touch radius of 0.5.
class TrappedCharTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        ResetOthers();
        // The group is set after ResetOthers, which would clear it again.
        ABTestManager::SetABTestOne(ABTestManager::TestValue::GroupB);
        GameInitializer::Analytics = analytics;
        MakeSquadAndEnemies();
        MakeMapHUDAndView();
        MakeEffects();
        MakeTrap();
    }
    void TearDown() override {
        // The view and the shared analytics pointer are released before the base fixture is torn
        // down.
        view.reset();
        GameInitializer::Analytics.reset();
        ResetOthers();
        EnemyTestScene::TearDown();
    }
    // Runs both before and after each test, so one starts from empty statics even if an earlier
    // test in the same process left something in them.
    static void ResetOthers() {
        GameHUD::ResetForTests();
        SFXManager::Instance = nullptr;
        VFXManager::ResetForTests();
        AnalyticsWrapper::ResetForTests();
        ABTestManager::ResetForTests();
        PlayerLocks::ResetForTests();
    }

    void MakeSquadAndEnemies() {
        FillSquads(*squads, {{"Hero", "Buddy"}});
        hero = squads->LocalSquad->Leader;
        hero->ControlType = PlayableChar::ControlTypes::LocalPlayer;
        // Together with the trap's collider radius this sets the touch distance: 0.2 + 0.5 = 0.7.
        hero->ColliderRadius = 0.2f;
        squads->LocalPlayer = hero;
        buddy = squads->LocalSquad->squad[1];
        // Has to equal the trap's CharInternalIdentifier, or the release has no matching squad
        // member. The hash is set by hand to agree with the name.
        buddy->InternalIdentifier = "Buddy";  // as its character template names it
        buddy->NameHash = Hash32::Compute("Buddy");

        // The type is set up first, then Make runs, and only then can At place an enemy of that
        // type.
        GenericEnemy* zombie = Type<GenericEnemy>("Tutorial zombie", 2);
        zombie->IsStaticTutorialEnemy = true;
        Make();
        tutorialZombie = At<GenericEnemy>("Tutorial zombie", {3.0f, 3.0f});
        // The fraction is high on purpose: cutting gives the expected 12, rounding would give 13.
        tutorialMission.CurMissionTime = 12.9f;
        MissionManager::CurMission = &tutorialMission;
        engine::Object::Create("Missions")->AddComponent<MissionManager>();
    }
    void MakeMapHUDAndView() {
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 3.0f, 5.0f);
        map = engine::Object::Create("Tutorial map")->AddComponent<TutorialMap>();
        // The two boundaries are separate transforms, so the swap at the release can be seen by
        // comparing pointers.
        map->CurBottomBoundary = engine::Object::Create("Bottom")->transform();
        map->BottomBoundaryAfterRescue = engine::Object::Create("Bottom after rescue")->transform();
        map->AfterRescueMapMinY = -20.0f;
        engine::Object::Create("Maps")->AddComponent<MapManager>()->CurMap = map;

        engine::Object* hudObject = engine::Object::Create("HUD");
        // Made inactive before the component is added, so the HUD's own start-up does not run in
        // this bare scene. That is why Instance is assigned by hand.
        hudObject->SetActive(false);
        GameHUD::Instance = hudObject->AddComponent<GameHUD>();
        bubble = engine::Object::Create("Bubble")->AddComponent<TutorialSpeechBubble>();
        bubble->BubbleContainer = engine::Object::Create("Bubble container")->transform();
        GameHUD::Instance->TutorialSpeechBubble = bubble;
    }
    void MakeEffects() {
        MakeSoundBank({"Freed"});

        engine::Object* effectTemplate = engine::Object::CreateTemplate("Sparks");
        auto* effect = effectTemplate->AddComponent<VFXBase>();
        effect->Name = "Sparks";
        effect->TheRenderer = effectTemplate->AddComponent<engine::SpriteRenderer>();
        effect->Animation = std::make_shared<FixedSpeedAnim>();
        effect->Animation->Frames = {engine::Sprite::Create("spark", {})};
        engine::Object* effects = engine::Object::Create("Effects");
        // Stays inactive until the template list is filled, so the manager finds its templates
        // when it starts.
        effects->SetActive(false);
        vfx = effects->AddComponent<VFXManager>();
        vfx->VFXTemplates = {{effect, 2}};
        effects->SetActive(true);
    }
    void MakeTrap() {
        engine::Object* o = engine::Object::Create("Trapped Buddy");
        // Inactive while the fields are filled in, since start-up code running earlier would meet
        // null renderers and transforms.
        o->SetActive(false);
        o->transform()->SetPosition(Vector3(0.0f, 6.0f, 0.0f));
        trapped = o->AddComponent<TrappedChar>();
        trapped->CharInternalIdentifier = "Buddy";
        // This name and the sound below must match the effect template and the sound bank entry
        // made in MakeEffects.
        trapped->FreeVFX.Name = "Sparks";
        trapped->FreeSFX = "Freed";
        trapped->TopMapLimit = 7.5f;
        trapped->CharAnim = TwoFrames();
        trapped->FireAnim = TwoFrames();
        trapped->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        trapped->FireRenderer = engine::Object::Create("Fire", o->transform())->AddComponent<engine::SpriteRenderer>();
        trapped->Collider = o->AddComponent<engine::CircleCollider2D>(0.5f);
        trapped->TopPlayerBoundaryTransform = engine::Object::Create("Top limit")->transform();
        trapped->SpeechBubblePos = engine::Object::Create("Bubble point", o->transform())->transform();
        // Set as a world position: the point is a child of the trap at (0, 6), half a unit to the
        // right and above it.
        trapped->SpeechBubblePos->SetPosition(Vector3(0.5f, 6.5f, 0.0f));
        o->SetActive(true);
    }

    void Tick() { engine::Engine::Tick(0.02f); }
    // Keeps the events in the order sent and the parameters in the order given, because the test
    // compares them by position.
    std::vector<std::vector<std::pair<std::string, std::string>>> FunnelEvents() const {
        std::vector<std::vector<std::pair<std::string, std::string>>> out;
        for (const auto& e : analytics->Named("TutorialFunnelSteps")) out.push_back(e.parameters);
        return out;
    }

    TempFolder folder;
    // Shared with GameInitializer::Analytics, so the test can still read what was recorded through
    // its own pointer.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    TutorialMission tutorialMission;
    std::unique_ptr<MissionViewStub> view;
    TutorialMap* map = nullptr;
    TutorialSpeechBubble* bubble = nullptr;
    VFXManager* vfx = nullptr;
    TrappedChar* trapped = nullptr;
    PlayableChar* buddy = nullptr;
    GenericEnemy* tutorialZombie = nullptr;
};

TEST_F(TrappedCharTest, AtItsFirstFrameItHoldsTheSquadBelowPansTheCameraAndTakesTheBubble) {
    // One frame is enough for the whole opening, and the leader at the origin is 6 units away, so
    // nothing is freed yet.
    Tick();
    EXPECT_TRUE(map->bTopBoundaryActive);
    EXPECT_EQ(map->tempTopBoundary, trapped->TopPlayerBoundaryTransform);
    EXPECT_FLOAT_EQ(map->fMapMaxY, 7.5f);
    EXPECT_TRUE(view->cam->InTutorialPan);
    EXPECT_EQ(view->cam->PanStartPos, Vector3(0.0f, 6.0f, 0.0f));
    EXPECT_TRUE(bubble->enabled());
    EXPECT_EQ(bubble->BubbleContainer->position(), Vector3(0.5f, 6.5f, 0.0f));
    EXPECT_TRUE(trapped->CharAnim->IsPlaying);
    EXPECT_TRUE(trapped->FireAnim->IsPlaying);
    EXPECT_EQ(trapped->player.Get(), hero);
    // The opening alone must not move the tutorial on; that waits for the touch.
    EXPECT_EQ(tutorialMission.triggers, 0);
}

TEST_F(TrappedCharTest, TheLeadersTouchFreesTheCharacterInNineStepsAndOnlyOnce) {
    Tick();
    hero->Pos = {0.0f, 5.25f};  // 0.75 away: not within the 0.5 + 0.2
    Tick();
    ASSERT_TRUE(trapped->gameObject()->activeSelf());

    // The distance is now 6 - 5.31 = 0.69, just inside 0.7, so the two positions pin the limit
    // from both sides.
    hero->Pos = {0.0f, 5.31f};
    Tick();
    // 1. Buddy joins the squad where it stood.
    const auto& unlocked = squads->LocalSquad->GetAllUnlockedChars();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), buddy), unlocked.end());
    // The place is the trap's own, not the leader's (0, 5.31).
    EXPECT_EQ(buddy->Pos, Vector2(0.0f, 6.0f));
    // 2. The free effect and sound.
    ASSERT_EQ(vfx->inUsePool.size(), 1u);
    EXPECT_EQ(vfx->inUsePool[0]->transform()->position(), Vector3(0.0f, 6.0f, 0.0f));
    EXPECT_EQ(SFXManager::Instance->PlayCount(Hash32::Compute("Freed")), 1);
    // 3. No more frames of its own.
    EXPECT_FALSE(trapped->gameObject()->activeSelf());
    // 4. The squad's upper limit is lifted.
    EXPECT_FALSE(map->bTopBoundaryActive);
    EXPECT_EQ(map->tempTopBoundary, nullptr);
    // 5. The tutorial moves on.
    EXPECT_EQ(tutorialMission.triggers, 1);
    // 6. The bubble hides.
    EXPECT_FALSE(bubble->enabled());
    // 7. The tutorial zombies go for the squad.
    EXPECT_FALSE(tutorialZombie->IsStaticTutorialEnemy);
    // Clearing the static flag is not enough: the zombie also has to leave its waiting state and
    // pick up a target.
    EXPECT_EQ(tutorialZombie->curState, GenericEnemy::State::TrackingTarget);
    // 8. The map opens further down.
    EXPECT_EQ(map->CurBottomBoundary, map->BottomBoundaryAfterRescue);
    EXPECT_FLOAT_EQ(map->CurMapMinY, -20.0f);
    // 9. The funnel step, with the mission clock in whole seconds.
    const auto events = FunnelEvents();
    ASSERT_EQ(events.size(), 1u);
    // Only the first three parameters are compared, so others may follow them. The event needs at
    // least three, or this range would run past its end.
    const std::vector<std::pair<std::string, std::string>> head(events[0].begin(), events[0].begin() + 3);
    EXPECT_EQ(head, (std::vector<std::pair<std::string, std::string>>{
                        {"freed2ndCharacter", "true"}, {"stepName", "freed2ndCharacter"}, {"gameClock", "12"}}));
    // When the bubble shows again it follows the freed member.
    bubble->Enable();
    // The bubble now sits at an offset of (0.32, 0.4) from Buddy at (0, 6), no longer at the
    // trap's bubble point (0.5, 6.5).
    EXPECT_EQ(bubble->BubbleContainer->position(), Vector3(0.32f, 6.4f, 0.0f));

    // Walking over the spot again does nothing.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(tutorialMission.triggers, 1);
    EXPECT_EQ(FunnelEvents().size(), 1u);
}

TEST_F(TrappedCharTest, TheFunnelStepIsSentOnceAcrossPlays) {
    Tick();
    hero->Pos = {0.0f, 6.0f};
    Tick();
    ASSERT_EQ(FunnelEvents().size(), 1u);
    // A second play of the tutorial frees a new copy of the character.
    engine::Object* again = engine::Instantiate(*trapped->gameObject());
    // The original was switched off by its release, so the copy is switched on explicitly before
    // it can take part in a frame.
    again->SetActive(true);
    // Two frames leave room for the copy's opening and then the touch. The leader already stands
    // on the spot and need not move.
    Tick();
    Tick();
    EXPECT_FALSE(again->activeSelf());
    // The tutorial trigger fires for each release, but the funnel step does not. The record that
    // it was sent therefore has to live outside the trapped object, or the new copy would send it
    // again.
    EXPECT_EQ(tutorialMission.triggers, 2);
    EXPECT_EQ(FunnelEvents().size(), 1u);
}

}  // namespace
