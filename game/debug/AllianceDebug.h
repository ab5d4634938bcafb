#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "protobuf/alliance.pb.h"

// A developer panel of the debug menu, group "Alliance": buttons and text inputs that drive the
// game server's alliance and alliance-chat routes and log what comes back. It remembers the
// alliance, the alliance list and the invite list last received, so that typed indices can pick
// from them. Its controls stay with the menu; once the panel is gone they do nothing.
class AllianceDebug {
public:
    static constexpr const char* ButtonGroup = "Alliance";
    static constexpr const char* SearchInputField = "Search Alliance";
    static constexpr const char* AllianceNameInputField = "Alliance Name";
    static constexpr const char* AllianceMessageInputField = "Alliance Message";
    static constexpr const char* AllianceIconNumberInputField = "Alliance Icon (number)";
    static constexpr const char* AllianceVisibilityInputField = "Privacy Type (0/1/2) (Public/Private/Closed)";
    static constexpr const char* AllianceIndexInputField = "Alliance Index";
    static constexpr const char* AllianceMemberIndexInputField = "Alliance Member Index";
    static constexpr const char* AllianceInviteIndexInputField = "Alliance Invite Index";
    static constexpr const char* AllianceInvitePlayerIdInputField = "Alliance Invite Player Id";
    static constexpr const char* AllianceRequestInputField = "Request To Join Alliance Id";

    // What the replies have filled; each starts as none.
    struct State {
        std::optional<protos::ProtoAlliance> playerAlliance;
        std::optional<std::vector<protos::ProtoAllianceSearchResult>> alliances;
        std::optional<std::vector<protos::ProtoAllianceInvite>> invites;
    };

    // Registers the controls with the debug menu.
    AllianceDebug();

    const State& Held() const { return *state; }

private:
    // Shared with the controls and the pending replies, which hold it weakly.
    std::shared_ptr<State> state = std::make_shared<State>();
};
