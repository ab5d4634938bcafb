#include "bench/support/ContentMissionScene.h"

#include <array>
#include <cmath>
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/ContentLibrary.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/Hash32.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/Random.h"
#include "game/mission/TransUpdate.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/MissionProgress.h"
#include "game/ui/UIProgressBar.h"

namespace {

using engine::CreateWith;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr uint32_t Seed = 20261229u;
// The shipped zombie kinds the horde is made of, half each, and the round the leader keeps up.
constexpr std::array<const char*, 2> ZombieKinds{"Zombie", "Runner Zombie"};
constexpr const char* LeaderRound = "Bolt";
// Each member's health, given back after every frame: the squad never falls, so the field keeps
// its shape, and a bite of a frame still shows in a float of this size.
constexpr float SquadHealth = 1e5f;

template <class T>
T* Make(const char* name) {
    return engine::Object::Create(name)->AddComponent<T>();
}

void ResetStatics() {
    TransUpdate::Shutdown();
    engine::Engine::ResetForTests();
    GameManager::ResetForTests();
    MissionManager::ResetForTests();
    SquadsManager::ResetForTests();
    MapManager::ResetForTests();
    PickupManager::ResetForTests();
    GameHUD::ResetForTests();
    EnemyManager::Instance = nullptr;
    OrdnanceManager::Instance = nullptr;
    SessionData::ResetForTests();
    App::ResetForTests();
}

}  // namespace

struct ContentMissionScene::Parts {
    ConfigAssets configs;
    ContentLibrary library;
    GameMissionBase mission;
    Options options;
    GameManager* root = nullptr;
    EnemyManager* enemies = nullptr;
    OrdnanceManager* ordnance = nullptr;
    SquadsManager* squads = nullptr;
    std::array<Hash32, ZombieKinds.size()> kinds{};
    std::array<int32_t, ZombieKinds.size()> perKind{};
    Hash32 round = Hash32::Compute(LeaderRound);
    uint32_t shot = 0;
    int sink = -1;
    std::atomic<int64_t> complaints{0};

    void BuildScene();
    GameHUD* BuildHUD() const;
    void Arm();
    void FillHorde(bool first);
    uint32_t placed = 0;
    void Fire();
    void Heal();
    double healthLost = 0.0;
};

void ContentMissionScene::Parts::BuildScene() {
    auto* scene = Make<GameSceneManager>("Scene manager");
    scene->MissionManager = Make<MissionManager>("Mission");
    scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
    scene->PickupManager = Make<PickupManager>("Pickups");
    squads = Make<SquadsManager>("Squads");
    auto* view = CreateWith<GameplayCam>("Gameplay camera", [&](GameplayCam& cam) {
        engine::Object* lens = engine::Object::Create("Main camera");
        lens->tag = "MainCamera";
        cam.TheCamera = lens->AddComponent<engine::Camera>();
        library.SetUpScene("Game", *scene, *scene->PickupManager, &cam);
    });
    Make<MapManager>("Maps");
    GameHUD* hud = options.WithHUD ? BuildHUD() : nullptr;
    root = CreateWith<GameManager>("GameManager", [&](GameManager& gm) {
        gm.GameCam = view;
        gm.SceneManager = scene;
        gm.SquadsManager = squads;
        gm.HUDManager = hud;
        gm.OrdnanceManager = ordnance = Make<OrdnanceManager>("Ordnance");
        gm.MasterOrdnanceList = &library.Rounds;
    });
}

// The widgets of the standard HUD that change while a mission plays: the kill and coin counters
// and the progress timer.
GameHUD* ContentMissionScene::Parts::BuildHUD() const {
    auto* hud = Make<GameHUD>("HUD");
    hud->KillCountValue = Make<engine::Text>("Kills");
    hud->Coins = Make<engine::Text>("Coins");
    hud->Progress = Make<MissionProgress>("Progress");
    hud->Progress->TimerText = Make<engine::Text>("Timer");
    hud->Progress->ProgressBar = Make<UIProgressBar>("Bar");
    return hud;
}

// Every member of the roster on the field, on autoplay, with health for the whole run.
void ContentMissionScene::Parts::Arm() {
    SquadController* squad = squads->LocalSquad;
    for (PlayableChar* member : squad->GetSquad())
        if (!member->IsActive()) squad->UnlockChar(member->GetInstanceID());
    for (PlayableChar* member : squad->GetAllUnlockedChars()) member->CurrentHealth = SquadHealth;
    if (!squads->AutoPlayMode) squads->ToggleAutoplay();
}

// The horde's places: a sunflower spiral about the leader from the ring where zombies come in,
// one crowd circle's room apart, so no spawn waits for free space; the kills of the last frame
// come in again from their pools beyond the horde's edge.
constexpr float InnerRing = 1.5f;
constexpr float AreaPerEnemy = 0.06f;
constexpr float GoldenAngle = 2.3999632f;

engine::Vector2 SpiralPoint(uint32_t index, float inner) {
    const float radius = std::sqrt(inner * inner + static_cast<float>(index) * AreaPerEnemy / 3.1415927f);
    const float angle = GoldenAngle * static_cast<float>(index);
    return {std::sin(angle) * radius, std::cos(angle) * radius};
}

void ContentMissionScene::Parts::FillHorde(bool first) {
    PlayableChar* leader = squads->LocalPlayer.Get();
    const engine::Vector2 centre = leader ? leader->Pos : engine::Vector2();
    const float outer = std::sqrt(InnerRing * InnerRing + static_cast<float>(options.Enemies) * AreaPerEnemy / 3.1415927f);
    for (size_t k = 0; k < kinds.size(); ++k)
        for (int32_t alive = enemies->EnemyCountForType(kinds[k]); alive < perKind[k]; ++alive, ++placed) {
            // Later ones in a band just past the spiral's end, taken round in turn.
            const engine::Vector2 at = first ? SpiralPoint(placed, InnerRing) : SpiralPoint(placed % 256u, outer);
            if (!enemies->SpawnEnemyAt(kinds[k], centre + at, leader, UniqueID::Get())) break;
        }
}

// As many rounds fired from the leader as ended last frame, round the compass.
void ContentMissionScene::Parts::Fire() {
    PlayableChar* leader = squads->LocalPlayer.Get();
    const engine::Vector2 from = leader ? leader->Pos : engine::Vector2();
    for (auto live = static_cast<int32_t>(ordnance->InUse().size()); live < options.RoundsInFlight; ++live, ++shot) {
        const float angle = 0.61803398f * static_cast<float>(shot) * 6.2831853f;
        ordnance->Spawn(from, engine::Vector2(std::sin(angle), std::cos(angle)), round, UniqueID::GetNextValue(), leader,
                        nullptr);
    }
}

// What the bites of the frame took is noted and given back.
void ContentMissionScene::Parts::Heal() {
    if (!squads->LocalSquad) return;
    for (PlayableChar* member : squads->LocalSquad->GetAllUnlockedChars()) {
        healthLost += static_cast<double>(SquadHealth - member->CurrentHealth);
        member->CurrentHealth = SquadHealth;
    }
}

ContentMissionScene::ContentMissionScene(const Options& options) : parts(std::make_unique<Parts>()) {
    ResetStatics();
    Parts& p = *parts;
    p.options = options;
    p.sink = engine::Log::AddSink([&p](const engine::LogEntry& entry) {
        if (entry.level != engine::LogLevel::Info) p.complaints.fetch_add(1, std::memory_order_relaxed);
    });
    std::string error;
    if (!ConfigAssets::Load(p.configs, error) || !p.library.Load(p.configs, error)) {
        engine::Log::Error("The shipped content did not load: {0}", error);
        return;
    }
    // A character's stats come from the star and level tables, as after the application's boot.
    App::ShardsConfig = p.configs.ShardsAddressable;
    App::CharacterLevelingConfig = p.configs.CharacterLevelingAddressable;
    engine::Random::InitState(static_cast<int32_t>(Seed));
    Orvane::Random::SetSeed(Seed, Seed ^ 0x9e3779b9u);

    size_t slot = 0;
    for (const auto& base : p.library.Characters.List) {
        if (slot == SessionData::MissionCharData.size()) break;
        protos::ProtoCharacter server;
        server.set_locked(false);
        SessionData::MissionCharData[slot++] = std::make_shared<CharData>(base, server);
    }
    for (size_t k = 0; k < ZombieKinds.size(); ++k) {
        p.kinds[k] = Hash32::Compute(ZombieKinds[k]);
        p.perKind[k] = options.Enemies / static_cast<int32_t>(ZombieKinds.size()) + (k == 0 ? options.Enemies % 2 : 0);
        p.mission.EnemyTemplates.push_back({p.library.Enemies.at(ZombieKinds[k]), p.perKind[k]});
    }
    MissionManager::CurMission = &p.mission;
    p.BuildScene();
    // Room for the leader's rounds, asked for as a weapon asks before the pools are made.
    p.library.Rounds.BuildHashNameList();
    p.ordnance->Init();
    if (options.RoundsInFlight > 0) p.ordnance->RequestOrdnance(p.round, LeaderRound, options.RoundsInFlight + 16, false);
    engine::Engine::Tick(0.0f);  // the root's start: the mission's initialisation
    p.Arm();
    p.FillHorde(true);
}

ContentMissionScene::~ContentMissionScene() {
    TransUpdate::Shutdown();
    // The root shuts the squads down, so it goes while their members are still there.
    if (GameManager* gm = GameManager::Instance.Get()) engine::DestroyImmediate(gm->gameObject());
    ResetStatics();
    MissionManager::CurMission = nullptr;
    engine::Log::RemoveSink(parts->sink);
}

bool ContentMissionScene::Loaded() const { return parts->enemies != nullptr; }

void ContentMissionScene::Frame() {
    if (!Loaded()) return;
    parts->Fire();
    engine::Engine::Tick(FrameTime);
    parts->Heal();
    parts->FillHorde(false);
}

int32_t ContentMissionScene::EnemiesAlive() const { return parts->enemies ? parts->enemies->TotalEnemiesAlive() : 0; }
int32_t ContentMissionScene::RoundsLive() const {
    return parts->ordnance ? static_cast<int32_t>(parts->ordnance->InUse().size()) : 0;
}
int32_t ContentMissionScene::SquadSize() const {
    return parts->squads && parts->squads->LocalSquad ? parts->squads->LocalSquad->GetNumUnlocked() : 0;
}
int32_t ContentMissionScene::Kills() const { return parts->enemies ? parts->enemies->GetMonstersDefeatedInLevel() : 0; }
double ContentMissionScene::HealthLost() const { return parts->healthLost; }
int64_t ContentMissionScene::Complaints() const { return parts->complaints.load(std::memory_order_relaxed); }
