#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "Runtime/Services/Clans/Clan.h"
#include "Runtime/Services/Clans/Entities/ClanEntities.h"
#include "Runtime/Services/Friends/FriendEntities.h"
#include "Runtime/Services/Friends/FriendsOptions.h"
#include "Runtime/Services/Leaderboards/Entity.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane::Platform;

bool IsLowerHyphenatedUuid(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i])) || std::isupper(id[i])) return false;
    }
    return true;
}

TEST(ClanBuilder, IdsPrivacyAndChaining) {
    using namespace Clans;
    ClanBuilder builder("Wolves");
    builder.WithRegion("eu").WithDescription("first").WithDescription("pack").WithMetadata({{"tag", "W"}});
    const Clan a = builder.Build();
    const Clan b = builder.Build();
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_TRUE(IsLowerHyphenatedUuid(a.Id())) << a.Id();
    EXPECT_EQ(a.PrivacySettings, PrivacySettings::Public);
    EXPECT_EQ(a.Name, "Wolves");
    EXPECT_EQ(a.Region, "eu");
    EXPECT_EQ(a.Description, "pack");
    EXPECT_EQ(a.Metadata.at("tag"), "W");

    builder.WithPrivacySettings(PrivacySettings::Private);
    const Clan c = builder.Build("clan-7");
    const Clan d = builder.Build("clan-7");
    EXPECT_EQ(c.Id(), "clan-7");
    EXPECT_EQ(d.Id(), "clan-7");
    EXPECT_EQ(c.PrivacySettings, PrivacySettings::Private);
}

TEST(Clan, EveryConstructorStartsEmpty) {
    using namespace Clans;
    const std::vector<Clan> clans{
        Clan("n", PrivacySettings::Public, {}, "r", "d"),
        Clan("id", "n", PrivacySettings::Private, {}, "r", "d"),
        Clan("id", "n", PrivacySettings::Private, {}, "r", "d", 30),
    };
    for (const Clan& clan : clans) {
        EXPECT_TRUE(clan.Roster().empty());
        EXPECT_EQ(clan.OwnerID(), "");
        EXPECT_EQ(clan.OwnerName(), "");
        EXPECT_EQ(clan.MembershipCount(), 0);
    }
    EXPECT_EQ(clans[1].MaxMembers(), 0);
    EXPECT_EQ(clans[2].MaxMembers(), 30);
    const Entities::ClanMembership membership("c", "Wolves", 4, {{"k", "v"}}, "Leader");
    EXPECT_EQ(membership.ClanMemberCount, 4);
    EXPECT_EQ(membership.MembershipLevel, "Leader");
}

TEST(Paginated, MissingCursorIsTheLastPage) {
    using namespace Friends;
    const Paginated<Relationships> last(Relationships({}, {Invite("p2")}, {}), std::nullopt);
    EXPECT_TRUE(last.IsLastPage());
    EXPECT_EQ(last.Items().Outgoing().at(0).AccountId(), "p2");
    EXPECT_FALSE(Paginated<int>(1, "next").IsLastPage());
    EXPECT_TRUE(FriendshipStarted(true).IsFirstTime());
}

using Leaderboards::Entity;
using Leaderboards::Object;

TEST(LeaderboardEntity, ConversionsKeepIdScoreRank) {
    const Entity<> plain{"p1", 900, 2};
    const Entity<Object> untyped = plain;
    ASSERT_TRUE(untyped.metadata.has_value());
    EXPECT_TRUE(untyped.metadata->has_value());  // a new empty object, never missing
    const Entity<> back = untyped;
    EXPECT_EQ(back.id, plain.id);
    EXPECT_EQ(back.score, 900);
    EXPECT_EQ(back.rank, 2);

    Entity<Object> withInt;
    withInt.id = "p2";
    withInt.metadata = Object(7);
    const Entity<int> typed = withInt;
    EXPECT_EQ(typed.metadata, std::optional<int>(7));

    Entity<Object> missing;
    const Entity<int> stillMissing = missing;
    EXPECT_FALSE(stillMissing.metadata.has_value());

    EXPECT_THROW({ const Entity<int> cast = untyped; (void)cast; }, InvalidCastException);
}

TEST(LeaderboardEntity, OrdinalOrderByIdOnly) {
    std::vector<Entity<int>> entries(4);
    entries[0].id = "a";
    entries[0].score = 1;
    entries[1].id = "B";
    entries[1].score = 100;
    entries[2].id = std::nullopt;
    entries[3].id = "ab";
    std::sort(entries.begin(), entries.end());
    EXPECT_FALSE(entries[0].id.has_value());
    EXPECT_EQ(entries[1].id, std::optional<std::string>("B"));
    EXPECT_EQ(entries[2].id, std::optional<std::string>("a"));
    EXPECT_EQ(entries[3].id, std::optional<std::string>("ab"));
    Entity<int> a;
    a.id = "x";
    a.score = 5;
    Entity<int> b = a;
    b.score = 6;
    EXPECT_EQ(a.CompareTo(b), 0);
}

TEST(LeaderboardEntity, JsonNames) {
    const Entity<> e{"p1", 42, 3};
    EXPECT_EQ(nlohmann::ordered_json(e).dump(), R"({"publicID":"p1","score":42,"rank":3})");
    const auto read = nlohmann::ordered_json::parse(R"({"publicID":null,"rank":9})").get<Entity<>>();
    EXPECT_FALSE(read.id.has_value());
    EXPECT_EQ(read.rank, 9);
    EXPECT_EQ(read.score, 0);
}

TEST(LeaderboardEntity, ARankPastThirtyTwoBitsIsHeldToTheRangeWithAWarning) {
    LogCapture log;
    const auto read =
        nlohmann::ordered_json::parse(R"({"score":18446744073709551615,"rank":4294967297})").get<Entity<>>();
    EXPECT_EQ(read.rank, 2147483647);  // not 1, as a plain cast would give
    EXPECT_EQ(read.score, 9223372036854775807);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "Leaderboard score 18446744073709551615 is out of range, 9223372036854775807 is used",
                                  "Leaderboard rank 4294967297 is out of range, 2147483647 is used"}));
}

}  // namespace
