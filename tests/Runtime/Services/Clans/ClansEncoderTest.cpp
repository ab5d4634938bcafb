/*
 * Checks the data side of the clans service: request bodies as written, replies as read, and the
 * translation of both into the entities handed to callers. JSON text is read into a model, and the
 * encoder turns that model into an entity, filling gaps and dropping duplicates on the way. The
 * privacy helper and the player cache are covered too, since they set the fallback values the rest
 * relies on. The expected bodies are exact strings, so key order and null against empty text are
 * part of the contract.
 */
#include "Runtime/Services/Clans/Encoders/ClansEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Services/Clans/API/Models/Recommendation.h"
#include "Runtime/Services/Clans/API/Models/Requests.h"
#include "Runtime/Services/Clans/Cache/ClansCache.h"
#include "Runtime/Services/Clans/ClansUtils.h"

namespace {

using namespace Orvane::Platform::Clans;
namespace Models = Orvane::Platform::Clans::API::Models;
using Encoders::ClansEncoder;
using Entities::ClanType;
using Json = nlohmann::ordered_json;

// Parses and converts in one step. Either half may throw, on malformed text or on a value of the
// wrong type, and the undecodable cases below count on that.
template <class T>
T Read(const std::string& text) {
    return Json::parse(text).get<T>();
}

// Goes through the SDK's own serializer instead of dumping the JSON directly, so its settings are
// part of what the request tests compare.
template <class T>
std::string Written(const T& request) {
    return Orvane::Persistency::Json::JsonSerializer().SerializeObject(request).Value();
}

TEST(ClansUtils, PrivacyTranslatesToTheBackendsTwoFlagsAndBack) {
    // Both named settings allow applications and differ in autoJoin. The value 7 matches neither
    // of them and must close both flags.
    const struct {
        PrivacySettings settings;
        bool allowApplication;
        bool autoJoin;
    } decoded[] = {{PrivacySettings::Public, true, true},
                   {PrivacySettings::Private, true, false},
                   {static_cast<PrivacySettings>(7), false, false}};
    for (const auto& c : decoded) {
        const DecodedPrivacySettings flags = ClansUtils::DecodePrivacySettings(c.settings);
        EXPECT_EQ(flags.AllowApplication, c.allowApplication) << static_cast<int>(c.settings);
        EXPECT_EQ(flags.AutoJoin, c.autoJoin) << static_cast<int>(c.settings);
    }
    // Public needs both flags; every other pair encodes as Private. The two directions are
    // therefore not exact inverses: 7 decodes to {false, false}, which encodes back to Private.
    EXPECT_EQ(ClansUtils::EncodeIntoPrivacySettings({true, true}), PrivacySettings::Public);
    EXPECT_EQ(ClansUtils::EncodeIntoPrivacySettings({true, false}), PrivacySettings::Private);
    EXPECT_EQ(ClansUtils::EncodeIntoPrivacySettings({false, true}), PrivacySettings::Private);
    EXPECT_EQ(ClansUtils::EncodeIntoPrivacySettings({false, false}), PrivacySettings::Private);
}

TEST(ClansCache, StartsWithAPlayerWithoutIdAndKeepsTheSyncedOne) {
    Cache::ClansCache cache;
    // Readers may dereference Player() without a null check; "not synced yet" is expressed by a
    // missing PublicID.
    ASSERT_NE(cache.Player(), nullptr);
    EXPECT_FALSE(cache.Player()->PublicID.has_value());

    Entities::ClansPlayer synced;
    synced.PublicID = "acc-1";
    cache.SetPlayer(std::make_shared<Entities::ClansPlayer>(synced));
    EXPECT_EQ(cache.Player()->PublicID, std::optional<std::string>("acc-1"));

    // Storing null clears the player: the cache must hand out an empty one again, neither null nor
    // the old acc-1.
    cache.SetPlayer(nullptr);
    ASSERT_NE(cache.Player(), nullptr);
    EXPECT_FALSE(cache.Player()->PublicID.has_value());
}

TEST(ClansRequests, BodiesAreWrittenWithEveryKeyInOrder) {
    // The requests are filled by position and many neighbouring fields are strings, so swapped
    // arguments would still compile and show up only in the written text. In the three member
    // requests the affected player comes first and the requestor second. An unset region or
    // description in a recommendation is written as null, whereas an empty one in a create or
    // update is written as "".
    const std::vector<std::pair<std::string, std::string>> table = {
        {Written(Models::UpsertPlayerRequest{"acc-1", {}}), R"({"name":"acc-1","metadata":{}})"},
        {Written(Models::CreateClanRequest{"id-1", "Wolves", {{"tag", "W"}}, "acc-1", true, false, "", "pack"}),
         R"({"publicID":"id-1","name":"Wolves","metadata":{"tag":"W"},"ownerPublicID":"acc-1",)"
         R"("allowApplication":true,"autoJoin":false,"region":"","description":"pack"})"},
        {Written(Models::UpdateClanRequest{"Wolves", {}, "acc-1", true, true, "eu", ""}),
         R"({"name":"Wolves","metadata":{},"ownerPublicID":"acc-1","allowApplication":true,"autoJoin":true,)"
         R"("region":"eu","description":""})"},
        {Written(Models::JoinClanRequest{"Member", "acc-1", "hi"}),
         R"({"level":"Member","playerPublicID":"acc-1","message":"hi"})"},
        {Written(Models::RemoveMemberRequest{"acc-2", "acc-1"}),
         R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
        {Written(Models::PromoteOrDemoteMemberRequest{"acc-2", "acc-1"}),
         R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
        {Written(Models::ApproveOrDenyMembershipRequest{"acc-2", "acc-1"}),
         R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
        {Written(Models::TransferOwnershipRequest{"acc-2"}), R"({"playerPublicID":"acc-2"})"},
        {Written(Models::ClanRecommendationRequest{30, std::nullopt, std::nullopt, 20}),
         R"({"clanMaxPlayers":30,"region":null,"description":null,"size":20})"},
        {Written(Models::ClanRecommendationRequest{5, "eu", "fun", 7}),
         R"({"clanMaxPlayers":5,"region":"eu","description":"fun","size":7})"},
    };
    for (const auto& [written, expected] : table) EXPECT_EQ(written, expected);
}

TEST(ClansReplies, MissingKeysStayEmptyAndWrongTypesAreUndecodable) {
    // Covers three kinds of gap in one reply: an unknown key is ignored, a null region reads as
    // empty text, and absent objects or lists stay without a value. The roster entry has a level
    // but no player, which must not make the reply unreadable.
    const auto clan = Read<Models::GetClanByIdResponse>(
        R"({"success":true,"name":"Wolves","membershipCount":3,"extra":[1],"roster":[{"level":"Elder"}],)"
        R"("region":null})");
    EXPECT_TRUE(clan.Success);
    EXPECT_EQ(clan.Name, "Wolves");
    EXPECT_EQ(clan.MembershipCount, 3);
    EXPECT_EQ(clan.Region, "");
    EXPECT_FALSE(clan.Owner.has_value());
    EXPECT_FALSE(clan.Memberships.has_value());
    ASSERT_TRUE(clan.Roster.has_value());
    EXPECT_FALSE(clan.Roster->at(0).Player.has_value());

    const auto player = Read<Models::RetrievePlayerResponse>(
        R"({"success":true,"publicID":"acc-1","createdAt":1700000000123,"clans":{"owned":[]}})");
    // 1700000000123 is far beyond the 32-bit range, so the timestamp has to be held in 64 bits.
    EXPECT_EQ(player.CreatedAt, 1700000000123);
    ASSERT_TRUE(player.Clans.has_value());
    // An empty list in the reply counts as present, unlike a relation that is not mentioned at
    // all.
    EXPECT_TRUE(player.Clans->Owned.has_value());
    EXPECT_FALSE(player.Clans->Approved.has_value());
    EXPECT_FALSE(player.Memberships.has_value());

    // The spelling of the keys is mixed, with "isNewStrategy" and "clans" beside "Strategy". A
    // region arrives as an object with a flag and a text, and Valid = false wins over the text:
    // "eu" is given, yet the value is empty.
    const auto recommended = Read<Models::ClanRecommendationResponse>(
        R"({"isNewStrategy":true,"Strategy":"s","clans":[{"region":{"Valid":false,"String":"eu"}}]})");
    EXPECT_TRUE(recommended.NewStrategy);
    EXPECT_EQ(recommended.Strategy, "s");
    EXPECT_EQ(recommended.Clans->at(0).Region.Value(), std::nullopt);

    // A present key of the wrong type must throw instead of falling back to a default. 4294967296
    // is 2 to the power 32, one more than 32 bits can hold; cut down to 32 bits it would pass
    // silently as 0.
    for (const char* bad : {R"({"success":"yes"})", R"({"membershipCount":4294967296})", R"({"name":5})",
                            R"({"roster":{}})", R"([])"}) {
        EXPECT_ANY_THROW(Read<Models::GetClanByIdResponse>(bad)) << bad;
    }
    EXPECT_ANY_THROW(Read<Models::GetGameConfigResponse>(R"({"membershipLevels":{"Elder":"high"}})"));
}

// Pastes both fragments into a complete reply and returns it as the player model the encoder
// takes. The fragments must be valid JSON on their own, or parsing throws.
Models::Player PlayerWith(const std::string& clansJson, const std::string& membershipsJson) {
    return Read<Models::RetrievePlayerResponse>(R"({"publicID":"acc-1","name":"Ann","metadata":{"k":"v"},"clans":)" +
                                                clansJson + R"(,"memberships":)" + membershipsJson + "}");
}

TEST(ClansEncoder, PlayerHasAllSixRelationsInOrderAndMembershipsByClan) {
    // Names two of the six relations and repeats clan c2 among the memberships, so one input
    // exercises both the filling of gaps and the handling of duplicates.
    const Models::Player player = PlayerWith(
        R"({"owned":[{"name":"Wolves","publicID":"c1"}],"approved":[{"name":"Bears","publicID":"c2"}]})",
        R"([{"approved":true,"level":"Elder","clan":{"publicID":"c2","name":"Bears","membershipCount":4,)"
        R"("metadata":{"m":"1"}}},{"level":"Member","clan":{"publicID":"c3","name":"Owls"}},)"
        R"({"level":"Other","clan":{"publicID":"c2","name":"Dup"}}])");
    const Entities::ClansPlayer entity = ClansEncoder::ToEntity(player);

    EXPECT_EQ(entity.PublicID, std::optional<std::string>("acc-1"));
    EXPECT_EQ(entity.Name, "Ann");
    EXPECT_EQ(entity.Metadata.at("k"), "v");
    std::vector<ClanType> keys;
    // Collects the keys by iterating, so the check covers the order as well as the presence of the
    // four relations the reply left out.
    for (const auto& [type, clans] : entity.Clans) keys.push_back(type);
    EXPECT_EQ(keys, (std::vector<ClanType>{ClanType::Approved, ClanType::Owned, ClanType::Banned, ClanType::Denied,
                                           ClanType::PendingApplications, ClanType::PendingInvites}));
    // at() throws on a missing key or index, so a lost relation fails the test instead of reading
    // an empty default.
    EXPECT_EQ(entity.Clans.at(ClanType::Owned).at(0).PublicID, "c1");
    EXPECT_EQ(entity.Clans.at(ClanType::Approved).at(0).Name, "Bears");
    EXPECT_TRUE(entity.Clans.at(ClanType::PendingInvites).empty());

    ASSERT_EQ(entity.Memberships.size(), 2u);  // the second membership of c2 is not kept
    const Entities::ClanMembership& bears = entity.Memberships.at("c2");
    // The name tells which duplicate survived: "Bears" came first, "Dup" came later and is
    // dropped.
    EXPECT_EQ(bears.ClanName, "Bears");
    EXPECT_EQ(bears.ClanMemberCount, 4);
    EXPECT_EQ(bears.MembershipLevel, "Elder");
    EXPECT_EQ(bears.ClanMetadata.at("m"), "1");
    EXPECT_EQ(entity.Memberships.begin()->first, "c2");

    // This overload returns a plain list and does not merge by clan: the same three memberships
    // give three entries here, against two in the map above.
    const auto memberships = ClansEncoder::ToEntity(*player.Memberships);
    ASSERT_EQ(memberships.size(), 3u);
    EXPECT_EQ(memberships[1].ClanID, "c3");
    EXPECT_EQ(memberships[2].ClanName, "Dup");
}

TEST(ClansEncoder, SummariesRosterMembersAndConfiguration) {
    // The member limit is not part of a summary in the reply, so it is passed in, and 30 appears
    // as MaxMembers.
    const auto summaries = ClansEncoder::ToClanSummaryEntity(
        Read<std::vector<Models::ClanSummary>>(
            R"([{"publicID":"c1","name":"A","membershipCount":2,"allowApplication":true,"autoJoin":false,)"
            R"("metadata":{"x":"y"}},{"publicID":"c2","allowApplication":true,"autoJoin":true},{"publicID":"c3"}])"),
        30);
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0].ClanID, "c1");
    EXPECT_EQ(summaries[0].ClanName, "A");
    EXPECT_EQ(summaries[0].MembershipCount, 2);
    // The reply has neither region nor description; the entity still holds a value for both,
    // namely empty text, and not nullopt.
    EXPECT_EQ(summaries[0].Region, std::optional<std::string>(""));
    EXPECT_EQ(summaries[0].Description, std::optional<std::string>(""));
    EXPECT_EQ(summaries[0].Metadata.at("x"), "y");
    EXPECT_EQ(summaries[0].MaxMembers, 30);
    // Privacy follows the two flags: {true, false} gives Private and {true, true} gives Public.
    // The third summary has no flags, which count as false and give Private.
    EXPECT_EQ(summaries[0].PrivacySettings, PrivacySettings::Private);
    EXPECT_EQ(summaries[1].PrivacySettings, PrivacySettings::Public);
    EXPECT_EQ(summaries[2].PrivacySettings, PrivacySettings::Private);

    // The reply names a level by its title, and the map passed as second argument supplies the
    // number: "Elder" is found and becomes 2. A title missing from the map keeps its text and gets
    // level 0. The approver is nested inside the player and is optional, so the second member ends
    // up with an empty approver id.
    const auto members = ClansEncoder::ToClanMemberEntity(
        Read<std::vector<Models::RosterMembership>>(
            R"([{"level":"Elder","player":{"publicID":"p1","name":"Ann","approver":{"publicID":"p0","name":"Bo"}}},)"
            R"({"level":"Rookie","player":{"publicID":"p2","name":"Cy"}}])"),
        {{"Elder", 2}});
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].MembershipLevel, 2);
    EXPECT_EQ(members[0].MembershipLevelTitle, "Elder");
    EXPECT_EQ(members[0].MemberID, "p1");
    EXPECT_EQ(members[0].MemberName, "Ann");
    EXPECT_EQ(members[0].ApproverID, "p0");
    EXPECT_EQ(members[0].ApproverName, "Bo");
    EXPECT_EQ(members[1].MembershipLevel, 0);  // not among the levels
    EXPECT_EQ(members[1].MembershipLevelTitle, "Rookie");
    EXPECT_EQ(members[1].ApproverID, "");
    EXPECT_EQ(members[1].MembershipLevelString, "");

    // The thirteen numeric settings get the values 1 to 13, all different, so two settings mixed
    // up in the mapping show as swapped numbers instead of passing unnoticed.
    const auto config = ClansEncoder::ToGameConfig(Read<Models::GetGameConfigResponse>(
        R"({"success":true,"cooldownAfterDelete":1,"cooldownAfterDeny":2,"cooldownBeforeApply":3,)"
        R"("cooldownBeforeInvite":4,"maxClansPerPlayer":5,"maxMembers":6,"maxPendingInvites":7,)"
        R"("membershipLevels":{"Elder":2},"metadata":{"a":"b"},"minLevelOffsetToDemoteMember":8,)"
        R"("minLevelOffsetToPromoteMember":9,"minLevelOffsetToRemoveMember":10,"minLevelToAcceptApplication":11,)"
        R"("minLevelToCreateInvitation":12,"minLevelToRemoveMember":13,"name":"game","publicID":"g1"})"));
    // Listed in the same order as the keys in the reply above; a new setting has to be added at
    // the matching place in both.
    const std::vector<std::int32_t> numbers{config.CooldownAfterDeleteInSeconds,
                                            config.CooldownAfterDenyInSeconds,
                                            config.CooldownBeforeApply,
                                            config.CooldownBeforeInviteInSeconds,
                                            config.MaxClansPerPlayer,
                                            config.MaxMembers,
                                            config.MaxPendingInvites,
                                            config.MinLevelOffsetToDemoteMember,
                                            config.MinLevelOffsetToPromoteMember,
                                            config.MinLevelOffsetToRemoveMember,
                                            config.MinLevelToAcceptApplication,
                                            config.MinLevelToCreateInvitation,
                                            config.MinLevelToRemoveMember};
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(config.MembershipLevels.at("Elder"), 2);
    EXPECT_EQ(config.Metadata.at("a"), "b");
    EXPECT_EQ(config.Name, "game");
    EXPECT_EQ(config.PublicID, "g1");
}

}  // namespace
