#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

class CharThumb;
class ProfileAvatar;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One row of the arena's match results. The server keeps no match history yet, so a row shows
// fixed stand-in content; its detail button opens the damage summary.
class ArenaMatchResultView : public engine::Cloneable<ArenaMatchResultView> {
public:
    // Designer references; each may be absent.
    engine::Color WinColor = engine::Color::white;
    engine::Color LoseColor = engine::Color::white;
    engine::ObjRef<engine::Text> WhoAttackedText;
    engine::ObjRef<engine::Text> OpponentNameText;
    engine::ObjRef<engine::Text> WinLoseText;
    engine::ObjRef<engine::Text> OpponentRank;
    engine::ObjRef<engine::Text> PostMatchRankText;
    engine::ObjRef<engine::Image> WinLoseImage;
    engine::ObjRef<ProfileAvatar> OpponentAvatar;
    std::vector<engine::ObjRef<CharThumb>> OpponentChars;

    void Initialize();
    void DetailButtonClicked();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
