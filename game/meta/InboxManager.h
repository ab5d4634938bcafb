#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "engine/events/Event.h"
#include "game/mission/InboxMessageData.h"
#include "protobuf/inbox.pb.h"

// One server message with its local template.
struct InboxMessage {
    std::shared_ptr<protos::ProtoInboxMessage> ProtoInboxMessage;
    std::shared_ptr<const InboxMessageData> InboxMessageConfigData;
};

// The client's merged view of the player's inbox. Kept fresh by the start-up reply, the server's
// "new_inbox_message" push and a refresh every 60 s while the main menu is shown; marks messages
// read on the server. Main thread only: pushes are handed to the main thread before they merge.
class InboxManager {
public:
    using Messages_t = google::protobuf::RepeatedPtrField<protos::ProtoInboxMessage>;

    static constexpr int64_t pollIntervalS = 60;
    static constexpr const char* PushRoute = "new_inbox_message";

    InboxManager();
    ~InboxManager();
    InboxManager(const InboxManager&) = delete;
    InboxManager& operator=(const InboxManager&) = delete;

    // Subscribes the push handler and loads the templates of the inbox catalogue.
    void Initialize();
    // Merges server messages: a known id is replaced, a message without template is skipped.
    void UpdateWithMessages(const Messages_t& messages);
    void RefreshMessages();
    // Marks one message read, at once and on the server. Either action may be empty.
    void ReadMessage(const std::string& messageId, std::function<void(const InboxMessage&)> onSuccess = {},
                     std::function<void()> onFailure = {});
    // Empties the inbox for a game reset; the next merge initializes again.
    void Reset();
    // The end-of-frame step: the poll while the main menu is shown.
    void LateFrameUpdate();
    void OnNewInboxMessageReceived(const protos::ProtoNewInboxMessageNotification& notification);

    // In the order in which their ids first arrived.
    std::vector<InboxMessage> Messages;
    engine::Event<> OnInboxRefreshed;

    bool ManagerInitialized() const { return managerInitialized; }
    int64_t NextPoll() const { return nextPoll; }

private:
    void SubscribeToPushes();
    void RebuildMessages();

    std::unordered_map<std::string, InboxMessage> inboxMessagesMap;
    std::vector<std::string> arrivalOrder;
    std::unordered_map<std::string, std::shared_ptr<const InboxMessageData>> inboxConfigMap;
    int64_t nextPoll = 0;
    bool managerInitialized = false;
    // Points at this manager until it is destroyed; callbacks that may outlive it hold a copy.
    std::shared_ptr<InboxManager*> self;
};
