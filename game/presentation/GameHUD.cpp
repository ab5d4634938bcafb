/*
 * Keeps the mission HUD in step with play. Init registers the HUD and arranges it for a tutorial
 * or a standard mission. Kill and coin calls merely change counters, and LateUpdate compares these
 * with the values last shown, so a label is rewritten at most once there per frame however many
 * pickups occur. Boss bars follow their own cycle: StartBossHUD hands out the next bar,
 * UpdateBossHUD finds it again by the boss's ID, and EndBossHUD hides them all and starts again
 * from the first.
 */
#include "game/presentation/GameHUD.h"

#include <algorithm>
#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/ObjectiveArrow.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ObjectiveText.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/presentation/XPContainer.h"
#include "game/ui/UIProgressBar.h"

engine::ObjRef<GameHUD> GameHUD::Instance;

namespace {

constexpr float kBossMeterFadeInTime = 0.5f;

void SetActive(engine::Object* object, bool value) {
    if (object) object->SetActive(value);
}

void SetUniformScale(engine::Transform* transform, float scale) {
    if (transform) transform->localScale = engine::Vector3(scale, scale, scale);
}

void SetAnchoredY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    rect->SetAnchoredPosition(engine::Vector2(rect->anchoredPosition().x, y));
}

void SetSortingOrder(engine::Canvas* canvas, int order) {
    if (canvas) canvas->sortingOrder = order;
}

// GameOverModal fills the same key from the resume save when no mission is running, so the name
// must match there.
void WriteSessionCoins(int32_t coins) { SessionData::IntDict["CoinPickupInMission"] = coins; }

}  // namespace

void GameHUD::Init() {
    // Returns before HUDBaseInstance is touched, so the first HUD stays registered under both
    // names.
    if (Instance) {
        engine::Log::Warning("GameHUD has already been initialized!");
        return;
    }
    Instance = this;
    GameManager::HUDBaseInstance = this;

    MakeWarningMaterials();
    if (Progress) Progress->AwakeInit();
    if (MissionObjectiveText) MissionObjectiveText->AwakeInit();
    if (ObjArrow) ObjArrow->AwakeInit();
    StartAutoPlayPointer();
    if (BossMeterFader) BossMeterFader->SetFade(1.0f);

    const MissionManager* missions = MissionManager::Instance.Get();
    const GameMissionBase* mission = missions ? missions->CurMission : nullptr;
    // Without a mission the widgets are initialised, but the layout and the autoplay button keep
    // the state they had.
    if (!mission) return;
    if (SessionData::IsTutorialMission) {
        if (Progress) Progress->SetType(MissionProgress::Type::Tutorial);
        SetActive(GoldContainer, false);
        SetActive(KillContainer, false);
        SetActive(XPContainer, false);
        // Starts the boss meter faded out; StartBossHUD fades it in for tutorials. Other missions
        // keep the 1 set above.
        if (BossMeterFader) BossMeterFader->SetFade(0.0f);
        SetAnchoredY(BossHealthTransform, BossMeterTutorialPosY);
        SetAnchoredY(UpperHUDBottomRectTransform, UpperHUDEndInTutorial);
    } else if (Progress) {
        Progress->SetMission(mission);
    }
    SetActive(AutoPlayButton, PlayerLocks::AreUnlocked(PlayerLocks::Locks::AutoPlay));
}

void GameHUD::MakeWarningMaterials() {
    if (WarningIcon) warningIconMatInst = WarningIcon->CreateMaterialInstance();
    if (WarningTextBgCenter) {
        // One copy serves all three background pieces, so a single alpha write in
        // SetAllWarningTransforms changes them together and leaves the source material alone.
        warningTextBgMatInst = engine::Material::Copy(*WarningTextBgCenter->materialForRendering());
        for (engine::Image* image : {WarningTextBgCenter, WarningTextBgLeft, WarningTextBgRight})
            if (image) image->material = warningTextBgMatInst;
    }
}

void GameHUD::StartAutoPlayPointer() {
    auto flag = SessionData::BoolDict.find("ShowAutoPlayPointer");
    const bool show = flag != SessionData::BoolDict.end() && flag->second;
    if (!show) {
        if (AutoPlayPointerTransform) AutoPlayPointerTransform->gameObject()->SetActive(false);
        return;
    }
    // Uses up the request, so a HUD created later does not show the pointer again unless the flag
    // is set anew.
    flag->second = false;
    if (AutoPlayPointerTransform) {
        AutoPlayPointerTransform->gameObject()->SetActive(true);
        // Read before the animation starts, because StepAutoPlayPointer overwrites localScale with
        // multiples of this value.
        fAutoPlayBaseScale = AutoPlayPointerTransform->localScale.x;
    }
    bShowAutoPlayPointer = true;
    fPointerCurvePos = 0.0f;
    iPointerRepeatCount = AutoPlayPointerRepeatCount;
    // The default of 2 seconds gives 0.5 progress per second. Zero or less gives a step of 0,
    // which avoids the division and holds the pointer at the start of its curve.
    fPointerTimestep = AutoPlayCurveSpeed > 0.0f ? 1.0f / AutoPlayCurveSpeed : 0.0f;
}

void GameHUD::LateUpdate() {
    // A second HUD that Init turned away must not write its counts over the session's coins.
    if (Instance.Get() != this) return;
    dt = engine::Time::deltaTime;
    if (iKillCount != iPreviousKillCount) {
        if (KillCountValue) KillCountValue->SetText(std::to_string(iKillCount));
        iPreviousKillCount = iKillCount;
    }
    if (iCoinCount != iPreviousCoinCount) {
        WriteSessionCoins(iCoinCount);
        ShowCoins();
        iPreviousCoinCount = iCoinCount;
    }
    if (bShowAutoPlayPointer) StepAutoPlayPointer();
}

void GameHUD::StepAutoPlayPointer() {
    engine::Object* pointer = AutoPlayPointerTransform ? AutoPlayPointerTransform->gameObject() : nullptr;
    // Brings the pointer back if something else has hidden it while its cycles are still running.
    if (pointer && !pointer->activeSelf()) pointer->SetActive(true);
    fPointerCurvePos += fPointerTimestep * dt;
    if (fPointerCurvePos >= 1.0f) {
        // Keeps the overshoot, so 1.1 carries on at 0.1 and the rhythm does not slip with the
        // frame rate.
        fPointerCurvePos -= 1.0f;
        // The count is lowered before the test, so a repeat count of 4 goes 3, 2, 1, 0, -1 and the
        // pointer is hidden at the end of the fifth cycle.
        if (--iPointerRepeatCount < 0) {
            if (pointer) pointer->SetActive(false);
            bShowAutoPlayPointer = false;
        }
    }
    SetUniformScale(AutoPlayPointerTransform, AutoPlayPointerCurve.Evaluate(fPointerCurvePos) * fAutoPlayBaseScale);
}

void GameHUD::ShowCoins() {
    if (Coins) Coins->SetText(std::to_string(iCoinCount));
}

void GameHUD::ResetKillCountHUD(int32_t kills) {
    iKillCount = kills;
    if (KillCountValue) KillCountValue->SetText(std::to_string(iKillCount));
    // Both labels and the session's coin value are written again at the end of the frame.
    iPreviousKillCount = -1;
    // -1 differs from any count of zero or more, which forces the comparison in LateUpdate to
    // fail.
    iPreviousCoinCount = -1;
}

void GameHUD::ResetCoinCount(int32_t coins) {
    iCoinCount = coins;
    // Written at once rather than in LateUpdate, so code that reads the session later in this
    // frame already gets the new value.
    WriteSessionCoins(coins);
    ShowCoins();
}

// The leading :: is needed because the member XPContainer hides the class of the same name.
void GameHUD::UpdateXPInfo(bool newLevel) { ::XPContainer::ShowSquadXP(XPProgressBar, NextXPLevel, newLevel); }

void GameHUD::StartBossHUD(const std::shared_ptr<BossHUDData>& data) {
    if (!data) return;
    if (Progress) Progress->SetBossHUDEnabled(true);
    SetActive(BossHealthContainer, true);
    if (SessionData::IsTutorialMission && BossMeterFader) BossMeterFader->StartFadeIn(kBossMeterFadeInTime);
    SetActive(XPContainer, false);
    // With more bosses than bars the extra boss is logged and gets none; the container and
    // Progress have already switched to boss mode by then.
    if (iBossHUDIndex < 0 || static_cast<size_t>(iBossHUDIndex) >= BossHUD.size()) {
        engine::Log::Error("GameHUD has no boss bar left for {0}", data->Name);
        return;
    }
    BossHUDContainer& bar = BossHUD[iBossHUDIndex];
    SetActive(bar.Container, true);
    if (bar.BossNameText) bar.BossNameText->SetKey(data->Name);
    // Shares ownership of the boss data, which keeps the ID that UpdateBossHUD matches on alive as
    // long as the bar holds it.
    bar.BossHUDData = data;
    if (bar.ProgressBar) bar.ProgressBar->Init(data->MaxHealth, nullptr, 0.0f, data->MaxHealth, false);
    ++iBossHUDIndex;
}

void GameHUD::UpdateBossHUD(const BossHUDData& data) {
    for (BossHUDContainer& bar : BossHUD) {
        // The loop does not stop at the first match, so every bar holding this ID is updated. Bars
        // that were never handed out have no data and are skipped.
        if (!bar.BossHUDData || !(bar.BossHUDData->UniqueID == data.UniqueID)) continue;
        if (bar.ProgressBar) bar.ProgressBar->UpdateProgress(std::max(data.CurrentHealth, 0.0f));
    }
}

// With reset true, Progress is not told that the boss mode has ended: ResetObj passes true after
// it has already reset Progress directly.
void GameHUD::EndBossHUD(bool reset) {
    iBossHUDIndex = 0;
    SetActive(BossHealthContainer, false);
    // The tutorial layout hides the experience bar in Init, so it must not reappear here.
    if (!SessionData::IsTutorialMission) SetActive(XPContainer, true);
    if (!reset && Progress) Progress->SetBossHUDEnabled(false);
    for (BossHUDContainer& bar : BossHUD) SetActive(bar.Container, false);
}

void GameHUD::SetWarningEnabled(bool enabled) { SetActive(WarningContainer, enabled); }

void GameHUD::SetAllWarningTransforms(float iconScale, float textScale, float iconAlpha, float textAlpha) {
    SetUniformScale(WarningIconTransform, iconScale);
    SetUniformScale(WarningTextTransform, textScale);
    if (warningIconMatInst) warningIconMatInst->SetFloat("_Alpha", iconAlpha);
    // The background follows the icon's alpha; textAlpha reaches just the label. Both materials
    // are the instances made in Init, and are null if their images were not assigned.
    if (warningTextBgMatInst) warningTextBgMatInst->SetFloat("_Alpha", iconAlpha);
    if (WarningTMP) WarningTMP->color.a = textAlpha;
}

void GameHUD::SetWarningTextScale(float textScale) { SetUniformScale(WarningTextTransform, textScale); }

void GameHUD::SetHUDCanvasSortOrder(HudCanvasLocation location) {
    struct Orders { int gold, timer, kills; };
    // Locations without a case of their own fall back to 500 for all three, which also undoes the
    // order set by an earlier pause or result screen.
    Orders orders{500, 500, 500};
    switch (location) {
        case HudCanvasLocation::Pause: orders = {510, 510, 510}; break;
        case HudCanvasLocation::Win: orders = {510, 490, 490}; break;
        case HudCanvasLocation::Lose: orders = {510, 490, 510}; break;
        default: break;
    }
    SetSortingOrder(GoldCanvas, orders.gold);
    SetSortingOrder(TimerCanvas, orders.timer);
    SetSortingOrder(KillsCanvas, orders.kills);
}

void GameHUD::UpdateAfterModal() {
    if (Progress) Progress->UpdateAfterModal();
}

void GameHUD::ResetObj() {
    if (Progress) Progress->ResetObj();
    EndBossHUD(true);
}

void GameHUD::RemapReferences(const engine::CloneMap& map) {
    map.Remap(KillCountValue);
    map.Remap(NextXPLevel);
    map.Remap(Coins);
    map.Remap(XPProgressBar);
    // The bars are held by value in the list, so their references are remapped one by one.
    // BossHUDData is left out because it is assigned during play.
    for (BossHUDContainer& bar : BossHUD) {
        map.Remap(bar.Container);
        map.Remap(bar.ProgressBar);
        map.Remap(bar.BossNameText);
    }
    map.Remap(GoldCanvas);
    map.Remap(TimerCanvas);
    map.Remap(KillsCanvas);
    map.Remap(TutorialSpeechBubble);
    map.Remap(UpperHUDBottomTransform);
    map.Remap(UpperHUDBottomRectTransform);
    map.Remap(MissionObjectiveText);
    map.Remap(ObjArrow);
    map.Remap(ObjTextBottomTransform);
    map.Remap(Progress);
    map.Remap(GoldContainer);
    map.Remap(KillContainer);
    map.Remap(XPContainer);
    map.Remap(BossHealthContainer);
    map.Remap(BossHealthTransform);
    map.Remap(BossMeterFader);
    map.Remap(AutoPlayButton);
    map.Remap(WarningContainer);
    map.Remap(WarningIcon);
    map.Remap(WarningIconTransform);
    map.Remap(WarningTMP);
    map.Remap(WarningTextLoc);
    map.Remap(WarningTextBgCenter);
    map.Remap(WarningTextBgLeft);
    map.Remap(WarningTextBgRight);
    map.Remap(WarningTextTransform);
    map.Remap(AutoPlayPointerTransform);
}
