/*
 * Tests the leaderboard screen, from its requests through the filing of replies to what its rows
 * and pinned player rows show. The fixture builds the scroll view and row template by hand and
 * answers requests through the fake server, whose replies are addressed by the index of the
 * request. Ten rows are reused for any length of list, so many checks compare a row's rank and
 * position with the place in the list it currently stands for. The replies last shown are kept in
 * a static cache, which is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/LeaderboardEntry.h"
#include "game/ui/MenuManager.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Vector2;

constexpr float kRowHeight = 100.0f;
// SetUp never passes this to the screen, so it must equal the spacing the screen itself uses. The
// expected row positions are built from it.
constexpr float kSpacing = 25.0f;
constexpr float kPitch = kRowHeight + kSpacing;
// Ten rows at a pitch of 125 span 1250, more than the view's 1000, so there are rows outside the
// view to move while scrolling.
constexpr int kRows = 10;
// The view is 1000 high around the origin; its top and bottom edges hold the pinned rows.
constexpr float kViewTop = 500.0f;
constexpr float kViewBottom = -500.0f;

const engine::Color kFirst{1.0f, 0.8f, 0.0f, 1.0f};
const engine::Color kSecond{0.7f, 0.7f, 0.7f, 1.0f};
const engine::Color kThird{0.8f, 0.5f, 0.2f, 1.0f};
const engine::Color kGeneric{0.2f, 0.2f, 0.3f, 1.0f};

engine::Text* Label(const char* name, Object* parent) {
    return Object::Create(name, parent->transform())->AddComponent<engine::Text>();
}
engine::Image* Picture(const char* name, Object* parent) {
    return Object::Create(name, parent->transform())->AddComponent<engine::Image>();
}

// A row as the designer builds it: its labels, images, player border and four colour sets.
LeaderboardEntry* WireRow(Object* root) {
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchored to the top centre of the content, with the position taken at the row's middle. That
    // is why the first row sits at -50, half its height, and not at 0.
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetSizeDelta({400.0f, kRowHeight});
    auto* row = root->AddComponent<LeaderboardEntry>();
    row->Rect = rect;
    row->RankText = Label("Rank", root);
    row->NameText = Label("Name", root);
    row->ScoreText = Label("Score", root);
    row->LevelText = Label("Level", root);
    row->Background = Picture("Background", root);
    row->GreyOverlay = Picture("Grey overlay", root);
    row->Border = Picture("Border", root);
    row->LeftCornerBracket = Picture("Left bracket", root);
    row->RightCornerBracket = Picture("Right bracket", root);
    row->ProfilePictureImage = Picture("Picture", root);
    row->PlayerBorder = Object::Create("Player border", root->transform());
    // Each part gets the same channels in another order, so a colour put on the wrong part shows
    // up. The first place's (1, 0.8, 0) gives a border of (0.8, 0, 1) and brackets of (0, 1, 0.8).
    auto colours = [](const engine::Color& c) {
        LeaderboardEntry::EntryColorInfo info;
        info.BackgroundColor = c;
        info.GreyOverlayColor = {c.r, c.g, c.b, 0.5f};
        info.BorderColor = {c.g, c.b, c.r, 1.0f};
        info.CornerBracketColor = {c.b, c.r, c.g, 1.0f};
        return info;
    };
    row->FirstPlaceInfo = colours(kFirst);
    row->SecondPlaceInfo = colours(kSecond);
    row->ThirdPlaceInfo = colours(kThird);
    row->GenericPlaceInfo = colours(kGeneric);
    return row;
}

// Every field follows from the rank, so a test can tell whose data a row shows. Rank 2 gives score
// 9998, "Player 2", avatar 0 and level 1002. The levels lie above 1000 so that the thousands
// separator is visible.
protos::ProtoLeaderboardMember Member(const std::string& board, int32_t rank) {
    protos::ProtoLeaderboardMember member;
    member.set_leaderboard_id(board);
    member.set_rank(rank);
    member.set_score(10000 - rank);
    member.set_name("Player " + std::to_string(rank));
    member.set_avatar(rank % 2);
    member.set_level(rank + 1000);
    return member;
}

// A successful reply of `count` members in rank order from 1, with the player at `playerRank`.
protos::ProtoLeaderboardGetTopResponse Top(const std::string& board, int count, int32_t playerRank) {
    protos::ProtoLeaderboardGetTopResponse reply;
    reply.set_success(true);
    auto* list = reply.mutable_members_list();
    for (int i = 1; i <= count; ++i) *list->add_members() = Member(board, i);
    *reply.mutable_player() = Member(board, playerRank);
    // The player's record is named differently from the list's own member of that rank, so the
    // pinned rows can be seen to use this record.
    reply.mutable_player()->set_name("Me");
    return reply;
}

// The screen as the main menu's scene holds it: a scroll view 1000 high around the origin whose content
// hangs from its top edge, the row template (100 high), the two pinned rows on the view's edges,
// and a configuration of a total-collection, a top-squad and an alliance board. The roster has
// two characters with their shard icons; the player record has avatar 1 and level 42.
class LeaderboardScreenTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        Leaderboard::ResetForTests();
        auto config = std::make_shared<LeaderboardConfig>();
        // The order of the entries is the order of the requests, which the index given to
        // server->Reply depends on: 0 is "total", 1 is "squad" and 2 is "clans".
        for (auto [type, id] : {std::pair{protos::Player_Total_Collection_Power, "total"},
                                std::pair{protos::Player_Top_Squad_Power, "squad"},
                                std::pair{protos::Alliance_Total_Collection_Power, "clans"}}) {
            LeaderBoardConfigEntry entry;
            entry.Id = id;
            entry.Type = type;
            config->Leaderboards.push_back(entry);
        }
        App::LeaderboardConfig = config;

        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        // An avatar is an index into this roster, so avatar 1 of the player record below is the
        // icon named "Medic".
        for (const char* name : {"Brute", "Medic"}) {
            auto base = std::make_shared<CharBaseData>();
            base->ShardIcon = engine::Sprite::Create(name, {0, 0, 10, 10});
            roster->chars.push_back(std::make_shared<CharData>(base));
        }
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_avatar(1);
        SessionData::ServerPlayerData->set_level(42);

        Object* root = Object::Create("Leaderboard");
        // The screen makes its rows when it is activated, so the object stays inactive until the
        // scroll view, template and pins are all wired.
        root->SetActive(false);
        board = root->AddComponent<Leaderboard>();
        board->LeaderboardSize = 50;
        board->EventNameText = MakeLocalizedLabel("Title", root->transform());
        Object* view = Object::Create("Scroll view", root->transform());
        // Pivoted on its top edge, so the content's local position is its offset from that edge.
        auto* viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->SetSizeDelta({400.0f, 1000.0f});
        viewRect->SetPivot({0.5f, 1.0f});
        view->transform()->localPosition = {0.0f, kViewTop, 0.0f};
        scroll = view->AddComponent<engine::ScrollRect>();
        auto* content = Object::Create("Content", view->transform())->AddComponent<engine::RectTransform>();
        content->SetAnchorMin({0.5f, 1.0f});
        content->SetAnchorMax({0.5f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        // The height starts at 0 and is left to the screen, which sizes the content once it knows
        // how many members there are.
        content->SetSizeDelta({400.0f, 0.0f});
        content->SetAnchoredPosition({0.0f, 0.0f});
        scroll->content = content;
        board->ScrollRect = scroll;
        board->LeaderboardEntry = WireRow(Object::CreateTemplate("Row"));
        board->PlayerEntryTop = Pin("Pinned top", kViewTop);
        board->PlayerEntryBottom = Pin("Pinned bottom", kViewBottom);
        root->SetActive(true);
    }
    void TearDown() override {
        Leaderboard::ResetForTests();
        App::LeaderboardConfig.reset();
        MetaFixture::TearDown();
    }

    LeaderboardEntry* Pin(const char* name, float y) {
        LeaderboardEntry* pin = WireRow(Object::Create(name));
        // The pin has no parent, so its local position is also its world position, right on the
        // view's edge.
        pin->transform()->localPosition = {0.0f, y, 0.0f};
        return pin;
    }

    // Opens the screen and answers its three requests.
    void OpenWith(const protos::ProtoLeaderboardGetTopResponse& total,
                  const protos::ProtoLeaderboardGetTopResponse& squad = Top("squad", 3, 2)) {
        // The replies are matched to the requests by index, counted since `sent` was last cleared.
        // A test that opens the screen again has to clear the list first.
        board->Initialize();
        server->Reply(0, total);
        server->Reply(1, squad);
        server->Reply(2, Top("clans", 1, 1));
    }
    // Moves the list to `y` and raises the scroll view's change event, as a drag does.
    void ScrollTo(float y) {
        scroll->content->SetAnchoredPosition({0.0f, y});
        // The event always carries (0, 0), so the screen has to take the scroll position from the
        // content itself.
        scroll->onValueChanged.Invoke(Vector2{0.0f, 0.0f});
    }
    // Goes through the rows in the order the screen keeps them and skips hidden ones, so it also
    // shows whether recycled rows were put back in rank order.
    std::vector<std::string> ShownRanks() const {
        std::vector<std::string> ranks;
        for (const auto& row : board->LeaderboardEntries)
            if (row->gameObject()->activeSelf()) ranks.push_back(row->RankText->text);
        return ranks;
    }
    // Both ends are included, so Ranks(1, 4) gives "1" to "4".
    static std::vector<std::string> Ranks(int from, int to) {
        std::vector<std::string> ranks;
        for (int r = from; r <= to; ++r) ranks.push_back(std::to_string(r));
        return ranks;
    }
    bool TopPinShown() const { return board->PlayerEntryTop->gameObject()->activeSelf(); }
    bool BottomPinShown() const { return board->PlayerEntryBottom->gameObject()->activeSelf(); }
    std::string Title() const { return board->EventNameText->Key(); }

    PlayerManager* roster = nullptr;
    Leaderboard* board = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

// ---- Rows and requests

TEST_F(LeaderboardScreenTest, TheRowsAreMadeOnceUnderTheContentHiddenAndStackedWithTheSpacing) {
    // Nothing was opened yet: activating the screen in SetUp was enough to make the rows.
    ASSERT_EQ(board->LeaderboardEntries.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(scroll->content->transform()->childCount(), kRows);
    EXPECT_EQ(board->LeaderboardEntryHeight, kRowHeight);
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        const LeaderboardEntry& row = *board->LeaderboardEntries[static_cast<size_t>(i)];
        EXPECT_FALSE(row.gameObject()->activeSelf());
        // Row i lies half a row plus i pitches below the top: row 0 at -50 and row 9 at -(50 +
        // 1125) = -1175.
        EXPECT_EQ(row.Rect->anchoredPosition().y, -(kRowHeight * 0.5f + kPitch * static_cast<float>(i)));
    }
    // The resting height of the first row's middle, 500 - 50 = 450, from which later scrolling is
    // measured.
    EXPECT_EQ(board->previousY, kViewTop - kRowHeight * 0.5f);
}

TEST_F(LeaderboardScreenTest, OpeningAsksForTheTopOfEveryConfiguredBoardWithThePageSize) {
    // Leaves state from an earlier visit behind. Initialize has to cancel the pending snap, go
    // back to board 1 and forget the player's row.
    board->bInitiateSnap = true;
    board->CurrentLeaderboardType = 3;
    board->Initialize();
    ASSERT_EQ(server->Routes(), std::vector<std::string>(3, "metagame.leaderboards.getTop"));
    const std::vector<std::string> ids = {"total", "squad", "clans"};
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto request = server->sent[i].As<protos::ProtoLeaderboardGetTopRequest>();
        EXPECT_EQ(request.leaderboard_id(), ids[i]);
        EXPECT_EQ(request.page_size(), 50);
    }
    EXPECT_EQ(Title(), "Total Collection");
    EXPECT_EQ(board->CurrentLeaderboardType, 1);
    EXPECT_FALSE(board->bInitiateSnap);
    EXPECT_EQ(board->iPlayerIndex, -1);
}

TEST_F(LeaderboardScreenTest, RepliesAreFiledByTheirFirstMembersBoardAndOnlyTheTotalRedraws) {
    board->Initialize();
    // The replies come in any order: the top-squad one first changes nothing on screen.
    server->Reply(1, Top("squad", 3, 2));
    EXPECT_EQ(ShownRanks(), std::vector<std::string>{});
    ASSERT_NE(board->playerTopSquadCollectionCache, nullptr);
    // Filing goes by the board id in the reply's first member, not by which request it answers,
    // and the alliance reply is only stored, too.
    server->Reply(2, Top("clans", 1, 1));
    ASSERT_NE(board->allianceTotalCollectionCache, nullptr);
    server->Reply(0, Top("total", 4, 2));
    ASSERT_NE(board->playerTotalCollectionCache, nullptr);
    EXPECT_EQ(Leaderboard::CurrentPlayersCache, board->playerTotalCollectionCache);
    EXPECT_EQ(ShownRanks(), Ranks(1, 4));
    EXPECT_TRUE(scroll->gameObject()->activeSelf());
    EXPECT_TRUE(scroll->enabled());
    // The content covers every member below the bottom offset.
    EXPECT_EQ(scroll->content->rect().height, 1000.0f + kRowHeight * 4);
}

// Both arrows switch between types 1 and 3, because there are only two player boards and the
// alliance board is never reached. The total board has 12 members, but only the ten rows can show.
TEST_F(LeaderboardScreenTest, TheArrowsAlternateTheTwoPlayerBoards) {
    OpenWith(Top("total", 12, 30), Top("squad", 3, 2));
    struct Step {
        bool right;
        int32_t type;
        const char* title;
        std::vector<std::string> ranks;
    };
    const std::vector<Step> steps = {
        {true, 3, "Top Squad", Ranks(1, 3)},
        {true, 1, "Total Collection", Ranks(1, 10)},
        {false, 3, "Top Squad", Ranks(1, 3)},
        {false, 1, "Total Collection", Ranks(1, 10)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        if (step.right)
            board->NavigateRight();
        else
            board->NavigateLeft();
        EXPECT_EQ(board->CurrentLeaderboardType, step.type);
        EXPECT_EQ(Title(), step.title);
        EXPECT_EQ(ShownRanks(), step.ranks);
        EXPECT_EQ(board->currentIndex, 0);
    }
}

TEST_F(LeaderboardScreenTest, AKindOutsideTheBoardsLogsAndAKindWithoutItsReplyShowsAnEmptyList) {
    OpenWith(Top("total", 4, 2));
    LogCapture log;
    // A type outside the known boards is logged and leaves the rows as they were, instead of
    // clearing them.
    board->CurrentLeaderboardType = 7;
    board->RefreshData();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Leaderboard navigated to an area (7) that doesn't exist."});
    EXPECT_EQ(ShownRanks(), Ranks(1, 4)) << "unchanged";

    // Back on a valid board, the squad reply is dropped so that navigating to it finds nothing.
    // The list must then be empty, while the player still has the pin at the bottom.
    board->CurrentLeaderboardType = 1;
    board->playerTopSquadCollectionCache.reset();
    board->NavigateRight();
    EXPECT_EQ(ShownRanks(), std::vector<std::string>{});
    EXPECT_TRUE(BottomPinShown());
}

TEST_F(LeaderboardScreenTest, BadRepliesLogAndHideTheList) {
    struct Case {
        const char* name;
        protos::ProtoLeaderboardGetTopResponse reply;
        std::vector<std::string> errors;
    };
    auto unknown = Top("weekly", 2, 1);
    // With no first member there is no board id to file the reply under. This hides the list
    // without an error, unlike an id that the configuration does not know.
    auto noMembers = Top("total", 0, 1);
    std::vector<Case> cases = {
        {"no members", noMembers, {}},
        {"an id of no entry", unknown,
         {"Leaderboard returned (weekly), which matches no entry of the leaderboard configuration."}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->sent.clear();
        board->Initialize();
        // Shown again by hand, because the previous case hid the list and the check below would
        // otherwise pass without the reply doing anything.
        scroll->gameObject()->SetActive(true);
        LogCapture log;
        server->Reply(0, c.reply);
        EXPECT_EQ(log.Errors(), c.errors);
        EXPECT_FALSE(scroll->gameObject()->activeSelf());
        EXPECT_EQ(board->playerTotalCollectionCache, nullptr);
    }

    // A configured kind outside the known ones.
    LeaderBoardConfigEntry odd;
    odd.Id = "odd";
    odd.Type = static_cast<protos::ProtoLeaderboardType>(9);
    // App holds the configuration as const. The object was created non-const in SetUp, so casting
    // the const away to add an entry is well defined.
    std::const_pointer_cast<LeaderboardConfig>(App::LeaderboardConfig)->Leaderboards.push_back(odd);
    scroll->gameObject()->SetActive(true);
    LogCapture log;
    // Calls the handler directly. The id matches an entry this time, so the reply gets past the
    // lookup and fails on the entry's type.
    board->GetLeaderboardResponse(Top("odd", 2, 1));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Leaderboard returned (odd) does not have any valid type."});
    EXPECT_FALSE(scroll->gameObject()->activeSelf());
}

TEST_F(LeaderboardScreenTest, ARefusedReplyClosesTheScreenOnceAndAFailedRequestOnlyWarns) {
    HomeScreen home;
    home.menu->LeaderboardMenu = board;
    home.menu->OpenLeaderboardMenu();
    ASSERT_EQ(home.menu->TopMenu(), board);
    LogCapture log;
    // Left at its defaults, the reply has success false, which is what makes it a refusal.
    protos::ProtoLeaderboardGetTopResponse refused;
    server->Reply(0, refused);
    // The second refusal arrives when the screen is already closed. It is logged as well, but must
    // not close anything further.
    server->Reply(1, refused);
    EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "Leaderboard failed to load data"));
    EXPECT_EQ(home.menu->OpenMenuCount(), 0u) << "off the stack, back home";
    EXPECT_TRUE(home.menu->gameObject()->activeSelf());
    EXPECT_FALSE(board->gameObject()->activeSelf());
    EXPECT_FALSE(scroll->gameObject()->activeSelf());

    log.Clear();
    // A request that fails to get an answer takes the other path: a warning with the reason, and
    // no error.
    server->Fail(2, "timed out");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Leaderboard failed to get response: timed out"});
}

TEST_F(LeaderboardScreenTest, AReplyAfterTheScreenIsGoneIsDropped) {
    board->Initialize();
    // Both callbacks are still pending when the screen is destroyed. They have to notice that it
    // is gone and leave the static cache empty.
    engine::DestroyImmediate(board->gameObject());
    server->Reply(0, Top("total", 3, 1));
    server->Fail(1, "gone");
    EXPECT_EQ(Leaderboard::CurrentPlayersCache, nullptr);
}

// ---- The player's row

TEST_F(LeaderboardScreenTest, ThePlayerIsHighlightedInPlaceOrPinnedAtTheBottom) {
    struct Case {
        const char* name;
        int32_t playerRank;
        int32_t index;
        // The middle of place 8 is at 450 - 7 * 125 = -425, inside the view, while place 9 at -550
        // is already below the edge of -500. Place 10 therefore has a highlighted row and the pin
        // at once.
        bool bottomPin;  // the rows of places 1 to 8 fit the view
    };
    const Case cases[] = {
        {"within the rows", 3, 2, false},
        {"on the last row, below the view's edge", 10, 9, true},
        {"below the rows", 11, -1, true},
        {"without a place", -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the reply indexes in OpenWith start from 0 again for this case.
        server->sent.clear();
        OpenWith(Top("total", 20, c.playerRank));
        EXPECT_EQ(board->iPlayerIndex, c.index);
        for (int i = 0; i < kRows; ++i) {
            const LeaderboardEntry& row = *board->LeaderboardEntries[static_cast<size_t>(i)];
            EXPECT_EQ(row.isPlayer(), i == c.index) << i;
            EXPECT_EQ(row.PlayerBorder->activeSelf(), i == c.index) << i;
        }
        EXPECT_EQ(BottomPinShown(), c.bottomPin);
        EXPECT_FALSE(TopPinShown());
        // Both pins show the player with the local avatar and level.
        for (const LeaderboardEntry* pin : {board->PlayerEntryTop.Get(), board->PlayerEntryBottom.Get()}) {
            EXPECT_EQ(pin->NameText->text, "Me");
            EXPECT_EQ(pin->LevelText->text, "42");
            // The icon comes from the local player record and not from the reply: for rank 10,
            // Member gives avatar 0, yet the pins must show the icon at index 1.
            EXPECT_EQ(pin->ProfilePictureImage->sprite, roster->chars[1]->BaseData->ShardIcon);
            EXPECT_TRUE(pin->isPlayer());
        }
    }
    // A player without a place reads rank 0 on both pins, not -1.
    EXPECT_EQ(board->PlayerEntryTop->RankText->text, "0");
    EXPECT_EQ(board->PlayerEntryBottom->RankText->text, "0");
    // The last case above had rank -1, and the cached reply itself is changed to 0, not just the
    // text on the pins.
    EXPECT_EQ(Leaderboard::CurrentPlayersCache->player().rank(), 0);
}

// ---- The rows' contents

TEST_F(LeaderboardScreenTest, ARowTakesItsNameFromTheListAtItsRankAndItsOwnFieldsPastTheList) {
    OpenWith(Top("total", 3, 1));
    LeaderboardEntry& row = *board->LeaderboardEntries[5];
    struct Case {
        const char* name;
        int32_t rank;
        int32_t avatar;
        std::string shownName;
        std::string level;
        int picture;
    };
    // For rank 2 the level comes from the list too, 1002 and not the member's own 5. An avatar
    // past the roster falls back to picture 0. In the markup case, characters put in after the '<'
    // keep the tag from being read as one. The literal is split there because a 'b' right after
    // \x8B would be taken as a further hex digit.
    const Case cases[] = {
        {"the list's member at rank 2", 2, 0, "Player 2", "1,002", 0},
        {"a rank past the list", 7, 1, "Stray", "5", 1},
        {"rank 0", 0, 0, "Stray", "5", 0},
        {"an avatar outside the roster", 9, 12, "Stray", "5", 0},
        {"a name with markup", 8, 1, "<\xE2\x80\x8B" "b>Bob", "5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        protos::ProtoLeaderboardMember member;
        member.set_rank(c.rank);
        member.set_score(77);
        member.set_avatar(c.avatar);
        member.set_level(5);
        // The name is a plain char pointer, so one side is made a std::string to compare the text
        // and not the addresses.
        member.set_name(c.name == std::string("a name with markup") ? "<b>Bob" : "Stray");
        row.Initialize(member, false);
        EXPECT_EQ(row.RankText->text, std::to_string(c.rank));
        EXPECT_EQ(row.ScoreText->text, "77");
        EXPECT_EQ(row.NameText->text, c.shownName);
        EXPECT_EQ(row.NameText->GetParsedText(), c.shownName) << "no tag is opened";
        EXPECT_EQ(row.LevelText->text, c.level);
        EXPECT_EQ(row.ProfilePictureImage->sprite, roster->chars[static_cast<size_t>(c.picture)]->BaseData->ShardIcon);
        EXPECT_FALSE(row.isPlayer());
        EXPECT_FALSE(row.PlayerBorder->activeSelf());
    }
}

TEST_F(LeaderboardScreenTest, TheTopThreePlacesHaveTheirOwnColours) {
    LeaderboardEntry& row = *board->LeaderboardEntries[0];
    // Ranks 1 to 3 have their own sets, and everything else, including rank 0 of a player without
    // a place, takes the generic one.
    const std::vector<std::pair<int32_t, engine::Color>> cases = {
        {1, kFirst}, {2, kSecond}, {3, kThird}, {4, kGeneric}, {0, kGeneric}, {250, kGeneric}};
    for (const auto& [rank, colour] : cases) {
        SCOPED_TRACE(rank);
        row.SetColors(rank);
        EXPECT_EQ(row.Background->color, colour);
        EXPECT_EQ(row.GreyOverlay->color, (engine::Color{colour.r, colour.g, colour.b, 0.5f}));
        EXPECT_EQ(row.Border->color, (engine::Color{colour.g, colour.b, colour.r, 1.0f}));
        const engine::Color bracket{colour.b, colour.r, colour.g, 1.0f};
        EXPECT_EQ(row.LeftCornerBracket->color, bracket);
        EXPECT_EQ(row.RightCornerBracket->color, bracket);
    }
}

// ---- Scrolling

TEST_F(LeaderboardScreenTest, ScrollingRecyclesOneRowPerStepAndStopsAtBothEndsOfTheList) {
    // The player's rank 100 is outside the 30 members, so no row is highlighted while the rows are
    // recycled.
    OpenWith(Top("total", 30, 100));
    // Keeps the identity of each row from before the scrolling, to prove at the end that they were
    // only moved.
    std::vector<const LeaderboardEntry*> made;
    for (const auto& row : board->LeaderboardEntries) made.push_back(row.Get());

    // Up, a row pitch at a time, far past the end of the list.
    float y = 0.0f;
    // Forty steps of 125 reach 5000, beyond the 3750 that 30 members take. The index of the first
    // row must stop at 30 - 10 = 20, so that the last row shows the last member.
    for (int step = 0; step < 40; ++step) ScrollTo(y += kPitch);
    EXPECT_EQ(board->currentIndex, 30 - kRows);
    EXPECT_EQ(ShownRanks(), Ranks(21, 30));
    // Each row sits at its member's place in the list.
    for (int i = 0; i < kRows; ++i) {
        const LeaderboardEntry& row = *board->LeaderboardEntries[static_cast<size_t>(i)];
        // Row 0 now stands for place 21 and lies at -(50 + 20 * 125) = -2550.
        EXPECT_EQ(row.Rect->anchoredPosition().y, -(kRowHeight * 0.5f + kPitch * static_cast<float>(20 + i))) << i;
    }

    // And down again, past the top.
    for (int step = 0; step < 50; ++step) ScrollTo(y -= kPitch);
    // The fifty steps back end at 5000 - 6250 = -1250, above the start of the list, and the index
    // must not go below 0.
    EXPECT_EQ(board->currentIndex, 0);
    EXPECT_EQ(ShownRanks(), Ranks(1, 10));

    // The same rows throughout, none made or destroyed.
    EXPECT_EQ(scroll->content->transform()->childCount(), kRows);
    for (const auto& row : board->LeaderboardEntries)
        EXPECT_NE(std::find(made.begin(), made.end(), row.Get()), made.end());
}

TEST_F(LeaderboardScreenTest, ThePlayersRowIsPinnedToTheEdgeItScrollsPast) {
    OpenWith(Top("total", 30, 15));
    ASSERT_EQ(board->iPlayerIndex, -1);
    EXPECT_TRUE(BottomPinShown());

    float y = 0.0f;
    // iPlayerIndex is a place in the whole list, so the row is found by subtracting the index of
    // the first row. Call this only while iPlayerIndex is not -1, since the result would be no
    // valid row.
    auto playerRowY = [&] {
        const auto& row = *board->LeaderboardEntries[static_cast<size_t>(board->iPlayerIndex - board->currentIndex)];
        return row.transform()->position().y;
    };
    // Up until the player's member has a row inside the view: no pin.
    while (board->iPlayerIndex == -1) ScrollTo(y += kPitch);
    // Rank 15 is index 14. The index stays -1 until recycling gives that member one of the ten
    // rows.
    EXPECT_EQ(board->iPlayerIndex, 14);
    EXPECT_LT(playerRowY(), kViewTop);
    EXPECT_GT(playerRowY(), kViewBottom);
    EXPECT_FALSE(TopPinShown());
    EXPECT_FALSE(BottomPinShown());
    EXPECT_TRUE(board->LeaderboardEntries[static_cast<size_t>(14 - board->currentIndex)]->isPlayer());

    // On up until it leaves the top edge.
    while (playerRowY() <= kViewTop) ScrollTo(y += kPitch / 5.0f);
    EXPECT_TRUE(TopPinShown());
    EXPECT_FALSE(BottomPinShown());

    // Snapping centres the player's row in the view and takes both pins down.
    board->bInitiateSnap = true;
    // The snap is only a request until the next frame carries it out. A tick of zero length is
    // enough for that.
    engine::Engine::Tick(0.0f);
    EXPECT_FALSE(board->bInitiateSnap);
    EXPECT_FALSE(TopPinShown());
    EXPECT_FALSE(BottomPinShown());
    // The player's row is 50 + 14 * 125 = 1800 below the content's top, and the middle of the view
    // is 500 below its own top. Moving the content up by 1800 - 500 = 1300 brings the two
    // together.
    EXPECT_EQ(scroll->content->transform()->localPosition.y, kRowHeight * 0.5f + kPitch * 14 - kViewTop);
}

}  // namespace
