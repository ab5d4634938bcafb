#include "game/presentation/ModalBase.h"

#include "game/presentation/ModalManager.h"
#include "game/presentation/ModalPresentation.h"

void ModalBase::OnClose() {
    if (bClosing) return;
    bClosing = true;
    if (ModalManager::Instance) ModalManager::Instance->CloseModal(this);
    Disappear();
}

void ModalBase::CloseAndDestroyInstantly() {
    if (bClosing) return;
    bClosing = true;
    if (ModalManager::Instance) ModalManager::Instance->CloseInstantly(this);
    // Hidden now and freed at the end of the frame: the close often comes from a button of the
    // modal itself, whose code still runs.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

void ModalBase::InitBase() {
    modalPresenter = gameObject()->AddComponent<ModalPresentation>();
    modalPresenter->Init(this);
}

void ModalBase::Appear(bool skipAnimation) {
    if (modalPresenter) modalPresenter->Appear(skipAnimation);
}

void ModalBase::Disappear() {
    if (modalPresenter) modalPresenter->Disappear();
}

bool ModalBase::IsAppearing() const { return modalPresenter && modalPresenter->Appearing(); }

void ModalBase::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ModalContainer);
    map.Remap(modalPresenter);
}
