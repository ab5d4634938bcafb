/*
 * Exercises the in-mission HUD: counters, boss bars, experience bar, warning banner, canvas order
 * and the autoplay pointer. MakeHUD builds a fully wired HUD without initializing it, because Init
 * reads the mission, session flags and locks that a test sets beforehand. Coin and kill changes
 * are gathered during a frame and reach labels and session data at its end, so those tests advance
 * the engine. Boss data is passed as records matched to bars by identifier. Much of the state is
 * static, from the HUD registration to the session dictionaries, and is reset around each test.
 */
#include "game/presentation/GameHUD.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/SurvivalMission.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ObjectiveText.h"
#include "game/ui/UIProgressBar.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Location = HUDBase::HudCanvasLocation;

class GameHUDTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetStatics();
        missions = engine::Object::Create("Missions")->AddComponent<MissionManager>();
        hud = MakeHUD();
    }
    void TearDown() override {
        ResetStatics();
        EngineFixture::TearDown();
    }
    // Session values and locks outlive a HUD by design of being static, so a flag such as
    // IsTutorialMission would otherwise carry over into the next test.
    static void ResetStatics() {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        GameHUD::ResetForTests();
        SquadsManager::ResetForTests();
        SessionData::ResetForTests();
        PlayerLocks::ResetForTests();
    }

    engine::Object* Child(GameHUD* parent, const char* name) {
        return engine::Object::Create(name, parent->transform());
    }
    template <class T>
    T* Add(GameHUD* parent, const char* name) {
        return Child(parent, name)->AddComponent<T>();
    }

    // Builds a complete, independent set of widgets on each call, so two HUDs can exist side by
    // side without sharing a label or bar.
    GameHUD* MakeHUD() {
        auto* h = engine::Object::Create("HUD")->AddComponent<GameHUD>();
        h->KillCountValue = Add<engine::Text>(h, "Kills");
        h->Coins = Add<engine::Text>(h, "Coins");
        h->NextXPLevel = Add<engine::Text>(h, "Next level");
        h->XPProgressBar = Add<UIProgressBar>(h, "XP bar");
        for (const char* name : {"Boss bar 1", "Boss bar 2"}) {
            BossHUDContainer bar;
            // Container, progress bar and name label share one object, so switching the container
            // on or off shows or hides the whole bar.
            bar.Container = Child(h, name);
            bar.ProgressBar = bar.Container->AddComponent<UIProgressBar>();
            bar.Container->AddComponent<engine::Text>();
            bar.BossNameText = bar.Container->AddComponent<Orvane::Localization::LocalizedText>();
            h->BossHUD.push_back(bar);
        }
        h->GoldCanvas = Add<engine::Canvas>(h, "Gold canvas");
        h->TimerCanvas = Add<engine::Canvas>(h, "Timer canvas");
        h->KillsCanvas = Add<engine::Canvas>(h, "Kills canvas");
        h->UpperHUDBottomRectTransform = Add<engine::RectTransform>(h, "Upper HUD bottom");
        h->Progress = Add<MissionProgress>(h, "Progress");
        h->Progress->TimerText = Add<engine::Text>(h, "Timer");
        // There is one icon but there are two bars: icons follow the number of bosses defeated,
        // bars the bosses being fought.
        h->Progress->BossIcons.push_back(Add<engine::Image>(h, "Boss icon"));
        h->Progress->BossDeadSprite = engine::Sprite::Create("BossDead", {0, 0, 8, 8});
        h->MissionObjectiveText = Add<ObjectiveText>(h, "Banner");
        h->GoldContainer = Child(h, "Gold");
        h->KillContainer = Child(h, "Kill");
        h->XPContainer = Child(h, "XP");
        h->BossHealthContainer = Child(h, "Boss health");
        h->BossHealthTransform = h->BossHealthContainer->AddComponent<engine::RectTransform>();
        h->BossMeterFader = h->BossHealthContainer->AddComponent<CanvasGroupFader>();
        h->AutoPlayButton = Child(h, "Autoplay");
        h->WarningContainer = Child(h, "Warning");
        h->WarningIcon = Add<engine::Image>(h, "Warning icon");
        h->WarningIconTransform = h->WarningIcon->transform();
        h->WarningTMP = Add<engine::Text>(h, "Warning text");
        h->WarningTextTransform = h->WarningTMP->transform();
        h->WarningTextBgCenter = Add<engine::Image>(h, "Bg centre");
        h->WarningTextBgLeft = Add<engine::Image>(h, "Bg left");
        h->WarningTextBgRight = Add<engine::Image>(h, "Bg right");
        h->AutoPlayPointerTransform = Child(h, "Pointer")->transform();
        // The base scale of one half shows that the curve, which runs from 1 to 2, multiplies the
        // designer's scale.
        h->AutoPlayPointerTransform->localScale = engine::Vector3(0.5f, 0.5f, 0.5f);
        h->AutoPlayPointerCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        return h;
    }

    std::shared_ptr<BossHUDData> Boss(const char* name, float maxHealth) {
        auto data = std::make_shared<BossHUDData>();
        data->Name = name;
        data->MaxHealth = data->CurrentHealth = maxHealth;
        // Each call draws a new identifier, so two bosses differ even if name and health were
        // equal.
        data->UniqueID = UniqueID::Get();
        return data;
    }

    MissionManager* missions = nullptr;
    GameHUD* hud = nullptr;
    SurvivalMission mission;
};

TEST_F(GameHUDTest, SecondHUDWarnsOnceAndLeavesTheFirstRegistered) {
    hud->Init();
    EXPECT_EQ(GameHUD::Instance.Get(), hud);
    EXPECT_EQ(GameManager::HUDBaseInstance.Get(), hud);

    LogCapture log;
    GameHUD* second = MakeHUD();
    // The second Init leaves both registrations alone, the HUD's own and the one GameManager holds
    // for the base type.
    second->Init();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"GameHUD has already been initialized!"});
    EXPECT_EQ(GameHUD::Instance.Get(), hud);
    EXPECT_EQ(GameManager::HUDBaseInstance.Get(), hud);

    // A HUD gone with its scene no longer counts: the next scene's registers itself.
    engine::DestroyImmediate(hud->gameObject());
    EXPECT_FALSE(GameManager::HUDBaseInstance);
    // The HUD that was turned away before can be initialized again and now takes the free place.
    second->Init();
    EXPECT_EQ(GameHUD::Instance.Get(), second);
}

TEST_F(GameHUDTest, CanvasSortOrdersFollowTheModalLayer) {
    struct Case { Location location; int gold, timer, kills; };
    // Gold is raised to 510 on the pause, win and lose screens. Winning puts timer and kills at
    // 490, below the usual 500; losing keeps the kills raised. The value 9 names no location and
    // must give the same orders as the game itself.
    const std::vector<Case> cases = {{Location::Pause, 510, 510, 510},
                                     {Location::Win, 510, 490, 490},
                                     {Location::Lose, 510, 490, 510},
                                     {Location::Game, 500, 500, 500},
                                     {static_cast<Location>(9), 500, 500, 500}};
    // Called through the base class, as code that knows only HUDBase would do it.
    HUDBase* base = hud;
    for (const Case& c : cases) {
        base->SetHUDCanvasSortOrder(c.location);
        EXPECT_EQ(hud->GoldCanvas->sortingOrder, c.gold) << static_cast<int>(c.location);
        EXPECT_EQ(hud->TimerCanvas->sortingOrder, c.timer) << static_cast<int>(c.location);
        EXPECT_EQ(hud->KillsCanvas->sortingOrder, c.kills) << static_cast<int>(c.location);
    }
}

TEST_F(GameHUDTest, PickedUpCoinsAndKillsReachTheLabelsAndTheSessionAtTheEndOfTheFrame) {
    hud->Init();
    // One frame passes first, so that the writes checked below come from the pickups and not from
    // Init.
    engine::Engine::Tick(0.02f);
    HUDBase* base = hud;
    base->IncreaseCoinCount(5);
    base->IncreaseCoinCount(3);
    hud->IncrementKillCountHUD();
    // The pickups are only gathered so far; 5 + 3 reach the session as 8 in one write when the
    // frame ends.
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 0);
    engine::Engine::Tick(0.02f);
    EXPECT_EQ(hud->Coins->text, "8");
    EXPECT_EQ(hud->KillCountValue->text, "1");
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 8);

    // A frame without changes writes no label.
    const int writes = hud->Coins->setTextCount + hud->KillCountValue->setTextCount;
    engine::Engine::Tick(0.02f);
    EXPECT_EQ(hud->Coins->setTextCount + hud->KillCountValue->setTextCount, writes);
}

TEST_F(GameHUDTest, ResumedSquadShowsItsSavedCoinsAndKills) {
    hud->Init();
    hud->ResetKillCountHUD(12);
    hud->ResetCoinCount(37);
    // No frame has passed: unlike a pickup, a reset fills the labels and the session immediately.
    EXPECT_EQ(hud->KillCountValue->text, "12");
    EXPECT_EQ(hud->Coins->text, "37");
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 37);
    // The value is overwritten to show that the frame's end stores the total again, as 37 and not
    // as 37 added twice.
    SessionData::IntDict["CoinPickupInMission"] = 0;  // the end of the frame writes it again
    engine::Engine::Tick(0.02f);
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 37);
    EXPECT_EQ(hud->Coins->text, "37");
}

TEST_F(GameHUDTest, BossBarsAreHandedOutInOrderAndMatchedByIdentifier) {
    hud->Init();
    auto first = Boss("Boss A", 100.0f);
    auto second = Boss("Boss B", 200.0f);
    hud->StartBossHUD(first);
    hud->StartBossHUD(second);
    EXPECT_EQ(hud->Progress->TimerText->text, "BOSS");
    EXPECT_TRUE(hud->BossHealthContainer->activeSelf());
    // During a boss fight the boss health container takes the place of the experience bar.
    EXPECT_FALSE(hud->XPContainer->activeSelf());
    EXPECT_EQ(hud->BossHUD[0].BossNameText->Key(), "Boss A");
    EXPECT_EQ(hud->BossHUD[1].BossNameText->Key(), "Boss B");
    EXPECT_FLOAT_EQ(hud->BossHUD[1].ProgressBar->CurrentPercent(), 1.0f);

    // Another record with the same identifier value names the same boss.
    BossHUDData damage = *first;
    // Health below zero must be held at 0 on the bar; the other boss keeps its 200.
    damage.CurrentHealth = -5.0f;
    hud->UpdateBossHUD(damage);
    EXPECT_FLOAT_EQ(hud->BossHUD[0].ProgressBar->CurrentAmount(), 0.0f);
    EXPECT_FLOAT_EQ(hud->BossHUD[1].ProgressBar->CurrentAmount(), 200.0f);
    // The amount changes at once, while the visible share is read only after 80 frames, 1.6 s,
    // which gives the bar time to run down.
    for (int i = 0; i < 80; ++i) engine::Engine::Tick(0.02f);
    EXPECT_FLOAT_EQ(hud->BossHUD[0].ProgressBar->CurrentPercent(), 0.0f);

    // With every bar taken a further boss gets none.
    LogCapture log;
    // Both bars are in use. The third boss is reported as an error and must not take over a bar
    // that still belongs to another.
    hud->StartBossHUD(Boss("Boss C", 50.0f));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"GameHUD has no boss bar left for Boss C"});
    EXPECT_EQ(hud->BossHUD[1].BossNameText->Key(), "Boss B");
}

TEST_F(GameHUDTest, EndingABossFightMarksItsIconUnlessTheSceneResets) {
    hud->Init();
    hud->StartBossHUD(Boss("Boss A", 100.0f));
    // A reset ends the fight without a win: the bars are hidden and the experience bar returns,
    // but no boss is counted as defeated.
    hud->ResetObj();
    EXPECT_EQ(hud->Progress->BossDefeatedCount(), 0);
    EXPECT_FALSE(hud->BossHealthContainer->activeSelf());
    EXPECT_FALSE(hud->BossHUD[0].Container->activeSelf());
    EXPECT_TRUE(hud->XPContainer->activeSelf());

    hud->StartBossHUD(Boss("Boss B", 100.0f));
    EXPECT_EQ(hud->BossHUD[0].BossNameText->Key(), "Boss B");  // bars are handed out afresh
    // False marks a real end of the fight, so the count rises and the first icon gets the dead
    // sprite.
    hud->EndBossHUD(false);
    EXPECT_EQ(hud->Progress->BossDefeatedCount(), 1);
    EXPECT_EQ(hud->Progress->BossIcons[0]->sprite, hud->Progress->BossDeadSprite);
    EXPECT_FALSE(hud->Progress->InBossFight());
}

TEST_F(GameHUDTest, AutoPlayPointerPlaysFiveCyclesOnceAndThenHides) {
    SessionData::BoolDict["ShowAutoPlayPointer"] = true;
    hud->Init();
    // Init uses the flag up, which is what limits the pointer to one showing per request.
    EXPECT_FALSE(SessionData::Flag("ShowAutoPlayPointer"));
    engine::Object* pointer = hud->AutoPlayPointerTransform->gameObject();
    EXPECT_TRUE(pointer->activeSelf());
    // Cycles of 2 s, stepped in quarter seconds: the pointer hides on the 40th frame.
    for (int frame = 1; frame < 40; ++frame) {
        engine::Engine::Tick(0.25f);
        ASSERT_TRUE(pointer->activeSelf()) << frame;
    }
    // After 39 frames 9.75 s have passed, which is 1.75 s into the fifth cycle of 2 s. That is
    // 0.875 of the cycle, where the curve gives 1.875, times the base scale of 0.5.
    EXPECT_FLOAT_EQ(hud->AutoPlayPointerTransform->localScale.x, 0.5f * (1.0f + 0.875f));
    engine::Engine::Tick(0.25f);
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FALSE(hud->ShowingAutoPlayPointer());

    // The old HUD has to go so that the next can register. The session lives on with its flag
    // cleared, so the new pointer stays hidden.
    engine::DestroyImmediate(hud->gameObject());
    GameHUD* next = MakeHUD();
    next->Init();
    EXPECT_FALSE(next->AutoPlayPointerTransform->gameObject()->activeSelf());
}

TEST_F(GameHUDTest, InitSetsTheWidgetsUpForTheMission) {
    missions->CurMission = &mission;
    // The mask has just the AutoPlay bit set and the button is expected to show, so a set bit does
    // not hide it.
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::AutoPlay));
    hud->Init();
    EXPECT_EQ(hud->Progress->CurType(), MissionProgress::Type::Survival);
    EXPECT_TRUE(hud->AutoPlayButton->activeSelf());
    EXPECT_TRUE(hud->GoldContainer->activeSelf());
    EXPECT_FLOAT_EQ(hud->BossMeterFader->Alpha(), 1.0f);
}

TEST_F(GameHUDTest, TutorialMissionHidesTheCountersAndMovesTheUpperHUD) {
    missions->CurMission = &mission;
    // The mission is still a survival mission; the tutorial flag must win over its type when the
    // progress display is chosen.
    SessionData::IsTutorialMission = true;
    // The x of 7 is set before Init to show that only y is moved, to -24.
    hud->BossHealthTransform->SetAnchoredPosition({7.0f, 0.0f});
    hud->Init();
    EXPECT_EQ(hud->Progress->CurType(), MissionProgress::Type::Tutorial);
    for (engine::Object* hidden : {hud->GoldContainer, hud->KillContainer, hud->XPContainer, hud->AutoPlayButton})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_FLOAT_EQ(hud->BossMeterFader->Alpha(), 0.0f);
    EXPECT_EQ(hud->BossHealthTransform->anchoredPosition(), engine::Vector2(7.0f, -24.0f));
    EXPECT_FLOAT_EQ(hud->UpperHUDBottomRectTransform->anchoredPosition().y, 112.0f);

    hud->StartBossHUD(Boss("Boss A", 100.0f));
    // Ending a fight normally brings the experience bar back, so this path needs its own check for
    // the tutorial.
    hud->EndBossHUD(false);
    EXPECT_FALSE(hud->XPContainer->activeSelf());  // the tutorial never shows the experience bar
}

TEST_F(GameHUDTest, WarningBannerAnimatesThroughItsOwnMaterialCopies) {
    // Stands for a material shared with other graphics, which the HUD must copy before animating
    // it.
    const engine::MaterialPtr designerBg = engine::Material::Copy(*engine::Graphic::defaultMaterial());
    hud->WarningTextBgCenter->material = designerBg;
    hud->Init();
    const engine::MaterialPtr bg = hud->WarningTextBgMaterial();
    ASSERT_TRUE(bg);
    EXPECT_NE(bg, designerBg);
    // The three background pieces share one copy, so a single alpha write fades them together.
    EXPECT_EQ(hud->WarningTextBgLeft->material, bg);
    EXPECT_EQ(hud->WarningTextBgRight->material, bg);

    hud->SetWarningEnabled(true);
    EXPECT_TRUE(hud->WarningContainer->activeSelf());
    // The arguments are icon scale, text scale, the alpha of icon and background, and the alpha of
    // the text.
    hud->SetAllWarningTransforms(2.0f, 3.0f, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(hud->WarningIconTransform->localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(hud->WarningTextTransform->localScale.y, 3.0f);
    EXPECT_FLOAT_EQ(hud->WarningIconMaterial()->GetFloat("_Alpha"), 0.5f);
    EXPECT_FLOAT_EQ(bg->GetFloat("_Alpha"), 0.5f);
    // The shared material never received the property, so the animation touched only the copy.
    EXPECT_FALSE(designerBg->HasProperty("_Alpha"));
    EXPECT_FLOAT_EQ(hud->WarningTMP->color.a, 0.25f);
    hud->SetWarningTextScale(1.5f);
    EXPECT_FLOAT_EQ(hud->WarningTextTransform->localScale.x, 1.5f);
    // Scaling the text alone leaves the icon at the 2 set before.
    EXPECT_FLOAT_EQ(hud->WarningIconTransform->localScale.x, 2.0f);
}

TEST_F(GameHUDTest, ExperienceBarFollowsTheLocalSquad) {
    auto* squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
    SquadController squad;
    // Entries are looked up by the current level, counted from 0: level 2 needs 50, so 30 points
    // fill 0.6 of the bar and the label names the next level, 3.
    XPData levels{{10, 20, 50}};
    squads->LocalSquad = &squad;
    squads->XPLevelData = &levels;
    squad.CurXP = 30;
    squad.XPLevel = 2;
    hud->UpdateXPInfo(true);
    EXPECT_FLOAT_EQ(hud->XPProgressBar->GoalAmount(), 50.0f);
    EXPECT_FLOAT_EQ(hud->XPProgressBar->CurrentPercent(), 0.6f);
    EXPECT_EQ(hud->NextXPLevel->text, "3");
    squad.CurXP = 40;
    // An update within the same level moves the amount to 40 and leaves the label as it is.
    hud->UpdateXPInfo(false);
    EXPECT_FLOAT_EQ(hud->XPProgressBar->CurrentAmount(), 40.0f);
    EXPECT_EQ(hud->NextXPLevel->text, "3");
}

}  // namespace
