/*
 * Runs the objective banner as a state machine. AwakeInit has to come first, as it records the
 * docked position and the per-second steps; ShowText then picks the entry state, and HideText and
 * ShowHideForBoss switch to a fade. Update advances the current state through StepState, which
 * changes alpha, scale and position and pushes them to the banner's objects. Separately, a text
 * with a time token has its digits rewritten in place as the mission's remaining time changes.
 */
#include "game/presentation/ObjectiveText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/loop/Time.h"
#include "engine/ui/Canvas.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/ObjectiveArrow.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/GameHUD.h"

namespace {

constexpr char kSurviveToken = '@';
// The fixed width lets digits be overwritten in place: minutes at offsets 0 and 1 from the token,
// seconds at 3 and 4.
constexpr const char* kSurviveTemplate = "00:00";

// Turns a duration into progress per second: 0.5 s gives 2. Zero or less gives 0 instead of a
// division by zero.
float StepOf(float seconds) { return seconds > 0.0f ? 1.0f / seconds : 0.0f; }

}  // namespace

void ObjectiveText::AwakeInit() {
    SetShown(false);
    fCurveTimestep = StepOf(MovementCurveTime);
    // With a start scale of 4 and 0.25 s this is 12 per second, so the scale reaches 1 just as
    // alpha, at 4 per second, reaches 1.
    fAppearScaleStep = AppearTime > 0.0f ? (StartScale - 1.0f) / AppearTime : 0.0f;
    fAppearAlphaStep = StepOf(AppearTime);
    fFadeOutAlphaStep = StepOf(FadeOutTime);
    if (ContainerTransform) {
        // Has to be read before ShowText moves the container to the centre, or the designer's
        // place would be lost.
        dockedTransformPos = ContainerTransform->position();
        dockedTransformPos.z = 0.0f;
    }
    curState = State::Off;
    MessageBannerDocked = false;
    bActive = false;
}

// Restarts the banner from any state. A docked start skips the entrance and goes straight to
// Static at full alpha, while the other path resets every value the entrance and the pulses count
// on.
void ObjectiveText::ShowText(const std::string& text, bool useArrow, bool alreadyDocked) {
    if (alreadyDocked) {
        if (ContainerTransform) ContainerTransform->SetPosition(dockedTransformPos);
        curState = State::Static;
        fAlpha = 1.0f;
    } else {
        if (ContainerTransform && CenterPos) ContainerTransform->SetPosition(CenterPos->position());
        fCurvePos = 0.0f;
        curState = State::Appearing;
        fScale = StartScale;
        fAlpha = 0.0f;
        fSinPos = 0.0f;
        fPause = PulsePause;
        iCount = PulseCount;
    }
    ApplyAlpha();
    ApplyScale(1.0f);
    origBannerText = text;
    const size_t token = text.find(kSurviveToken);
    bNeedsSurviveTime = token != std::string::npos;
    if (bNeedsSurviveTime) {
        surviveText = text;
        // Only the first token is replaced: "Hold @!" becomes "Hold 00:00!" with the index at 5.
        surviveText.replace(token, 1, kSurviveTemplate);
        iSurviveTokenIdx = token;
        // No real time gives -1, so the next UpdateSurviveTime writes both fields.
        iSurviveLastMins = -1;
        iSurviveLastSecs = -1;
        if (LocText) LocText->SetKey(surviveText);
    } else if (LocText) {
        LocText->SetKey(text);
    }
    SetShown(true);
    bUsingArrow = useArrow;
    bActive = true;
}

// The container stays active until the fade ends, but bActive drops at once, so IsBannerActive
// reports nothing and ShowHideForBoss is ignored meanwhile.
void ObjectiveText::HideText() {
    curState = State::FadingOut;
    bActive = false;
}

// Leaves bActive set when hiding, which is what lets a later call with true bring the same banner
// back.
void ObjectiveText::ShowHideForBoss(bool show) {
    if (!bActive) return;
    if (show) {
        curState = State::FadingInAfterBoss;
        MessageBannerDocked = true;
    } else {
        curState = State::FadingOutForBoss;
    }
    if (bUsingArrow) ShowArrow(show);
}

bool ObjectiveText::IsBannerActive(std::string& text) const {
    text = bActive ? origBannerText : std::string();
    return bActive;
}

void ObjectiveText::Update() {
    dt = engine::Time::deltaTime;
    // Comes before the pause check, so the count is refreshed even while the game is paused.
    if (bNeedsSurviveTime) UpdateSurviveTime();
    if (GameManager::Paused()) return;
    StepState();
}

void ObjectiveText::UpdateSurviveTime() {
    const MissionManager* missions = MissionManager::Instance.Get();
    const GameMissionBase* mission = missions ? missions->CurMission : nullptr;
    // Drops fractions and clamps at zero, also when no mission runs. 65.9 s becomes 65, then 1
    // minute and 5 seconds, shown as " 1:05" with a space in place of the leading digit.
    const auto secondsLeft = static_cast<int32_t>(std::max(mission ? mission->GetSurviveTimeLeft() : 0.0f, 0.0f));
    const int32_t mins = secondsLeft / 60;
    const int32_t secs = secondsLeft % 60;
    bool changed = false;
    if (mins != iSurviveLastMins) {
        iSurviveLastMins = mins;
        const int32_t digits = StaticUtils::UIntToCharArray(static_cast<uint32_t>(mins), charBuf);
        surviveText[iSurviveTokenIdx] = digits >= 2 ? charBuf[0] : ' ';
        surviveText[iSurviveTokenIdx + 1] = digits >= 2 ? charBuf[1] : charBuf[0];
        changed = true;
    }
    if (secs != iSurviveLastSecs) {
        iSurviveLastSecs = secs;
        surviveText[iSurviveTokenIdx + 3] = static_cast<char>('0' + secs / 10);
        surviveText[iSurviveTokenIdx + 4] = static_cast<char>('0' + secs % 10);
        changed = true;
    }
    // The text is set again only when a shown digit changed, not every frame.
    if (changed && LocText) LocText->SetKey(surviveText);
}

void ObjectiveText::StepState() {
    switch (curState) {
        case State::Appearing:
            fAlpha = std::min(fAlpha + fAppearAlphaStep * dt, 1.0f);
            fScale -= fAppearScaleStep * dt;
            // The scale, not alpha, decides when the entrance is over; the arrow waits until then.
            if (fScale <= 1.0f) {
                fScale = 1.0f;
                curState = State::ShowingInMiddle;
                if (bUsingArrow) ShowArrow(true);
            }
            ApplyAlpha();
            ApplyScale(fScale);
            break;
        case State::ShowingInMiddle:
            if (fPause > 0.0f) {
                fPause -= dt;
                // Counted at the end of each pause, and a pause comes first. With a count of 4 the
                // banner pulses four times between five pauses, and the fifth brings the count to
                // -1 and starts the move.
                if (fPause <= 0.0f && --iCount < 0) {
                    curState = State::MovingToHUD;
                    fCurvePos = 0.0f;
                }
            } else {
                fSinPos += PulseSpeed * dt;
                // Half a sine wave is one pulse, growing from 1 and back. Resetting to 0 makes the
                // scale below exactly 1 during the pause. At speed 2 a pulse takes about 1.57 s.
                if (fSinPos > std::numbers::pi_v<float>) {
                    fSinPos = 0.0f;
                    fPause = PulsePause;
                }
                ApplyScale(1.0f + std::sin(fSinPos) * PulseScale);
            }
            break;
        case State::MovingToHUD: {
            fCurvePos += fCurveTimestep * dt;
            if (fCurvePos >= 1.0f) {
                fCurvePos = 1.0f;
                curState = State::Static;
                MessageBannerDocked = true;
            }
            if (ContainerTransform && CenterPos) {
                const engine::Vector3 centre = CenterPos->position();
                // Clamped so a curve that overshoots cannot carry the banner past either end. The
                // centre is read anew each frame, so the path follows it if it moves.
                const float t = std::clamp(MovementCurve.Evaluate(fCurvePos), 0.0f, 1.0f);
                ContainerTransform->SetPosition(centre + (dockedTransformPos - centre) * t);
            }
            break;
        }
        case State::Static:
        case State::Off:
            break;
        case State::FadingOut:
            fAlpha -= fFadeOutAlphaStep * dt;
            if (fAlpha <= 0.0f) {
                fAlpha = 0.0f;
                // Switched off only once fully transparent, so the fade stays visible to its end.
                SetShown(false);
                curState = State::Off;
                MessageBannerDocked = false;
            }
            ApplyAlpha();
            break;
        case State::FadingOutForBoss:
            fAlpha -= fFadeOutAlphaStep * dt;
            if (fAlpha <= 0.0f) {
                fAlpha = 0.0f;
                curState = State::Off;
                // A boss may interrupt the entrance or the flight, so the invisible banner is put
                // in its docked place at normal size. The object stays active, and the fade back
                // in then only has to raise alpha.
                if (ContainerTransform) ContainerTransform->SetPosition(dockedTransformPos);
                ApplyScale(1.0f);
                MessageBannerDocked = false;
            }
            ApplyAlpha();
            break;
        case State::FadingInAfterBoss:
            // Uses the fade-out step too, so both directions take equally long.
            fAlpha += fFadeOutAlphaStep * dt;
            if (fAlpha > 1.0f) {
                fAlpha = 1.0f;
                curState = State::Static;
            }
            ApplyAlpha();
            break;
    }
}

void ObjectiveText::ShowArrow(bool show) {
    const GameHUD* hud = GameHUD::Instance.Get();
    if (hud && hud->ObjArrow) hud->ObjArrow->SetActive(show);
}

void ObjectiveText::ApplyAlpha() {
    if (FadeGroup) FadeGroup->alpha = fAlpha;
}

void ObjectiveText::ApplyScale(float scale) {
    if (ContainerTransform) ContainerTransform->localScale = engine::Vector3(scale, scale, scale);
}

void ObjectiveText::SetShown(bool shown) {
    if (ContainerTransform) ContainerTransform->gameObject()->SetActive(shown);
}

void ObjectiveText::RemapReferences(const engine::CloneMap& map) {
    map.Remap(FadeGroup);
    map.Remap(LocText);
    map.Remap(ContainerTransform);
    map.Remap(CenterPos);
}
