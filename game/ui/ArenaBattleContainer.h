#pragma once

#include "game/ui/MenuBase.h"
#include "protobuf/arena.pb.h"

// The arena screen before a fight against one chosen opponent.
class ArenaBattleContainer : public engine::Cloneable<ArenaBattleContainer, MenuBase> {
public:
    void Initialize(const protos::ProtoArenaOpponent& opponent) { Opponent = opponent; }

    protos::ProtoArenaOpponent Opponent;
};
