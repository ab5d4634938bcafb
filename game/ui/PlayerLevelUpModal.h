#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/presentation/MainMenuModalBase.h"

class DKButton;
class RewardData;
class RewardScrollView;
namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// Celebrates the player's new level: grants the level rewards of every level gained since the
// level-up was queued, lists them, and plays the full-screen win animation in and out. After it
// has gone it announces a feature one of those rewards unlocked, or checks the trigger offers.
class PlayerLevelUpModal : public engine::Cloneable<PlayerLevelUpModal, MainMenuModalBase> {
public:
    // The open level-up modal; absent once it has gone.
    static inline engine::ObjRef<PlayerLevelUpModal> Instance;

    // Designer data.
    engine::ObjRef<engine::RectTransform> Rect;  // kept inside the safe area
    engine::ObjRef<engine::Text> LevelText;
    engine::ObjRef<engine::Object> RewardContainer;
    engine::ObjRef<engine::Object> Container;  // the visible body, shown by the win animation
    engine::ObjRef<engine::RectTransform> ContinueButtonPos;
    engine::ObjRef<::RewardScrollView> RewardScrollView;
    engine::ObjRef<DKButton> ContinueButton;

    // A reward of kind Unlock among the granted ones (the last wins), announced after the close.
    std::shared_ptr<RewardData> FeatureUnlock;

    // Called by the spawner after creating the modal: grants and lists the rewards.
    void Initialize();

    // The win animation's trigger and end, and the outro's trigger and end.
    void OnShowModal();
    void OnAnimFinished();
    void OnHideModal();
    void OnOutroFinished();

    // The continue button: plays the outro; the modal goes when it ends.
    void OnClose() override;

    // The world position of the open modal's continue button; zero when none is open.
    static engine::Vector3 GetContinuePos();
    // Closes the open level-up modal, when there is one.
    static void OnTutorialClose();

protected:
    // The intro, once the modal is first shown.
    void Start() override;
    // The start sound on the first frame.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bSFXPlayed = false;
};
