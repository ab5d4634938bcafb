#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "game/mission/Hash32.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/HUDTimerText.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class GoldContainer;
class ParticleBase;
class RunnerMission;
class UIProgressBar;
class WeaponInfoHUD;

// One rank star on the runner's kill bar: lighting it pops it on its scale curve, switching to
// the lit icon with its effect a fifth of the way in.
class RunnerStarUI : public engine::Cloneable<RunnerStarUI> {
public:
    // Designer values and references.
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    float ScaleCurveTime = 0.5f;
    float ScaleSize = 1.0f;
    engine::RectTransform* RectTransForPos = nullptr;
    engine::Transform* RectTransForScale = nullptr;
    engine::Image* IconImage = nullptr;
    ParticleBase* ActivateVFX = nullptr;
    engine::SpritePtr ActiveIcon;
    engine::SpritePtr InactiveIcon;

    bool HasBeenActivated = false;

    // Places the star at `x` on the bar, lit already or not, and shows it.
    void Init(bool lit, float x);
    // Lights the star; a lit one stays as it is.
    void Activate();
    void FrameUpdate(float inDt);

    bool PlayingActivateAnim() const { return bPlayingActivateAnim; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float dt = 0.0f;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    bool bPlayingActivateAnim = false;
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
    bool bSwitchedIcons = false;
};

// The HUD of the runner missions: the time left, the bar of the wave's enemies killed with its
// three rank stars, the coin counter and the squad's weapon rows.
class RunnerHUD : public engine::Cloneable<RunnerHUD, HUDBase> {
public:
    static constexpr int32_t NumStars = 3;

    // The HUD of the running mission; absent once its scene has gone.
    static inline engine::ObjRef<RunnerHUD> Instance;

    // Designer values and references.
    std::string ActivateEnemyKillStarSFX;  // played when rank stars light
    engine::Text* TimerText = nullptr;
    UIProgressBar* ProgressBar = nullptr;
    std::array<RunnerStarUI*, NumStars> Stars{};
    engine::RectTransform* StarsContainerTrans = nullptr;  // its width spans the bar
    WeaponInfoHUD* WeaponHUD = nullptr;
    GoldContainer* GoldHUD = nullptr;

    // Registers the HUD; a second live one warns and changes nothing.
    void Init() override;
    // Makes the weapon rows' flying stars.
    void PostSceneInit() override;
    void IncreaseCoinCount(int32_t coins) override;

    // The mission starts with `timeLeft` seconds to run.
    void SetupTimer(float timeLeft);
    // The wave holds `enemies`; the first `starsEarned` rank stars are lit from earlier plays.
    void SetEnemyCount(int32_t enemies, int32_t starsEarned);
    void EnemyKilled() { ++iEnemiesKilled; }

    float TimeRemaining() const { return fTimeRemaining; }
    int32_t KillThreshold(int32_t star) const { return enemyKillThresholdForStars[static_cast<size_t>(star)]; }
    bool StarsActive() const { return bStarsActive; }
    bool AllStarsActivated() const { return bAllStarsActivated; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepEnemiesKilled();

    float dt = 0.0f;
    float fTimeRemaining = 0.0f;
    HUDTimerText timer;
    int32_t iNumEnemies = 0;
    int32_t iEnemiesKilled = 0;
    int32_t iEnemiesKilledLastFrame = -1;
    const RunnerMission* curRunnerMission = nullptr;
    std::array<int32_t, NumStars> enemyKillThresholdForStars{};
    bool bStarsActive = false;
    bool bAllStarsActivated = false;
    Hash32 enemyStarSFXHash;
};
