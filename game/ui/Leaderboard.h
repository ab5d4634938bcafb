#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/ServerWrapper.h"
#include "game/ui/MenuBase.h"
#include "protobuf/leaderboards.pb.h"

class LeaderboardEntry;

// The leaderboard screen of the main menu. It asks for the top of every configured leaderboard,
// keeps the last reply of each kind and shows one kind at a time in a list that reuses a fixed
// set of rows. The player's row is highlighted; while it is scrolled out of view a pinned copy
// shows at the top or bottom edge. It also keeps the player's rank shown on the home screen,
// asked for again whenever the menu comes home.
class Leaderboard : public engine::Cloneable<Leaderboard, MenuBase> {
public:
    using TopReply = protos::ProtoLeaderboardGetTopResponse;

    // The reply being shown; the rows read it. None until a kind with a reply is shown.
    static inline std::shared_ptr<TopReply> CurrentPlayersCache;

    // Designer data.
    int32_t LeaderboardSize = 0;  // the page size asked of the server
    int32_t MaxVisibleNodes = 10;  // the number of rows
    float VerticalSpacing = 25.0f;
    float BottomOffsetHeight = 1000.0f;
    engine::ObjRef<Orvane::Localization::LocalizedText> EventNameText;
    engine::ObjRef<engine::ScrollRect> ScrollRect;
    engine::ObjRef<::LeaderboardEntry> PlayerEntryTop;
    engine::ObjRef<::LeaderboardEntry> PlayerEntryBottom;
    engine::ObjRef<::LeaderboardEntry> LeaderboardEntry;  // template of a row
    // Designer references on the home screen: the rank label and the block around it.
    engine::ObjRef<engine::Text> MenuRankText;
    engine::ObjRef<engine::Object> MainMenuLeaderboardObject;

    // The leaderboard whose rank the home screen shows: the first total-collection entry of the
    // leaderboard configuration, taken once.
    std::string leaderboardString;

    // Hides the home rank until the tutorial is done; otherwise asks the server for the rank.
    void UpdatePlayerRank();
    void UpdatePlayerRankSuccess(const protos::ProtoLeaderboardGetRankResponse& reply);
    void UpdatePlayerRankFail(const ServerWrapper::Error& error);

    // Sets the screen up before the menu stack pushes it: every leaderboard is asked for again and
    // the total-collection board shows first.
    void Initialize();
    // Asks for the top of each configured leaderboard; each reply is filed by the leaderboard id
    // of its first member, in whatever order they come.
    void GetLeaderboards();
    void GetLeaderboardResponse(const TopReply& reply);
    void Fail(const ServerWrapper::Error& error);
    // Shows the kind `CurrentLeaderboardType` from its cache.
    void RefreshData();
    // The arrows: they skip the alliance board, so they alternate the two player boards.
    void NavigateLeft();
    void NavigateRight();
    // Bound to the scroll view's value-changed event: moves one row from the edge that left the
    // view to the edge that comes into it.
    void OnScroll(engine::Vector2 position);
    // Scrolls so that the player's row is centred, when it is one of the rows.
    void SnapToPlayer();
    // Places the row for member position `index` of the list.
    void PositionEntry(int32_t index, ::LeaderboardEntry& row) const;
    // Pins the player's row to the edge it scrolled past.
    void PlayerUpdate();

    int32_t CurrentLeaderboardType = 1;
    bool bInitiateSnap = false;
    int32_t iPlayerIndex = -1;  // the player's member position in the shown reply
    int32_t currentIndex = 0;   // the member position the first row shows
    float LeaderboardEntryHeight = 0.0f;
    float previousY = 0.0f;
    float distanceBetween = -1.0f;
    std::vector<engine::ObjRef<::LeaderboardEntry>> LeaderboardEntries;  // the rows in list order
    std::shared_ptr<TopReply> playerTotalCollectionCache;
    std::shared_ptr<TopReply> allianceTotalCollectionCache;
    std::shared_ptr<TopReply> playerTopSquadCollectionCache;

    static void ResetForTests() { CurrentPlayersCache.reset(); }

protected:
    // Makes the rows. Does not follow the home badge: its dot is refreshed when the screen opens.
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetRankText(const std::string& text);
    void SetTitle(const char* key);
    void ShowScrollView(bool show);
    int32_t MemberCount() const;
    // Shows member `index` of the shown reply in `row`, as the player's when it holds the
    // player's rank.
    void ShowMember(int32_t index, ::LeaderboardEntry& row);
};
