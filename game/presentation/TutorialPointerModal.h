#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/ModalBase.h"
#include "game/presentation/ModalManager.h"

namespace engine {
class RectTransform;
}

// A pulsing finger that points at a spot on the screen and waits for a tap there; a tap brings
// up the next pointer of the chain.
class TutorialPointerModal : public engine::Cloneable<TutorialPointerModal, ModalBase> {
public:
    // The pointed spot is drawn in front of the modal layer.
    static constexpr float kPointerDepth = 100.0f;
    // How soon the next pointer of a chain follows a tap.
    static constexpr float kChainDelay = 0.05f;

    // Designer values.
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);  // the pulse
    float ScaleCurveSpeed = 2.0f;  // pulses per second
    CommonAudio::CommonAudioEnums TouchSound = CommonAudio::CommonAudioEnums::GeneralClick;
    engine::RectTransform* ButtonLocation = nullptr;  // the tap target, moved onto the spot
    engine::RectTransform* Finger = nullptr;

    // Points at a fixed world position.
    void Init(float x, float y, float z, std::function<void()> inCallback, bool flipped,
              std::vector<ModalManager::TutorialModalParams> inNextModals);
    // Points where `inGetPos` says: read once, or every frame when following.
    void Init(ModalManager::TutorialModalParams::GetPosFunction inGetPos, std::function<void()> inCallback,
              bool flipped, std::vector<ModalManager::TutorialModalParams> inNextModals, bool inFollow);

    // The tap target.
    void ButtonPushed();
    void OnAppearFinished() override;
    void OnClose() override { CloseAndDestroyInstantly(); }

    const engine::Vector3& PointedAt() const { return setPos; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitCommon(std::function<void()> inCallback, bool flipped,
                    std::vector<ModalManager::TutorialModalParams> inNextModals);
    void ShowFinger();

    bool LocationSet = false;
    bool follow = false;
    std::function<void()> callback;
    float dt = 0.0f;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fScaleXMod = 1.0f;
    engine::Vector3 setPos;
    ModalManager::TutorialModalParams::GetPosFunction getPos;
    std::vector<ModalManager::TutorialModalParams> nextModals;
};
