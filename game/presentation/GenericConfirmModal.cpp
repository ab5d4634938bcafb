/*
 * Fills the dialog with the caller's texts and keeps the two actions until a button is pressed.
 * Initialize has to run before the buttons can do more than close the modal.
 */
#include "game/presentation/GenericConfirmModal.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Text.h"

namespace {
void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

// These raw pointers would still point at the source object after cloning, so a new reference
// field needs its own line here.
void GenericConfirmModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(TitleText);
    map.Remap(MessageText);
    map.Remap(CancelButtonText);
    map.Remap(ConfirmButtonText);
    map.Remap(ConfirmButton);
}

void GenericConfirmModal::Initialize(const std::string& title, const std::string& message,
                                     const std::string& confirmButtonString, const std::string& cancelButtonString,
                                     std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                                     bool disableConfirmButton) {
    SetText(TitleText, title);
    SetText(MessageText, message);
    SetText(CancelButtonText, cancelButtonString);
    SetText(ConfirmButtonText, confirmButtonString);
    onConfirmCallback = std::move(confirmCallback);
    onCancelCallback = std::move(cancelCallback);
    // The button is only ever hidden here; passing false leaves its state alone.
    if (disableConfirmButton && ConfirmButton) ConfirmButton->SetActive(false);
}

// A second tap while the modal shrinks away would run the action twice.
void GenericConfirmModal::OnConfirm() {
    if (bClosing) return;
    // The action runs before OnClose, so it still finds the modal open.
    if (onConfirmCallback) onConfirmCallback();
    OnClose();
}

void GenericConfirmModal::OnCancel() {
    if (bClosing) return;
    if (onCancelCallback) onCancelCallback();
    OnClose();
}
