/*
 * Plays the reveal of a feature as a timed sequence and performs its unlock. Init places the
 * pictures invisibly behind the lock and prepares the timers. Update then runs one phase per
 * frame, shake, rest or grow and fade, by counting the public duration fields down to zero, so
 * they are used up as it plays. Only after the fade does a tap reach OnClose, which unlocks
 * whatever Init has not unlocked already. Menu input is switched through the app's shared event
 * system.
 */
#include "game/ui/UnlockFeatureModal.h"

#include <algorithm>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/OfferManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/MenuManager.h"

namespace {

constexpr const char* kAlpha = "_Alpha";
constexpr float kMaxNameJitter = 1.05f;

// Turns the transform by `degrees` about the forward axis through the world point `pivot`.
void RotateAround(engine::Transform& target, const engine::Vector3& pivot, float degrees) {
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, engine::Vector3::forward);
    // The offset from the pivot is turned along with the rotation. With the pivot at the target's
    // own position the offset is zero and it spins in place.
    target.SetPositionAndRotation(pivot + turn * (target.position() - pivot), turn * target.rotation());
}

void SetInputEnabled(bool enabled) {
    if (App::Instance && App::Instance->UIEventSystem) App::Instance->UIEventSystem->SetEnabled(enabled);
}

// Gives the icon its own material, shows the picture and hides it behind the lock.
void ShowBehindLock(engine::Image& icon, const engine::SpritePtr& picture) {
    // The alpha is animated through the material, so the icon needs an instance of its own. It
    // starts at 0 and GrowAndFade raises it.
    icon.CreateMaterialInstance()->SetFloat(kAlpha, 0.0f);
    icon.sprite = picture;
    icon.SetEnabled(true);
}

}  // namespace

void UnlockFeatureModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(Name);
    map.Remap(TapToContinue);
    map.Remap(LockIcon);
    map.Remap(LockIconImage);
    for (auto& icon : UnlockingFeatureIcon) map.Remap(icon);
}

bool UnlockFeatureModal::UnlocksChallenges() const {
    // A bit test, so a mask that combines challenges with other locks counts as well.
    return (UnlockOnClose & static_cast<int32_t>(PlayerLocks::Locks::Challenges)) != 0;
}

void UnlockFeatureModal::Init(int32_t toUnlockOnClose, const std::string& name,
                              const std::vector<engine::SpritePtr>& imageBehindLock) {
    bPlayedSFX = false;
    UnlockOnClose = toUnlockOnClose;
    if (Name) Name->SetKey(name);

    if (!imageBehindLock.empty()) {
        // Compares the whole value, so this branch is for the mission bit alone. It puts the first
        // picture into one fixed slot and switches the other icons off.
        if (toUnlockOnClose == static_cast<int32_t>(PlayerLocks::Locks::Mission)) {
            for (size_t i = 0; i < UnlockingFeatureIcon.size(); ++i) {
                engine::Image* icon = UnlockingFeatureIcon[i].Get();
                if (!icon) continue;
                if (i == static_cast<size_t>(MissionUnlockImageIdx)) {
                    ShowBehindLock(*icon, imageBehindLock.front());
                } else {
                    // GrowAndFade writes the alpha to every icon that has a material, disabled
                    // ones included, so these get their own instance too.
                    icon->CreateMaterialInstance();
                    icon->SetEnabled(false);
                }
            }
        } else {
            // Surplus icons or pictures are left alone: three icons and two pictures fill the
            // first two icons.
            const size_t shown = std::min(UnlockingFeatureIcon.size(), imageBehindLock.size());
            for (size_t j = 0; j < shown; ++j)
                if (engine::Image* icon = UnlockingFeatureIcon[j].Get()) ShowBehindLock(*icon, imageBehindLock[j]);
        }
    }

    if (LockIcon) RotateAround(*LockIcon->transform(), Consts::Vec3Zero, LockShakeIntensity);
    TillNextShake = LockShakeFrequency;
    DoubleIntensity = 2.0f * LockShakeIntensity;
    // Curve progress per second: 0.5 seconds gives 2, so `t` gets to about 1 as the fade ends.
    // With a duration of zero Update skips the phase.
    growDelta = LockGrowAndFadeDuration > 0.0f ? 1.0f / LockGrowAndFadeDuration : 0.0f;

    // Passes the whole mask, including bits set beside challenges; OnClose uses the same test to
    // avoid unlocking it twice.
    if (UnlocksChallenges()) PlayerLocks::Unlock(static_cast<PlayerLocks::Locks>(UnlockOnClose));
}

void UnlockFeatureModal::OnAppearFinished() {
    ModalBase::OnAppearFinished();
    // The modal also comes up during the tutorial, while menu input is off.
    SetInputEnabled(true);
}

void UnlockFeatureModal::Update() {
    const float dt = engine::Time::deltaTime;
    // Checked every frame, so the sound waits until no other modal lies on top, and the flag then
    // limits it to one play.
    if (!bPlayedSFX && ModalManager::Instance && ModalManager::Instance->IsModalHighest(this)) {
        bPlayedSFX = true;
        if (SFXManager::Instance) SFXManager::Instance->Play(CommonAudio::CommonAudioEnums::NewFeature);
    }
    if (LockShakeDuration > 0.0f) {
        Shake(dt);
    } else if (LockStillDuration > 0.0f) {
        LockStillDuration -= dt;
        t = 0.0f;
    } else if (LockGrowAndFadeDuration > 0.0f) {
        GrowAndFade(dt);
    }
    // Taps are ignored until the fade has run out; from that same frame on they close the modal.
    if (LockGrowAndFadeDuration > 0.0f) return;
    if (TapToContinue) TapToContinue->SetActive(true);
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) OnClose();
}

void UnlockFeatureModal::Shake(float dt) {
    engine::Transform* name = Name ? Name->transform() : nullptr;
    if (name) {
        const float jitter = engine::Random::Range(1.0f, kMaxNameJitter);
        name->localScale = engine::Vector3(jitter, jitter, jitter);
    }
    TillNextShake -= dt;
    LockShakeDuration -= dt;
    // The last shaking frame puts the name back to normal size, which would otherwise keep its
    // last random scale.
    if (LockShakeDuration <= 0.0f && name) name->localScale = engine::Vector3::one;
    if (TillNextShake <= 0.0f) {
        TillNextShake = LockShakeFrequency;
        if (LockIcon) {
            engine::Transform& lock = *LockIcon->transform();
            RotateAround(lock, lock.position(), DoubleIntensity);
        }
        // The next swing undoes this one; without the change of sign the lock would keep turning
        // the same way.
        DoubleIntensity = -DoubleIntensity;
    }
}

void UnlockFeatureModal::GrowAndFade(float dt) {
    LockGrowAndFadeDuration -= dt;
    t += dt * growDelta;
    // One curve value drives the whole phase. At 0.5, with a LockGrowSize of 2, the lock is half
    // transparent at scale 1.5 and the pictures are at alpha 0.5. The limits below keep a curve
    // that overshoots from giving a negative alpha or too large a lock.
    const float b = GrowAndFadeCurve.Evaluate(t);
    fAlpha = std::max(0.0f, 1.0f - b);
    if (LockIconImage) LockIconImage->color = engine::Color(1.0f, 1.0f, 1.0f, fAlpha);
    if (LockIcon) {
        const float scale = 1.0f + std::clamp(b, 0.0f, 1.0f) * (LockGrowSize - 1.0f);
        LockIcon->transform()->localScale = engine::Vector3(scale, scale, scale);
    }
    for (const auto& icon : UnlockingFeatureIcon)
        if (icon && icon->material) icon->material->SetFloat(kAlpha, 1.0f - fAlpha);
}

void UnlockFeatureModal::OnClose() {
    // A touch held over several frames makes Update call this again, and the unlock and the offer
    // check must run once.
    if (bClosing) return;
    ModalBase::OnClose();
    if (!UnlocksChallenges() && UnlockOnClose != 0) PlayerLocks::Unlock(static_cast<PlayerLocks::Locks>(UnlockOnClose));
    if (MenuManager::Instance) MenuManager::Instance->CheckLockedItems();
    if (App::Menu.OfferManager) App::Menu.OfferManager->CheckForOfferToShow(protos::OnTrigger);
    // Takes back the input that OnAppearFinished switched on, as long as the tutorial is not
    // completed.
    if (PlayerLocks::AreLocked(PlayerLocks::Locks::TutorialCompleted)) SetInputEnabled(false);
}
