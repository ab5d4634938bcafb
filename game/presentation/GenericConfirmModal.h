#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

namespace engine {
class Text;
}

// A yes/no question with the caller's texts and actions.
class GenericConfirmModal : public engine::Cloneable<GenericConfirmModal, ModalBase> {
public:
    // Designer references.
    engine::Text* TitleText = nullptr;
    engine::Text* MessageText = nullptr;
    engine::Text* CancelButtonText = nullptr;
    engine::Text* ConfirmButtonText = nullptr;
    engine::Object* ConfirmButton = nullptr;

    // Either action may be empty; `disableConfirmButton` leaves only the cancel button.
    void Initialize(const std::string& title, const std::string& message, const std::string& confirmButtonString,
                    const std::string& cancelButtonString, std::function<void()> confirmCallback,
                    std::function<void()> cancelCallback, bool disableConfirmButton);
    // The buttons: each runs its action while the modal is still open, then closes it.
    void OnConfirm();
    void OnCancel();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::function<void()> onConfirmCallback;
    std::function<void()> onCancelCallback;
};
