/*
 * Draws one character's thumbnail and turns its taps and holds into actions. The public
 * initialisers differ in the callback, listeners and flags they set, and all end in Init, which
 * stores the character and draws every part. RefreshCharThumb later redraws from the stored
 * character and leaves listeners, picture and material alone. A tap reaches the owner through
 * SelectCharacter and the stored callback; the picked look changes only when ShowSelected is
 * called. The drawing helpers read the character without a null test, so Init and RefreshCharThumb
 * return early when there is none.
 */
#include "game/ui/CharThumb.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/SessionData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/UIProgressBar.h"

namespace {

const char* const kGreyAmount = "_BW";

void SetShown(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayCommon(CommonAudio::CommonAudioEnums id) {
    if (SFXManager::Instance) SFXManager::Instance->Play(id);
}

// Without a current mission the character is tested against an empty list of requirements.
bool ValidForCurrentMission(const CharData& character) {
    static const std::vector<TraitRequirements> none;
    const auto& mission = SessionData::CurrentMission;
    return character.ValidForMission(mission ? mission->MissionRequirements : none);
}

}  // namespace

void CharThumb::InitTapToOpen(std::shared_ptr<::CharData> character, bool bMaskFlipped) {
    InitTapToOpen(std::move(character), bMaskFlipped, nullptr);
}

void CharThumb::InitTapToOpen(std::shared_ptr<::CharData> character, bool bMaskFlipped,
                              std::function<void()> extraAction) {
    onTapCallback = nullptr;
    bFromSquadSelect = false;
    // The listener holds a bare `this`, so the button must not fire once the thumbnail is gone.
    Subscribe(
        [this, extra = std::move(extraAction)] {
            OpenCharacterMenu();
            if (extra) extra();
        },
        nullptr);
    Init(std::move(character), bMaskFlipped, false, false);
}

void CharThumb::InitTapToSelect(std::shared_ptr<::CharData> character, TapCallback callback, bool bMaskFlipped) {
    onTapCallback = std::move(callback);
    // OpenCharacterMenu passes this flag on when the hold fires.
    bFromSquadSelect = true;
    Subscribe([this] { InternalSelectCharacter(); }, [this] { OpenCharacterMenu(); });
    Init(std::move(character), bMaskFlipped, true, false);
}

void CharThumb::InitTapToSelectNoHold(std::shared_ptr<::CharData> character, TapCallback callback,
                                      bool bMaskFlipped) {
    onTapCallback = std::move(callback);
    bFromSquadSelect = false;
    Subscribe([this] { InternalSelectCharacter(); }, nullptr);
    Init(std::move(character), bMaskFlipped, false, false);
}

void CharThumb::InitForOpponent(std::shared_ptr<::CharData> character, TapCallback callback, bool bMaskFlipped) {
    onTapCallback = std::move(callback);
    // Passing no listeners still clears the earlier ones, so a thumbnail that was tappable before
    // stops reacting. The stored callback can then be reached only through a direct call to
    // SelectCharacter.
    Subscribe(nullptr, nullptr);
    Init(std::move(character), bMaskFlipped, false, true);
}

// A thumbnail may be initialised again: the earlier listeners go, so one tap acts once.
void CharThumb::Subscribe(std::function<void()> onTouchUp, std::function<void()> onTouchHeld) {
    if (!Button) return;
    Button->InternalOnTouchUp.RemoveAllListeners();
    Button->InternalOnTouchHeld.RemoveAllListeners();
    if (onTouchUp) Button->OnTouchUpSubscribe(std::move(onTouchUp));
    if (onTouchHeld) Button->OnTouchHeldSubscribe(std::move(onTouchHeld));
}

void CharThumb::Init(std::shared_ptr<::CharData> inChar, bool bMaskFlipped, bool forMission, bool alwaysEnabled) {
    CharData = std::move(inChar);
    if (!CharData) return;
    if (ProgressBar) {
        std::int64_t current = 0;
        std::int64_t goal = 0;
        CharData->GetShardProgress(current, goal);
        // A count of 30 out of 50 gives Init(30, 50, true); a current count of -1 turns the last
        // argument to false.
        ProgressBar->Init(static_cast<float>(current), static_cast<float>(goal), current != -1);
    }
    SetShown(Checkmark, false);
    DrawPower();
    if (CharImage) {
        CharImage->sprite = CharData->BaseData ? CharData->BaseData->ThumbImage : nullptr;
        // Its own copy, so greying one thumbnail leaves the others as they are.
        if (BlackAndWhiteMaterial) CharImage->material = engine::Material::Copy(*BlackAndWhiteMaterial);
    }
    // Settled before the drawing below, because DrawLockState reads it for the grey level and the
    // lock icon.
    if (forMission) SoftLocked = !ValidForCurrentMission(*CharData);
    if (alwaysEnabled) {
        // Only grey level, border, lock icon and badge are overridden here. Power and stars still
        // follow the character's own lock state.
        SetGreyAmount(0.0f);
        if (CharBorderImage) CharBorderImage->color = UnlockedColor;
        SetShown(LockIcon, false);
        if (RedBadge) RedBadge->gameObject()->SetActive(false);
    } else {
        DrawLockState(true);
    }
    DrawMirror(bMaskFlipped);
    DrawStars();
}

void CharThumb::RefreshCharThumb(bool bMaskFlipped) {
    if (!CharData) return;
    DrawPower();
    // The red badge is left as it is; RefreshRedBadge updates it separately.
    DrawLockState(false);
    DrawMirror(bMaskFlipped);
    DrawStars();
}

void CharThumb::SelectCharacter(bool bFromLoadSquad) {
    // The null test has to come first, since Locked() reads through CharData.
    if (!CharData || Locked() || SoftLocked) return;
    if (onTapCallback) onTapCallback(this, bFromLoadSquad);
}

// The stored state decides the direction, not the argument, so two calls in a row end where they
// began.
void CharThumb::ShowSelected(bool bFromLoadSquad) {
    if (bSelected) {
        if (!bFromLoadSquad) PlayCommon(CommonAudio::CommonAudioEnums::SquadRemove);
        bSelected = false;
        SetShown(Checkmark, false);
        if (CanvasGroup) CanvasGroup->alpha = 1.0f;
        SetGreyAmount(0.0f);
        SetShown(StarsContainer, true);
    } else {
        if (!bFromLoadSquad) PlayCommon(CommonAudio::CommonAudioEnums::SquadAdd);
        bSelected = true;
        SetShown(Checkmark, true);
        // One value serves as both opacity and grey level: at the default 0.5 a picked thumbnail
        // is half transparent and half grey.
        if (CanvasGroup) CanvasGroup->alpha = SelectedAlpha;
        SetGreyAmount(SelectedAlpha);
        SetShown(StarsContainer, false);
    }
}

void CharThumb::RefreshRedBadge() {
    if (RedBadge && CharData) RedBadge->SetRedBadge(CharData->HasRedBadge);
}

void CharThumb::OpenCharacterMenu() {
    if (MenuManager::Instance) MenuManager::Instance->OpenCharacterMenu(CharData, bFromSquadSelect);
}

bool CharThumb::Locked() const { return CharData->ServerData.locked(); }

void CharThumb::SetGreyAmount(float amount) {
    if (CharImage && CharImage->material) CharImage->material->SetFloat(kGreyAmount, amount);
}

void CharThumb::DrawPower() {
    if (Locked()) {
        if (PowerText) PowerText->SetEnabled(false);
        SetShown(StarsContainer, false);
    } else if (PowerText) {
        PowerText->SetEnabled(true);
        PowerText->SetText(engine::Format("{0:N0}", CharData->GetTotalDisplayPower()));
    }
}

void CharThumb::DrawLockState(bool withRedBadge) {
    const bool locked = Locked();
    // A real lock outranks a soft one: locked gives 1, unlocked gives 0, and only an unlocked
    // character that is soft-locked takes SoftLockedAlpha.
    if (!SoftLocked || locked) {
        SetGreyAmount(locked ? 1.0f : 0.0f);
    } else {
        if (CanvasGroup) CanvasGroup->alpha = SoftLockedAlpha;
        SetGreyAmount(SoftLockedAlpha);
        SetShown(StarsContainer, true);
    }
    // The border follows the real lock alone, so a soft-locked character keeps the unlocked border
    // while the lock icon shows.
    if (CharBorderImage) CharBorderImage->color = locked ? LockedColor : UnlockedColor;
    SetShown(LockIcon, locked || SoftLocked);
    if (withRedBadge) RefreshRedBadge();
}

// A thumbnail can move between odd and even places when its list is sorted again, so the
// unflipped state is drawn as well.
void CharThumb::DrawMirror(bool bMaskFlipped) {
    if (!CharBorderImage) return;
    // With maskVector at (1, -1, 1) the border is turned upside down and keeps its width.
    CharBorderImage->transform()->localScale = bMaskFlipped ? maskVector : engine::Vector3::one;
}

void CharThumb::DrawStars() {
    const bool locked = Locked();
    const std::int32_t starLevel = CharData->ServerData.star_level();
    // Star levels count from 0: level 0 lights one star, level 2 lights stars 0, 1 and 2. A locked
    // character lights none.
    for (std::size_t i = 0; i < EnabledStars.size(); ++i)
        SetShown(EnabledStars[i], !locked && starLevel >= static_cast<std::int32_t>(i));
}

// References are listed by hand, the stars one by one, so a new reference member needs its own
// line here. The character, the callback and the material are not remapped.
void CharThumb::RemapReferences(const engine::CloneMap& map) {
    map.Remap(PowerText);
    map.Remap(CharImage);
    map.Remap(CharBorderImage);
    map.Remap(CharImageTransform);
    map.Remap(ProgressBar);
    for (auto& star : EnabledStars) map.Remap(star);
    map.Remap(Button);
    map.Remap(Checkmark);
    map.Remap(CanvasGroup);
    map.Remap(RedBadge);
    map.Remap(LockIcon);
    map.Remap(StarsContainer);
}
