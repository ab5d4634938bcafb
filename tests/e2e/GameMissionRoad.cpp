/*
 * Builds a playable mission scene from designer files and steps it frame by frame, writing a text
 * log of what happened. A test first loads a mission, which also fills the content that
 * characters, campaigns and rounds are read from; then it builds the scene and plays it. Much of
 * the state lives in static holders shared with the game, so they are reset before and after each
 * test and on a simulated restart. The last part wraps this scene in a test fixture with a fake
 * game server.
 */
#include "tests/e2e/GameMissionRoad.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/ContentLibrary.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/Random.h"
#include "game/mission/RewardJson.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/VirtualController.h"
#include "game/presentation/WinModal.h"
#include "tests/e2e/RoadKinds.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/TestDeployment.h"

GameMissionScene::GameMissionScene() : rounds(std::make_unique<OrdnanceList>()) {}
GameMissionScene::~GameMissionScene() = default;

void GameMissionScene::ResetStatics() {
    TransUpdate::Shutdown();
    engine::Engine::ResetForTests();
    ResetCombatStatics();
    ModalManager::ResetForTests();
    CampaignManager::ResetForTests();
    LoadSaveProgress::ResetForTests();
    SessionData::ResetForTests();
    Wallet::ResetForTests();
    engine::SceneManager::ResetForTests();
    VirtualController::ResetForTests();
    AnalyticsWrapper::ResetForTests();
    // The pointer refers to the fixture's own `log`, so it must not outlast the fixture; `Build`
    // sets it again.
    RoadSpawnLog() = nullptr;
}

void GameMissionScene::MakeModals() {
    engine::Object* overlay = engine::Object::CreateTemplate("Overlay");
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::Image>();
    auto* fader = overlay->AddComponent<CanvasGroupFader>();
    fader->CanvasGroupToFade = overlay->AddComponent<engine::CanvasGroup>();
    engine::Object* holder = engine::Object::Create("Modals");
    // Kept inactive while the references are filled in, so that the manager wakes with its parent,
    // overlay and both templates set.
    holder->SetActive(false);
    modals = holder->AddComponent<ModalManager>();
    modals->ModalParent = engine::Object::Create("Modal parent")->transform();
    modals->ModalOverlayBackground = fader;
    modals->WinModalTemplate = Template<WinModal>("Win");
    modals->GameOverModalTemplate = Template<GameOverModal>("Game over");
    holder->SetActive(true);
}

void GameMissionScene::Load(GameMissionBase& mission, uint32_t seed) {
    Build(mission, seed);
    // A frame of zero length runs the pending starts without advancing game time, so a fresh
    // mission's clock still reads 0 afterwards.
    engine::Engine::Tick(0.0f);
}

void GameMissionScene::Build(GameMissionBase& mission, uint32_t seed) {
    // Seeding comes first so that draws made while the scene is built or started also follow the
    // seed.
    SeedGenerators(seed);
    // A resumed mission's squad is the one the resume save restored into the session.
    if (!SessionData::IsResumingGame) {
        // The default squad is looked up in the loaded content, so `RoadMission` must have run
        // before; otherwise `RoadMember` throws.
        const auto members = roster.empty() ? std::vector{RoadMember("Bystander"), RoadMember("Sidekick")} : roster;
        // Emptied first, so a roster of one leaves no member of an earlier squad in the other
        // slots. Members beyond the array's size are dropped.
        SessionData::MissionCharData = {};
        std::copy_n(members.begin(), std::min(members.size(), SessionData::MissionCharData.size()),
                    SessionData::MissionCharData.begin());
    }
    MissionManager::CurMission = &mission;
    RoadSpawnLog() = &log;
    MakeModals();

    auto* scene = Make<GameSceneManager>("Scene manager");
    scene->MissionManager = Make<MissionManager>("Mission");
    scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
    scene->PickupManager = Make<PickupManager>("Pickups");
    SetUpRoadScene("Game", *scene, *scene->PickupManager, camera);
    // Woken only after the scene's values were written to it above.
    if (camera) camera->gameObject()->SetActive(true);
    maps = Make<MapManager>("Maps");
    MakeRoot(scene, nullptr, camera);
}

// Each call replaces `content`, so take missions, members and campaigns again afterwards instead
// of mixing them with those of an earlier call. A load failure is recorded as a test failure, and
// an unknown name throws.
GameMissionBase& GameMissionScene::RoadMission(const std::string& name) {
    AddRoadKinds();
    const std::string shipped = engine::Folders::DataPath();
    std::string error;
    ConfigAssets configs;
    // The data path is switched twice: the configuration assets come from the shipped folder, the
    // missions from the road's folder. Both loads depend on the path set just before them.
    engine::Folders::SetDataPath(SourcePath("content"));
    bool configsLoaded = ConfigAssets::Load(configs, error);
    // The road's campaigns name rewards of its own catalogues.
    const auto catalogues =
        RewardCatalogues::Parse(engine::ReadFile(SourcePath("tests/e2e/content/Configs/RewardDataConfig.json")).value_or(""),
                                engine::ReadFile(SourcePath("tests/e2e/content/Configs/GachaRewardDataConfig.json")).value_or(""),
                                nullptr);
    EXPECT_TRUE(catalogues.has_value());
    if (catalogues) {
        configs.RewardDataConfigAddressable = catalogues->Rewards;
        configs.GachaRewardDataConfigAddressable = catalogues->Gachas;
    }
    configsLoaded = configsLoaded && catalogues;
    engine::Folders::SetDataPath(SourcePath("tests/e2e/content"));
    content = std::make_unique<ContentLibrary>();
    const bool contentLoaded = configsLoaded && content->Load(configs, error);
    // Put back before the lookup below, which can throw, so that a wrong name does not leave the
    // road's folder in place.
    engine::Folders::SetDataPath(shipped);
    EXPECT_TRUE(contentLoaded) << error;
    const auto found = content->Missions.find(name);
    if (found == content->Missions.end()) throw std::runtime_error("the road has no mission named " + name);
    return *found->second;
}

std::shared_ptr<CharData> GameMissionScene::RoadMember(const std::string& id) const {
    if (content) {
        for (const auto& base : content->Characters.List) {
            // Empty list entries are skipped.
            if (!base || base->InternalIdentifier != id) continue;
            protos::ProtoCharacter server;
            server.set_locked(false);
            return std::make_shared<CharData>(base, server);
        }
    }
    throw std::runtime_error("the road has no character named " + id);
}

// Null until `RoadMission` has run.
std::shared_ptr<AllCampData> GameMissionScene::RoadCampaigns() const { return content ? content->Campaigns : nullptr; }

void GameMissionScene::SetUpRoadScene(const std::string& name, SceneManagerBase& manager, PickupManager& pickups,
                                      GameplayCam* camera) const {
    // `sceneContent` wins over the road's own files; with neither, the managers and camera keep
    // the values they were created with.
    if (const ContentLibrary* values = sceneContent ? sceneContent : content.get())
        values->SetUpScene(name, manager, pickups, camera);
}

// `Build` does not call this, so a mission that needs these rounds must ask for them after
// `RoadMission`. Without loaded content the list stays as it is.
void GameMissionScene::TakeRoadRounds() {
    if (content) rounds->AllOrdnance = content->Rounds.AllOrdnance;
}

void GameMissionScene::SeedGenerators(uint32_t seed) {
    engine::Random::InitState(static_cast<int32_t>(seed));
    // The game's generator takes two seed words. XOR with a nonzero constant makes them differ for
    // every seed: 0 gives 0 and 0x9e3779b9.
    Orvane::Random::SetSeed(seed, seed ^ 0x9e3779b9u);
}

void GameMissionScene::MakeRoot(SceneManagerBase* scene, HUDBase* hud, GameplayCam* gameCam) {
    squads = Make<SquadsManager>("Squads");
    engine::Object* rootObject = engine::Object::Create("GameManager");
    // Inactive until every reference is assigned, since waking it earlier would run it with null
    // managers.
    rootObject->SetActive(false);
    root = rootObject->AddComponent<GameManager>();
    root->GameCam = gameCam;
    root->SceneManager = scene;
    root->SquadsManager = squads;
    root->HUDManager = hud;
    root->OrdnanceManager = Make<OrdnanceManager>("Ordnance");
    root->MasterOrdnanceList = rounds.get();
    rootObject->SetActive(true);
}

// Returns the most recently opened modal, or null if none opened within the limit. At 1/30 second
// a frame, a limit of 900 covers 30 seconds of game time.
ModalBase* GameMissionScene::Play(int maxFrames) {
    bool ended = false;
    // Starts at the present count, so modals spawned before this call are not logged.
    size_t spawnsSeen = modals->Spawned().size();
    for (int frame = 1; frame <= maxFrames; ++frame) {
        engine::Engine::Tick(kFrame);
        if (watch) watch(frame);
        // The end state persists over later frames; the flag keeps it to one log line.
        if (!ended && root->MissionEnded) {
            ended = true;
            log.push_back(engine::Format("frame {0}: {1}", frame,
                                         root->CurEndState == GameManager::EndState::DelayAfterWin ? "won" : "lost"));
        }
        // One frame can spawn several modals, and each gets its line before the return below, so
        // the log is complete when the modal is handed back.
        for (; spawnsSeen < modals->Spawned().size(); ++spawnsSeen)
            log.push_back(engine::Format("frame {0}: {1}", frame, modals->Spawned()[spawnsSeen]));
        if (!modals->OpenModals().empty()) return modals->OpenModals().back().Modal.Get();
    }
    return nullptr;
}

// The shared game-server fixture, run by the road around its own steps.
struct GameMissionRoad::ServerSide : GameServerFixture {
    using GameServerFixture::ResetGameState;
    using GameServerFixture::server;
    using GameServerFixture::SetUp;
    using GameServerFixture::TearDown;
    // The test framework declares this pure virtual; an empty body lets the fixture be created as
    // a plain member object.
    void TestBody() override {}
};

GameMissionRoad::GameMissionRoad() : serverSide(std::make_unique<ServerSide>()) {}
GameMissionRoad::~GameMissionRoad() = default;

void GameMissionRoad::SetUp() {
    serverSide->SetUp();
    server = serverSide->server;
    // Comes after the server side is up, so each test starts its scene from clean holders.
    ResetStatics();
}

void GameMissionRoad::TearDown() {
    // The scene's holders are cleared while the server still exists; then this fixture gives up
    // its share before the server side is torn down.
    ResetStatics();
    server.reset();
    serverSide->TearDown();
}

void GameMissionRoad::ResetGameState() { ServerSide::ResetGameState(); }

void GameMissionRoad::ResetGateway() { Server::ResetForTests(); }

// The scene pointers such as `squads` and `root` still hold old addresses until the next `Build`,
// so don't read them in between.
void GameMissionRoad::Restart() {
    ResetStatics();
    Server::ResetForTests();
    ResetGameState();
    // The connection and the ready flag are set after the resets, which would otherwise undo them.
    App::SetGameServerConnection(server);
    ServerWrapper::ServerReady = true;
    log.clear();
}

App* GameMissionRoad::MakeStandInApp() { return CreateStandInApp(server); }
