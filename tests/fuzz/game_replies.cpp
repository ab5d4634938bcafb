// Reply bytes from the game server as the game's own handlers take them: the first input byte
// picks the call (character update, inbox refresh, inbox read, inbox push, gear inventory set-up,
// gear update, task update, leaderboard rank), the rest is the reply the server gives it. A reply
// that does not decode ends in the call's failure path; every handler must end in one of its
// paths, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/stubs/logging.h>

#include "engine/async/MainThread.h"
#include "engine/core/Object.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/meta/GearInventory.h"
#include "game/meta/InboxManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/InboxConfig.h"
#include "game/ui/Leaderboard.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeMetagameConnection.h"

namespace {

// What the handlers need, made once: the connection, the inbox with one template, a task of the
// catalogue and the home screen's rank label.
struct World {
    std::shared_ptr<FakeMetagameConnection> server = std::make_shared<FakeMetagameConnection>();
    std::shared_ptr<const CharBaseData> hero;
    Tasks tasks;
    Leaderboard* board = nullptr;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

// Answers the request the call just sent, if it sent one, with the input's bytes.
void Answer(const std::string& bytes) {
    auto& server = *TheWorld().server;
    if (server.Pending() > 0) server.ReplyBytes(server.Latest(), bytes);
    // requests a failure path sent on (the start-up data of a game reset) stay unanswered
    server.sent.clear();
}

void CharacterUpdate(const std::string& bytes) {
    protos::ProtoCharacter record;
    record.set_shards(1);
    record.set_level(3);
    CharData character(TheWorld().hero, record);
    character.StoreData(true);
    Answer(bytes);
}

InboxManager& Inbox() {
    InboxManager& inbox = *App::Menu.InboxManager;
    inbox.Reset();  // each input starts from an empty inbox, so the map cannot grow without end
    return inbox;
}

void InboxRefresh(const std::string& bytes) {
    Inbox().RefreshMessages();
    Answer(bytes);
}

void InboxRead(const std::string& bytes) {
    InboxManager& inbox = Inbox();
    InboxManager::Messages_t known;
    protos::ProtoInboxMessage* message = known.Add();
    message->set_message_id("m1");
    message->set_message_key("gift");
    inbox.UpdateWithMessages(known);
    inbox.ReadMessage("m1");
    Answer(bytes);
}

void InboxPush(const std::string& bytes) {
    Inbox();
    TheWorld().server->PushBytes(InboxManager::PushRoute, bytes);
}

void GearSetUp(const std::string& bytes) {
    GearInventory::ResetForTests();
    GearInventory::InitGearInventory(protos::ProtoPlayer(), protos::ProtoGearInventory());
    Answer(bytes);
}

void GearUpdate(const std::string& bytes) {
    GearInventory::ResetForTests();
    GearInventory::GainItem(7, 2, true);
    GearInventory::EndOfFrameUpdate();
    Answer(bytes);
}

void TaskUpdate(const std::string& bytes) {
    TheWorld().tasks.UpdateTask(protos::PlayMission, 1);
    Answer(bytes);
}

void LeaderboardRank(const std::string& bytes) {
    TheWorld().board->UpdatePlayerRank();
    Answer(bytes);
}

const std::vector<fuzz::Reader> kReaders{&CharacterUpdate, &InboxRefresh, &InboxRead,  &InboxPush,
                                         &GearSetUp,       &GearUpdate,   &TaskUpdate, &LeaderboardRank};

void MakeWorld() {
    World& world = TheWorld();
    App::SetGameServerConnection(world.server);
    ServerWrapper::ServerReady = true;

    auto hero = std::make_shared<CharBaseData>();
    hero->InternalIdentifier = "Hero";
    world.hero = hero;

    App::InboxConfig = std::make_shared<InboxConfig>();
    auto gift = std::make_shared<InboxMessageData>();
    gift->MessageKey = "gift";
    App::InboxConfig->Data = {gift};
    App::Menu.InboxManager = std::make_shared<InboxManager>();

    auto task = std::make_shared<Task>();
    task->taskGUID = "t1";
    task->SpecificTask = protos::PlayMission;
    task->SpecificTaskInt = static_cast<int32_t>(protos::PlayMission);
    task->Goal = 5;
    world.tasks.Dailies = {task};
    Tasks::AllClientTasks.emplace();
    (*Tasks::AllClientTasks)[task->taskGUID] = std::make_shared<ActiveTask>(task);

    // the home rank shows once the tutorial is done
    PlayerLocks::SetLocksFromServer(static_cast<std::int32_t>(PlayerLocks::Locks::TutorialCompleted));
    world.board = engine::Object::Create("Leaderboard")->AddComponent<Leaderboard>();
    world.board->MenuRankText = engine::Object::Create("Rank")->AddComponent<engine::Text>();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    engine::Folders::SetPersistentDataPath(fuzz::DataFolder());
    engine::Folders::SetPrefsFile(fuzz::DataFolder() + "/prefs.json");
    engine::Log::SetEchoToStderr(false);
    engine::MainThread::BindToCurrentThread();
    MakeWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Dispatch(kReaders, data, size); }
