#pragma once

#include <array>

#include "engine/core/Object.h"
#include "game/presentation/HUDBase.h"

// One of the three result stars of a defense mission.
class DefenseStarUI : public engine::Cloneable<DefenseStarUI> {
public:
    // Shows the star, earned or not, after `delay` seconds.
    virtual void ActivateStar(bool earned, float delay) {
        Earned = earned;
        (void)delay;
        bActivated = true;
    }
    // The star has played its appearance.
    virtual bool IsFinished() const { return bActivated; }

    bool Earned = false;

protected:
    bool bActivated = false;
};

// The HUD of the defense missions.
class DefenseHUD : public engine::Cloneable<DefenseHUD, HUDBase> {
public:
    static inline engine::ObjRef<DefenseHUD> Instance;

    std::array<DefenseStarUI*, 3> ProgressStars{};

    void Init() override {}

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void RemapReferences(const engine::CloneMap& map) override;
};
