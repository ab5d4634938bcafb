/*
 * Drives a ranked list whose rows are reused as it scrolls, plus a rank label fed by its own
 * request. Replies land in one cache per kind; RefreshData points CurrentPlayersCache at the
 * current kind's cache, and rows, pins and scrolling read that. Row i of LeaderboardEntries shows
 * member currentIndex + i, while iPlayerIndex is the player's member position, or -1 until a row
 * has shown it. Awake has to make and measure the rows before a reply can fill them; OnScroll then
 * keeps row order, currentIndex and positions in step.
 */
#include "game/ui/Leaderboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/ui/Layout.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/App.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/ui/LeaderboardEntry.h"
#include "game/ui/MenuManager.h"

namespace {

// The kinds of leaderboard, as the designer's configuration names them.
constexpr int32_t kNone = protos::None;
constexpr int32_t kTotalCollection = protos::Player_Total_Collection_Power;
constexpr int32_t kAllianceCollection = protos::Alliance_Total_Collection_Power;
constexpr int32_t kTopSquad = protos::Player_Top_Squad_Power;
// The arrows step through the kinds by arithmetic, so they need total collection, alliance and top
// squad to be 1, 2 and 3; this is one past the last, where they wrap.
constexpr int32_t kKindCount = 4;
// A row three places past the view's edge is moved to the other end (with ten rows).
constexpr float kRecycleShare = 0.33f;

// Rows sit under the scrolled content, so their local y does not change as the list moves. World y
// does, and can be compared with the pins that mark the edges.
float WorldY(const engine::Component& part) { return part.transform()->position().y; }

}  // namespace

void Leaderboard::UpdatePlayerRank() {
    const bool show = !PlayerLocks::AreLocked(PlayerLocks::Locks::TutorialCompleted);
    if (MainMenuLeaderboardObject) MainMenuLeaderboardObject->SetActive(show);
    if (!show) return;

    if (leaderboardString.empty() && App::LeaderboardConfig) {
        for (const auto& entry : App::LeaderboardConfig->Leaderboards) {
            if (entry.Type != protos::Player_Total_Collection_Power) continue;
            leaderboardString = entry.Id;
            break;
        }
    }
    protos::ProtoLeaderboardGetRankRequest request;
    request.set_leaderboard_id(leaderboardString);
    // The reply may come after the menu's scene is gone.
    engine::ObjRef<Leaderboard> self(this);
    ServerWrapper::ServerCall<protos::ProtoLeaderboardGetRankResponse>(
        "leaderboards", "getRank", request,
        [self](const protos::ProtoLeaderboardGetRankResponse& reply) {
            if (self) self->UpdatePlayerRankSuccess(reply);
        },
        [self](const ServerWrapper::Error& error) {
            if (self) self->UpdatePlayerRankFail(error);
        });
}

void Leaderboard::UpdatePlayerRankSuccess(const protos::ProtoLeaderboardGetRankResponse& reply) {
    SetRankText(std::to_string(reply.rank()));
}

// Clears the label, so a rank from an earlier request does not stay on screen as if current.
void Leaderboard::UpdatePlayerRankFail(const ServerWrapper::Error& error) {
    engine::Log::Error("Get Leaderboard Rank Error: {0}", error ? error->Message() : std::string());
    SetRankText(std::string());
}

void Leaderboard::SetRankText(const std::string& text) {
    if (MenuRankText) MenuRankText->SetText(text);
}


void Leaderboard::Awake() {
    if (ScrollRect) {
        engine::ObjRef<Leaderboard> self(this);
        ScrollRect->onValueChanged.AddListener([self](engine::Vector2 position) {
            if (self) self->OnScroll(position);
        });
    }
    // A copy of a screen arrives with the copies of its rows.
    if (!LeaderboardEntries.empty() || !LeaderboardEntry || !ScrollRect || !ScrollRect->content) return;
    engine::Transform* content = ScrollRect->content->transform();
    for (int32_t i = 0; i < MaxVisibleNodes; ++i) {
        ::LeaderboardEntry* row = engine::Instantiate(*LeaderboardEntry, content);
        if (!row) continue;
        row->gameObject()->SetActive(false);
        LeaderboardEntries.emplace_back(row);
    }
    if (LeaderboardEntries.empty()) return;
    ::LeaderboardEntry& first = *LeaderboardEntries.front();
    // Must be set before the rows are placed: PositionEntry multiplies by it, and at 0 the rows
    // would lie only VerticalSpacing apart.
    if (first.Rect) LeaderboardEntryHeight = first.Rect->rect().height;
    for (size_t i = 0; i < LeaderboardEntries.size(); ++i)
        PositionEntry(static_cast<int32_t>(i), *LeaderboardEntries[i]);
    previousY = WorldY(first);
}

void Leaderboard::Update() {
    if (!bInitiateSnap) return;
    bInitiateSnap = false;
    SnapToPlayer();
}

void Leaderboard::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(EventNameText);
    map.Remap(ScrollRect);
    map.Remap(PlayerEntryTop);
    map.Remap(PlayerEntryBottom);
    map.Remap(LeaderboardEntry);
    map.Remap(MenuRankText);
    map.Remap(MainMenuLeaderboardObject);
    for (auto& row : LeaderboardEntries) map.Remap(row);
}

// Works from the member position, not the slot in the row list, so a reused row lands next to its
// new neighbour. With a height of 100 and a spacing of 25, index 0 gives y = -50 and index 2 gives
// -(50 + 200 + 50) = -300.
void Leaderboard::PositionEntry(int32_t index, ::LeaderboardEntry& row) const {
    const float h = LeaderboardEntryHeight;
    const float y = -(h * 0.5f + h * static_cast<float>(index) + VerticalSpacing * static_cast<float>(index));
    if (row.Rect)
        row.Rect->SetAnchoredPosition({0.0f, y});
    else
        row.transform()->localPosition = {0.0f, y, 0.0f};
}

// Leaves caches and rows alone, so the old list stays until a reply changes it. It counts on
// replies coming after it returns: one handled inside GetLeaderboards would be drawn for the old
// CurrentLeaderboardType and then lose its iPlayerIndex.
void Leaderboard::Initialize() {
    SetTitle("Total Collection");
    GetLeaderboards();
    bInitiateSnap = false;
    CurrentLeaderboardType = kTotalCollection;
    iPlayerIndex = -1;
}

void Leaderboard::GetLeaderboards() {
    if (!App::LeaderboardConfig) return;
    // A reply may come after the menu's scene is gone.
    engine::ObjRef<Leaderboard> self(this);
    for (const auto& entry : App::LeaderboardConfig->Leaderboards) {
        protos::ProtoLeaderboardGetTopRequest request;
        request.set_leaderboard_id(entry.Id);
        request.set_page_size(LeaderboardSize);
        ServerWrapper::ServerCall<TopReply>(
            "leaderboards", "getTop", request,
            [self](const TopReply& reply) {
                if (self) self->GetLeaderboardResponse(reply);
            },
            [self](const ServerWrapper::Error& error) {
                if (self) self->Fail(error);
            });
    }
}

void Leaderboard::GetLeaderboardResponse(const TopReply& reply) {
    if (!reply.success()) {
        engine::Log::Error("Leaderboard failed to load data");
        ShowScrollView(false);
        // Off the menu stack too, so the screen below comes back; several refusals close it once.
        MenuManager* menu = MenuManager::Instance.Get();
        if (menu && menu->TopMenu() == this)
            menu->CloseMenu();
        else if (gameObject()->activeSelf())
            Close();
        return;
    }
    // The id is read from the first member, so an empty reply cannot be filed. The caches keep
    // what they had, and the list stays hidden until the next RefreshData.
    if (reply.members_list().members_size() == 0) {
        ShowScrollView(false);
        return;
    }
    const std::string& id = reply.members_list().members(0).leaderboard_id();
    bool matched = false;
    if (App::LeaderboardConfig) {
        for (const auto& entry : App::LeaderboardConfig->Leaderboards) {
            if (entry.Id != id) continue;
            // The loop goes on after a match, so an id configured under two kinds fills both
            // caches.
            matched = true;
            switch (static_cast<int32_t>(entry.Type)) {
                case kTotalCollection:
                    // Only this kind triggers a redraw; the other two wait in their caches for a
                    // later RefreshData. That draws CurrentLeaderboardType, so if an arrow has
                    // already changed the board, the changed one is redrawn from the top.
                    playerTotalCollectionCache = std::make_shared<TopReply>(reply);
                    RefreshData();
                    break;
                case kAllianceCollection: allianceTotalCollectionCache = std::make_shared<TopReply>(reply); break;
                case kTopSquad: playerTopSquadCollectionCache = std::make_shared<TopReply>(reply); break;
                case kNone: break;
                default:
                    engine::Log::Error("Leaderboard returned ({0}) does not have any valid type.", id);
                    ShowScrollView(false);
                    return;
            }
        }
    }
    if (matched) return;
    engine::Log::Error("Leaderboard returned ({0}), which matches no entry of the leaderboard configuration.", id);
    ShowScrollView(false);
}

// Leaves caches and list untouched, whereas a refusal in GetLeaderboardResponse closes the screen.
void Leaderboard::Fail(const ServerWrapper::Error& error) {
    engine::Log::Warning("Leaderboard failed to get response: {0}", error ? error->Message() : std::string());
}

void Leaderboard::NavigateLeft() {
    int32_t t = 0;
    // t is the kind being left, so the loop runs again after top squad: 3 goes to 2, then 2 to 1.
    // Total collection counts as 4 and gives 3.
    do {
        t = CurrentLeaderboardType;
        const int32_t from = t == kTotalCollection ? kKindCount : t;
        CurrentLeaderboardType = from - 1;
    } while (t == kTopSquad);
    RefreshData();
}

void Leaderboard::NavigateRight() {
    int32_t t = 0;
    // Leaving total collection takes two passes, 1 to 2 and 2 to 3. At top squad 3 + 1 equals
    // kKindCount, so it wraps to 1.
    do {
        t = CurrentLeaderboardType;
        if (t + 1 == kKindCount) {
            CurrentLeaderboardType = kTotalCollection;
            break;
        }
        CurrentLeaderboardType = t + 1;
    } while (t == kTotalCollection);
    RefreshData();
}

void Leaderboard::RefreshData() {
    switch (CurrentLeaderboardType) {
        case kTotalCollection:
            CurrentPlayersCache = playerTotalCollectionCache;
            SetTitle("Total Collection");
            break;
        case kAllianceCollection:
            CurrentPlayersCache = allianceTotalCollectionCache;
            SetTitle("Alliance Total Collection");
            break;
        case kTopSquad:
            CurrentPlayersCache = playerTopSquadCollectionCache;
            SetTitle("Top Squad");
            break;
        case kNone: break;
        default:
            engine::Log::Error("Leaderboard navigated to an area ({0}) that doesn't exist.", CurrentLeaderboardType);
            return;
    }

    // Reset before any row is filled: row i is about to show member i, and ShowMember sets
    // iPlayerIndex only when it meets the player.
    iPlayerIndex = -1;
    currentIndex = 0;
    if (ScrollRect) {
        ScrollRect->SetEnabled(false);
        if (ScrollRect->content) ScrollRect->content->SetAnchoredPosition({0.0f, 0.0f});
    }
    ShowScrollView(true);

    // A kind whose reply has not come yet shows an empty list.
    const int32_t members = MemberCount();
    for (size_t i = 0; i < LeaderboardEntries.size(); ++i) {
        ::LeaderboardEntry* row = LeaderboardEntries[i].Get();
        if (!row) continue;
        const auto index = static_cast<int32_t>(i);
        if (index < members) {
            ShowMember(index, *row);
            row->gameObject()->SetActive(true);
        } else {
            row->gameObject()->SetActive(false);
        }
        PositionEntry(index, *row);
    }
    if (!LeaderboardEntries.empty() && LeaderboardEntries.front()) previousY = WorldY(*LeaderboardEntries.front());

    if (ScrollRect && ScrollRect->content) {
        engine::RectTransform& content = *ScrollRect->content;
        const auto* layout = content.GetComponent<engine::VerticalLayoutGroup>();
        const float spacing = layout ? layout->spacing : 0.0f;
        const float rowHeight = LeaderboardEntry && LeaderboardEntry->Rect ? LeaderboardEntry->Rect->rect().height : 0.0f;
        // With rows 100 high, a layout spacing of 25, an offset of 1000 and 40 members, the height
        // is 1000 + 125 * 40 = 6000.
        content.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                          BottomOffsetHeight + (spacing + rowHeight) * static_cast<float>(members));
    }

    if (PlayerEntryTop) PlayerEntryTop->gameObject()->SetActive(false);
    // Still -1 here means the player is not among the members just shown. PlayerUpdate then
    // returns at once, so the bottom pin stays up until scrolling gives the player a row.
    if (PlayerEntryBottom) PlayerEntryBottom->gameObject()->SetActive(iPlayerIndex == -1);
    if (CurrentPlayersCache && CurrentPlayersCache->has_player()) {
        // Each pin reads the player member afresh: the first initialisation mends its rank.
        for (::LeaderboardEntry* pin : {PlayerEntryTop.Get(), PlayerEntryBottom.Get()})
            if (pin) pin->Initialize(CurrentPlayersCache->player(), true);
    }
    if (ScrollRect) ScrollRect->SetEnabled(true);
    PlayerUpdate();
}

// Needs a current reply and an index below MemberCount(). iPlayerIndex is kept when the player's
// row is reused for another member, so its users check it against the rows first.
void Leaderboard::ShowMember(int32_t index, ::LeaderboardEntry& row) {
    const auto& member = CurrentPlayersCache->members_list().members(index);
    const bool player = CurrentPlayersCache->has_player() && member.rank() == CurrentPlayersCache->player().rank();
    if (player) iPlayerIndex = index;
    row.Initialize(member, player);
}

int32_t Leaderboard::MemberCount() const {
    return CurrentPlayersCache ? CurrentPlayersCache->members_list().members_size() : 0;
}

void Leaderboard::OnScroll(engine::Vector2 /*position*/) {
    if (LeaderboardEntries.empty()) return;
    const auto rows = static_cast<int32_t>(LeaderboardEntries.size());
    // Worked out once; -1 marks it unset. Ten rows give trunc(3.3) = 3, so a world distance of 125
    // between rows makes it 375.
    if (distanceBetween == -1.0f && rows >= 2) {
        const float pitch = WorldY(*LeaderboardEntries[0]) - WorldY(*LeaderboardEntries[1]);
        const float share = std::trunc(static_cast<float>(MaxVisibleNodes) * kRecycleShare);
        distanceBetween = pitch * std::min(share, static_cast<float>(rows));
    }
    ::LeaderboardEntry& first = *LeaderboardEntries.front();
    ::LeaderboardEntry& last = *LeaderboardEntries.back();
    const float diff = WorldY(first) - previousY;
    const int32_t members = MemberCount();

    // At most one row moves per event, and only in the direction of travel. The pins serve as edge
    // marks even while hidden.
    if (diff > 0.0f && PlayerEntryTop && WorldY(first) >= WorldY(*PlayerEntryTop) + distanceBetween) {
        // The list moves up: the top row goes to the end, unless the last member already shows.
        if (members < rows + currentIndex + 1) {
            PlayerUpdate();
            return;
        }
        // Ten rows at currentIndex 5 show members 5 to 14. With 16 members, currentIndex becomes 6
        // and the freed row takes index 6 + 10 - 1 = 15, the last; with 15 the check above has
        // already returned.
        ++currentIndex;
        const int32_t index = currentIndex + rows - 1;
        ShowMember(index, first);
        // `first` refers to the row object, not the front slot, so it still names the moved row
        // afterwards: A B C becomes B C A, and PositionEntry places A.
        std::rotate(LeaderboardEntries.begin(), LeaderboardEntries.begin() + 1, LeaderboardEntries.end());
        PositionEntry(index, first);
    } else if (diff < 0.0f && PlayerEntryBottom && WorldY(last) < WorldY(*PlayerEntryBottom) - distanceBetween) {
        // The list moves down: the bottom row goes to the front, unless the first member shows.
        if (currentIndex - 1 < 0) {
            currentIndex = 0;
            PlayerUpdate();
            return;
        }
        --currentIndex;
        ShowMember(currentIndex, last);
        // Reverse iterators rotate the other way: A B C becomes C A B, and `last` still names C.
        std::rotate(LeaderboardEntries.rbegin(), LeaderboardEntries.rbegin() + 1, LeaderboardEntries.rend());
        PositionEntry(currentIndex, last);
    }
    PlayerUpdate();
    // Read from the row now in front; with the old one's value the next diff would include a whole
    // row distance and could have the wrong sign.
    previousY = WorldY(*LeaderboardEntries.front());
}

void Leaderboard::PlayerUpdate() {
    if (iPlayerIndex == -1) return;
    // Member 12 with currentIndex 5 is row 7. Outside the rows there is no y to compare, so the
    // pins stay as last set.
    const int32_t position = iPlayerIndex - currentIndex;
    if (position < 0 || position >= static_cast<int32_t>(LeaderboardEntries.size())) return;
    const ::LeaderboardEntry* row = LeaderboardEntries[static_cast<size_t>(position)].Get();
    if (!row || !PlayerEntryTop || !PlayerEntryBottom) return;
    const float y = WorldY(*row);
    const bool above = y > WorldY(*PlayerEntryTop);
    const bool below = !above && y < WorldY(*PlayerEntryBottom);
    PlayerEntryTop->gameObject()->SetActive(above);
    PlayerEntryBottom->gameObject()->SetActive(below);
}

void Leaderboard::SnapToPlayer() {
    if (LeaderboardEntries.empty() || !ScrollRect || !ScrollRect->content) return;
    // The row that shows the player's member, wherever the recycling has moved it.
    const int32_t position = iPlayerIndex - currentIndex;
    if (iPlayerIndex == -1 || position < 0 || position >= static_cast<int32_t>(LeaderboardEntries.size())) return;
    const ::LeaderboardEntry* row = LeaderboardEntries[static_cast<size_t>(position)].Get();
    if (!row) return;
    // Ends any scrolling still under way, which could carry the list off the position set below.
    ScrollRect->StopMovement();
    const engine::RectTransform* view = ScrollRect->viewport ? ScrollRect->viewport.Get()
                                                             : ScrollRect->GetComponent<engine::RectTransform>();
    const float halfView = view ? view->rect().height * 0.5f : 0.0f;
    engine::Transform* content = ScrollRect->content->transform();
    const float x = content->localPosition.x;
    // Rows lie at negative y, so the absolute value is how far the content must rise to bring the
    // row to the top edge; half a view less centres it. A row at -1300 in a view 800 high gives
    // 1300 - 400 = 900.
    content->localPosition = {x, std::abs(row->transform()->localPosition.y) - halfView, 0.0f};
    if (PlayerEntryTop) PlayerEntryTop->gameObject()->SetActive(false);
    if (PlayerEntryBottom) PlayerEntryBottom->gameObject()->SetActive(false);
}

void Leaderboard::SetTitle(const char* key) {
    if (EventNameText) EventNameText->SetKey(key);
}

void Leaderboard::ShowScrollView(bool show) {
    if (ScrollRect) ScrollRect->gameObject()->SetActive(show);
}
