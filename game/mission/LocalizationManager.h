#pragma once

#include "engine/core/Component.h"

// Restores the player's language when its scene starts, and offers the language buttons.
class LocalizationManager : public engine::Cloneable<LocalizationManager> {
public:
    // Bound to buttons by the designer data.
    void SetLanguageToEn();
    void SetLanguageToPtBr();

protected:
    // Loads the language list, then selects the player's language again.
    void Start() override;
};
