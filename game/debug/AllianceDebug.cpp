/*
 * Builds a debug panel of buttons and text inputs that send alliance and chat requests to the
 * server and log the replies. A button turns its inputs into a request, Send passes it on, and the
 * success handler may store the returned alliance, alliance list or invitation list in the shared
 * State. Other buttons work from what is stored: switching needs a fetched alliance list, member
 * actions a held alliance, and answering an invitation a fetched invitation list. The buttons and
 * the handlers that use State hold it weakly, so the debug menu and pending replies do not keep it
 * alive.
 */
#include "game/debug/AllianceDebug.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "protobuf/chat.pb.h"
#include "protocol/MessageFamily.h"

namespace {

using State = AllianceDebug::State;
using Weak = std::weak_ptr<State>;

constexpr const char* NoAlliance = "No alliance held";

// The result is a view into the caller's text, so that text must outlive it. Text of nothing but
// white space gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // The length runs from the first to the last kept character: in "  12 " these are at 2 and 3,
    // so 3 - 2 + 1 = 2 characters remain.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Decimal text with optional surrounding white space and sign, within 32 bits.
std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first and
    // "+7" reads as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole text: "12a" stops at the letter and gives none, and
    // 2147483648 gives none because it exceeds 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A number, or a value's code name ("AlliancePrivate").
std::optional<protos::ProtoAlliancePrivacyType> ParsePrivacy(std::string_view text) {
    // A number is tried first, so the names are searched only for text that does not parse as one.
    if (const auto number = ParseInt(text)) return static_cast<protos::ProtoAlliancePrivacyType>(*number);
    const std::string_view name = Trimmed(text);
    const auto* type = protos::ProtoAlliancePrivacyType_descriptor();
    // The match is exact after trimming, letter case included. The loop goes by position in the
    // descriptor and takes the number from the entry, since the two need not be equal.
    for (int i = 0; i < type->value_count(); ++i)
        if (protos::EnumConstantName(type, type->value(i)->number()) == name)
            return static_cast<protos::ProtoAlliancePrivacyType>(type->value(i)->number());
    return std::nullopt;
}

std::string Input(const char* name) { return OnScreenDebug::GetInputFieldValue(name); }

// The text goes in as an argument and not as the format string, so the braces of JSON are not read
// as placeholders.
void Info(const std::string& text) { engine::Log::Info("{0}", text); }

template <class T>
std::string ListJson(const google::protobuf::RepeatedPtrField<T>& list) {
    // A comma goes before every entry but the first, giving "[a,b]" for two entries and "[]" for
    // an empty list.
    std::string json = "[";
    for (int i = 0; i < list.size(); ++i) json += (i ? "," : "") + protos::ToJsonText(list.Get(i));
    return json + "]";
}

// The reply's handler, run only while the panel lives and only when the reply reports success.
template <class TReply>
ServerWrapper::SuccessCallback<TReply> OnSuccess(Weak weak, std::function<void(State&, const TReply&)> act) {
    return [weak = std::move(weak), act = std::move(act)](const TReply& reply) {
        // The lock keeps State alive while the handler runs. A reply that reports no success ends
        // here, with nothing stored and nothing logged by the panel.
        const auto state = weak.lock();
        if (state && reply.success()) act(*state, reply);
    };
}

// Failures are the gateway's to log: the panel passes no failure callback.
template <class TReply>
void Send(const char* module, const char* function, const google::protobuf::Message& request,
          ServerWrapper::SuccessCallback<TReply> success) {
    ServerWrapper::ServerCall<TReply>(module, function, request, std::move(success), {}, false);
}

// Logs the optional headline, then holds and logs the reply's alliance.
template <class TReply>
ServerWrapper::SuccessCallback<TReply> HoldAlliance(Weak weak, std::string headline) {
    return OnSuccess<TReply>(std::move(weak), [headline = std::move(headline)](State& state, const TReply& reply) {
        if (!headline.empty()) Info(headline);
        // For a reply without an alliance, protobuf returns the default message here, so the log
        // line still has valid text.
        Info(protos::ToJsonText(reply.alliance()));
        // A reply without an alliance clears the held one, and the actions that need one then stop
        // until another reply supplies it.
        state.playerAlliance = reply.has_alliance() ? std::optional(reply.alliance()) : std::nullopt;
    });
}

// For replies whose content the panel does not keep: State stays as it was and only the fixed line
// is logged.
template <class TReply>
ServerWrapper::SuccessCallback<TReply> LogOnly(Weak weak, std::string line) {
    return OnSuccess<TReply>(std::move(weak), [line = std::move(line)](State&, const TReply&) { Info(line); });
}

// Shared by the "Get Alliance" button and the follow-up to a creation. The empty headline means
// that only the alliance itself is logged.
void FetchAlliance(const Weak& weak, const std::string& id) {
    protos::ProtoGetAllianceRequest request;
    request.set_allianceid(id);
    Send<protos::ProtoGetAllianceResponse>("alliance", "getAlliance", request,
                                           HoldAlliance<protos::ProtoGetAllianceResponse>(weak, ""));
}

void GetAlliance(const Weak& weak) {
    // Without the start-up record there is no player whose alliance could be asked for.
    if (!SessionData::ServerPlayerData) {
        engine::Log::Error("No player record");
        return;
    }
    // The id comes from the player record and not from the held alliance, which the reply then
    // replaces.
    const std::string id = SessionData::ServerPlayerData->alliance_id();
    Info(id);
    FetchAlliance(weak, id);
}

// Recommendations and search results go into the same list, so an index typed for switching refers
// to whichever reply arrived last.
template <class TReply>
ServerWrapper::SuccessCallback<TReply> HoldAlliances(Weak weak) {
    return OnSuccess<TReply>(std::move(weak), [](State& state, const TReply& reply) {
        // The messages are copied because the reply is only borrowed for the call. The old list is
        // replaced as a whole; an empty reply leaves an empty list, in which no index is valid.
        state.alliances.emplace(reply.alliances().begin(), reply.alliances().end());
        Info(ListJson(reply.alliances()));
    });
}

void GetRecommendedAlliances(const Weak& weak) {
    protos::ProtoGetRecommendedAlliancesRequest request;
    request.set_num(5);
    request.set_get_alliance_details(true);
    Send<protos::ProtoGetRecommendedAlliancesResponse>(
        "alliance", "getRecommendedAlliances", request, HoldAlliances<protos::ProtoGetRecommendedAlliancesResponse>(weak));
}

void Search(const Weak& weak) {
    const std::string query = Input(AllianceDebug::SearchInputField);
    if (query.empty()) {
        engine::Log::Error("Search query is empty");
        return;
    }
    protos::ProtoSearchAlliancesRequest request;
    request.set_query(query);
    request.set_num(5);
    Send<protos::ProtoSearchAlliancesResponse>("alliance", "searchAlliances", request,
                                               HoldAlliances<protos::ProtoSearchAlliancesResponse>(weak));
}

// Name, message, icon and privacy from the four inputs; an empty input takes the held alliance's
// value. None (after logging why) when a value cannot be read or no alliance is held to fall
// back on.
struct Details {
    std::string name;
    std::string message;
    int32_t icon = 0;
    protos::ProtoAlliancePrivacyType privacy = protos::Alliance_Public;
};

// Shared by update and create. It reads the four inputs at the moment of the press and changes
// nothing in State.
std::optional<Details> ReadDetails(const State& state) {
    const std::string name = Input(AllianceDebug::AllianceNameInputField);
    const std::string message = Input(AllianceDebug::AllianceMessageInputField);
    const std::string icon = Input(AllianceDebug::AllianceIconNumberInputField);
    const std::string privacy = Input(AllianceDebug::AllianceVisibilityInputField);
    // One empty input is enough to need the held alliance. This check comes first because the
    // fallbacks below dereference playerAlliance without testing it again.
    const bool fallsBack = name.empty() || message.empty() || icon.empty() || privacy.empty();
    if (fallsBack && !state.playerAlliance) {
        engine::Log::Error(NoAlliance);
        return std::nullopt;
    }
    Details details;
    details.name = name.empty() ? state.playerAlliance->name() : name;
    details.message = message.empty() ? state.playerAlliance->message() : message;
    // Only a truly empty input falls back. Blanks alone count as typed text, fail to parse and end
    // in the error below.
    if (icon.empty()) {
        details.icon = state.playerAlliance->icon();
    } else if (const auto number = ParseInt(icon)) {
        details.icon = *number;
    } else {
        engine::Log::Error("Invalid number in {0} field", AllianceDebug::AllianceIconNumberInputField);
        return std::nullopt;
    }
    // The same three outcomes as for the icon: held value, parsed value, or an error that abandons
    // the whole request.
    if (privacy.empty()) {
        details.privacy = state.playerAlliance->privacy_type();
    } else if (const auto value = ParsePrivacy(privacy)) {
        details.privacy = *value;
    } else {
        engine::Log::Error("Invalid privacy type in {0} field", AllianceDebug::AllianceVisibilityInputField);
        return std::nullopt;
    }
    return details;
}

void UpdateAlliance(const std::shared_ptr<State>& state) {
    // The held alliance is needed even when all four inputs are filled, because its id says which
    // alliance to change.
    if (!state->playerAlliance) {
        engine::Log::Error(NoAlliance);
        return;
    }
    const auto details = ReadDetails(*state);
    // ReadDetails has already logged the reason, so nothing more is reported here.
    if (!details) return;
    protos::ProtoUpdateAllianceRequest request;
    request.set_alliance_id(state->playerAlliance->id());
    request.set_new_name(details->name);
    request.set_new_message(details->message);
    request.set_new_icon(details->icon);
    request.set_privacy_type(details->privacy);
    Send<protos::ProtoUpdateAllianceResponse>("alliance", "updateAlliance", request,
                                              HoldAlliance<protos::ProtoUpdateAllianceResponse>(state, "Alliance Updated"));
}

// Works without a held alliance as long as all four inputs are filled; otherwise the gaps are
// copied from the held one.
void CreateAlliance(const std::shared_ptr<State>& state) {
    const auto details = ReadDetails(*state);
    if (!details) return;
    protos::ProtoCreateAllianceRequest request;
    request.set_alliancename(details->name);
    request.set_alliancemessage(details->message);
    request.set_allianceicon(details->icon);
    request.set_privacy_type(details->privacy);
    // Both the success wrapper and the follow-up fetch need this pointer. Capturing the shared one
    // instead would keep State alive until the reply arrived.
    const Weak weak = state;
    Send<protos::ProtoCreateAllianceResponse>(
        "alliance", "createAlliance", request,
        OnSuccess<protos::ProtoCreateAllianceResponse>(weak, [weak](State&, const protos::ProtoCreateAllianceResponse& reply) {
            Info("Alliance Created. New Id: " + reply.allianceid());
            // Only the new id is taken from this reply, so a second request fetches the full
            // alliance. That one becomes the held alliance once its own reply succeeds.
            FetchAlliance(weak, reply.allianceid());
        }));
}

// Entry k of a list typed into `input`; null (after logging why) when the text is not a number or
// no entry has that index.
template <class T>
const T* Pick(const std::optional<std::vector<T>>& list, const char* input) {
    // A text that is no number names the input in its error, while a number outside the list gets
    // the shorter message below.
    const auto index = ParseInt(Input(input));
    if (!index) {
        engine::Log::Error("Invalid index in {0} field", input);
        return nullptr;
    }
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one. With three entries 0 to 2 pass and 3 is refused; a list not fetched yet refuses every
    // index.
    if (!list || *index < 0 || static_cast<size_t>(*index) >= list->size()) {
        engine::Log::Error("Invalid index");
        return nullptr;
    }
    // The pointer leads into the stored list and is valid only until a reply replaces that list.
    // Callers copy the id into their request at once and do not keep the pointer.
    return &(*list)[static_cast<size_t>(*index)];
}

// The index counts from zero in the list last stored by a recommendation or search. On success the
// alliance in the reply becomes the held one.
void SwitchAlliance(const std::shared_ptr<State>& state) {
    const auto* alliance = Pick(state->alliances, AllianceDebug::AllianceIndexInputField);
    if (!alliance) return;
    protos::ProtoSwitchAllianceRequest request;
    request.set_allianceid(alliance->id());
    Send<protos::ProtoSwitchAllianceResponse>("alliance", "switchAlliance", request,
                                              HoldAlliance<protos::ProtoSwitchAllianceResponse>(state, "Switched Alliance"));
}

// Promote, demote and kick: the same request shape on three routes.
template <class TRequest, class TReply>
void MemberAction(const std::shared_ptr<State>& state, const char* function, const char* verb, const char* done) {
    // The route name, the verb for the refusal message and the line logged on success come from
    // the caller; the checks are the same for all three actions.
    const auto index = ParseInt(Input(AllianceDebug::AllianceMemberIndexInputField));
    if (!index) {
        engine::Log::Error("Invalid index in {0} field", AllianceDebug::AllianceMemberIndexInputField);
        return;
    }
    // The index refers to the members of the held alliance as last received. Each successful
    // action replaces that alliance, so a member's position can differ at the next press.
    if (!state->playerAlliance || *index < 0 || *index >= state->playerAlliance->members_size()) {
        engine::Log::Error("Invalid index");
        return;
    }
    // This is a reference into the held alliance, so the id has to be copied into the request
    // before anything replaces playerAlliance.
    const std::string& memberId = state->playerAlliance->members(*index).id();
    // Picking oneself is refused here, before any request is sent, by comparing with the id in the
    // player record.
    if (SessionData::ServerPlayerData && memberId == SessionData::ServerPlayerData->id()) {
        engine::Log::Error("Cannot {0} self", verb);
        return;
    }
    TRequest request;
    request.set_alliance_id(state->playerAlliance->id());
    request.set_member_id(memberId);
    Send<TReply>("alliance", function, request, HoldAlliance<TReply>(state, done));
}

// The alliance's invitations and the player's own share one list. The index typed for accepting or
// declining therefore counts in the list fetched last.
template <class TReply>
ServerWrapper::SuccessCallback<TReply> HoldInvites(Weak weak) {
    return OnSuccess<TReply>(std::move(weak), [](State& state, const TReply& reply) {
        Info(ListJson(reply.invites()));
        state.invites.emplace(reply.invites().begin(), reply.invites().end());
    });
}

void GetAllianceInvites(const std::shared_ptr<State>& state) {
    if (!state->playerAlliance) {
        engine::Log::Error(NoAlliance);
        return;
    }
    protos::ProtoGetAllianceInvitesRequest request;
    request.set_alliance_id(state->playerAlliance->id());
    Send<protos::ProtoGetAllianceInvitesResponse>("allianceCheats", "getAllianceInvites", request,
                                                  HoldInvites<protos::ProtoGetAllianceInvitesResponse>(state));
}

// The request is sent without any field set, and no held alliance is needed, unlike for the
// alliance's invitations.
void GetPlayerInvites(const Weak& weak) {
    Send<protos::ProtoGetPlayerInvitesResponse>("allianceCheats", "getPlayerInvites",
                                                protos::ProtoGetPlayerInvitesRequest(),
                                                HoldInvites<protos::ProtoGetPlayerInvitesResponse>(weak));
}

// Accept and decline: the invitation typed by index, on two routes.
template <class TRequest, class TReply>
void AnswerInvite(const std::shared_ptr<State>& state, const char* function, ServerWrapper::SuccessCallback<TReply> then) {
    // Answering does not remove the entry from the list, so the indices stay the same until
    // invitations are fetched again.
    const auto* invite = Pick(state->invites, AllianceDebug::AllianceInviteIndexInputField);
    if (!invite) return;
    TRequest request;
    request.set_invite_id(invite->id());
    Send<TReply>("alliance", function, request, std::move(then));
}

// The reply's alliance becomes the held one, so member actions can follow without a separate
// fetch. Declining only logs a line and leaves State alone.
void AcceptInvite(const std::shared_ptr<State>& state) {
    AnswerInvite<protos::ProtoAcceptAllianceInviteRequest, protos::ProtoAcceptAllianceInviteResponse>(
        state, "acceptAllianceInvite", HoldAlliance<protos::ProtoAcceptAllianceInviteResponse>(state, "Accepted invite"));
}

void DeclineInvite(const std::shared_ptr<State>& state) {
    AnswerInvite<protos::ProtoDeclineAllianceInviteRequest, protos::ProtoDeclineAllianceInviteResponse>(
        state, "declineAllianceInvite", LogOnly<protos::ProtoDeclineAllianceInviteResponse>(state, "Declined invite"));
}

void InvitePlayer(const std::shared_ptr<State>& state) {
    // The id is sent as typed, without trimming. Both this input and the held alliance are checked
    // before a request is built.
    const std::string playerId = Input(AllianceDebug::AllianceInvitePlayerIdInputField);
    if (playerId.empty()) {
        engine::Log::Error("Player Id is empty");
        return;
    }
    if (!state->playerAlliance) {
        engine::Log::Error(NoAlliance);
        return;
    }
    protos::ProtoInvitePlayerRequest request;
    request.set_alliance_id(state->playerAlliance->id());
    request.set_player_id(playerId);
    Send<protos::ProtoInvitePlayerResponse>("alliance", "invitePlayer", request,
                                            LogOnly<protos::ProtoInvitePlayerResponse>(state, "Invited player"));
}

// Takes the alliance id straight from the input, so neither a held alliance nor a fetched list is
// needed.
void RequestToJoinAlliance(const Weak& weak) {
    const std::string allianceId = Input(AllianceDebug::AllianceRequestInputField);
    if (allianceId.empty()) {
        engine::Log::Error("Alliance Id is empty");
        return;
    }
    protos::ProtoRequestToJoinAllianceRequest request;
    request.set_alliance_id(allianceId);
    Send<protos::ProtoRequestToJoinAllianceResponse>(
        "alliance", "requestToJoinAlliance", request,
        LogOnly<protos::ProtoRequestToJoinAllianceResponse>(weak, "Requested to join alliance"));
}

// The chat reply carries no success flag: its messages are always logged.
void GetAllianceChat() {
    protos::ProtoGetChatMessagesRequest request;
    request.set_offset(0);
    request.set_limit(100);
    Send<protos::ProtoGetChatMessagesResponse>(
        "chat", "getAllianceMessages", request,
        [](const protos::ProtoGetChatMessagesResponse& reply) { Info(ListJson(reply.messages())); });
}

}  // namespace

// Each input is registered under the same constant that the actions later pass to Input, so the
// two must stay in step. The inputs come just before the buttons that read them.
AllianceDebug::AllianceDebug() {
    const Weak weak = state;
    // A control of a panel that is gone does nothing.
    const auto button = [&weak](const char* name, void (*action)(const std::shared_ptr<State>&)) {
        OnScreenDebug::NewButton(ButtonGroup, name, [weak, action] {
            // The shared pointer obtained here keeps State alive until the action returns.
            if (const auto held = weak.lock()) action(held);
        }, false);
    };
    const auto input = [](const char* name) { OnScreenDebug::NewInput(ButtonGroup, name); };

    // The lambda bridges two signatures: the button takes a plain function pointer with a
    // shared_ptr parameter, while GetAlliance takes a weak one. It must capture nothing, or it
    // would not convert to that pointer.
    button("Get Alliance", [](const std::shared_ptr<State>& s) { GetAlliance(s); });
    button("Get Recommended Alliances", [](const std::shared_ptr<State>& s) { GetRecommendedAlliances(s); });
    input(SearchInputField);
    button("Search", [](const std::shared_ptr<State>& s) { Search(s); });
    // Update and create read the same four inputs, so values typed for one also apply to the
    // other.
    input(AllianceNameInputField);
    input(AllianceMessageInputField);
    input(AllianceIconNumberInputField);
    input(AllianceVisibilityInputField);
    button("Update Alliance", UpdateAlliance);
    button("Create Alliance", CreateAlliance);
    input(AllianceIndexInputField);
    button("Switch to Alliance", SwitchAlliance);
    // One member index serves promote, demote and kick, and is read again at each press.
    input(AllianceMemberIndexInputField);
    button("Promote Member", [](const std::shared_ptr<State>& s) {
        MemberAction<protos::ProtoPromoteMemberRequest, protos::ProtoPromoteMemberResponse>(s, "promoteMember", "promote",
                                                                                            "Promoted member");
    });
    button("Demote Member", [](const std::shared_ptr<State>& s) {
        MemberAction<protos::ProtoDemoteMemberRequest, protos::ProtoDemoteMemberResponse>(s, "demoteMember", "demote",
                                                                                          "Demoted member");
    });
    button("Kick Member", [](const std::shared_ptr<State>& s) {
        MemberAction<protos::ProtoKickMemberRequest, protos::ProtoKickMemberResponse>(s, "kickMember", "kick",
                                                                                      "Kicked member");
    });
    button("Get Alliance Invites", GetAllianceInvites);
    button("Get Player Invites", [](const std::shared_ptr<State>& s) { GetPlayerInvites(s); });
    // Accepting and declining share this index, which needs one of the two invitation lists to be
    // fetched first.
    input(AllianceInviteIndexInputField);
    button("Accept Invite", AcceptInvite);
    button("Decline Invite", DeclineInvite);
    input(AllianceInvitePlayerIdInputField);
    button("Invite Player", InvitePlayer);
    input(AllianceRequestInputField);
    button("Request To Join Alliance", [](const std::shared_ptr<State>& s) { RequestToJoinAlliance(s); });
    button("Get Alliace Chat", [](const std::shared_ptr<State>&) { GetAllianceChat(); });
}
