/*
 * Fills one leaderboard row from a member of the reply and colours it for its place. Initialize
 * first settles the rank, then picks where the name, avatar and level come from, writes the labels
 * and ends in SetColors. Leaderboard::CurrentPlayersCache is shared state: the player's row may
 * write to it, and the other rows look up names, avatars and levels in it by rank.
 */
#include "game/ui/LeaderboardEntry.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/meta/SessionData.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/ProfileAvatar.h"
#include "game/ui/RichTextEscape.h"
#include "protobuf/leaderboards.pb.h"

namespace {

// A player without a place comes back with rank -1; the row shows 0.
constexpr int32_t kNoRank = -1;

void SetLabel(const engine::ObjRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Tint(const engine::ObjRef<engine::Image>& image, const engine::Color& color) {
    if (image) image->color = color;
}

}  // namespace

void LeaderboardEntry::Initialize(const protos::ProtoLeaderboardMember& member, bool bIsPlayer) {
    protos::ProtoLeaderboardGetTopResponse* shown = Leaderboard::CurrentPlayersCache.get();
    // The reply's own player row is the one to mend, so every later row shows the mended rank.
    if (bIsPlayer && shown && shown->has_player() && shown->player().rank() == kNoRank)
        shown->mutable_player()->set_rank(0);
    // The member may or may not be the cached player changed above; either way the row gets 0,
    // since -1 is caught here and a mended rank passes through.
    const int32_t rank = bIsPlayer && member.rank() == kNoRank ? 0 : member.rank();
    SetLabel(RankText, std::to_string(rank));
    SetLabel(ScoreText, std::to_string(member.score()));

    std::string name;
    int32_t avatar = 0;
    int32_t level = 0;
    if (bIsPlayer) {
        name = shown && shown->has_player() ? shown->player().name() : member.name();
        const auto& record = SessionData::ServerPlayerData;
        avatar = record ? record->avatar() : member.avatar();
        level = record ? record->level() : member.level();
    } else {
        // The list is in rank order from 1; a rank it does not reach shows the row's own fields.
        const protos::ProtoLeaderboardMember* source = &member;
        // Rank r sits at index r - 1, so with 50 members rank 50 reads index 49, while ranks 51, 0
        // and -1 keep the row's own fields.
        if (shown && member.rank() >= 1 && member.rank() <= shown->members_list().members_size())
            source = &shown->members_list().members(member.rank() - 1);
        name = source->name();
        avatar = source->avatar();
        level = source->level();
    }
    SetLabel(NameText, EscapeRichText(name));
    if (ProfilePictureImage) ProfilePictureImage->sprite = ProfileAvatar::Picture(avatar);
    SetLabel(LevelText, engine::Format("{0:N0}", level));

    bPlayer = bIsPlayer;
    // Set for both values, because a reused row may still show the border from when it held the
    // player.
    if (PlayerBorder) PlayerBorder->SetActive(bIsPlayer);
    SetColors(rank);
}

// Rank 0, negative ranks and 4 upwards share GenericPlaceInfo. Each present image is tinted again,
// so no colour of the row's former place stays behind.
void LeaderboardEntry::SetColors(int32_t rank) {
    const EntryColorInfo& colors = rank == 1   ? FirstPlaceInfo
                                   : rank == 2 ? SecondPlaceInfo
                                   : rank == 3 ? ThirdPlaceInfo
                                               : GenericPlaceInfo;
    Tint(Background, colors.BackgroundColor);
    Tint(GreyOverlay, colors.GreyOverlayColor);
    Tint(Border, colors.BorderColor);
    Tint(LeftCornerBracket, colors.CornerBracketColor);
    Tint(RightCornerBracket, colors.CornerBracketColor);
}

void LeaderboardEntry::RemapReferences(const engine::CloneMap& map) {
    map.Remap(RankText);
    map.Remap(NameText);
    map.Remap(ScoreText);
    map.Remap(LevelText);
    map.Remap(Rect);
    map.Remap(Background);
    map.Remap(GreyOverlay);
    map.Remap(Border);
    map.Remap(LeftCornerBracket);
    map.Remap(RightCornerBracket);
    map.Remap(ProfilePictureImage);
    map.Remap(PlayerBorder);
}
