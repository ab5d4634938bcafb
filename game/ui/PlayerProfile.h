#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuBase.h"
#include "protobuf/player.pb.h"

class BattlefieldManager;
class CharData;
class DKButton;
class ProfileAvatar;

// The profile screen of a player: name, short id, level, days played, arena ranks, collection
// statistics and the strongest squad walking on the backdrop. From it the player renames, changes
// the avatar and goes to the collection.
class PlayerProfile : public engine::Cloneable<PlayerProfile, MenuBase> {
public:
    // A character of the strongest squad with the power it counted with.
    struct StrongestTeamData {
        std::shared_ptr<::CharData> CharData;
        int32_t TotalPower = 0;
    };
    static constexpr size_t kSquadSize = 5;

    // Designer references; each may be absent.
    engine::ObjRef<engine::Text> PlayerName;
    engine::ObjRef<engine::Text> PlayerID;
    engine::ObjRef<engine::Text> PlayerLevel;
    engine::ObjRef<engine::Text> DaysPlayed;
    engine::ObjRef<engine::Text> TotalCollectionPower;
    engine::ObjRef<engine::Text> StrongestTeamPower;
    engine::ObjRef<engine::Text> StrongestTeamPowerDisplay;
    engine::ObjRef<engine::Text> CharactersUnlocked;
    engine::ObjRef<engine::Text> CharactersAtMaxRank;
    engine::ObjRef<engine::Text> BestArenaRank;
    engine::ObjRef<engine::Text> CurrentArenaRank;
    engine::ObjRef<engine::Text> ClanName;
    engine::ObjRef<engine::Image> ClanAvatar;
    engine::ObjRef<::ProfileAvatar> ProfileAvatar;
    engine::ObjRef<BattlefieldManager> Battlefield;
    engine::ObjRef<DKButton> InviteButton;
    engine::ObjRef<DKButton> JoinButton;
    engine::ObjRef<DKButton> LeaveButton;

    // Fills the screen for `player`; none (or the local record itself) means the local player.
    void Init(std::shared_ptr<const protos::ProtoPlayer> player);
    // The avatar widget shows the player's avatar; a tap opens the avatar modal.
    void UpdateIcon();
    // The name label shows the player record's name.
    void UpdatePlayerName();
    // Opens the name modal.
    void EditPlayerName();
    // Opens the collection screen.
    void GoToRoster();
    // Clans are not in the game: each reports "Not Implemented" and changes nothing.
    void InviteButtonCallback();
    void JoinButtonCallback();
    void LeaveButtonCallback();

    std::shared_ptr<const protos::ProtoPlayer> Player;
    bool bLocalPlayer = false;
    // The unlocked roster by falling power (equal powers in roster order), from the last Init.
    std::vector<StrongestTeamData> CollectionByPower;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowButtons();
    void ShowArenaRanks();
    void ShowCollection();
};
