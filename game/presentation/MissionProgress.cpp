/*
 * Drives the mission HUD widget from two independent choices: the mission type decides which parts
 * are active, and the objective type decides which of them are faded in and what the timer or
 * counter means. SetMission or SetType picks both, and the ObjTypeIs methods switch the objective
 * type during a mission. UpdateTimer and the count methods take in progress, while LateUpdate
 * draws the item count and plays the checkmark and pulse animations. AwakeInit has to run before
 * those animations, since it computes their speeds. Timer text is kept in a character buffer and
 * sent to the label only when a digit changes.
 */
#include "game/presentation/MissionProgress.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/BossFightEvent.h"
#include "game/mission/ObjectiveMission.h"
#include "game/mission/StaticUtils.h"
#include "game/mission/SurvivalMission.h"
#include "game/mission/SurviveObjectiveMission.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/ui/UIProgressBar.h"

namespace {

// InLastMinute in the header compares with its own 60.0f, so the two have to change together.
constexpr float kLastMinute = 60.0f;
// Below this many seconds a countdown also pulses at each half minute.
constexpr int32_t kHalfMinutePulsesBelow = 240;

void SetActive(engine::Object* object, bool value) {
    if (object) object->SetActive(value);
}

void SetUniformScale(engine::RectTransform* rect, float scale) {
    if (rect) rect->transform()->localScale = engine::Vector3(scale, scale, scale);
}

// A faded part jumps to its end alpha without a transition, else it fades there.
void Fade(CanvasGroupFader* fader, bool in, bool bNoTransition, float time) {
    if (!fader) return;
    if (bNoTransition) fader->SetFade(in ? 1.0f : 0.0f);
    else if (in) fader->StartFadeIn(time);
    else fader->StartFadeOut(time);
}

// Takes the last entry as the latest one, so the list has to be in order of start time. An empty
// list gives 0.
float LastEventStart(const MissionEventList& list) {
    return list.Events.empty() ? 0.0f : list.Events.back().EventStartTime;
}

}  // namespace

void MissionProgress::AwakeInit() {
    // Curve progress per second: 0.25 s gives 4. A time of zero or less gives 0 instead of a
    // division by zero, and the curve then stays at its start.
    fCheckmarkCurveTimestep = CheckmarkScaleTime > 0.0f ? 1.0f / CheckmarkScaleTime : 0.0f;
    fPulseTimestep = TimerPulseTime > 0.0f ? 1.0f / TimerPulseTime : 0.0f;
}

void MissionProgress::SetMission(const GameMissionBase* mission) {
    // A null mission, or one of another kind, fails all three casts and leaves the widget as it
    // was.
    if (const auto* survival = dynamic_cast<const SurvivalMission*>(mission)) {
        SetMissionVisuals(Type::Survival, ObjType::Timer);
        TotalLength = LastEventStart(survival->EventList);
        const float width = BossProgressionContainerTransform ? BossProgressionContainerTransform->rect().width : 0.0f;
        // With a container 600 wide and a last event at 300 s this is 2, so a boss at 120 s gets
        // its marker at x 240.
        fGameProgressionValue = TotalLength > 0.0f ? width / TotalLength : 0.0f;
        size_t marker = 0;
        for (const auto& entry : survival->EventList.Events) {
            if (!dynamic_cast<const BossFightEvent*>(entry.Event.get())) continue;
            if (marker >= Bosses.size()) {
                engine::Log::Error("MissionProgress has no marker left for the boss fight at {0} s", entry.EventStartTime);
                continue;
            }
            // The index moves on even past an empty marker entry, so later fights keep their own
            // markers.
            if (engine::RectTransform* boss = Bosses[marker++]) {
                boss->SetAnchoredPosition(engine::Vector2(fGameProgressionValue * entry.EventStartTime, 0.0f));
                boss->gameObject()->SetActive(true);
            }
        }
        // Markers beyond the number of fights in this mission are hidden.
        for (; marker < Bosses.size(); ++marker)
            if (Bosses[marker]) Bosses[marker]->gameObject()->SetActive(false);
        iBossDefeatedCount = 0;
        if (ProgressBar) ProgressBar->Init(0.0f, TotalLength, false);
    } else if (dynamic_cast<const ObjectiveMission*>(mission)) {
        SetMissionVisuals(Type::Objective, ObjType::Timer);
    } else if (const auto* surviveObjective = dynamic_cast<const SurviveObjectiveMission*>(mission)) {
        SetMissionVisuals(Type::SurviveObjective, ObjType::CountdownTimer);
        TotalLength = LastEventStart(surviveObjective->EventList);
        // The goal is the number picked when objectives are drawn at random, otherwise the whole
        // list. The bar counts objectives here, not seconds.
        iTotalNumObjectives = surviveObjective->ChooseRandomObjectives
                                  ? surviveObjective->NumberOfObjectivesToPick
                                  : static_cast<int32_t>(surviveObjective->Objectives.size());
        if (ProgressBar) ProgressBar->Init(0.0f, static_cast<float>(iTotalNumObjectives), false);
    }
}

void MissionProgress::SetMissionVisuals(Type inType, ObjType inObjType) {
    // Both values are stored first because the two calls below read them.
    type = inType;
    curObjType = inObjType;
    SetObjTypeVisuals(false);
    SetVisuals();
}

void MissionProgress::SetType(Type inType) {
    type = inType;
    switch (type) {
        case Type::Survival:
        case Type::Objective:
            curObjType = ObjType::Timer;
            SetObjTypeVisuals(false);
            break;
        case Type::SurviveObjective:
            curObjType = ObjType::CountdownTimer;
            SetObjTypeVisuals(false);
            break;
        // Tutorial and None keep the current objective type.
        default:
            break;
    }
    SetVisuals();
}

void MissionProgress::SetVisuals() {
    // Frame, boss progression, timer, progress bar, item count, checkmark.
    struct Shown { bool frame, bosses, timer, bar, count, checkmark; };
    Shown shown{};
    switch (type) {
        case Type::Survival: shown = {true, true, true, true, false, false}; break;
        case Type::Objective: shown = {true, false, true, false, true, true}; break;
        case Type::Tutorial: shown = {false, false, false, false, false, false}; break;
        case Type::SurviveObjective: shown = {true, false, true, true, false, true}; break;
        case Type::None: break;
    }
    // None leaves the active parts alone and only resets the timer colour below.
    if (type != Type::None) {
        SetActive(FrameContainer, shown.frame);
        SetActive(DropShadowContainer, shown.frame);
        SetActive(BossProgressionContainer, shown.bosses);
        SetActive(TimerContainer, shown.timer);
        if (ProgressBar) ProgressBar->gameObject()->SetActive(shown.bar);
        SetActive(ObjCountContainer, shown.count);
        SetActive(CheckmarkContainer, shown.checkmark);
        if (type == Type::Objective && ProgressBarFader) ProgressBarFader->SetFade(0.0f);
        // The checkmark's container is active but fully transparent, so StartCheckmark only has to
        // fade it in.
        if ((type == Type::Objective || type == Type::SurviveObjective) && CheckmarkContainerFader)
            CheckmarkContainerFader->SetFade(0.0f);
        if (type == Type::Objective) SetObjTypeVisuals(false);
    }
    if (TimerText) TimerText->color = NormalTimerColor;
}

void MissionProgress::SetObjTypeVisuals(bool bNoTransition) {
    if (type == Type::Tutorial) return;
    switch (curObjType) {
        case ObjType::Timer:
        case ObjType::CountdownTimer:
            Fade(ObjCountContainerFader, false, bNoTransition, kFadeTime);
            Fade(TimerContainerFader, true, bNoTransition, kFadeTime);
            Fade(ProgressBarFader, true, bNoTransition, kFadeTime);
            break;
        case ObjType::ItemCount:
            Fade(ObjCountContainerFader, true, bNoTransition, kFadeTime);
            Fade(ProgressBarFader, true, bNoTransition, kFadeTime);
            Fade(TimerContainerFader, false, bNoTransition, kFadeTime);
            // The bar was scaled for something else before, so it is set up again for the item
            // count and its maximum.
            if (ProgressBar)
                ProgressBar->Init(static_cast<float>(iCurCount), static_cast<float>(iMaxCount), false);
            break;
        case ObjType::None:
            break;
    }
    Fade(CheckmarkContainerFader, false, bNoTransition, kFadeTime);
    // Clearing the flag lets the next goal trigger its own checkmark, as the count methods do not
    // start one while it is set.
    bCheckmarkAppearing = false;
}

void MissionProgress::ObjTypeIsTimer() {
    if (type == Type::Survival || type == Type::Objective) curObjType = ObjType::Timer;
    else if (type == Type::SurviveObjective) curObjType = ObjType::CountdownTimer;
    SetObjTypeVisuals(false);
}

void MissionProgress::ObjTypeIsItemCount(engine::SpritePtr icon, int32_t max, int32_t start) {
    // The maximum has to be in place before UpdateItemCount compares the count with it.
    iMaxCount = max;
    iCurCount = start;
    curObjType = ObjType::ItemCount;
    // No real count is -1, so LateUpdate redraws the text even if the new count equals the old
    // one.
    iPrevCount = -1;
    maxCountStr = "/" + std::to_string(max);
    UpdateItemCount(start);
    if (CountIcon) CountIcon->sprite = std::move(icon);
    SetObjTypeVisuals(false);
}

void MissionProgress::UpdateItemCount(int32_t count) {
    iCurCount = count;
    // Overshooting counts as reaching the goal. The flag stays set after the animation ends, so
    // further counts do not replay it.
    if (iCurCount >= iMaxCount && !bCheckmarkAppearing) StartCheckmark();
}

void MissionProgress::UpdateObjectiveCount(int32_t count) {
    // Once the goal is reached, later counts are ignored and the bar keeps its last value.
    if (bCheckmarkAppearing) return;
    if (ProgressBar) ProgressBar->UpdateProgress(static_cast<float>(count));
    if (count >= iTotalNumObjectives) StartCheckmark();
}

void MissionProgress::StartCheckmark() {
    bCheckmarkAppearing = true;
    fCheckmarkCurvePos = 0.0f;
    if (CheckmarkContainerFader) CheckmarkContainerFader->StartFadeIn(kFadeTime);
}

void MissionProgress::SetTimerBarTo(float time) {
    if (ProgressBar) ProgressBar->SetProgressTo(time);
}

void MissionProgress::StartPulse() {
    bTimerPulsing = true;
    fPulseCurvePos = 0.0f;
}

void MissionProgress::UpdateTimer(float time) {
    // Nothing is drawn during a boss fight, or the digits would overwrite "BOSS".
    if (bInBossFight) return;
    int32_t first = 0;
    int32_t second = 0;
    if (curObjType == ObjType::CountdownTimer) {
        const float timeLeft = TotalLength - time;
        // True only on the call that crosses the minute, such as from 60.01 to 59.99. The previous
        // value starts at 100000, so a countdown shorter than a minute crosses on its first call.
        if (fPrevTimeLeft >= kLastMinute && timeLeft < kLastMinute) {
            if (TimerText) TimerText->color = LastMinuteTimerColor;
            // The format changes from minutes and seconds to seconds and tenths. 1000 can be
            // neither, so DrawTimerValues rewrites both fields even where the numbers happen to
            // match.
            iLastMinVal = 1000;
            iLastSecVal = 1000;
            timerText[2] = '.';
            StartPulse();
        }
        fPrevTimeLeft = timeLeft;
        const auto wholeSeconds = static_cast<int32_t>(timeLeft);
        // Seconds and tenths: 42.37 left gives 42 and 3, shown as "42.3". Past the end both are
        // held at 0.
        if (wholeSeconds < static_cast<int32_t>(kLastMinute)) {
            first = timeLeft < 0.0f ? 0 : wholeSeconds;
            second = timeLeft < 0.0f ? 0 : static_cast<int32_t>(timeLeft * 10.0f) % 10;
        } else {
            first = wholeSeconds / 60;
            second = wholeSeconds % 60;
            // The last drawn values are compared here, before DrawTimerValues replaces them. Going
            // from 3:00 to 2:59 is a new minute; going from 2:30 to 2:29 is a new half minute, as
            // 149 is below 240 and the seconds drop from 30 to 29. At 4:30 there is no pulse.
            const bool newMinute = first != iLastMinVal;
            const bool newHalfMinute = wholeSeconds < kHalfMinutePulsesBelow && iLastSecVal >= 30 && second < 30;
            if (newMinute || newHalfMinute) StartPulse();
        }
    } else if (curObjType == ObjType::Timer) {
        // Elapsed time counts up: 125.7 s gives 2 and 5, shown as " 2:05". Only this mode moves
        // the bar with time.
        const auto wholeSeconds = static_cast<int32_t>(time);
        first = wholeSeconds / 60;
        second = wholeSeconds % 60;
        if (ProgressBar) ProgressBar->UpdateProgress(time);
    } else {
        return;
    }
    // The countdown branch has already stored this call's time left, so InLastMinute matches the
    // format of the values passed.
    DrawTimerValues(first, second, InLastMinute());
}

void MissionProgress::DrawTimerValues(int32_t first, int32_t second, bool lastMinute) {
    bool changed = false;
    if (first != iLastMinVal) {
        iLastMinVal = first;
        const int32_t digits = StaticUtils::UIntToCharArray(static_cast<uint32_t>(std::max(first, 0)), charBuf);
        if (digits >= 2) {
            timerText[0] = charBuf[0];
            timerText[1] = charBuf[1];
        } else {
            // A single digit is padded to keep the separator in place: " 7:05" normally, "07.3" in
            // the last minute.
            timerText[0] = lastMinute ? '0' : ' ';
            timerText[1] = charBuf[0];
        }
        changed = true;
    }
    if (second != iLastSecVal) {
        iLastSecVal = second;
        if (lastMinute) {
            timerText[3] = static_cast<char>('0' + second % 10);
            // Tenths need one digit, so the last position is cleared and ShowTimerBuffer skips it.
            timerText[4] = '\0';
        } else {
            timerText[3] = static_cast<char>('0' + (second / 10) % 10);
            timerText[4] = static_cast<char>('0' + second % 10);
        }
        changed = true;
    }
    if (changed) ShowTimerBuffer();
}

void MissionProgress::ShowTimerBuffer() {
    if (!TimerText) return;
    std::string shown;
    for (char c : timerText)
        if (c != '\0') shown.push_back(c);
    TimerText->SetText(shown);
}

void MissionProgress::SetBossHUDEnabled(bool enabled) {
    if (enabled) {
        bInBossFight = true;
        if (TimerText) TimerText->SetText("BOSS");
        return;
    }
    // Disabling also records a defeat, so it should be called once per fight. The count rises even
    // when there is no icon to change, which keeps later icons matched to their fights.
    bInBossFight = false;
    if (iBossDefeatedCount >= 0 && static_cast<size_t>(iBossDefeatedCount) < BossIcons.size() &&
        BossIcons[iBossDefeatedCount])
        BossIcons[iBossDefeatedCount]->sprite = BossDeadSprite;
    ++iBossDefeatedCount;
}

void MissionProgress::UpdateAfterModal() {
    if (bInBossFight) {
        if (TimerText) TimerText->SetText("BOSS");
        return;
    }
    // The buffer still holds the last digits drawn, so the text can be restored without waiting
    // for UpdateTimer to see a change.
    ShowTimerBuffer();
}

void MissionProgress::ResetObj() {
    // Neither field can be -1, so the UpdateTimer call below redraws both.
    iLastMinVal = -1;
    iLastSecVal = -1;
    // A countdown that reached its last minute left its separator and colour behind.
    if (InLastMinute()) {
        timerText[2] = ':';
        if (TimerText) TimerText->color = NormalTimerColor;
    }
    // Has to follow the check above, which relies on the old value to tell that the last minute
    // had begun. It also lets the next countdown detect its own crossing.
    fPrevTimeLeft = 100000.0f;
    UpdateTimer(0.0f);
    // Parts jump to their end alpha here instead of fading.
    SetObjTypeVisuals(true);
    // Needed for the tutorial type, where SetObjTypeVisuals returns before clearing the flag.
    bCheckmarkAppearing = false;
}

void MissionProgress::LateUpdate() {
    dt = engine::Time::deltaTime;
    // Several count changes within one frame lead to a single text update, for example "3/10".
    if (curObjType == ObjType::ItemCount && iCurCount != iPrevCount) {
        iPrevCount = iCurCount;
        if (CountText) CountText->SetText(std::to_string(iCurCount) + maxCountStr);
        if (ProgressBar) ProgressBar->UpdateProgress(static_cast<float>(iCurCount));
    }
    if (bCheckmarkAppearing) {
        // The position stops at 1 while the flag stays set, so the checkmark rests at the curve's
        // final scale.
        fCheckmarkCurvePos = std::min(fCheckmarkCurvePos + fCheckmarkCurveTimestep * dt, 1.0f);
        SetUniformScale(CheckmarkTransform, CheckmarkScaleCurve.Evaluate(fCheckmarkCurvePos));
    }
    if (bTimerPulsing) {
        fPulseCurvePos += fPulseTimestep * dt;
        if (fPulseCurvePos >= 1.0f) {
            // Clamping lets the final step draw the curve's exact end before the pulse stops, so
            // the resting size is whatever the curve gives at 1.
            fPulseCurvePos = 1.0f;
            bTimerPulsing = false;
        }
        // The curve adds to the normal size: with a pulse scale of 0.5, a value of 1 gives 1.5 and
        // a value of 0 gives 1.
        SetUniformScale(TimerTextTransform, 1.0f + TimerPulseCurve.Evaluate(fPulseCurvePos) * TimerPulseScale);
    }
}

// A newly added reference to a part of the widget needs its own line here.
void MissionProgress::RemapReferences(const engine::CloneMap& map) {
    map.Remap(FrameContainer);
    map.Remap(DropShadowContainer);
    map.Remap(BossProgressionContainer);
    map.Remap(BossProgressionContainerTransform);
    map.Remap(BossProgressionContainerFader);
    // Taken by reference so that the pointers stored in the list are themselves updated.
    for (auto*& boss : Bosses) map.Remap(boss);
    for (auto*& icon : BossIcons) map.Remap(icon);
    map.Remap(TimerContainer);
    map.Remap(TimerContainerFader);
    map.Remap(TimerText);
    map.Remap(TimerTextTransform);
    map.Remap(ObjCountContainer);
    map.Remap(ObjCountContainerFader);
    map.Remap(CountIcon);
    map.Remap(CountText);
    map.Remap(ProgressBar);
    map.Remap(ProgressBarFader);
    map.Remap(CheckmarkContainer);
    map.Remap(CheckmarkContainerFader);
    map.Remap(CheckmarkTransform);
}
