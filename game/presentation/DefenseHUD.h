#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/HUDTimerText.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GoldContainer;
class ParticleBase;
class TutorialSpeechBubble;
class UIProgressBar;
class WeaponInfoHUD;
class XPContainer;

// One of the three result stars of a defense mission, shown over the base. Activated, it waits,
// grows in, and a complete star then jumps to a larger size and shrinks back with its effect.
// Its per-frame step runs only while it plays.
class DefenseStarUI : public engine::Cloneable<DefenseStarUI> {
public:
    enum class State : int32_t { None = 0, Waiting = 1, ScalingUp = 2, ScalingDown = 3, Finished = 4 };

    // Designer values and references.
    float ScaleInTime = 0.5f;
    float ActivatedStartScale = 2.0f;
    float ScaleDownTime = 0.5f;
    engine::Image* IconComplete = nullptr;
    engine::Image* IconIncomplete = nullptr;
    engine::Text* Text = nullptr;
    engine::Color CompleteTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color IncompleteTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    ParticleBase* ActivatedVFX = nullptr;

    // Hides the star and places it on the HUD where the gameplay camera shows `worldPosition`.
    void Init(const engine::Vector3& worldPosition);
    // Shows the star, complete or not, after `delay` seconds.
    virtual void ActivateStar(bool complete, float delay);
    virtual bool IsFinished() const { return curState == State::Finished; }

    State CurrentState() const { return curState; }
    float Scale() const { return fScale; }

protected:
    void Awake() override { SetEnabled(false); }
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Finish();

    float dt = 0.0f;
    State curState = State::None;
    float fDelay = 0.0f;
    bool bComplete = false;
    float fScale = 0.0f;
    float fScaleTimestep = 0.0f;
};

// The HUD of the defense missions: the elapsed time with a bar toward the mission length, the
// coin counter, the experience bar, the weapon rows, the gameplay hint bubble and the result
// stars over the base.
class DefenseHUD : public engine::Cloneable<DefenseHUD, HUDBase> {
public:
    // The HUD of the running mission; absent once its scene has gone.
    static inline engine::ObjRef<DefenseHUD> Instance;

    // Designer references.
    engine::Text* TimerText = nullptr;
    UIProgressBar* ProgressBar = nullptr;
    WeaponInfoHUD* WeaponHUD = nullptr;
    GoldContainer* GoldHUD = nullptr;
    XPContainer* XPHUD = nullptr;
    std::array<DefenseStarUI*, 3> ProgressStars{};
    ::TutorialSpeechBubble* TutorialSpeechBubble = nullptr;

    // Registers the HUD; a second live one warns and changes nothing.
    void Init() override;
    // Places the result stars at the defense map's star positions.
    void PostSceneInit() override;
    void IncreaseCoinCount(int32_t coins) override;
    // The mission starts: the clock from 0 toward `missionLength` seconds.
    void SetupTimer(float missionLength);

    float TimeElapsed() const { return fTimeElapsed; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float dt = 0.0f;
    float fTimeElapsed = 0.0f;
    float fTotalMissionTime = 0.0f;
    HUDTimerText timer;
};
