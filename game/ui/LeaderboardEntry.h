#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace protos {
class ProtoLeaderboardMember;
}

// One row of the leaderboard screen: a member's rank, name, score, level and avatar, coloured by
// its place. The screen keeps a fixed set of these and re-initialises them as the list scrolls.
class LeaderboardEntry : public engine::Cloneable<LeaderboardEntry> {
public:
    // The colours of one place (first, second, third, any other).
    struct EntryColorInfo {
        engine::Color BackgroundColor = engine::Color::white;
        engine::Color GreyOverlayColor = engine::Color::white;
        engine::Color BorderColor = engine::Color::white;
        engine::Color CornerBracketColor = engine::Color::white;
    };

    // Designer references; each may be absent.
    engine::ObjRef<engine::Text> RankText;
    engine::ObjRef<engine::Text> NameText;
    engine::ObjRef<engine::Text> ScoreText;
    engine::ObjRef<engine::Text> LevelText;
    engine::ObjRef<engine::RectTransform> Rect;
    engine::ObjRef<engine::Image> Background;
    engine::ObjRef<engine::Image> GreyOverlay;
    engine::ObjRef<engine::Image> Border;
    engine::ObjRef<engine::Image> LeftCornerBracket;
    engine::ObjRef<engine::Image> RightCornerBracket;
    engine::ObjRef<engine::Image> ProfilePictureImage;
    engine::ObjRef<engine::Object> PlayerBorder;
    EntryColorInfo FirstPlaceInfo;
    EntryColorInfo SecondPlaceInfo;
    EntryColorInfo ThirdPlaceInfo;
    EntryColorInfo GenericPlaceInfo;

    // Shows the member's rank and score. The player's row takes its name from the reply's own
    // player member, with the local record's avatar and level; any other row from the member the
    // shown reply lists at that rank, or from its own fields when the list has none there.
    void Initialize(const protos::ProtoLeaderboardMember& member, bool bIsPlayer);
    // Colours the row for its place: ranks 1 to 3 have their own colours.
    void SetColors(int32_t rank);

    bool isPlayer() const { return bPlayer; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bPlayer = false;
};
