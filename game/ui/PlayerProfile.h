#pragma once

#include <memory>
#include <utility>

#include "game/ui/MenuBase.h"
#include "protobuf/player.pb.h"

// The profile screen of a player.
class PlayerProfile : public engine::Cloneable<PlayerProfile, MenuBase> {
public:
    // Fills the screen for `player`; none means the local player.
    void Init(std::shared_ptr<const protos::ProtoPlayer> player) {
        Player = std::move(player);
        bLocalPlayer = !Player;
    }

    std::shared_ptr<const protos::ProtoPlayer> Player;
    bool bLocalPlayer = false;
};
