#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

// A player's avatar picture with its level badge.
class ProfileAvatar : public engine::Cloneable<ProfileAvatar> {
public:
    // Designer references, both optional.
    engine::Object* LevelBadge = nullptr;
    engine::Text* LevelText = nullptr;

    // Shows the picture of the character.
    void Init(int32_t characterId) { CharacterId = characterId; }
    // Shows or hides the level badge; the level in grouped digits.
    void ShowLevel(bool show, int32_t level) {
        LevelShown = show;
        Level = level;
        if (LevelBadge) LevelBadge->SetActive(show);
        if (LevelText && show) LevelText->SetText(engine::Format("{0:N0}", level));
    }

    int32_t CharacterId = 0;
    bool LevelShown = false;
    int32_t Level = 0;

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(LevelBadge);
        map.Remap(LevelText);
    }
};
