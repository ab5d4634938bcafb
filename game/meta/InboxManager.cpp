/*
 * Merges the player's inbox messages with their local templates and publishes the result as
 * Messages. Poll replies and pushes both go through UpdateWithMessages, which updates the map by
 * message id and then rebuilds the public list. The map and arrivalOrder hold the same ids and
 * have to change together. Server callbacks that need the manager reach it through a weak copy of
 * self, so a late reply finds out that it is gone. ReadMessage works the other way round: it
 * changes the local message first and undoes that if the server call fails.
 */
#include "game/meta/InboxManager.h"

#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "game/mission/InboxConfig.h"
#include "game/ui/MenuManager.h"

// The first poll falls due a full interval after construction, not at once.
InboxManager::InboxManager()
    : nextPoll(engine::Clock::UtcNowSeconds() + pollIntervalS), self(std::make_shared<InboxManager*>(this)) {}

// A callback that has already locked its copy keeps the shared cell alive, so the pointer inside
// is nulled as well.
InboxManager::~InboxManager() { *self = nullptr; }

void InboxManager::SubscribeToPushes() {
    auto connection = App::GameServerConnection();
    if (!connection) return;
    // The inbox is the route's only listener; a game reset subscribes again, and clearing first
    // keeps one handler instead of one more per reset.
    connection->ClearRouteSubscriptions(PushRoute);
    std::weak_ptr<InboxManager*> weak = self;
    connection->Subscribe<protos::ProtoNewInboxMessageNotification>(
        PushRoute, [weak](const protos::ProtoNewInboxMessageNotification& notification) {
            // Pushes arrive on the game-server client's thread; the merge belongs to the main thread.
            engine::MainThread::Dispatch([weak, notification] {
                // Checked here rather than on arrival, because the manager may be destroyed while
                // the dispatched work waits.
                const auto alive = weak.lock();
                if (alive && *alive) (*alive)->OnNewInboxMessageReceived(notification);
            });
        });
}

void InboxManager::Initialize() {
    SubscribeToPushes();
    managerInitialized = true;
    if (!App::InboxConfig) return;
    // If two templates share a key, the later one wins.
    for (const auto& data : App::InboxConfig->Data)
        if (data) inboxConfigMap[data->MessageKey] = data;
}

void InboxManager::UpdateWithMessages(const Messages_t& messages) {
    // Waits for the catalogue, because once the manager is marked initialized this path no longer
    // loads templates.
    if (!managerInitialized && App::InboxConfig) Initialize();
    for (const auto& message : messages) {
        const auto config = inboxConfigMap.find(message.message_key());
        if (config == inboxConfigMap.end()) {
            engine::Log::Warning("No message config found with key {0}", message.message_key());
            continue;
        }
        InboxMessage pair{std::make_shared<protos::ProtoInboxMessage>(message), config->second};
        auto [it, added] = inboxMessagesMap.insert_or_assign(message.message_id(), std::move(pair));
        // Only a new id is appended, so a replaced message keeps its place: ids A, B and then A
        // again leave the order A, B with A's new content.
        if (added) arrivalOrder.push_back(message.message_id());
    }
    RebuildMessages();
}

void InboxManager::RebuildMessages() {
    Messages.clear();
    Messages.reserve(arrivalOrder.size());
    // The lookup throws for an unknown id, so every id in arrivalOrder must have its map entry.
    for (const auto& id : arrivalOrder) Messages.push_back(inboxMessagesMap.at(id));
}

void InboxManager::RefreshMessages() {
    // Moved on before the reply arrives; otherwise LateFrameUpdate would send a request each frame
    // while waiting. A failed refresh is retried one interval later.
    nextPoll = engine::Clock::UtcNowSeconds() + pollIntervalS;
    std::weak_ptr<InboxManager*> weak = self;
    ServerWrapper::ServerCall<protos::ProtoRefreshMessagesResponseProto>(
        "inbox", "refreshMessages", nullptr,
        [weak](const protos::ProtoRefreshMessagesResponseProto& reply) {
            const auto alive = weak.lock();
            if (!alive || !*alive) return;
            if (!reply.success()) {
                engine::Log::Error("Inbox RefreshMessages failed");
                return;
            }
            (*alive)->UpdateWithMessages(reply.inbox_messages());
            (*alive)->OnInboxRefreshed.Raise();
        },
        [](const ServerWrapper::Error& error) {
            engine::Log::Error("Inbox RefreshMessages Error: {0}", error ? error->Message() : std::string());
        });
}

void InboxManager::ReadMessage(const std::string& messageId, std::function<void(const InboxMessage&)> onSuccess,
                               std::function<void()> onFailure) {
    const auto it = inboxMessagesMap.find(messageId);
    if (it == inboxMessagesMap.end()) {
        engine::Log::Error("Inbox ReadMessage: Message Id is invalid");
        if (onFailure) onFailure();
        return;
    }
    // A copy, so the callbacks keep this message even if a merge replaces the map entry meanwhile.
    // The copy shares the server message with Messages, so the read mark shows there at once.
    const InboxMessage message = it->second;
    message.ProtoInboxMessage->set_read(true);
    MenuManager::RefreshOptionsRedBadge();

    protos::ProtoReadMessagesRequestProto request;
    request.add_message_ids(messageId);
    // The read is undone and the server's state fetched again whichever way the call fails.
    auto undo = [message, onFailure] {
        // The failure action runs while the message is still marked read, and before the game
        // reset.
        if (onFailure) onFailure();
        message.ProtoInboxMessage->set_read(false);
        App::ResetGame(true);
    };
    ServerWrapper::ServerCall<protos::ProtoReadMessagesResponseProto>(
        "inbox", "readMessages", request,
        [message, onSuccess, undo](const protos::ProtoReadMessagesResponseProto& reply) {
            if (reply.success()) {
                if (onSuccess) onSuccess(message);
                return;
            }
            engine::Log::Error("Inbox ReadMessage failed");
            undo();
        },
        [undo](const ServerWrapper::Error& error) {
            engine::Log::Error("Inbox ReadMessage Error: {0}", error ? error->Message() : std::string());
            undo();
        });
}

void InboxManager::Reset() {
    inboxMessagesMap.clear();
    arrivalOrder.clear();
    inboxConfigMap.clear();
    Messages.clear();
    OnInboxRefreshed.Clear();
    managerInitialized = false;
    nextPoll = engine::Clock::UtcNowSeconds() + pollIntervalS;
    // Subscribed here already, so that a push can arrive before the next merge has initialized the
    // manager.
    SubscribeToPushes();
}

void InboxManager::LateFrameUpdate() {
    if (App::CurState() != App::GameState::MainMenu) return;
    // A deadline that passes outside the main menu is caught up on the first menu frame. With
    // nextPoll at 1060, a clock of 1060 still waits and 1061 polls.
    if (engine::Clock::UtcNowSeconds() > nextPoll) RefreshMessages();
}

// Takes the same merge path as a refresh, but does not raise OnInboxRefreshed.
void InboxManager::OnNewInboxMessageReceived(const protos::ProtoNewInboxMessageNotification& notification) {
    if (!notification.has_message()) return;
    Messages_t one;
    *one.Add() = notification.message();
    UpdateWithMessages(one);
}
