#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

class GameplayCam;
class PlayableChar;
class SceneManagerBase;

// The mission scene root: the running game mode and whether the mission has reported its end.
class GameManager : public engine::Cloneable<GameManager> {
public:
    enum class GameMode : int32_t { None = 0, Game = 1, Arena = 2, Runner = 3, Defense = 4 };

    // Registered at creation; absent once the mission scene has gone.
    static engine::ObjRef<GameManager> Instance;
    // Set by each mode's scene manager when it starts.
    static GameMode Mode;

    // A win or a loss was reported.
    bool MissionEnded = false;

    // Designer references of the mission scene.
    engine::ObjRef<GameplayCam> GameCam;
    engine::ObjRef<engine::Camera> HUDCamera;
    engine::ObjRef<SceneManagerBase> SceneManager;  // the mode's scene manager

    // The full-screen passes' materials: the fade and the night look, and the lights of the glow
    // layer (a private copy of the designer material, made when the object is created).
    bool PostProcessFadeActive = false;
    engine::MaterialPtr PostProcessFadeMaterial;
    engine::MaterialPtr PostProcessNightsunMaterial;
    engine::MaterialPtr PostProcessLightingMaterial;
    engine::MaterialPtr PostProcessLightingMatInst;

    // Puts the camera back to its start and has it follow `target`.
    void InitCam(PlayableChar* target);
    // Tints the picture through the fade pass; DisableScreenTint switches the pass off.
    void SetScreenTint(const engine::Color& colour, float intensity);
    void DisableScreenTint() { PostProcessFadeActive = false; }

    // Set while a modal is open: the mission's frame step then skips animations, the scene and
    // the camera.
    static bool Paused() { return bPaused; }
    static void SetPaused(bool paused) { bPaused = paused; }

    static void ResetForTests();

protected:
    void Awake() override;

private:
    static inline bool bPaused = false;
};
