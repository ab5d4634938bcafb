#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

namespace Orvane::Localization {
class LocalizedText;
}

// An objective's message during a mission.
class ObjectiveMessageModal : public engine::Cloneable<ObjectiveMessageModal, ModalBase> {
public:
    Orvane::Localization::LocalizedText* MessageText = nullptr;

    // Designers write line breaks in the stored message as a backslash and an "n".
    void Init(const std::string& message);
    // Closes as the base does and hands the mission HUD its game canvas order back.
    void OnClose() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
