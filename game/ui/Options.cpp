/*
 * Slides the options panel in and out and opens the modals its buttons lead to. OpenMenu and
 * CloseMenu share one slide routine and differ in direction, fade curve and finishing method. The
 * flag bIsMoving is raised when a slide starts and cleared by the finishing method, and both calls
 * return early while it is set.
 */
#include "game/ui/Options.h"

#include "engine/core/CloneMap.h"
#include "game/meta/SessionData.h"
#include "game/presentation/FadeGraphic.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/MoveRectTransform.h"
#include "protobuf/player.pb.h"

void Options::Awake() {
    // Measured once; without MenuRect the distance stays 0.
    if (MenuRect) fMoveDist = MenuRect->rect().width;
}

void Options::OpenMenu() {
    if (bIsMoving) return;
    Slide(fMoveDist, FadeStartCurve, &Options::OnMenuOpened);
    if (OptionsRect) OptionsRect->SetActive(true);
}

void Options::CloseMenu() {
    if (bIsMoving) return;
    Slide(-fMoveDist, FadeEndCurve, &Options::OnMenuClosed);
}

// The panel is hidden only here, after the slide, so it stays visible on its way out.
void Options::OnMenuClosed() {
    bIsMoving = false;
    if (OptionsRect) OptionsRect->SetActive(false);
}

void Options::Slide(float distance, const engine::AnimationCurve& fade, void (Options::*finished)()) {
    // Must come before the slide starts: when `finished` runs at once it clears the flag, and
    // setting it afterwards would block the menu for good.
    bIsMoving = true;
    // The leading :: picks the class, since the member of the same name hides it here.
    if (::MoveRectTransform* slide = MoveRectTransform.Get()) {
        slide->MoveDistance = {distance, 0.0f};
        engine::ObjRef<Options> self(this);
        slide->StartAnimating([self, finished] {
            if (Options* options = self.Get()) (options->*finished)();
        });
    } else {
        // Without a slide nothing would ever finish it, and the panel would ignore every tap.
        (this->*finished)();
    }
    if (BackgroundFader) {
        BackgroundFader->AnimCurve = fade;
        BackgroundFader->StartAnimating({});
    }
}

void Options::OpenSettingsModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnSettingsModal();
}

void Options::OpenDailyLoginModal() {
    // Without the session's daily-login record there is no day count to show.
    if (ModalManager::Instance && SessionData::DailyLoginData)
        ModalManager::Instance->SpawnDailyLoginModal(SessionData::DailyLoginData->days());
}

void Options::OpenNameModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnPlayerNameModal();
}

void Options::OpenInboxModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnInboxModal();
}

void Options::RemapReferences(const engine::CloneMap& map) {
    map.Remap(MenuRect);
    map.Remap(MoveRectTransform);
    map.Remap(OptionsRect);
    map.Remap(BackgroundFader);
    map.Remap(InboxRedBadge);
}
