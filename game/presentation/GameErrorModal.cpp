/*
 * Picks which of two looks the error screen has and turns its cog while that look is the generic
 * one. Init registers the modal, fits it to the safe area and switches the parts; Update then
 * needs no type of its own, because the cog's active state tells it whether to spin.
 */
#include "game/presentation/GameErrorModal.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Quaternion.h"
#include "engine/loop/Time.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/SafeAreaResizer.h"

namespace {
void Show(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void GameErrorModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(Cog);
    map.Remap(RectToResizeForSafeArea);
    map.Remap(GenericErrorMessage);
    map.Remap(MustUpdateMessage);
    map.Remap(UpgradeArrow);
}

void GameErrorModal::Init(ErrorScreenType type) {
    // The newest modal to be initialised replaces any earlier one here.
    Instance = this;
    if (ModalManager::Instance && ModalManager::Instance->SafeAreaResizer && RectToResizeForSafeArea)
        ModalManager::Instance->SafeAreaResizer->ManualRefreshRect(RectToResizeForSafeArea.Get(),
                                                                   SafeAreaResizer::AllEdges);
    const bool update = type == ErrorScreenType::RequiredUpdate;
    if (Cog) Cog->gameObject()->SetActive(!update);
    Show(GenericErrorMessage, !update);
    Show(UpgradeArrow, update);
    Show(MustUpdateMessage, update);
}

void GameErrorModal::Update() {
    if (!Cog || !Cog->gameObject()->activeSelf()) return;
    auto& rotation = Cog->transform()->localRotation;
    // Scaled by frame time, so a speed of 90 turns 45 degrees in half a second at any frame rate.
    rotation = rotation * engine::Quaternion::AngleAxis(engine::Time::deltaTime * RotationSpeed,
                                                        engine::Vector3{0.0f, 0.0f, -1.0f});
}
