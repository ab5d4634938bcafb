#pragma once

#include <cstdint>

#include "engine/core/Object.h"

class ModalPresentation;

// The base of every modal. The modal manager shows, stacks and closes modals; the presentation
// it attaches scales a modal in and out.
class ModalBase : public engine::Cloneable<ModalBase> {
public:
    enum class Type : int32_t { NonBlocking = 0, Blocking = 1 };

    // Designer data. A blocking modal holds the queue until it closes; a modal without a
    // background gets no dimming overlay; the container, when set, is the node that is scaled.
    Type ModalType = Type::NonBlocking;
    bool ModalAppearsInstantly = false;
    bool NoBackground = false;
    engine::ObjRef<engine::Transform> ModalContainer;

    engine::ObjRef<ModalPresentation> modalPresenter;  // set by InitBase
    bool bClosing = false;                             // set by the first close; later ones are ignored

    // The modal has reached full scale.
    virtual void OnAppearFinished() {}
    // The animated close: off the stack, overlay fading out, shrinking, then destroyed.
    virtual void OnClose();
    // The modal is the top open modal again.
    virtual void OnRegainFocus() {}

    // Attaches a new presentation and sets it up.
    void InitBase();
    void Appear(bool skipAnimation);
    void Disappear();
    bool IsAppearing() const;

protected:
    // The close without animation: off the stack at once, then destroyed.
    void CloseAndDestroyInstantly();
    void RemapReferences(const engine::CloneMap& map) override;
};
