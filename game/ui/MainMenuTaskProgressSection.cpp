/*
 * Animates one progress section by raising the image's fill a little each frame. FillOnAnimation
 * arms the fill, Update advances it and, once full, calls PostAnimation on the track.
 */
#include "game/ui/MainMenuTaskProgressSection.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/MainMenuTasks.h"

void MainMenuTaskProgressSection::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ProgressImage);
    map.Remap(mainMenuTasks);
}

void MainMenuTaskProgressSection::Initialize(bool bFilled, bool bCompleted) {
    // Drops a fill under way, without a PostAnimation call.
    bIsAnimating = false;
    if (!ProgressImage) return;
    ProgressImage->SetFillAmount(bFilled ? 1.0f : 0.0f);
    ProgressImage->sprite = bCompleted ? GoldSprite : GreenSprite;
}

void MainMenuTaskProgressSection::ShowCompleted() {
    if (ProgressImage) ProgressImage->sprite = GoldSprite;
}

void MainMenuTaskProgressSection::FillOnAnimation(MainMenuTasks* track) {
    mainMenuTasks = track;
    fCurPercent = 0.0f;
    fLerpPos = 0.0f;
    // A speed of 0 or less fills at once rather than never.
    fFillTimestep = FillSpeed > 0.0f ? 1.0f / FillSpeed : 0.0f;
    bIsAnimating = true;
}

void MainMenuTaskProgressSection::Update() {
    if (!bIsAnimating) return;
    // With FillSpeed 2 the timestep is 0.5 s, so a 0.1 s frame adds 0.2; the cap holds a long
    // frame at 1.
    fLerpPos = fFillTimestep > 0.0f ? std::min(1.0f, fLerpPos + engine::Time::deltaTime / fFillTimestep) : 1.0f;
    fCurPercent = std::max(0.0f, fLerpPos);
    if (ProgressImage) ProgressImage->SetFillAmount(fCurPercent);
    if (fLerpPos < 1.0f) return;
    // Cleared before the callback, so a fill started from PostAnimation would not be switched off
    // here.
    bIsAnimating = false;
    if (mainMenuTasks) mainMenuTasks->PostAnimation();
}
