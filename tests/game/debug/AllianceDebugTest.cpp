/*
 * Exercises the alliance debug panel from the outside: tests type into its inputs, press its
 * buttons, decode what reaches the fake server and feed replies back by request index. The panel
 * keeps what successful replies bring, such as the held alliance and the last lists, and later
 * buttons take their ids from there by typed index. Tests therefore first hold an alliance or a
 * list, then press the button under test. Session data supplies the player's own id and alliance
 * id, and log captures show which replies and refusals the panel reports.
 */
#include "game/debug/AllianceDebug.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protobuf/chat.pb.h"
#include "protobuf/player.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/game/debug/DebugPanelFixture.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* Group = "Alliance";

// Derives the texts from the id, so a test can rebuild an equal message with the same arguments
// and compare the logged JSON as a whole. The icon 4 and the private setting are the values that
// the update test expects as fallbacks.
protos::ProtoAlliance Alliance(const std::string& id, std::vector<std::string> memberIds = {}) {
    protos::ProtoAlliance alliance;
    alliance.set_id(id);
    alliance.set_name("Name of " + id);
    alliance.set_message("Message of " + id);
    alliance.set_icon(4);
    alliance.set_privacy_type(protos::Alliance_Private);
    for (const auto& member : memberIds) alliance.add_members()->set_id(member);
    return alliance;
}

class AllianceDebugTest : public DebugPanelFixture {
protected:
    // The player id "me" is the one that member actions must refuse, and "a-home" is the alliance
    // that "Get Alliance" asks for. A test that needs other session data changes it before its
    // first press.
    void SetUp() override {
        DebugPanelFixture::SetUp();
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_id("me");
        SessionData::ServerPlayerData->set_alliance_id("a-home");
    }

    // Builds the panel on first use, after LiveMenu, so that its controls go to a live menu. Once
    // a test has reset the panel, calling this again would build a second one.
    AllianceDebug& Panel() {
        if (!panel) {
            LiveMenu();
            panel.emplace();
        }
        return *panel;
    }
    // Hides the fixture's two-argument version, hence the qualified call below. Making sure of the
    // panel first lets a test begin with a press and no further preparation.
    void Press(const std::string& name) {
        Panel();
        DebugPanelFixture::Press(Group, name);
    }
    void Type(const std::string& input, const std::string& text) {
        Panel();
        DebugPanelFixture::Type(Group, input, text);
    }
    // Holds `alliance` through a successful "Get Alliance".
    void Hold(const protos::ProtoAlliance& alliance) {
        Press("Get Alliance");
        protos::ProtoGetAllianceResponse reply;
        reply.set_success(true);
        *reply.mutable_alliance() = alliance;
        // Answers the request that the press has just sent. That request stays in the sent list,
        // so tests that call this look at the last entry or at a difference in size rather than at
        // fixed positions from 0.
        server->Reply(server->Latest(), reply);
    }
    // Holds three search results, "r-0" to "r-2".
    void HoldSearchResults() {
        Type(AllianceDebug::SearchInputField, "wolves");
        Press("Search");
        protos::ProtoSearchAlliancesResponse reply;
        reply.set_success(true);
        for (const char* id : {"r-0", "r-1", "r-2"}) reply.add_alliances()->set_id(id);
        // The search itself remains as the one sent request, which the switch test relies on when
        // it counts.
        server->Reply(server->Latest(), reply);
    }

    // Optional rather than a plain member, so that a test can destroy the panel while its controls
    // and an unanswered request live on.
    std::optional<AllianceDebug> panel;
};

TEST_F(AllianceDebugTest, RegistersItsControlsInOrderAndNoneClosesTheMenu) {
    // Built directly and not through Panel(), which would call LiveMenu first; here the controls
    // are read while they are still queued.
    AllianceDebug queued;
    // The first flag tells a button (true) from an input field (false); the second is false in
    // both helpers because no control may close the menu.
    const auto B = [](const char* name) { return Row{Group, name, true, false}; };
    const auto I = [](const char* name) { return Row{Group, name, false, false}; };
    EXPECT_EQ(Queued(), (std::vector<Row>{
                            B("Get Alliance"), B("Get Recommended Alliances"), I("Search Alliance"), B("Search"),
                            I("Alliance Name"), I("Alliance Message"), I("Alliance Icon (number)"),
                            I("Privacy Type (0/1/2) (Public/Private/Closed)"), B("Update Alliance"),
                            B("Create Alliance"), I("Alliance Index"), B("Switch to Alliance"),
                            I("Alliance Member Index"), B("Promote Member"), B("Demote Member"), B("Kick Member"),
                            B("Get Alliance Invites"), B("Get Player Invites"), I("Alliance Invite Index"),
                            B("Accept Invite"), B("Decline Invite"), I("Alliance Invite Player Id"),
                            B("Invite Player"), I("Request To Join Alliance Id"), B("Request To Join Alliance"),
                            B("Get Alliace Chat")}));
}

TEST_F(AllianceDebugTest, RequestsWithoutStateCarryTheirFixedAndTypedFields) {
    LogCapture log;
    Press("Get Alliance");
    Press("Get Recommended Alliances");
    Type(AllianceDebug::SearchInputField, "wolves");
    Press("Search");
    Press("Get Player Invites");
    Type(AllianceDebug::AllianceRequestInputField, "a-9");
    Press("Request To Join Alliance");
    Press("Get Alliace Chat");

    ASSERT_EQ(server->Routes(), (std::vector<std::string>{
                                    "metagame.alliance.getAlliance", "metagame.alliance.getRecommendedAlliances",
                                    "metagame.alliance.searchAlliances", "metagame.allianceCheats.getPlayerInvites",
                                    "metagame.alliance.requestToJoinAlliance", "metagame.chat.getAllianceMessages"}));
    EXPECT_TRUE(log.Contains("a-home"));  // the id is logged before it is asked for
    EXPECT_EQ(server->sent[0].As<protos::ProtoGetAllianceRequest>().allianceid(), "a-home");
    const auto recommended = server->sent[1].As<protos::ProtoGetRecommendedAlliancesRequest>();
    EXPECT_EQ(std::make_tuple(recommended.num(), recommended.get_alliance_details(), recommended.ignore_player_alliance()),
              std::make_tuple(5, true, false));
    const auto search = server->sent[2].As<protos::ProtoSearchAlliancesRequest>();
    EXPECT_EQ(std::make_pair(search.query(), search.num()), std::make_pair(std::string("wolves"), 5));
    // A protobuf message with no fields set encodes to no bytes at all, so this request carries
    // nothing.
    EXPECT_EQ(server->sent[3].Bytes(), "");
    EXPECT_EQ(server->sent[4].As<protos::ProtoRequestToJoinAllianceRequest>().alliance_id(), "a-9");
    // Comparing raw bytes also fixes what is left out: an offset written explicitly as zero would
    // fail. The first byte is the key of field 2 as a varint (2 * 8 + 0 = 16), the second is 100.
    EXPECT_EQ(server->sent[5].Bytes(), std::string("\x10\x64", 2));  // offset 0 (not written), limit 100

    // The chat reply has no success flag: its messages are always logged.
    log.Clear();
    protos::ProtoGetChatMessagesResponse chat;
    chat.add_messages()->set_text("hi");
    chat.add_messages()->set_text("yo");
    // Requests are numbered from 0 in the order sent, so 5 is the sixth one, the chat request.
    server->Reply(5, chat);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"[{\"text\":\"hi\"},{\"text\":\"yo\"}]"});
}

// One refused press: the texts typed beforehand in order, the button, and the single error it must
// log.
struct RefusalCase {
    std::vector<std::pair<std::string, std::string>> typed;
    std::string button;
    std::string error;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class AllianceDebugRefusals : public AllianceDebugTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AllianceDebugRefusals, InputProblemsAreLoggedAndNothingIsSent) {
    const RefusalCase& c = GetParam();
    // Needed for the rows that type nothing: the panel is then still built before the capture
    // starts, and the log holds only what the press causes.
    Panel();
    for (const auto& [input, text] : c.typed) Type(input, text);
    LogCapture log;
    Press(c.button);
    // The whole list is compared, so a press with several problems must stop at the first. "Invite
    // Player" with nothing typed and no alliance held reports only the empty player id.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
    EXPECT_TRUE(server->sent.empty());
}

// Index rows separate two failures. "abc", "1x" and an empty text are not whole numbers and are
// refused by field name, while "0" parses but lies outside an empty list. The create rows show
// when a held alliance matters: with only the name typed the other values would have to come from
// it, but with all four typed the press gets as far as checking the icon and the privacy text.
INSTANTIATE_TEST_SUITE_P(Table, AllianceDebugRefusals, ::testing::Values(
    RefusalCase{{}, "Search", "Search query is empty"},
    RefusalCase{{}, "Invite Player", "Player Id is empty"},
    RefusalCase{{}, "Request To Join Alliance", "Alliance Id is empty"},
    RefusalCase{{{"Alliance Index", "abc"}}, "Switch to Alliance", "Invalid index in Alliance Index field"},
    RefusalCase{{{"Alliance Index", "0"}}, "Switch to Alliance", "Invalid index"},  // no list received
    RefusalCase{{{"Alliance Member Index", "1x"}}, "Promote Member", "Invalid index in Alliance Member Index field"},
    RefusalCase{{{"Alliance Member Index", "0"}}, "Kick Member", "Invalid index"},  // no alliance held
    RefusalCase{{{"Alliance Invite Index", ""}}, "Accept Invite", "Invalid index in Alliance Invite Index field"},
    RefusalCase{{{"Alliance Invite Index", "0"}}, "Decline Invite", "Invalid index"},  // no list received
    // Without a held alliance there is no id to name and no value to fall back on.
    RefusalCase{{}, "Update Alliance", "No alliance held"},
    RefusalCase{{}, "Get Alliance Invites", "No alliance held"},
    RefusalCase{{{"Alliance Invite Player Id", "p-2"}}, "Invite Player", "No alliance held"},
    RefusalCase{{{"Alliance Name", "New"}}, "Create Alliance", "No alliance held"},
    RefusalCase{{{"Alliance Name", "N"}, {"Alliance Message", "M"}, {"Alliance Icon (number)", "seven"},
                 {"Privacy Type (0/1/2) (Public/Private/Closed)", "1"}},
                "Create Alliance", "Invalid number in Alliance Icon (number) field"},
    RefusalCase{{{"Alliance Name", "N"}, {"Alliance Message", "M"}, {"Alliance Icon (number)", "7"},
                 {"Privacy Type (0/1/2) (Public/Private/Closed)", "Secret"}},
                "Create Alliance", "Invalid privacy type in Privacy Type (0/1/2) (Public/Private/Closed) field"}),
    [](const auto& info) {
        std::string name = info.param.button;
        // Test names may hold only letters, digits and underscores, so the spaces go. The row
        // index keeps repeated buttons apart: the two "Switch to Alliance" rows become
        // SwitchtoAlliance3 and SwitchtoAlliance4. The cast matters because isalnum is undefined
        // for negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name + std::to_string(info.index);
    });

TEST_F(AllianceDebugTest, GetAllianceWithoutThePlayerRecordSendsNothing) {
    // Removed before the first press, so the panel is also built without a player record.
    SessionData::ServerPlayerData.reset();
    LogCapture log;
    Press("Get Alliance");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No player record"});
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(AllianceDebugTest, SwitchIndexesTheAlliancesLastReceived) {
    HoldSearchResults();
    // Three alliances are held, so 0 to 2 are valid and 3 is the first index past the end. "-1"
    // parses as a number and therefore gets the range error, not the one that names the field.
    for (const char* typed : {"3", "-1"}) {
        Type(AllianceDebug::AllianceIndexInputField, typed);
        LogCapture log;
        Press("Switch to Alliance");
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Invalid index"}) << typed;
    }
    // Only the search from the set-up was sent; neither refused index reached the server.
    ASSERT_EQ(server->sent.size(), 1u);

    // Spaces around the number are accepted, and 2 is the last valid index.
    Type(AllianceDebug::AllianceIndexInputField, " 2 ");
    Press("Switch to Alliance");
    ASSERT_EQ(server->Routes().back(), "metagame.alliance.switchAlliance");
    EXPECT_EQ(server->sent.back().As<protos::ProtoSwitchAllianceRequest>().allianceid(), "r-2");

    LogCapture log;
    protos::ProtoSwitchAllianceResponse reply;
    reply.set_success(true);
    *reply.mutable_alliance() = Alliance("r-2");
    server->Reply(server->Latest(), reply);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Switched Alliance", protos::ToJsonText(Alliance("r-2"))}));
    // The alliance in the reply becomes the held one, with no separate "Get Alliance" needed.
    ASSERT_TRUE(panel->Held().playerAlliance);
    EXPECT_EQ(panel->Held().playerAlliance->id(), "r-2");
}

TEST_F(AllianceDebugTest, AReplyWithoutSuccessChangesNothingAndLogsNothing) {
    HoldSearchResults();
    Press("Get Recommended Alliances");
    LogCapture log;
    // The success flag is left unset and so reads as false. The reply still carries an alliance,
    // to show that the flag decides and not the content.
    protos::ProtoGetRecommendedAlliancesResponse failed;
    failed.add_alliances()->set_id("other");
    server->Reply(server->Latest(), failed);
    EXPECT_TRUE(log.Infos().empty());

    Type(AllianceDebug::AllianceIndexInputField, "1");
    Press("Switch to Alliance");
    // Index 1 still finds "r-1" from the search. Had the failed reply replaced the list, it would
    // hold one entry and index 1 would be refused.
    EXPECT_EQ(server->sent.back().As<protos::ProtoSwitchAllianceRequest>().allianceid(), "r-1");
}

TEST_F(AllianceDebugTest, MemberActionsNameTheHeldAllianceAndRefuseThePlayerThemself) {
    // Index 0 is the player, 1 is another member, and 2 is the first index past the end; the loop
    // tries all three for each action.
    Hold(Alliance("a-home", {"me", "m-1"}));
    const std::vector<std::tuple<std::string, std::string, std::string>> actions = {
        {"Promote Member", "promote", "promoteMember"},
        {"Demote Member", "demote", "demoteMember"},
        {"Kick Member", "kick", "kickMember"}};
    for (const auto& [button, verb, function] : actions) {
        Type(AllianceDebug::AllianceMemberIndexInputField, "0");
        LogCapture log;
        // Earlier rounds and the set-up have already sent requests, so a refusal is shown by an
        // unchanged count and not by an empty list.
        const size_t before = server->sent.size();
        Press(button);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Cannot " + verb + " self"});
        EXPECT_EQ(server->sent.size(), before);

        Type(AllianceDebug::AllianceMemberIndexInputField, "2");
        Press(button);
        // Looks for the line instead of comparing the whole log, because the refusal for the
        // player's own index is still in this capture.
        EXPECT_TRUE(log.Contains("Invalid index"));

        Type(AllianceDebug::AllianceMemberIndexInputField, "1");
        Press(button);
        ASSERT_EQ(server->Routes().back(), "metagame.alliance." + function);
        const auto request = server->sent.back().As<protos::ProtoPromoteMemberRequest>();  // one wire shape
        EXPECT_EQ(std::make_pair(request.alliance_id(), request.member_id()),
                  std::make_pair(std::string("a-home"), std::string("m-1")));
    }

    LogCapture log;
    protos::ProtoKickMemberResponse kicked;
    kicked.set_success(true);
    *kicked.mutable_alliance() = Alliance("a-home", {"me"});
    // Kick is the last action in the table, so the latest request is a kick and this reply type
    // fits it.
    server->Reply(server->Latest(), kicked);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Kicked member", protos::ToJsonText(Alliance("a-home", {"me"}))}));
    // The held alliance is replaced by the one in the reply, which takes the member count from 2
    // to 1.
    EXPECT_EQ(panel->Held().playerAlliance->members_size(), 1);
}

TEST_F(AllianceDebugTest, UpdateFallsBackToTheHeldValuesForEmptyInputs) {
    Hold(Alliance("a-home"));
    // Nothing has been typed, so each value in the request has to come from the held alliance.
    Press("Update Alliance");
    auto update = server->sent.back().As<protos::ProtoUpdateAllianceRequest>();
    EXPECT_EQ(update.alliance_id(), "a-home");
    EXPECT_EQ(update.new_name(), "Name of a-home");
    EXPECT_EQ(update.new_message(), "Message of a-home");
    EXPECT_EQ(update.new_icon(), 4);
    EXPECT_EQ(update.privacy_type(), protos::Alliance_Private);

    // Privacy by value name or by number; the icon as a decimal number.
    for (const auto& [typed, privacy] : {std::pair{"AllianceClosed", protos::Alliance_Closed},
                                         std::pair{"0", protos::Alliance_Public}}) {
        Type(AllianceDebug::AllianceNameInputField, "Wolves");
        Type(AllianceDebug::AllianceIconNumberInputField, "12");
        Type(AllianceDebug::AllianceVisibilityInputField, typed);
        Press("Update Alliance");
        update = server->sent.back().As<protos::ProtoUpdateAllianceRequest>();
        EXPECT_EQ(update.new_name(), "Wolves");
        // The message input stays empty while the others are filled, so the fallback is decided
        // field by field. No update has been answered yet, so both rounds fall back on the same
        // held alliance.
        EXPECT_EQ(update.new_message(), "Message of a-home");
        EXPECT_EQ(update.new_icon(), 12);
        EXPECT_EQ(update.privacy_type(), privacy) << typed;
    }

    LogCapture log;
    protos::ProtoUpdateAllianceResponse reply;
    reply.set_success(true);
    *reply.mutable_alliance() = Alliance("a-updated");
    // The reply uses an id that no request contained, so the check on the held alliance below can
    // pass only if the panel took it from the reply.
    server->Reply(server->Latest(), reply);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Alliance Updated", protos::ToJsonText(Alliance("a-updated"))}));
    EXPECT_EQ(panel->Held().playerAlliance->id(), "a-updated");
}

TEST_F(AllianceDebugTest, ACreatedAllianceIsFetchedOnceAndHeld) {
    // No alliance is held here, so all four inputs have to be filled; an empty one would need a
    // held value and the press would be refused.
    Type(AllianceDebug::AllianceNameInputField, "Wolves");
    Type(AllianceDebug::AllianceMessageInputField, "Howl");
    Type(AllianceDebug::AllianceIconNumberInputField, "3");
    Type(AllianceDebug::AllianceVisibilityInputField, "2");
    Press("Create Alliance");
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.alliance.createAlliance"});
    const auto create = server->sent[0].As<protos::ProtoCreateAllianceRequest>();
    EXPECT_EQ(std::make_tuple(create.alliancename(), create.alliancemessage(), create.allianceicon(), create.privacy_type()),
              std::make_tuple(std::string("Wolves"), std::string("Howl"), 3, protos::Alliance_Closed));

    LogCapture log;
    protos::ProtoCreateAllianceResponse created;
    created.set_success(true);
    created.set_allianceid("a-new");
    server->Reply(0, created);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Alliance Created. New Id: a-new"});
    // The create reply brings just the new id, so the panel itself asks for the full alliance,
    // without another press.
    ASSERT_EQ(server->Routes(), (std::vector<std::string>{"metagame.alliance.createAlliance", "metagame.alliance.getAlliance"}));
    EXPECT_EQ(server->sent[1].As<protos::ProtoGetAllianceRequest>().allianceid(), "a-new");

    protos::ProtoGetAllianceResponse fetched;
    fetched.set_success(true);
    *fetched.mutable_alliance() = Alliance("a-new");
    server->Reply(1, fetched);
    EXPECT_EQ(log.Infos().back(), protos::ToJsonText(Alliance("a-new")));
    EXPECT_EQ(panel->Held().playerAlliance->id(), "a-new");
    // Still two requests: the answer to the fetch is held and logged but does not start another
    // fetch.
    EXPECT_EQ(server->sent.size(), 2u);
}

TEST_F(AllianceDebugTest, InvitesAreListedHeldAndAnsweredByIndex) {
    Hold(Alliance("a-home"));
    Press("Get Alliance Invites");
    EXPECT_EQ(server->sent.back().As<protos::ProtoGetAllianceInvitesRequest>().alliance_id(), "a-home");
    EXPECT_EQ(server->Routes().back(), "metagame.allianceCheats.getAllianceInvites");

    LogCapture log;
    protos::ProtoGetAllianceInvitesResponse invites;
    invites.set_success(true);
    invites.add_invites()->set_id("i-0");
    invites.add_invites()->set_id("i-1");
    server->Reply(server->Latest(), invites);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"[{\"id\":\"i-0\"},{\"id\":\"i-1\"}]"});

    Type(AllianceDebug::AllianceInviteIndexInputField, "1");
    // Accept and decline are pressed before either is answered, so both take "i-1" from the same
    // list and the same typed index.
    Press("Accept Invite");
    Press("Decline Invite");
    Type(AllianceDebug::AllianceInvitePlayerIdInputField, "p-7");
    Press("Invite Player");
    const auto routes = server->Routes();
    ASSERT_EQ(std::vector<std::string>(routes.end() - 3, routes.end()),
              (std::vector<std::string>{"metagame.alliance.acceptAllianceInvite", "metagame.alliance.declineAllianceInvite",
                                        "metagame.alliance.invitePlayer"}));
    // Position of the first of the last three requests. The set-up and the invite list sent two,
    // so with five in all this is 2, and decline and invite follow at 3 and 4.
    const size_t accept = server->sent.size() - 3;
    EXPECT_EQ(server->sent[accept].As<protos::ProtoAcceptAllianceInviteRequest>().invite_id(), "i-1");
    EXPECT_EQ(server->sent[accept + 1].As<protos::ProtoDeclineAllianceInviteRequest>().invite_id(), "i-1");
    const auto invite = server->sent[accept + 2].As<protos::ProtoInvitePlayerRequest>();
    EXPECT_EQ(std::make_pair(invite.alliance_id(), invite.player_id()), std::make_pair(std::string("a-home"), std::string("p-7")));

    log.Clear();
    protos::ProtoAcceptAllianceInviteResponse accepted;
    accepted.set_success(true);
    *accepted.mutable_alliance() = Alliance("a-other");
    server->Reply(accept, accepted);
    protos::ProtoDeclineAllianceInviteResponse declined;
    declined.set_success(true);
    server->Reply(accept + 1, declined);
    protos::ProtoInvitePlayerResponse invited;
    invited.set_success(true);
    server->Reply(accept + 2, invited);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Accepted invite", protos::ToJsonText(Alliance("a-other")),
                                                     "Declined invite", "Invited player"}));
    // Of the three replies only the accepted invite carries an alliance; the two answered after it
    // leave the held one alone.
    EXPECT_EQ(panel->Held().playerAlliance->id(), "a-other");
}

TEST_F(AllianceDebugTest, ControlsAndRepliesOutlivingThePanelDoNothing) {
    Press("Get Recommended Alliances");
    // Destroys the panel while its request is unanswered and its controls are still in the menu.
    panel.reset();
    LogCapture log;
    // Calls the fixture's version directly, because the local Press would build a new panel and
    // the control would no longer be an orphan.
    DebugPanelFixture::Press(Group, "Get Player Invites");
    EXPECT_EQ(server->sent.size(), 1u);
    protos::ProtoGetRecommendedAlliancesResponse reply;
    reply.set_success(true);
    reply.add_alliances()->set_id("r-0");
    server->Reply(0, reply);
    // The only line comes from pressing the control; the late reply adds none, although it reports
    // success and carries an alliance.
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Debug -- Get Player Invites"});
}

}  // namespace
