/*
 * Drives the arena HUD from team set-up through intro, knock-outs and timer, and then the
 * knock-out icons that feed it. The fixture builds a squads manager and a fully wired HUD by hand;
 * tests change the squads and notify the HUD, which recomputes the home team's share of living
 * members and moves its bar over the following frames. The HUD, scene, squads and game managers
 * and the session data keep static state, so it is reset both before and after each test. The icon
 * tests reuse that fixture, because an icon's arrival shows up as a bump of a HUD avatar and a new
 * bar target.
 */
#include "game/presentation/ArenaHUD.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ArenaIntro.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/KOIcon.h"
#include "game/presentation/ShaderProps.h"
#include "game/ui/ProfileAvatar.h"
#include "protobuf/player.pb.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using IntroState = ArenaIntro::State;

engine::Image* ImageChild(engine::Object* parent, const char* name) {
    return engine::Object::Create(name, parent->transform())->AddComponent<engine::Image>();
}
engine::Text* TextChild(engine::Object* parent, const char* name) {
    return engine::Object::Create(name, parent->transform())->AddComponent<engine::Text>();
}

class ArenaHUDTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetStatics();
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        // The squads have to be filled before SetTeamData runs, because the HUD takes the team
        // names from them.
        SetSquads(3, 2);
        hud = MakeHUD("ArenaHUD");
        hud->Init();
        hud->SetTeamData();
    }
    void TearDown() override {
        ResetStatics();
        EngineFixture::TearDown();
    }
    static void ResetStatics() {
        ArenaHUD::ResetForTests();
        ArenaSceneManager::ResetForTests();
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        SessionData::ResetForTests();
    }

    // Builds a HUD with its child widgets wired up but does not call Init, so a test can register
    // a second one itself. The count icons and their transforms are parallel lists and must be
    // filled in the same order, 3, 2, 1.
    static ArenaHUD* MakeHUD(const char* name) {
        engine::Object* o = engine::Object::Create(name);
        auto* h = o->AddComponent<ArenaHUD>();
        auto* intro = engine::Object::Create("Intro", o->transform())->AddComponent<ArenaIntro>();
        for (const char* icon : {"3", "2", "1"}) {
            engine::Image* image = ImageChild(intro->gameObject(), icon);
            intro->CountIcons.push_back(image);
            intro->CountIconTransforms.push_back(image->transform());
        }
        intro->IconFight = ImageChild(intro->gameObject(), "Fight");
        intro->FightIconTransform = intro->IconFight->transform();
        intro->BackgroundImage = ImageChild(intro->gameObject(), "Background");
        h->Intro = intro;
        h->HomeAvatar = engine::Object::Create("Home avatar", o->transform())->AddComponent<ProfileAvatar>();
        h->HomeAvatar->LevelText = TextChild(h->HomeAvatar->gameObject(), "Level");
        h->HomeAvatarTrans = h->HomeAvatar->transform();
        h->AwayAvatar = engine::Object::Create("Away avatar", o->transform())->AddComponent<ProfileAvatar>();
        h->AwayAvatarTrans = h->AwayAvatar->transform();
        h->HomeName = TextChild(o, "Home name");
        h->HomeRank = TextChild(o, "Home rank");
        h->AwayName = TextChild(o, "Away name");
        h->AwayRank = TextChild(o, "Away rank");
        h->ProgressBar = ImageChild(o, "Bar");
        h->TimerText = TextChild(o, "Timer");
        engine::Object* faded = engine::Object::Create("Bar and timer", o->transform());
        h->BarAndTimerFader = faded->AddComponent<CanvasGroupFader>();
        h->BarAndTimerFader->CanvasGroupToFade = faded->AddComponent<engine::CanvasGroup>();
        return h;
    }

    // The arena's two squads, each with `alive` living and `dead` fallen members taking part.
    void SetSquads(int homeAlive, int awayAlive, int dead = 1) {
        // Replaces the old squads completely, so a test can call this again in mid-run to change
        // the head count. The HUD notices nothing until it is told, for instance through
        // SquadMemberDead or KOLanded.
        squads->squads.clear();
        squads->SquadChars.assign(2, {});
        const int alive[2] = {homeAlive, awayAlive};
        for (int s = 0; s < 2; ++s) {
            auto squad = std::make_shared<SquadController>();
            squad->Name = s == 0 ? ArenaSceneManager::HomeTeamName : ArenaSceneManager::AwayTeamName;
            for (int i = 0; i < alive[s] + dead; ++i) {
                auto* member = engine::Object::Create("Member")->AddComponent<PlayableChar>();
                // Living members come first and the rest get zero health. With 3 alive and 1 dead,
                // indexes 0 to 2 keep their health and index 3 counts as fallen; it stays in the
                // lists, so the share has to be worked out from health and not from list size.
                if (i >= alive[s]) member->CurrentHealth = 0.0f;
                squad->squad.push_back(member);
                squad->unlockedChars.push_back(member);
                squads->SquadChars[size_t(s)].push_back(member);
            }
            squads->squads.push_back(squad);
        }
    }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) engine::Engine::Tick(dt);
    }
    // Reads the fill from the bar's material, which is what gets drawn, while CurrentFill is the
    // HUD's own value. Tests compare both to catch a fill that is computed but never written.
    float BarShaderFill() const { return hud->BarMaterial()->GetFloat(ShaderProps::FillAmount); }
    static engine::Vector3 ScaleOf(const engine::ObjRef<engine::Transform>& t) { return t->localScale; }

    SquadsManager* squads = nullptr;
    ArenaHUD* hud = nullptr;
};

TEST_F(ArenaHUDTest, TeamDataShowsBothTeamsWithTheBarAtHalf) {
    auto player = std::make_shared<protos::ProtoPlayer>();
    player->set_avatar(7);
    player->set_level(1234);
    SessionData::ServerPlayerData = player;
    squads->squads[0]->Name = "Wolves";
    squads->squads[1]->Name = "Crows";
    // SetUp has already called this once with the default names and no player data, so the second
    // call also shows that the display can be refreshed.
    hud->SetTeamData();

    EXPECT_EQ(hud->HomeAvatar->CharId, 7);
    EXPECT_TRUE(hud->HomeAvatar->LevelShown);
    EXPECT_EQ(hud->HomeAvatar->LevelText->text, "1,234");
    EXPECT_EQ(hud->AwayAvatar->CharId, 2);
    EXPECT_EQ(hud->AwayAvatar->Level, 99);
    EXPECT_EQ(hud->HomeName->text, "Wolves");
    EXPECT_EQ(hud->AwayName->text, "Crows");
    EXPECT_EQ(hud->HomeRank->text, "999,999");
    EXPECT_EQ(hud->AwayRank->text, "999,999");
    EXPECT_FLOAT_EQ(BarShaderFill(), 0.5f);
    EXPECT_EQ(ScaleOf(hud->HomeAvatarTrans), engine::Vector3(0.4f, 0.4f, 0.4f));
    EXPECT_EQ(ScaleOf(hud->AwayAvatarTrans), engine::Vector3(0.4f, 0.4f, 0.4f));
    // Minutes are padded with a space to two characters, so zero reads as a space followed by
    // 0:00.
    EXPECT_EQ(hud->TimerText->text, " 0:00");
}

// The target is home / (home + away) over living members: 3 against 2 gives 3 / 5 = 0.6. With
// nobody alive on either side the result is 0, not a division by zero.
TEST_F(ArenaHUDTest, BarMovesOverHalfASecondToTheHomeTeamsShareOfTheLiving) {
    struct Case { int home; int away; float target; };
    for (const Case c : {Case{3, 2, 0.6f}, Case{2, 0, 1.0f}, Case{0, 3, 0.0f}, Case{0, 0, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.home) + " vs " + std::to_string(c.away));
        // Puts the bar back to 0.5, so each case starts from the same fill whatever the one before
        // it reached.
        hud->SetTeamData();
        SetSquads(c.home, c.away);
        hud->SquadMemberDead();
        EXPECT_FLOAT_EQ(hud->TargetFill(), c.target);
        Frames(1, 0.25f);
        // Half of the half second has passed, so the bar is halfway from 0.5 to its target: for
        // 0.6 that is 0.55, for 0 it is 0.25.
        EXPECT_NEAR(hud->CurrentFill(), 0.5f + (c.target - 0.5f) * 0.5f, 1e-5f);
        // The first of these frames reaches the end of the move; the second checks that the bar
        // stays there and does not overshoot.
        Frames(2, 0.25f);
        EXPECT_FLOAT_EQ(hud->CurrentFill(), c.target);
        EXPECT_FLOAT_EQ(BarShaderFill(), c.target);
    }
}

// The argument names the team whose avatar is bumped, with false for away. The bump raises x and y
// from the base 0.4 to 0.6 and leaves z alone. At one unit per second, 0.1 s takes off 0.1, so the
// base is reached after two frames and the third checks the clamp.
TEST_F(ArenaHUDTest, LandedKnockOutBumpsThatAvatarWhichShrinksBackAtOneUnitPerSecond) {
    SetSquads(3, 2);
    hud->KOLanded(false);
    EXPECT_FLOAT_EQ(ScaleOf(hud->AwayAvatarTrans).x, 0.6f);
    EXPECT_FLOAT_EQ(ScaleOf(hud->AwayAvatarTrans).y, 0.6f);
    EXPECT_FLOAT_EQ(ScaleOf(hud->AwayAvatarTrans).z, 0.4f);
    EXPECT_FLOAT_EQ(ScaleOf(hud->HomeAvatarTrans).x, 0.4f);
    EXPECT_FLOAT_EQ(hud->TargetFill(), 0.6f);  // the bar moves with it

    Frames(1, 0.1f);
    EXPECT_NEAR(ScaleOf(hud->AwayAvatarTrans).x, 0.5f, 1e-5f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(ScaleOf(hud->AwayAvatarTrans).x, 0.4f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(ScaleOf(hud->AwayAvatarTrans).y, 0.4f);  // never below the base
    EXPECT_FLOAT_EQ(ScaleOf(hud->HomeAvatarTrans).x, 0.4f);
}

// The state is sampled once per frame at 0.02 s, so a state shorter than a frame would be missing
// from the list. The cap of 1000 frames, 20 s of game time, keeps a stuck intro from hanging the
// test.
TEST_F(ArenaHUDTest, IntroCountsDownThenTheFightTimeStartsAsTheFightIconFades) {
    hud->StartIntro();
    EXPECT_FLOAT_EQ(hud->BarAndTimerFader->Alpha(), 0.0f);
    std::vector<IntroState> states{hud->Intro->CurState()};
    IntroState stateWhenFightBegan = IntroState::None;
    int frames = 0;
    while (hud->Intro->CurState() != IntroState::Finished && ++frames < 1000) {
        Frames(1, 0.02f);
        if (hud->Intro->CurState() != states.back()) states.push_back(hud->Intro->CurState());
        // Until IntroFinished is set, the clock must stand still at zero. That flag comes before
        // the intro's own Finished state, so both phases are watched in the same loop.
        if (!hud->IntroFinished) {
            ASSERT_EQ(hud->TimerText->text, " 0:00");
            ASSERT_FLOAT_EQ(hud->TimeElapsed(), 0.0f);
        } else if (stateWhenFightBegan == IntroState::None) {
            // Keeps just the first state seen with IntroFinished set; the None check stops later
            // frames from overwriting it.
            stateWhenFightBegan = hud->Intro->CurState();
        }
    }
    // Three numbers give two shrink and show pairs. The last number has no successor, so its delay
    // leads straight to the fight icon.
    EXPECT_EQ(states, (std::vector<IntroState>{
                          IntroState::InitialDelay, IntroState::InitialCountNumber, IntroState::DelayAfterNum,
                          IntroState::ShrinkCurNum, IntroState::ShowNewNum, IntroState::DelayAfterNum,
                          IntroState::ShrinkCurNum, IntroState::ShowNewNum, IntroState::DelayAfterNum,
                          IntroState::FightIconAppear, IntroState::PauseAfterFightIcon, IntroState::Finished}));
    EXPECT_EQ(stateWhenFightBegan, IntroState::PauseAfterFightIcon);
    EXPECT_TRUE(hud->Intro->ProcessingFinished);
    for (const engine::Image* icon : hud->Intro->CountIcons) EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(hud->Intro->IconFight->enabled());
    EXPECT_FLOAT_EQ(hud->Intro->FightIconMaterial()->GetFloat(ShaderProps::Alpha), 0.0f);

    // 13 frames of 0.02 s make 0.26 s, just past the 0.25 s fade.
    Frames(13, 0.02f);
    EXPECT_FLOAT_EQ(hud->BarAndTimerFader->Alpha(), 1.0f);  // faded in over 0.25 s

    // The fight clock already holds a fraction of a second from the end of the intro and the fade,
    // which the display does not show, so 65 more seconds read as 1:05. Another 535 bring it to
    // 600 s, or 10:00, where the second minute digit replaces the padding space.
    Frames(65, 1.0f);
    EXPECT_EQ(hud->TimerText->text, " 1:05");
    Frames(535, 1.0f);
    EXPECT_EQ(hud->TimerText->text, "10:00");
}

TEST_F(ArenaHUDTest, SecondHUDWarnsAndStaysUnregistered) {
    LogCapture log;
    ArenaHUD* second = MakeHUD("Second");
    // The second Init must leave both static references, the HUD's own and the one GameManager
    // uses, pointing at the first HUD.
    second->Init();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"ArenaHUD has already been initialized!"});
    EXPECT_EQ(ArenaHUD::Instance.Get(), hud);
    EXPECT_EQ(GameManager::HUDBaseInstance, hud);
}

// Adds icon helpers to the HUD fixture. Its tests step icons by hand through LateFrameUpdate,
// whose true result means that the icon has arrived and can go back to its pool.
class KOIconTest : public ArenaHUDTest {
protected:
    static KOIcon* MakeIcon(engine::Object* o) {
        auto* icon = o->AddComponent<KOIcon>();
        icon->TheImage = o->AddComponent<engine::Image>();
        return icon;
    }
    static float Shader(const KOIcon& icon, int id) { return icon.Material()->GetFloat(id); }
};

TEST_F(KOIconTest, PopsUpWaitsThenFliesToItsTargetAndPopsUpAgainWhenReused) {
    KOIcon* icon = MakeIcon(engine::Object::Create("Icon"));
    // Pool creation leaves the image disabled; Init turns it on and ReturnToPoolInit turns it off
    // again. An enabled image therefore marks an icon in use.
    icon->PoolCreationInit();
    EXPECT_FALSE(icon->TheImage->enabled());

    icon->Init({0.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 0.0f}, true);
    EXPECT_TRUE(icon->TheImage->enabled());
    EXPECT_FLOAT_EQ(Shader(*icon, ShaderProps::SwapRG), 1.0f);
    EXPECT_FLOAT_EQ(Shader(*icon, ShaderProps::Alpha), 1.0f);
    EXPECT_FALSE(icon->LateFrameUpdate(0.125f));
    // Halfway through the 0.25 s pop-up the scale is half of the full 1.75, which is 0.875.
    EXPECT_FLOAT_EQ(icon->transform()->localScale.x, 0.5f * 1.75f);
    EXPECT_FALSE(icon->LateFrameUpdate(0.125f));
    EXPECT_EQ(icon->CurState(), KOIcon::State::Delay);
    EXPECT_FALSE(icon->LateFrameUpdate(0.25f));
    EXPECT_EQ(icon->CurState(), KOIcon::State::Moving);
    EXPECT_EQ(icon->transform()->position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    // The flight takes 1.4 s, so 0.7 s lands on the midpoint of (0, 0) and (10, 20). While flying,
    // z is 1 although both end points have 0.
    EXPECT_FALSE(icon->LateFrameUpdate(0.7f));
    EXPECT_NEAR(icon->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(icon->transform()->position().y, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(icon->transform()->position().z, 1.0f);
    // 0.7 + 0.8 = 1.5 s, past the 1.4 s flight, so the icon reports its arrival.
    EXPECT_TRUE(icon->LateFrameUpdate(0.8f));
    icon->ReturnToPoolInit();
    EXPECT_FALSE(icon->TheImage->enabled());

    icon->Init({0.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 0.0f}, false);
    EXPECT_FLOAT_EQ(Shader(*icon, ShaderProps::SwapRG), 0.0f);
    icon->LateFrameUpdate(0.1f);
    // A reused icon must start its states over; one still in Moving with its old timer would skip
    // the pop-up.
    EXPECT_EQ(icon->CurState(), KOIcon::State::Appearing);
}

TEST_F(KOIconTest, KnockedOutHomeMemberSendsAnAwayTintedIconThatBumpsTheAwayAvatar) {
    engine::Object* iconTemplate = engine::Object::CreateTemplate("KOIcon");
    auto* arena = engine::Object::Create("Arena")->AddComponent<ArenaSceneManager>();
    arena->KOIconPrefab = MakeIcon(iconTemplate);
    arena->KOContainer = engine::Object::Create("KO container")->transform();
    hud->AwayAvatarTrans->SetPosition({30.0f, 40.0f, 0.0f});
    arena->Init();
    // Squads are set after the arena's Init and before the icon lands, because the bar target is
    // worked out from them on landing: 2 / (2 + 3) = 0.4.
    SetSquads(2, 3);

    arena->ShowKOIcon({1.0f, 2.0f, 0.0f}, true);
    KOIcon* flying = nullptr;
    // Idle pooled icons sit under the same container with their images off, so the enabled image
    // finds the one in flight. The component is used without a null check, which relies on each
    // child of the container being an icon.
    for (engine::Object* child : arena->KOContainer->gameObject()->children())
        if (auto* icon = child->GetComponent<KOIcon>(); icon->TheImage->enabled()) flying = icon;
    ASSERT_NE(flying, nullptr);
    // The flag passed to ShowKOIcon names the team that lost a member, while the icon carries the
    // opposite team. A fallen home member gives IsHomeTeam false and a flight to the away avatar.
    EXPECT_FALSE(flying->IsHomeTeam);
    EXPECT_FLOAT_EQ(Shader(*flying, ShaderProps::SwapRG), 0.0f);

    // LateFrameUpdate takes no time argument, so the 0.1 s step given here is the one each pass of
    // the loop below uses.
    arena->FrameUpdate(0.1f);
    int frames = 0;
    while (ScaleOf(hud->AwayAvatarTrans).x < 0.6f && ++frames < 100) arena->LateFrameUpdate();
    // 0.25 s up, 0.25 s still, 1.4 s of flight.
    EXPECT_GE(frames, 20);
    // At 0.1 s a pass, the pop-up and the wait need 3 passes each, since 0.25 s is not a whole
    // number of steps, and the flight needs 14, which makes 20. One more is allowed for rounding
    // when the small steps are added up.
    EXPECT_LE(frames, 21);
    EXPECT_FLOAT_EQ(ScaleOf(hud->HomeAvatarTrans).x, 0.4f);
    EXPECT_FLOAT_EQ(hud->TargetFill(), 0.4f);
    // After landing, the icon has to be back in the pool, or repeated knock-outs would run it dry.
    EXPECT_EQ(arena->FreeKOIconCount(), ArenaSceneManager::NumKOIcons);
}

}  // namespace
