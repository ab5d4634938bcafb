#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One rank range of the arena's rewards screen, coloured like the leaderboard's rows: the first
// three ranks each in their own colours, every other rank in the generic ones.
class ArenaRewardEntry : public engine::Cloneable<ArenaRewardEntry> {
public:
    // The colours of one kind of row.
    struct GroupInfo {
        engine::Color Background = engine::Color::white;
        engine::Color GreyOverlay = engine::Color::white;
        engine::Color Border = engine::Color::white;
    };

    // Designer values and references; each reference may be absent.
    GroupInfo FirstGroupInfo;
    GroupInfo SecondGroupInfo;
    GroupInfo ThirdGroupInfo;
    GroupInfo GenericGroupInfo;
    engine::ObjRef<engine::Text> RankRangeText;
    engine::ObjRef<engine::Image> Background;
    engine::ObjRef<engine::Image> GreyOverlay;
    engine::ObjRef<engine::Image> Border;

    void SetColors(std::int32_t rank);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
