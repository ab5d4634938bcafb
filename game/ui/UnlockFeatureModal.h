#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "game/presentation/ModalBase.h"

namespace Orvane::Localization {
class LocalizedText;
}
namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Announces a newly available feature: its name and pictures behind a lock that shakes, rests,
// then grows and fades away. A tap then closes it, and the close unlocks the feature on the game
// server (challenges are unlocked as soon as the modal is set up).
class UnlockFeatureModal : public engine::Cloneable<UnlockFeatureModal, ModalBase> {
public:
    // The feature icon that shows a campaign's key art.
    static constexpr int32_t MissionUnlockImageIdx = 2;

    // Designer data.
    engine::ObjRef<Orvane::Localization::LocalizedText> Name;
    engine::ObjRef<engine::Object> TapToContinue;
    engine::ObjRef<engine::RectTransform> LockIcon;
    engine::ObjRef<engine::Image> LockIconImage;
    std::vector<engine::ObjRef<engine::Image>> UnlockingFeatureIcon;  // behind the lock
    engine::AnimationCurve GrowAndFadeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float LockShakeDuration = 1.25f;  // seconds
    float LockShakeIntensity = 15.0f;  // degrees
    float LockShakeFrequency = 0.1f;  // seconds between swings
    float LockStillDuration = 0.25f;
    float LockGrowAndFadeDuration = 0.5f;
    float LockGrowSize = 2.0f;  // scale the lock reaches as it fades

    // The unlock bits set at close, the name's text key and the pictures behind the lock (may be
    // empty).
    void Init(int32_t toUnlockOnClose, const std::string& name, const std::vector<engine::SpritePtr>& imageBehindLock);

    void OnAppearFinished() override;
    // Unlocks the feature, refreshes the home buttons and checks the trigger offers.
    void OnClose() override;

    int32_t UnlockOnClose = 0;  // PlayerLocks bits

protected:
    // The lock's animation, then the wait for a tap.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Shake(float dt);
    void GrowAndFade(float dt);
    bool UnlocksChallenges() const;

    float DoubleIntensity = 0.0f;
    float TillNextShake = 0.0f;
    float t = 0.0f;
    float growDelta = 0.0f;
    float fAlpha = 1.0f;
    bool bPlayedSFX = false;
};
