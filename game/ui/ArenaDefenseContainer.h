#pragma once

#include <vector>

#include "game/ui/ArenaSquadSlots.h"
#include "game/ui/MenuBase.h"

class CharThumb;
class DKButton;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
namespace protos {
class ProtoUpdateArenaDefenseRequest;
}  // namespace protos

// The arena screen where the player picks the squad that defends against other players' attacks.
class ArenaDefenseContainer : public engine::Cloneable<ArenaDefenseContainer, MenuBase> {
public:
    // Designer references; each may be absent.
    engine::ObjRef<engine::Text> PowerText;
    engine::ObjRef<engine::Text> WarningText;
    std::vector<engine::ObjRef<engine::Image>> CharacterImages;  // the five slots
    engine::ObjRef<DKButton> SetDefenseButton;
    engine::ObjRef<engine::Transform> CharThumbContainer;
    engine::ObjRef<CharThumb> ThumbTemplate;

    // One thumbnail per character, five empty slots, then the stored defence.
    void Initialize();
    // Selects the stored defence's characters.
    void LoadSquad();
    // The thumbnails' tap: into the first empty slot, or out of its own.
    void SelectCharacter(CharThumb* thumb, bool FromLoadSquad);
    // Sends the five slots (0 for an empty one), keeps them as the stored defence at once and
    // closes the screen.
    void SetDefenseButtonClicked();
    void Close() override;

    // Sends the defence squad and replaces the stored defence with it without waiting for the
    // answer; a failure restarts the game.
    static void SendDefense(const protos::ProtoUpdateArenaDefenseRequest& request);

    const std::vector<engine::ObjRef<CharThumb>>& CharThumbs() const { return charThumbs; }
    const ArenaSquadSlots& Slots() const { return slots; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::ObjRef<CharThumb>> charThumbs;
    ArenaSquadSlots slots;  // selectedCharThumbs and iSelectedCharacterCount
};
