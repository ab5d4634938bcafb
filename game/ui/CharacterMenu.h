#pragma once

#include <memory>

#include "game/ui/MenuBase.h"

class CharData;

// The screen of one roster character. The menu manager sets the character and where it was
// opened from before pushing it.
class CharacterMenu : public engine::Cloneable<CharacterMenu, MenuBase> {
public:
    std::shared_ptr<CharData> charData;  // none: no character shown
    bool FromSquadSelect = false;

    void Close() override {
        FromSquadSelect = false;
        MenuBase::Close();
    }
    // The new-player pointer's tap on the gear slot.
    void OpenGearSlot() {}

protected:
    // Does not follow the home badge: its dot is refreshed when the screen opens.
    void Awake() override {}
};
