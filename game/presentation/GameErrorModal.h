#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/ModalBase.h"

// The full-screen error after a failed login or a refused offer, or, in its second form, the
// notice that the client must be updated. It has no close logic of its own.
class GameErrorModal : public engine::Cloneable<GameErrorModal, ModalBase> {
public:
    enum class ErrorScreenType : int32_t { Generic = 0, RequiredUpdate = 1 };

    // Designer data.
    engine::ObjRef<engine::RectTransform> Cog;
    float RotationSpeed = 0.0f;  // degrees per second
    engine::ObjRef<engine::RectTransform> RectToResizeForSafeArea;
    engine::Object* GenericErrorMessage = nullptr;
    engine::Object* MustUpdateMessage = nullptr;
    engine::Object* UpgradeArrow = nullptr;

    // The live game-error modal; absent once it has been destroyed.
    static inline engine::ObjRef<GameErrorModal> Instance;

    void Init(ErrorScreenType type);

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
