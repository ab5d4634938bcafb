#pragma once

#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/events/Subscription.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/presentation/ModalBase.h"
#include "game/ui/MissionMenu.h"

class RedBadgeComponent;
class RewardScrollView;

// Ends a lost or abandoned mission: it closes the mission's bookkeeping, has the result reported
// and the defeat rewards granted, and shows them behind the lose animation, with the time's-up
// banner after a loss on time, a best-time note and guidance for new players. Opened from the
// main menu after a declined resume, it rebuilds the result from the resume save and closes in
// place.
class GameOverModal : public engine::Cloneable<GameOverModal, ModalBase> {
public:
    // Designer data.
    std::string SFX;
    ::MissionNode MissionNode;
    engine::ObjRef<engine::Text> TimeText;
    engine::ObjRef<engine::Object> NewRecordText;
    engine::ObjRef<RedBadgeComponent> UpgradeRedBadge;
    engine::ObjRef<engine::Object> StatsButtonObj;
    engine::ObjRef<Orvane::Localization::LocalizedText> UpgradeButton;  // its parent is the button
    engine::ObjRef<engine::Object> HomeButton;
    engine::ObjRef<engine::Object> NUEPointer;
    engine::Vector2 TimesUpMovementRange{-32.0f, 32.0f};
    engine::AnimationCurve ScaleOutCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float ScaleOutSpeed = 0.25f;
    float MaxScaleOutSize = 3.0f;
    engine::ObjRef<::RewardScrollView> RewardScrollView;
    engine::MaterialPtr BlackAndWhiteMat;

    // State of the open modal.
    float dt = 0.0f;
    bool trackClick = false;  // the exit button sends a tutorial step
    bool bBackToMenu = false;
    bool bClosed = false;
    bool bShowingTimesUp = false;
    bool bTimesUpScalingOut = false;
    float fScaleCurvePos = 0.0f;
    float fScaleUpTimestep = 0.0f;
    bool bCollectionDeeplinkAllowed = false;

    void Init(bool failWasTimer);
    // The buttons.
    void BackToMenu();
    void BackToUpgradeScreen();
    void ShowTotalDamageModal();
    // The lose animation's trigger and its end.
    void OnPartOneComplete();
    void OnAnimComplete();

    // After-load handlers of the main-menu scene.
    static void DeepLinkToLastMission();

    // The mission time as the modal shows it: whole minutes and seconds.
    static std::string FormatTime(float seconds);

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Kills and mission time of the running mission, or of the resume save from the main menu.
    void GatherResult(int32_t& kills, float& missionTime) const;
    void GuideNewPlayer();
    void ShowBestTime(int32_t seconds);
    void StartTimesUpBanner(bool failWasTimer);
    void StepTimesUpBanner();
    void Close(bool backToMenu);
    void Leave();

    bool bFrameStep = false;  // the leave check runs once a button has closed the modal

    static inline engine::Subscription lastMissionLink;
    static inline engine::Subscription challengeMenuLink;
    static inline engine::Subscription collectionsLink;
};
