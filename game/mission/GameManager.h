#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Material.h"
#include "game/mission/SceneObjController.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine
class BarrierManager;
class GameplayCam;
class HUDBase;
class OrdnanceList;
class OrdnanceManager;
class PlayableChar;
class SceneManagerBase;
class SquadsManager;

// The root object of every mission scene and its frame loop: each frame it joins the transform
// jobs of the previous pass, steps the animations, the mode's scene manager, the camera and the
// barriers, and starts the jobs again; at the end of the frame it syncs physics and runs the
// end-of-frame pass. It also holds the mission's end state and opens the end modals.
class GameManager : public engine::Cloneable<GameManager> {
public:
    enum class GameMode : int32_t { None = 0, Game = 1, Arena = 2, Runner = 3, Defense = 4 };
    enum class EndState : int32_t { None = 0, DelayAfterWin = 1, DelayAfterLoss = 2, Inactive = 3 };

    // Registered at creation; absent once the mission scene has gone.
    static engine::ObjRef<GameManager> Instance;
    // Set by each mode's scene manager when it starts.
    static GameMode Mode;
    // False from the start of the mission's initialisation until it ends.
    static inline bool InitComplete = false;
    // The mode's HUD, registered by the HUD itself; absent once its scene has gone.
    static inline engine::ObjRef<HUDBase> HUDBaseInstance;

    // Set while a modal is open: the frame pass then skips animations, the scene and the camera.
    static bool Paused() { return bPaused; }
    static void SetPaused(bool paused) { bPaused = paused; }

    // Designer references.
    engine::ObjRef<GameplayCam> GameCam;
    engine::Camera* ModalCamera = nullptr;
    engine::ObjRef<engine::Camera> HUDCamera;
    engine::Canvas* HUDCanvas = nullptr;
    engine::RectTransform* HUDCanvasTrans = nullptr;
    engine::Object* LoadingScreen = nullptr;
    engine::Object* AllContainers = nullptr;
    engine::ObjRef<SceneManagerBase> SceneManager;  // the mode's scene manager
    ::OrdnanceManager* OrdnanceManager = nullptr;
    ::BarrierManager* BarrierManager = nullptr;  // may be absent
    HUDBase* HUDManager = nullptr;
    // Absent once destroyed: a scene unload may destroy the squads' object before the root's.
    engine::ObjRef<::SquadsManager> SquadsManager;
    // The full-screen passes' materials: the fade and the night look, and the lights of the glow
    // layer (a private copy of the designer material, made when the object is created).
    engine::MaterialPtr PostProcessFadeMaterial;
    engine::MaterialPtr PostProcessNightsunMaterial;
    engine::MaterialPtr PostProcessLightingMaterial;
    OrdnanceList* MasterOrdnanceList = nullptr;

    // Designer values.
    float DelayBeforeWinModal = 2.0f;
    float DelayBeforeLoseModal = 1.5f;
    bool PassivesRequireCharacterUnlocked = true;

    // A win or a loss was reported.
    bool MissionEnded = false;
    EndState CurEndState = EndState::None;
    // The running mission's cannot-die flag.
    bool Invulnverable = false;
    bool PostProcessFadeActive = false;
    engine::MaterialPtr PostProcessLightingMatInst;

    // Mission initialisation, run once before the first frame.
    void Init();
    void MissionWon();
    void MissionLost(bool bInLossWasTimer);
    // Opens the jackpot wheel once the ability draft has closed.
    void QueueJackpotModal(bool bInIsGoldWheel);
    // Tints the picture through the fade pass; DisableScreenTint switches the pass off.
    void SetScreenTint(const engine::Color& colour, float intensity);
    void DisableScreenTint() { PostProcessFadeActive = false; }
    void ShowLoadingScreen();
    // Puts the camera back to its start and has it follow `target`.
    void InitCam(PlayableChar* target);
    void OnOptionsPressed();
    void DoEnemyDefeatedTaskUpdates();

    SceneObjController* ColliderQueue() const { return sceneObjController.p.get(); }

    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepEndCountdown();
    void StepQueuedJackpot();

    static inline bool bPaused = false;

    float dt = 0.0f;
    float fDelay = 0.0f;
    bool bLossWasTimer = false;
    bool bJackpotModalQueued = false;
    bool bQueuedJackpotIsGold = false;
    float fSpawnJackpotDelay = 0.0f;
    bool bRegistered = false;
    // Owned by this object; a copy of the object makes its own at creation.
    struct OwnedQueue {
        std::unique_ptr<SceneObjController> p;
        OwnedQueue() = default;
        OwnedQueue(const OwnedQueue&) {}
        OwnedQueue& operator=(const OwnedQueue&) { return *this; }
    };
    OwnedQueue sceneObjController;
};
