#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/events/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/Hash32.h"
#include "game/presentation/ModalBase.h"
#include "game/ui/MissionMenu.h"

class RedBadgeComponent;
class RewardScrollView;

// Ends a won mission: it closes the mission's bookkeeping, has the result reported and the rewards
// granted when it is set up, then shows them behind the win animation with fireworks. Its buttons
// lead back to the main menu, on the next mission, the challenge list or the collection.
class WinModal : public engine::Cloneable<WinModal, ModalBase> {
public:
    // Designer data.
    float FrameWobbleSpeed = 2.0f;  // radians of the wobble phase per second
    float FrameWobbleSize = 1.0f;   // degrees
    std::string SFX;
    engine::ObjRef<engine::Text> KillsText;
    ::MissionNode MissionNode;
    engine::ObjRef<RedBadgeComponent> CollectionRedBadge;
    engine::ObjRef<engine::Object> CollectionButton;
    engine::Vector2 DelayBetweenFireworks{0.0f, 0.5f};  // minimum and maximum seconds
    std::vector<engine::ObjRef<engine::ParticleSystem>> FireworksTop;
    std::vector<engine::ObjRef<engine::ParticleSystem>> FireworksBottom;
    std::vector<engine::ObjRef<engine::RectTransform>> FireworksTopTransforms;
    std::vector<engine::ObjRef<engine::RectTransform>> FireworksBottomTransforms;
    engine::ObjRef<engine::RectTransform> FireworksAreaTop;
    engine::ObjRef<engine::RectTransform> FireworksAreaBottom;
    std::vector<std::string> FireworksSFX;
    engine::ObjRef<::RewardScrollView> RewardScrollView;
    engine::MaterialPtr BlackAndWhiteMat;

    // State of the open modal.
    float dt = 0.0f;
    bool bShowFireworks = false;
    std::vector<float> fireworksTopDelay;
    std::vector<float> fireworksBottomDelay;
    float fWobbleSinPos = 0.0f;
    bool bModalClosed = false;
    bool bGoToMenu = false;
    std::vector<Hash32> fireworksSFXHashes;

    // Closes the mission's bookkeeping, reports the result and starts the win presentation.
    void Init();
    // The buttons.
    void GoToMenu();
    void BackToCollectionScreen();
    void ShowTotalDamageModal();
    // The win animation's trigger and its end.
    void OnShowModal();
    void OnUIAnimComplete();

    // After-load handlers of the main-menu scene.
    static void DeepLinkToLastMission();

    void InitFireworks();
    void ProcessFireworks();
    void ProcessFrame();

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void AdvanceTasks();
    int32_t CountStars() const;
    void Close(bool goToMenu);
    void LeaveForMainMenu();
    void ProcessFireworkList(const std::vector<engine::ObjRef<engine::ParticleSystem>>& fireworks,
                             const std::vector<engine::ObjRef<engine::RectTransform>>& transforms,
                             const engine::ObjRef<engine::RectTransform>& area, std::vector<float>& delays);

    static inline engine::Subscription lastMissionLink;
    static inline engine::Subscription challengeMenuLink;
    static inline engine::Subscription collectionsLink;
};
