/*
 * Shows a message whose escaped line breaks are decoded first, and restores the HUD's canvas order
 * on closing.
 */
#include "game/presentation/ObjectiveMessageModal.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "game/presentation/GameHUD.h"

void ObjectiveMessageModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(MessageText);
}

void ObjectiveMessageModal::Init(const std::string& message) {
    std::string text;
    text.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        // Turns the two characters of an escape into one line break and skips the second. A
        // backslash at the very end has no partner and is kept as it is.
        if (message[i] == '\\' && i + 1 < message.size() && message[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += message[i];
        }
    }
    if (MessageText) MessageText->SetKey(text);
}

void ObjectiveMessageModal::OnClose() {
    if (bClosing) return;
    ModalBase::OnClose();
    if (GameHUD::Instance) GameHUD::Instance->SetHUDCanvasSortOrder(HUDBase::HudCanvasLocation::Game);
}
