#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "protobuf/arena.pb.h"

class CharThumb;
class DKButton;
class ProfileAvatar;
namespace engine {
class Text;
}  // namespace engine

// One row of the arena's opponent list: who the opponent is, their rank and squad, and the button
// that opens the attack screen against them.
class ArenaSelectOpponentView : public engine::Cloneable<ArenaSelectOpponentView> {
public:
    // Designer references; each may be absent.
    engine::ObjRef<engine::Text> OpponentNameText;
    engine::ObjRef<engine::Text> ReadyInText;
    engine::ObjRef<engine::Text> OpponentRank;
    engine::ObjRef<engine::Text> OpponentPower;
    engine::ObjRef<engine::Text> AttackButtonText;
    engine::ObjRef<engine::Object> ReadyInContainer;
    engine::ObjRef<ProfileAvatar> OpponentAvatar;
    engine::ObjRef<DKButton> AttackButton;
    std::vector<engine::ObjRef<CharThumb>> OpponentChars;  // the five slots

    // Shows the opponent. A slot without a character, or with one this game does not know, is
    // hidden and adds no power.
    void Initialize(const protos::ProtoArenaOpponent& inOpponent);
    // Opens the attack screen and asks the server to hold the opponent, without a second try.
    void AttackOpponent();
    // The selection failed: the lock is gone, and the attack screen closes while it is still open
    // for this selection.
    static void SelectFailed();
    // The selection's success: the server holds the opponent for the player.
    static void OpponentLock();

    const protos::ProtoArenaOpponent& Opponent() const { return opponent; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    protos::ProtoArenaOpponent opponent;
};
