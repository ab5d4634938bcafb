#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "game/ui/MenuBase.h"

class DKButton;
namespace engine {
class Image;
class Text;
}  // namespace engine
namespace protos {
class ProtoGeneric;
}  // namespace protos

// The arena's main screen: the player's rank, the payout line and the defence squad, with the
// ways on to the other arena screens. The battle button opens the opponent list.
class ArenaMainContainer : public engine::Cloneable<ArenaMainContainer, MenuBase> {
public:
    // The preference keys of the attack squad: this followed by the slot number 0 to 4.
    static constexpr const char* ArenaSquadString = "ArenaChars";

    // Designer references; each may be absent.
    engine::ObjRef<engine::Text> PayoutInText;
    engine::ObjRef<engine::Text> PlayerRankText;
    engine::ObjRef<engine::Text> WarningLabelText;
    engine::ObjRef<engine::Text> MatchResultsRedBadgeText;
    engine::ObjRef<DKButton> BattleButton;
    std::vector<engine::ObjRef<engine::Image>> CharacterImages;  // the five defence slots
    engine::Color PayoutTextColor = engine::Color::white;

    // Asks the server for the rank, holds the battle button and the rank texts back until it
    // answers, and shows the defence squad.
    void Initialize();
    void ReOpen() override;
    // The rank reply: the texts, the battle button (open above rank 1) and the squad.
    void ArenaOpenCallback(const protos::ProtoGeneric& reply);
    // Shows the stored defence squad; an empty one is replaced by the default squad of the five
    // strongest characters, which is sent to the server.
    void LoadSquad();

    void LeaderboardClicked();
    void RewardsClicked();
    void StoreClicked();
    void SetDefenseClicked();
    void MatchResultsClicked();
    void BattleClicked();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MakeDefaultSquad();
};
