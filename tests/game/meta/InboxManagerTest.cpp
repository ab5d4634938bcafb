/*
 * Exercises the player's inbox as messages reach it in three ways: the start-up list, pushes and a
 * refresh polled once a minute. They all merge by message id, and a message is kept when the
 * catalogue has a template for its key. The first merge loads the templates and subscribes to
 * pushes, so tests call UpdateWithMessages before they push. Reading a message sets its flag
 * before the server answers, and a refusal undoes it and resets the game. The clock, the menu and
 * the badges are static state that the fixture resets.
 */
#include "game/meta/InboxManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "game/meta/RedBadgeManager.h"
#include "game/mission/InboxConfig.h"
#include "game/ui/MenuManager.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

// In seconds, while the test clock takes milliseconds.
constexpr int64_t kStart = 1710000000;

// Unread unless stated. The id decides which stored message is replaced, the key which template
// belongs to it.
protos::ProtoInboxMessage Message(const std::string& id, const std::string& key, bool read = false) {
    protos::ProtoInboxMessage message;
    message.set_message_id(id);
    message.set_message_key(key);
    message.set_read(read);
    return message;
}

InboxManager::Messages_t List(std::initializer_list<protos::ProtoInboxMessage> messages) {
    InboxManager::Messages_t list;
    for (const auto& m : messages) *list.Add() = m;
    return list;
}

// Tests that need to tell two templates with one key apart give them different headers.
std::shared_ptr<InboxMessageData> Template(const std::string& key, const std::string& header = "") {
    auto data = std::make_shared<InboxMessageData>();
    data->MessageKey = key;
    data->Header = header;
    return data;
}

// The inbox's own error lines (the gateway logs its failures too).
std::vector<std::string> InboxErrors(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.Errors())
        if (line.rfind("Inbox", 0) == 0) lines.push_back(line);
    return lines;
}

class InboxManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        MenuManager::ResetForTests();
        RedBadgeManager::ResetForTests();
        // Set before the manager is made, since the first poll is counted from this time.
        engine::Clock::SetNowForTests(kStart * 1000);
        App::InboxConfig = std::make_shared<InboxConfig>();
        // The keys "a" and "gift" have templates. A test that uses "b" without adding one wants
        // the message to be dropped.
        App::InboxConfig->Data = {Template("a", "first"), Template("gift")};
        App::Menu.InboxManager = std::make_shared<InboxManager>();
        // A plain pointer into the shared one. It is no longer valid once App::Menu is given
        // another manager, as one test does.
        inbox = App::Menu.InboxManager.get();
    }
    void TearDown() override {
        engine::Clock::ResetForTests();
        MenuManager::ResetForTests();
        RedBadgeManager::ResetForTests();
        GameServerFixture::TearDown();
    }

    // In the order of the stored messages, so comparing the result checks positions as well as
    // content.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& m : inbox->Messages) ids.push_back(m.ProtoInboxMessage->message_id());
        return ids;
    }
    // Counts the handlers for this one event. More than one would merge each push several times.
    std::size_t PushSubscriptions() const {
        std::size_t n = 0;
        for (const auto& s : server->subscriptions) n += s.first == "new_inbox_message" ? 1 : 0;
        return n;
    }
    void Push(const protos::ProtoInboxMessage& message) {
        protos::ProtoNewInboxMessageNotification notification;
        *notification.mutable_message() = message;
        // The handler runs on the calling thread, which is what lets a test push from a thread of
        // its own.
        server->Push("new_inbox_message", notification);
    }
    static protos::ProtoRefreshMessagesResponseProto Refreshed(bool success,
                                                              std::initializer_list<protos::ProtoInboxMessage> messages) {
        protos::ProtoRefreshMessagesResponseProto reply;
        reply.set_success(success);
        for (const auto& m : messages) *reply.add_inbox_messages() = m;
        return reply;
    }

    InboxManager* inbox = nullptr;
};

TEST_F(InboxManagerTest, FirstMergeInitializesAndSkipsMessagesWithoutTemplate) {
    EXPECT_FALSE(inbox->ManagerInitialized());
    LogCapture log;
    inbox->UpdateWithMessages(List({Message("m1", "a"), Message("m2", "b")}));

    EXPECT_TRUE(inbox->ManagerInitialized());
    EXPECT_EQ(Ids(), std::vector<std::string>{"m1"});
    EXPECT_EQ(inbox->Messages[0].InboxMessageConfigData->Header, "first");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No message config found with key b"});
    // The subscription is made by the first merge and not by the constructor.
    EXPECT_EQ(PushSubscriptions(), 1u);
}

TEST_F(InboxManagerTest, WithoutACatalogueTheInboxNeverInitializes) {
    App::InboxConfig.reset();
    LogCapture log;
    inbox->UpdateWithMessages(List({Message("m1", "a")}));
    EXPECT_FALSE(inbox->ManagerInitialized());
    EXPECT_TRUE(inbox->Messages.empty());
    // A missing catalogue is reported like a missing template. As the manager stays uninitialized,
    // a later merge can still load the templates.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No message config found with key a"});
}

TEST_F(InboxManagerTest, LaterTemplateWithTheSameKeyWins) {
    // Added after the existing entry for "a", so the two compete for the same key and the last one
    // read is used.
    App::InboxConfig->Data.push_back(Template("a", "second"));
    inbox->UpdateWithMessages(List({Message("m1", "a")}));
    EXPECT_EQ(inbox->Messages.at(0).InboxMessageConfigData->Header, "second");
}

TEST_F(InboxManagerTest, PushReplacesByIdAndKeepsTheArrivalOrder) {
    inbox->UpdateWithMessages(List({Message("m1", "a"), Message("m2", "gift")}));
    int refreshed = 0;
    auto subscription = inbox->OnInboxRefreshed.Subscribe([&] { ++refreshed; });

    // Replaces m1 where it stands, at position 0, while the unknown m3 below goes to the end.
    Push(Message("m1", "a", true));
    Push(Message("m3", "gift"));
    server->Push("new_inbox_message", protos::ProtoNewInboxMessageNotification());  // no message: ignored

    EXPECT_EQ(Ids(), (std::vector<std::string>{"m1", "m2", "m3"}));
    EXPECT_TRUE(inbox->Messages[0].ProtoInboxMessage->read());
    // Pushes do not raise the refresh event. A listener that also wants pushed messages cannot
    // rely on it.
    EXPECT_EQ(refreshed, 0);
}

TEST_F(InboxManagerTest, PushFromAnotherThreadIsMergedOnTheMainThread) {
    inbox->UpdateWithMessages(List({}));
    std::thread client([&] { Push(Message("m1", "a")); });
    // The thread has ended before anything is checked, so the empty inbox is no matter of timing:
    // the merge is waiting in the main thread's queue.
    client.join();
    EXPECT_TRUE(inbox->Messages.empty());
    EXPECT_EQ(engine::MainThread::Pending(), 1u);

    engine::MainThread::Drain();
    EXPECT_EQ(Ids(), std::vector<std::string>{"m1"});
}

TEST_F(InboxManagerTest, PushAfterTheManagerIsGoneIsDropped) {
    inbox->UpdateWithMessages(List({}));
    std::thread client([&] { Push(Message("m1", "a")); });
    client.join();
    ASSERT_EQ(engine::MainThread::Pending(), 1u);
    // Destroys the manager that the queued merge was meant for. The task has to notice this when
    // it runs, because the object it would write to no longer exists. The fixture's inbox pointer
    // must not be used from here on.
    App::Menu.InboxManager = std::make_shared<InboxManager>();  // the one subscribed is gone
    LogCapture log;
    engine::MainThread::Drain();
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
    // The new manager does not inherit the push either.
    EXPECT_TRUE(App::Menu.InboxManager->Messages.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InboxManagerTest, PollsEveryMinuteInTheMainMenuOnly) {
    CreateStandInApp(server);
    App::SetGameState(App::GameState::MainMenu);
    auto refreshes = [&] {
        std::size_t n = 0;
        for (const auto& route : server->Routes()) n += route == "metagame.inbox.refreshMessages" ? 1 : 0;
        return n;
    };

    // Exactly 60 seconds is not yet due. The poll starts when the clock is past the time, one
    // second later.
    engine::Clock::SetNowForTests((kStart + 60) * 1000);
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(refreshes(), 0u);
    engine::Clock::SetNowForTests((kStart + 61) * 1000);
    engine::Engine::PumpFrames(3);
    // Three frames ran within that second and sent one request, because the next poll time is
    // moved forward when the request is sent: 61 + 60 = 121.
    EXPECT_EQ(refreshes(), 1u);
    EXPECT_EQ(inbox->NextPoll(), kStart + 121);

    // A failing refresh is not repeated sooner (the application's start-up request stays out).
    const auto routes = server->Routes();
    // Looks the request up by route, since its place in the record depends on what the application
    // sent before it.
    server->Fail(std::find(routes.begin(), routes.end(), "metagame.inbox.refreshMessages") - routes.begin(), "timeout");
    engine::Clock::SetNowForTests((kStart + 121) * 1000);
    engine::Engine::PumpFrames(1);
    // The clock stands at 121, equal to the next poll time, so nothing is due. The failure did not
    // bring that time forward.
    EXPECT_EQ(refreshes(), 1u);

    App::SetGameState(App::GameState::Game);
    engine::Clock::SetNowForTests((kStart + 500) * 1000);
    engine::Engine::PumpFrames(3);
    // Long overdue at 500, but no poll is made during a mission.
    EXPECT_EQ(refreshes(), 1u);

    App::SetGameState(App::GameState::MainMenu);
    engine::Engine::PumpFrames(3);
    // The overdue poll is made on return to the menu. The missed minutes are not made up: one
    // request goes out, not one for each of them.
    EXPECT_EQ(refreshes(), 2u);
}

TEST_F(InboxManagerTest, RefreshOutcomes) {
    inbox->UpdateWithMessages(List({Message("m1", "a")}));
    int refreshed = 0;
    auto subscription = inbox->OnInboxRefreshed.Subscribe([&] { ++refreshed; });
    LogCapture log;

    inbox->RefreshMessages();
    ASSERT_EQ(server->Routes().back(), "metagame.inbox.refreshMessages");
    EXPECT_TRUE(server->sent.back().Bytes().empty());
    // Carries a valid message along with the failed flag, to show that the flag decides and the
    // list is then ignored.
    server->ReplyNext(Refreshed(false, {Message("m2", "a")}));
    EXPECT_EQ(Ids(), std::vector<std::string>{"m1"});
    EXPECT_EQ(refreshed, 0);

    inbox->RefreshMessages();
    server->FailNext("boom");
    EXPECT_EQ(Ids(), std::vector<std::string>{"m1"});

    inbox->RefreshMessages();
    server->ReplyNext(Refreshed(true, {Message("m2", "gift"), Message("m1", "a", true)}));
    // m1 was listed second in the reply but keeps its first place, since a refresh merges by id as
    // a push does.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_TRUE(inbox->Messages[0].ProtoInboxMessage->read());
    // Of the three answers, the successful one alone raised the event.
    EXPECT_EQ(refreshed, 1);

    EXPECT_EQ(InboxErrors(log),
              (std::vector<std::string>{"Inbox RefreshMessages failed", "Inbox RefreshMessages Error: boom"}));
}

// Adds a menu with a real badge and an inbox in which m1 is the single unread message.
class InboxRead : public InboxManagerTest {
protected:
    void SetUp() override {
        InboxManagerTest::SetUp();
        if (!App::Instance) CreateDormantApp();  // the manager registers only with the application
        auto* menu = engine::Object::Create("Menu")->AddComponent<MenuManager>();
        engine::Object* badgeRoot = engine::Object::Create("Inbox badge");
        badge = badgeRoot->AddComponent<RedBadgeComponent>();
        badge->RedBadgeObject = engine::Object::Create("dot", badgeRoot->transform());
        // The menu has to know the badge before a message is read, as the test looks for the
        // change there.
        menu->InboxButtonRedBadge = badge;
        App::Menu.MenuManager = menu;
        inbox->UpdateWithMessages(List({Message("m1", "a"), Message("m2", "gift", true)}));
        // Switched on by hand, so a badge found off later was cleared by reading m1.
        badge->SetRedBadge(true);
    }

    bool Read(const std::string& id) const {
        for (const auto& m : inbox->Messages)
            if (m.ProtoInboxMessage->message_id() == id) return m.ProtoInboxMessage->read();
        // An id that is not in the inbox fails the test, since returning false alone would look
        // like an unread message.
        ADD_FAILURE() << id << " not in the inbox";
        return false;
    }

    RedBadgeComponent* badge = nullptr;
};

TEST_F(InboxRead, MarksReadAtOnceAndReportsTheMessage) {
    std::string succeeded;
    inbox->ReadMessage("m1", [&](const InboxMessage& m) { succeeded = m.ProtoInboxMessage->message_id(); });

    EXPECT_TRUE(Read("m1"));
    // Checked before any reply: the flag and the badge change at once, so the player does not wait
    // for the server.
    EXPECT_FALSE(badge->GetRedBadged());
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.inbox.readMessages"});
    const auto request = server->sent[0].As<protos::ProtoReadMessagesRequestProto>();
    ASSERT_EQ(request.message_ids_size(), 1);
    EXPECT_EQ(request.message_ids(0), "m1");
    // The success action, unlike the flag, waits for the server's answer.
    EXPECT_EQ(succeeded, "");

    protos::ProtoReadMessagesResponseProto reply;
    reply.set_success(true);
    server->ReplyNext(reply);
    EXPECT_EQ(succeeded, "m1");
    EXPECT_TRUE(Read("m1"));
}

TEST_F(InboxRead, UnknownIdOnlyCallsTheFailureAction) {
    LogCapture log;
    int failed = 0;
    inbox->ReadMessage("nope", {}, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Inbox ReadMessage: Message Id is invalid"});
    // The id is checked before anything is sent, so an unknown one costs no request and does not
    // reset the game.
    EXPECT_TRUE(server->sent.empty());

    log.Clear();
    // Empty actions must be tested before they are called. Calling an empty std::function would
    // throw.
    inbox->ReadMessage("nope");  // without actions
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Inbox ReadMessage: Message Id is invalid"});
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(InboxRead, RefusedOrFailedReadUndoesTheFlagAndResetsTheGame) {
    // Both ways to fail, a refusal by the server and a request that got no answer, must have the
    // same effect apart from the error line.
    for (const bool transportFailure : {false, true}) {
        // Removes the requests of the previous round, among them the start-up request sent by its
        // reset.
        server->sent.clear();
        // Puts an unread m1 into the inbox. In the first round it replaces the one from SetUp, in
        // the second it joins m2, so both rounds count two messages.
        inbox->UpdateWithMessages(List({Message("m1", "a")}));
        // Shares ownership of the record, so its flag can still be read after the reset has
        // emptied the inbox.
        std::shared_ptr<protos::ProtoInboxMessage> message;
        for (const auto& m : inbox->Messages)
            if (m.ProtoInboxMessage->message_id() == "m1") message = m.ProtoInboxMessage;
        ASSERT_NE(message, nullptr);
        LogCapture log;
        std::vector<std::string> steps;
        inbox->ReadMessage("m1", [&](const InboxMessage&) { steps.push_back("success"); }, [&] {
            // The failure action runs first: the flag is still set and the inbox not yet reset.
            steps.push_back(std::string("failure read=") + (message->read() ? "1" : "0") +
                            " messages=" + std::to_string(inbox->Messages.size()));
        });
        if (transportFailure) {
            server->FailNext("gone");
        } else {
            protos::ProtoReadMessagesResponseProto refused;
            // The success field was never set and so reads as false, which makes this a refusal.
            server->ReplyNext(refused);
        }

        EXPECT_EQ(steps, std::vector<std::string>{"failure read=1 messages=2"});
        // By now the flag has been undone, between the failure action and this point.
        EXPECT_FALSE(message->read());
        EXPECT_EQ(InboxErrors(log), std::vector<std::string>{transportFailure ? "Inbox ReadMessage Error: gone"
                                                                               : "Inbox ReadMessage failed"});
        EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
        EXPECT_EQ(server->Routes().back(), "metagame.core.getStartupData");
        EXPECT_TRUE(inbox->Messages.empty());
        // Back in the state before the start-up reply.
        inbox->UpdateWithMessages(List({Message("m2", "gift", true)}));
    }
}

TEST_F(InboxManagerTest, ResetEmptiesDropsSubscribersAndReloadsTemplatesAtTheNextMerge) {
    inbox->UpdateWithMessages(List({Message("m1", "a")}));
    int refreshed = 0;
    auto subscription = inbox->OnInboxRefreshed.Subscribe([&] { ++refreshed; });
    engine::Clock::SetNowForTests((kStart + 30) * 1000);

    inbox->Reset();
    // A second reset with nothing left to clear must change nothing, and in particular must not
    // subscribe again.
    inbox->Reset();
    EXPECT_TRUE(inbox->Messages.empty());
    EXPECT_FALSE(inbox->ManagerInitialized());
    // Counted from the time of the reset: 30 + 60 = 90.
    EXPECT_EQ(inbox->NextPoll(), kStart + 90);
    // Listeners are dropped although the test still holds its subscription. Whoever needs the
    // event has to subscribe again after a reset.
    EXPECT_EQ(inbox->OnInboxRefreshed.Count(), 0u);
    // Pushes still arrive after a reset, through one handler.
    EXPECT_EQ(PushSubscriptions(), 1u);

    // A new catalogue without "a". If the old templates were still in use, m1 would be kept and m2
    // dropped.
    App::InboxConfig->Data = {Template("b", "new")};
    inbox->UpdateWithMessages(List({Message("m1", "a"), Message("m2", "b")}));
    EXPECT_EQ(Ids(), std::vector<std::string>{"m2"});
    EXPECT_EQ(PushSubscriptions(), 1u);

    inbox->RefreshMessages();
    server->ReplyNext(Refreshed(true, {}));
    // The refresh succeeded, but the listener from before the reset is no longer called.
    EXPECT_EQ(refreshed, 0);
}

TEST_F(InboxManagerTest, GameResetEmptiesTheInbox) {
    inbox->UpdateWithMessages(List({Message("m1", "a")}));
    // Goes through the application and not through Reset, so it checks that a game reset reaches
    // the inbox.
    App::ResetGame(false);
    EXPECT_TRUE(inbox->Messages.empty());
    EXPECT_FALSE(inbox->ManagerInitialized());
}

}  // namespace
