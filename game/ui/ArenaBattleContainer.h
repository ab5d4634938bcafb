#pragma once

#include <vector>

#include "game/ui/ArenaSquadSlots.h"
#include "game/ui/MenuBase.h"
#include "protobuf/arena.pb.h"

class CharThumb;
class DKButton;
class ProfileAvatar;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The arena screen before a fight against one chosen opponent: the opponent's squad beside the
// player's attack squad, which the player arranges and the battle button stores.
class ArenaBattleContainer : public engine::Cloneable<ArenaBattleContainer, MenuBase> {
public:
    // Designer references; each may be absent.
    std::vector<engine::ObjRef<engine::Image>> PlayerCharacterImages;
    std::vector<engine::ObjRef<engine::Image>> OpponentCharacterImages;
    engine::ObjRef<DKButton> BattleButton;
    engine::ObjRef<engine::Transform> CharThumbContainer;
    engine::ObjRef<ProfileAvatar> PlayerAvatar;
    engine::ObjRef<ProfileAvatar> OpponentAvatar;
    engine::ObjRef<engine::Text> PlayerNameText;
    engine::ObjRef<engine::Text> PlayerPowerText;
    engine::ObjRef<engine::Text> OpponentNameText;
    engine::ObjRef<engine::Text> OpponentPowerText;
    engine::ObjRef<engine::Text> WarningText;
    engine::ObjRef<CharThumb> ThumbTemplate;

    // Shows the opponent and the player, one thumbnail per character, and the stored attack squad.
    void Initialize(const protos::ProtoArenaOpponent& opponent);
    // Selects the stored attack squad, or the first five characters when none is stored.
    void LoadSquad();
    void SelectCharacter(CharThumb* thumb, bool FromLoadSquad);
    // Stores the attack squad; the fight itself is not started from the menus.
    void BattleButtonClicked();
    // Stores the filled slots' ids under "ArenaChars0" onwards, gaps closed up.
    void SaveSquad();
    // Lets the opponent go on the server when it is held for this player.
    void Close() override;

    const protos::ProtoArenaOpponent& Opponent() const { return opponent; }
    const std::vector<engine::ObjRef<CharThumb>>& CharThumbs() const { return charThumbs; }
    const ArenaSquadSlots& Slots() const { return slots; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowOpponent();
    void ShowPlayer();

    std::vector<engine::ObjRef<CharThumb>> charThumbs;
    ArenaSquadSlots slots;
    protos::ProtoArenaOpponent opponent;
};
