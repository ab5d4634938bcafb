#include "tests/e2e/ModeMissionRoad.h"

#include <memory>

#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "game/combat/Ability.h"
#include "game/combat/DeadRunnerAI.h"
#include "game/combat/DefenseEnemy.h"
#include "game/combat/DefenseSquadAI.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/RunnerEnemy.h"
#include "game/combat/RunnerPlayerControl.h"
#include "game/combat/RunnerSquadAI.h"
#include "game/combat/RunnerWeapon.h"
#include "game/combat/WaitingOnObject.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/DefenseSpawnEvent.h"
#include "game/mission/GameManager.h"
#include "game/mission/GateSpawnEvent.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionEndEvent.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerGate.h"
#include "game/mission/RunnerGateManager.h"
#include "game/mission/RunnerGateVisuals.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/mission/RunnerSpawnEvent.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/RunnerHUD.h"
#include "tests/e2e/DefenseMissionRoad.h"
#include "tests/e2e/RunnerMissionRoad.h"

namespace {

// An enemy of kind T (a runner or a defense enemy) that notes where it came in, as the walker does.
template <class T>
class RoadLoggedEnemy : public engine::Cloneable<RoadLoggedEnemy<T>, T> {
public:
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override {
        T::Init(position, target, uniqueId);
        NoteOnRoad(engine::Format("spawn {0} at {1:0.###},{2:0.###}", this->InternalIdentifier, position.x, position.y));
    }
};

// The template `name` of a logged enemy of kind T: `health`, `attack` dealt at `contactPct` of it
// per second of contact, walking at `speed`, with a renderer, a hit circle on the enemy layer and a
// crowd circle on a child.
template <class T>
RoadLoggedEnemy<T>* LoggedEnemyTemplate(const std::string& name, float health, float attack, float contactPct,
                                        float speed) {
    engine::Object* tmpl = engine::Object::CreateTemplate(name);
    tmpl->layer = Consts::EnemyCollisionLayer;
    auto* enemy = tmpl->AddComponent<RoadLoggedEnemy<T>>();
    enemy->InternalIdentifier = name;
    enemy->BaseHealth = health;
    enemy->BaseAttack = enemy->TotalAttack = attack;
    enemy->DamagePercentPerSecToPlayerOnContact = contactPct;
    enemy->Speed = speed;
    enemy->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    enemy->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.08f);
    engine::Object* crowd = engine::Object::Create("crowd", tmpl->transform());
    crowd->layer = Consts::CrowdControlLayer;
    enemy->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(0.1f);
    return enemy;
}

// The squad's round "Bolt": a fast straight round dealing `damagePct` of its firer's attack.
BasicProjectile* RoadBoltTemplate(float damagePct) {
    engine::Object* tmpl = engine::Object::CreateTemplate("Bolt");
    tmpl->layer = Consts::PlayerProjectileLayer;
    auto* bolt = tmpl->AddComponent<BasicProjectile>();
    bolt->InternalIdentifier = "Bolt";
    bolt->DamagePercent = damagePct;
    bolt->LifespanInSec = 2.0f;
    bolt->MovementSpeed = 6.0f;
    bolt->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.05f);
    return bolt;
}

// The roster record of a runner and defense member: the member of `MemberRecord` with `attack`,
// the controls of both modes and one gun of those modes firing a "Bolt" every `interval` seconds
// (unlocked from the start).
std::shared_ptr<CharData> ModeMemberRecord(const std::string& id, float health, float attack, float interval) {
    auto record = MemberRecord(id, health);
    record->AttackPowerBonus = attack;
    PlayableChar* member = record->BaseData->InGameChar.Get();
    engine::Object* tmpl = member->gameObject();
    member->RunnerControl = tmpl->AddComponent<RunnerPlayerControl>();
    member->RunnerSquad = tmpl->AddComponent<RunnerSquadAI>();
    member->DeadRunner = tmpl->AddComponent<DeadRunnerAI>();
    member->WaitingOnObject = tmpl->AddComponent<::WaitingOnObject>();
    member->DefenseSquad = tmpl->AddComponent<DefenseSquadAI>();
    auto* gun = engine::Object::Create("Gun", tmpl->transform())->AddComponent<RunnerWeapon>();
    gun->ProjectileType = "Bolt";
    gun->TimeBetweenShots = interval;
    auto weapon = std::make_shared<WeaponAbility>();
    weapon->WeaponName = "Gun";
    weapon->IsLockedByDefault = false;
    weapon->UpgradeTree.push_back(gun);
    member->RunnerWeapons.push_back(weapon);
    return record;
}

// The runner gate template "Gate": two halves without pictures.
RunnerGate* RoadGateTemplate() {
    engine::Object* tmpl = engine::Object::CreateTemplate("Gate");
    auto* gate = tmpl->AddComponent<RunnerGate>();
    gate->LeftVisuals = engine::Object::Create("Left", tmpl->transform())->AddComponent<RunnerGateVisuals>();
    gate->RightVisuals = engine::Object::Create("Right", tmpl->transform())->AddComponent<RunnerGateVisuals>();
    return gate;
}

// The destructible "Crate": a box 2 units wide on the destructible layer with `health`, holding a
// trapped character on its top.
DestructibleObj* RoadCrateTemplate(float health) {
    engine::Object* tmpl = engine::Object::CreateTemplate("Crate");
    tmpl->layer = Consts::DestructibleObjLayer;
    auto* crate = tmpl->AddComponent<DestructibleObj>();
    crate->InternalIdentifier = "Crate";
    crate->Health = health;
    crate->Collider = tmpl->AddComponent<engine::BoxCollider2D>(engine::Vector2(2.0f, 0.5f));
    crate->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    engine::Transform* top = engine::Object::Create("Attach point", tmpl->transform())->transform();
    top->localPosition = {0.0f, 0.25f, 0.0f};
    crate->AttachPoint = top;
    return crate;
}

// The gameplay camera on a 1080 x 1920 screen; `configure` sets its designer values before it
// is created. The map manager comes with it.
template <class Configure>
GameplayCam* MakeCamera(Configure configure) {
    engine::Screen::SetResolution(1080, 1920);
    engine::Object* mainCamera = engine::Object::Create("Main Camera");
    mainCamera->tag = "MainCamera";
    engine::Object* holder = engine::Object::Create("GameplayCam");
    holder->SetActive(false);
    auto* cam = holder->AddComponent<GameplayCam>();
    cam->TheCamera = mainCamera->AddComponent<engine::Camera>();
    configure(*cam);
    holder->SetActive(true);
    engine::Object::Create("Maps")->AddComponent<MapManager>();
    return cam;
}

}  // namespace

void NoteOnRoad(const std::string& line) {
    if (RoadLog* log = RoadSpawnLog()) log->push_back(line);
}

// ---- The modes' road ----

void ModeMissionRoad::SetUp() {
    GameMissionRoad::SetUp();
    ResetModeStatics();
}

void ModeMissionRoad::TearDown() {
    GameMissionRoad::TearDown();
    ResetModeStatics();
}

void ModeMissionRoad::ResetModeStatics() {
    RunnerSceneManager::ResetForTests();
    RunnerGateManager::ResetForTests();
    DestructibleObjManager::ResetForTests();
    RunnerHUD::ResetForTests();
    DefenseSceneManager::ResetForTests();
    DefenseHUD::ResetForTests();
    DefenseEnemy::TheMap = nullptr;
    DefenseEnemy::MapRefValid = false;
}

void ModeMissionRoad::ResetForReplay() {
    ResetStatics();
    ResetModeStatics();
    log.clear();
}

void ModeMissionRoad::Seed(GameMissionBase& mission, uint32_t seed, float leaderHealth) {
    SeedGenerators(seed);
    SessionData::MissionCharData = {ModeMemberRecord("Hero", leaderHealth, 10.0f, 0.25f),
                                    ModeMemberRecord("Sidekick", 40.0f, 10.0f, 0.25f)};
    MissionManager::CurMission = &mission;
    RoadSpawnLog() = &log;
    rounds->AllOrdnance = {RoadBoltTemplate(1.0f)};
    MakeModals();
}

void ModeMissionRoad::StartScene(SceneManagerBase* scene, HUDBase* hud) {
    MakeRoot(scene, hud, cam);
    engine::Engine::Tick(0.0f);
}

void ModeMissionRoad::LoseFocusMidMission(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine::Engine::Tick(kFrame);
    ASSERT_EQ(App::CurState(), App::GameState::Game);
    ASSERT_FALSE(root->MissionEnded);
    engine::Engine::SetFocus(false);
}

void ModeMissionRoad::ExpectNoResumeSave(const GameMissionBase& mission) {
    EXPECT_EQ(mission.GetSaveData(), "");
    EXPECT_FALSE(engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iSquadNames)));
    EXPECT_FALSE(engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iMissionProgress)));
    int32_t attempts = -1;
    EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
}

void ModeMissionRoad::ExpectTheMainMenuToOfferNoResume(App& app) {
    engine::Engine::SetFocus(true);
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::TutorialCompleted));
    app.DEBUG_AllowResumeGame = true;
    const size_t before = modals->Spawned().size();
    App::SetGameState(App::GameState::MainMenu);
    App::CheckMainMenuModalPrompts();
    for (size_t i = before; i < modals->Spawned().size(); ++i)
        EXPECT_EQ(modals->Spawned()[i].find("SpawnResumeGameModal"), std::string::npos) << modals->Spawned()[i];
}

// ---- The runner road ----

int32_t RunnerMissionRoad::StarsLit() const {
    int32_t lit = 0;
    for (const RunnerStarUI* star : hud->Stars) lit += star->HasBeenActivated ? 1 : 0;
    return lit;
}

void RunnerMissionRoad::Runners(RunnerMission& mission, bool track, float speed, float contactDamage, float health) {
    auto* runner = LoggedEnemyTemplate<RunnerEnemy>("Runner", health, 10.0f, contactDamage, speed);
    runner->TrackPlayer = track;
    runner->IsRecyclable = false;  // it leaves play below the view instead
    mission.EnemyTemplates.push_back({runner, 32});
}

void RunnerMissionRoad::AddClump(RunnerMission& mission, float start, float duration, int32_t count, int32_t repeats,
                                 float cooldown) {
    auto clump = std::make_shared<RunnerSpawnEvent>();
    clump->EnemyType = "Runner";
    clump->NumEnemies = count;
    clump->MaxRadiusForClump = 0.5f;
    clump->ClumpCenterRangeX = {-0.5f, 0.5f};
    clump->RepeatingEvent = repeats > 0;
    clump->NumberOfTimesToRepeat = repeats;
    clump->Cooldown = cooldown;
    mission.EventList.Events.push_back({start, duration, clump, nullptr});
}

void RunnerMissionRoad::AddFinish(RunnerMission& mission, float start) {
    auto finish = std::make_shared<MissionEndEvent>();
    finish->StopMissionClock = true;
    mission.EventList.Events.push_back({start, 0.0f, finish, nullptr});
}

void RunnerMissionRoad::AddFollowerGate(RunnerMission& mission, float start, float crateHealth) {
    mission.DestructibleObjTemplates.push_back({RoadCrateTemplate(crateHealth), 2});
    auto gate = std::make_shared<GateSpawnEvent>();
    for (GateSetupData::GateData* half : {&gate->GateData.LeftGate, &gate->GateData.RightGate}) {
        half->NewCharacterWeight = 1.0f;
        half->DestructibleObjectID = "Crate";
    }
    mission.EventList.Events.push_back({start, 0.0f, gate, nullptr});
}

MapRunner* RunnerMissionRoad::RunnerMap() {
    engine::Object* tmpl = engine::Object::CreateTemplate("Runner map");
    auto* map = tmpl->AddComponent<MapRunner>();
    map->TopLeftBoundary = {-1.5f, 10000.0f};
    map->BottomRightBoundary = {1.5f, -10000.0f};
    engine::Object* line = engine::Object::Create("Finish line", tmpl->transform());
    map->FinishLineTrans = line->transform();
    map->FinishLineBottomTrans = engine::Object::Create("Finish bottom", line->transform())->transform();
    engine::Transform* trigger = engine::Object::Create("Player trigger", line->transform())->transform();
    trigger->localPosition = {0.0f, kTriggerAbove, 0.0f};
    map->PlayerTriggerTrans = trigger;
    return map;
}

void RunnerMissionRoad::LoadRunner(RunnerMission& mission, uint32_t seed, float leaderHealth) {
    Seed(mission, seed, leaderHealth);
    mission.Map = RunnerMap();
    // The view is about 3.2 units high each way, its centre half that above the leader.
    cam = MakeCamera([](GameplayCam& camera) { camera.CamZoomLevel = 1.0f; });
    auto* scene = Make<RunnerSceneManager>("Scene manager");
    scene->MissionManager = Make<MissionManager>("Mission");
    scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
    scene->PickupManager = Make<PickupManager>("Pickups");
    scene->DestructibleObjManager = Make<DestructibleObjManager>("Destructibles");
    scene->GateManager = Make<RunnerGateManager>("Gates");
    scene->GateManager->GatePrefab = RoadGateTemplate();
    hud = Make<RunnerHUD>("HUD");
    for (RunnerStarUI*& star : hud->Stars)
        star = engine::Object::Create("Star", hud->transform())->AddComponent<RunnerStarUI>();
    StartScene(scene, hud);
}

// ---- The defense road ----

void DefenseMissionRoad::Raiders(DefenseMission& mission, float health, float baseDamage) {
    auto* raider = LoggedEnemyTemplate<DefenseEnemy>("Raider", health, 10.0f, baseDamage, 1.5f);
    raider->IsRecyclable = false;
    mission.EnemyTemplates.push_back({raider, 32});
}

void DefenseMissionRoad::AddWave(DefenseMission& mission, float start, int32_t count) {
    auto wave = std::make_shared<DefenseSpawnEvent>();
    wave->EnemyType = "Raider";
    wave->NumEnemies = count;
    wave->MaxRadiusForClump = 0.8f;
    wave->ClumpCenterRangeX = {-0.8f, 0.8f};
    mission.EventList.Events.push_back({start, 2.0f, wave, nullptr});
}

void DefenseMissionRoad::AddEnd(DefenseMission& mission, float start) {
    mission.EventList.Events.push_back({start, 0.0f, std::make_shared<MissionEndEvent>(), nullptr});
}

MapDefense* DefenseMissionRoad::DefenseMap() {
    engine::Object* tmpl = engine::Object::CreateTemplate("Defense map");
    auto* map = tmpl->AddComponent<MapDefense>();
    auto mark = [tmpl](const char* name, float x, float y) {
        engine::Transform* t = engine::Object::Create(name, tmpl->transform())->transform();
        t->localPosition = {x, y, 0.0f};
        return t;
    };
    map->MapBoundsLeft = mark("Left", -2.0f, 0.0f);
    map->MapBoundsRight = mark("Right", 2.0f, 0.0f);
    map->MeleeEnemyStopTrans = mark("Melee stop", 0.0f, kBaseY + kMeleeAbove);
    map->BaseCollisionTrans = mark("Base line", 0.0f, kBaseY - 0.5f);
    map->CharPositions = {mark("Leader place", 0.0f, kBaseY), mark("Follower place", 0.5f, kBaseY)};
    for (float x : {-0.5f, 0.0f, 0.5f}) map->StarPositions.push_back(mark("Star place", x, kBaseY - 1.0f));
    return map;
}

void DefenseMissionRoad::LoadDefense(DefenseMission& mission, uint32_t seed) {
    Seed(mission, seed, 40.0f);
    // A defense gun keeps to its target's line until a rest lets it take the nearest walker.
    for (const auto& record : SessionData::MissionCharData) {
        if (!record) continue;
        auto* gun = static_cast<RunnerWeapon*>(record->BaseData->InGameChar->RunnerWeapons.front()->UpgradeTree.front());
        gun->EnterCoolDownAfterNumShots = 2;
        gun->CooldownTime = 0.25f;
    }
    mission.Map = DefenseMap();
    cam = MakeCamera([](GameplayCam& camera) { camera.MaxZoom = camera.MinZoom = 4.0f; });
    scene = Make<DefenseSceneManager>("Scene manager");
    scene->MissionManager = Make<MissionManager>("Mission");
    scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
    scene->PickupManager = Make<PickupManager>("Pickups");
    hud = Make<DefenseHUD>("HUD");
    for (DefenseStarUI*& star : hud->ProgressStars)
        star = engine::Object::Create("Star", hud->transform())->AddComponent<DefenseStarUI>();
    StartScene(scene, hud);
}

float DefenseMissionRoad::BaseHealth() {
    const MapDefense* base = DefenseSceneManager::TheMap.Get();
    return base ? base->GetBaseHealthPercent() : -1.0f;
}
