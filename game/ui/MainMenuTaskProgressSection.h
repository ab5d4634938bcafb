#pragma once

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class MainMenuTasks;
namespace engine {
class Image;
}

// One unit of progress on the main menu's task track: green while the task runs, gold once it is
// complete. The newest unit of a first-time win fills over 1 / FillSpeed seconds, then hands back
// to the track.
class MainMenuTaskProgressSection : public engine::Cloneable<MainMenuTaskProgressSection> {
public:
    // Designer values.
    float FillSpeed = 3.0f;
    engine::ObjRef<engine::Image> ProgressImage;
    engine::SpritePtr GreenSprite;
    engine::SpritePtr GoldSprite;

    // Shows the section at once: full or empty, gold when the task is complete.
    void Initialize(bool bFilled, bool bCompleted);
    // Fills from empty, then runs the track's PostAnimation.
    void FillOnAnimation(MainMenuTasks* track);
    void ShowCompleted();

    bool IsAnimating() const { return bIsAnimating; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bIsAnimating = false;
    engine::ObjRef<MainMenuTasks> mainMenuTasks;
    float fFillTimestep = 0.0f;
    float fCurPercent = 0.0f;
    float fLerpPos = 0.0f;
};
