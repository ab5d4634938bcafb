#include "apps/game/StoryContent.h"

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Ability.h"
#include "game/combat/DeadAI.h"
#include "game/combat/DroppingInControl.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/GenericEnemy.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/SquadAI.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/TurretGun.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/GeneralSpawnEvent.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/GameplayCam.h"
#include "engine/render/Camera.h"
#include "game/presentation/GameErrorModal.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/presentation/WinModal.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"

namespace {

// The two roster characters of the first story mission, by their server ids.
struct RosterEntry {
    const char* id;
    protos::ProtoCharacterId serverId;
};
constexpr RosterEntry kRoster[] = {{"Rook", protos::Char_Id_2}, {"Vesper", protos::Char_Id_3}};

// The mission: two waves of zombies over 20 s; surviving them wins.
constexpr float kWaveSeconds = 10.0f;
constexpr int32_t kZombiesPerWave = 6;

template <class T>
T* Add(engine::Object* object) {
    return object->AddComponent<T>();
}

// A component made on an inactive object, so its creation hook sees the designer references set
// by `setup` (as the engine does for a scene's objects).
template <class T, class Setup>
T* CreateWith(const char* name, Setup setup) {
    engine::Object* object = engine::Object::Create(name);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    setup(*component);
    object->SetActive(true);
    return component;
}

// The rifle round: flies 2.4 units in 0.6 s and hits the first zombie it touches.
BasicProjectile* RoundTemplate() {
    engine::Object* tmpl = engine::Object::CreateTemplate(StoryContent::RoundName);
    tmpl->layer = Consts::PlayerProjectileLayer;
    auto* round = Add<BasicProjectile>(tmpl);
    round->InternalIdentifier = StoryContent::RoundName;
    round->MovementSpeed = 4.0f;
    round->LifespanInSec = 0.6f;
    round->DamagePercent = 0.1f;
    round->Collider = Add<engine::CircleCollider2D>(tmpl);
    static_cast<engine::CircleCollider2D*>(round->Collider)->SetRadius(0.05f);
    round->TheRenderer = Add<engine::SpriteRenderer>(tmpl);
    return round;
}

// A squad member: the four controls of a regular mission and an unlocked rifle.
PlayableChar* MemberTemplate(const std::string& id) {
    engine::Object* tmpl = engine::Object::CreateTemplate(id);
    tmpl->layer = Consts::PlayerCollisionLayer;
    auto* member = Add<PlayableChar>(tmpl);
    member->InternalIdentifier = id;
    member->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.15f);
    member->TheRenderer = Add<engine::SpriteRenderer>(tmpl);
    member->LocalPlayer = Add<LocalPlayerControl>(tmpl);
    member->SquadAI = Add<SquadAI>(tmpl);
    member->DeadAI = Add<DeadAI>(tmpl);
    member->DroppingIn = Add<DroppingInControl>(tmpl);

    engine::Object* gunObject = engine::Object::Create("Rifle", tmpl->transform());
    auto* rifle = Add<TurretGun>(gunObject);
    rifle->ProjectileType = StoryContent::RoundName;
    rifle->TimeBetweenShots = 0.3f;
    auto weapon = std::make_shared<WeaponAbility>();
    weapon->WeaponName = "Rifle";
    weapon->IsLockedByDefault = false;
    weapon->UpgradeTree.push_back(rifle);
    member->AttachedWeapons.push_back(weapon);
    return member;
}

// The ordinary zombie: walks at the squad from 1.5 to 2.5 units away and bites on contact.
GenericEnemy* ZombieTemplate() {
    engine::Object* tmpl = engine::Object::CreateTemplate(StoryContent::EnemyName);
    tmpl->layer = Consts::EnemyCollisionLayer;
    auto* zombie = Add<GenericEnemy>(tmpl);
    zombie->InternalIdentifier = StoryContent::EnemyName;
    zombie->BaseHealth = 30.0f;
    zombie->BaseAttack = zombie->TotalAttack = 10.0f;
    zombie->DamagePercentPerSecToPlayerOnContact = 0.2f;
    zombie->Speed = 0.5f;
    zombie->ShouldSpawnInsideFrustum = true;
    zombie->MinRadiusAroundPlayer = 1.5f;
    zombie->MaxRadiusAroundPlayer = 2.5f;
    // A zombie out of view waits where it is instead of coming back elsewhere.
    zombie->IsRecyclable = false;
    zombie->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.08f);
    zombie->TheRenderer = Add<engine::SpriteRenderer>(tmpl);
    engine::Object* crowd = engine::Object::Create("crowd", tmpl->transform());
    crowd->layer = Consts::CrowdControlLayer;
    zombie->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(0.1f);
    return zombie;
}

// A sure reward of `quantity` of a currency, or of player experience.
MissionRewardData Reward(protos::ProtoCurrencyType currency, int32_t quantity) {
    auto reward = std::make_shared<RewardData>();
    reward->RewardType = RewardData::RewardTypes::Currency;
    reward->CurrencyReward = currency;
    reward->Qty = quantity;
    MissionRewardData entry;
    entry.Reward = std::move(reward);
    return entry;
}

MissionRewardData ExperienceReward(int32_t quantity) {
    MissionRewardData entry = Reward(protos::UNSPECIFIED_CURRENCY, quantity);
    entry.Reward->RewardType = RewardData::RewardTypes::Player;
    entry.Reward->PlayerReward = protos::EXPERIENCE;
    return entry;
}

std::shared_ptr<AllCampData::StoryStorageData> Campaign(AllCampData::StoryCampaign type, const std::string& name,
                                                        GameMissionBase& mission, const std::string& missionName,
                                                        int32_t energyCost) {
    auto entry = std::make_shared<AllCampData::StoryStorageData>();
    entry->CampaignType = type;
    entry->Campaign = std::make_shared<CampData>();
    entry->Campaign->CampaignName = name;
    entry->Campaign->IsTutorial = type == AllCampData::StoryCampaign::Tutorial;
    auto first = std::make_shared<CampMissionData>();
    first->MissionName = missionName;
    first->MissionData = &mission;
    first->EnergyCost = energyCost;
    first->NumberOfAttempts = 5;
    first->NeededCharacters = 1;
    entry->Campaign->Missions.push_back(std::move(first));
    return entry;
}

// The modal manager every scene carries, so a lost or failed connection brings up the
// reconnecting modal wherever the player is; `setup` adds the scene's own modals.
template <class Setup>
ModalManager* SceneModals(Setup setup) {
    engine::Object* overlay = engine::Object::CreateTemplate("Overlay");
    Add<engine::RectTransform>(overlay);
    Add<engine::Image>(overlay);
    auto* fader = Add<CanvasGroupFader>(overlay);
    fader->CanvasGroupToFade = Add<engine::CanvasGroup>(overlay);
    return CreateWith<ModalManager>("Modals", [fader, &setup](ModalManager& modals) {
        modals.ModalParent = engine::Object::Create("Modal parent")->transform();
        modals.ModalOverlayBackground = fader;
        modals.ReconnectingModalTemplate = Add<ReconnectingModal>(engine::Object::CreateTemplate("Reconnecting"));
        modals.GameErrorModalTemplate = Add<GameErrorModal>(engine::Object::CreateTemplate("Game error"));
        setup(modals);
    });
}

}  // namespace

void StoryContent::Build() {
    rounds.AllOrdnance.push_back(RoundTemplate());
    BuildRoster();
    BuildMission();
    BuildCampaigns();
    // The boot scene, open now: the splash waits for the login there.
    SceneModals([](ModalManager&) {});
    engine::SceneManager::RegisterBuilder("MainMenu", [this](engine::Scene) { BuildMainMenu(); });
    engine::SceneManager::RegisterBuilder("Game", [this](engine::Scene) { BuildGameScene(); });
}

void StoryContent::BuildRoster() {
    // The roster lives for the whole game, beside the application object.
    auto* roster = CreateWith<PlayerManager>("Roster", [](PlayerManager& manager) {
        for (const RosterEntry& entry : kRoster) {
            auto base = std::make_shared<CharBaseData>();
            base->DisplayName = entry.id;
            base->InternalIdentifier = entry.id;
            base->ID = entry.serverId;
            base->BaseAttack = 100.0f;
            base->BaseHealth = 100.0f;
            base->InGameChar = MemberTemplate(entry.id);
            manager.Characters.List.push_back(std::move(base));
        }
    });
    engine::DontDestroyOnLoad(roster->gameObject());
}

void StoryContent::BuildMission() {
    firstMission.Name = MissionName;
    firstMission.MissionType = GameMissionBase::GameplayType::Survivor;
    firstMission.EnemyTemplates.push_back({ZombieTemplate(), 2 * kZombiesPerWave});
    for (int wave = 0; wave < 2; ++wave) {
        auto spawn = std::make_shared<GeneralSpawnEvent>();
        spawn->EnemyType = EnemyName;
        spawn->TotalEnemiesToSpawn = kZombiesPerWave;
        spawn->DelayBetweenSpawns = kWaveSeconds / static_cast<float>(kZombiesPerWave + 1);
        firstMission.EventList.Events.push_back({kWaveSeconds * static_cast<float>(wave), kWaveSeconds, spawn, nullptr});
    }
    tutorialMission.Name = "Tutorial";
}

void StoryContent::BuildCampaigns() {
    campaigns = std::make_shared<AllCampData>();
    story = Campaign(AllCampData::StoryCampaign::Heros, CampaignName, firstMission, MissionName, 5);
    auto& mission = *story->Campaign->Missions.front();
    mission.Rewards.push_back(Reward(protos::GOLD_CURRENCY, 150));
    mission.Rewards.push_back(ExperienceReward(40));
    mission.LossMissionRewards.push_back(Reward(protos::GOLD_CURRENCY, 30));
    campaigns->StoryCampaignData.push_back(story);
    campaigns->StoryCampaignData.push_back(
        Campaign(AllCampData::StoryCampaign::Tutorial, "Tutorial", tutorialMission, "Tutorial", 0));
    campaigns->AttemptRefreshCost = {10, 20, 40};
}

void StoryContent::BuildMainMenu() const {
    // The keeper of the campaigns outlives the menu: the mission scene reports its result through it.
    if (!CampaignManager::Instance) {
        auto* keeper = CreateWith<CampaignManager>("Campaigns", [this](CampaignManager& manager) {
            manager.CampaignsSO = campaigns;
        });
        engine::DontDestroyOnLoad(keeper->gameObject());
    }
    SceneModals([](ModalManager&) {});
    auto* menus = CreateWith<MenuManager>("Main menu", [](MenuManager& manager) {
        engine::Object* campaignScreen = engine::Object::Create("Campaign screen", manager.transform());
        manager.CampaignMenu = Add<CampaignMenu>(campaignScreen);
        engine::Object* missionScreen = engine::Object::Create("Mission screen", manager.transform());
        manager.MissionMenu = Add<MissionMenu>(missionScreen);
        manager.Loading = engine::Object::Create("Loading", manager.transform());
    });
    if (CampaignManager::Instance) CampaignManager::Instance->MenuManager = menus;
}

void StoryContent::BuildGameScene() {
    SceneModals([](ModalManager& modals) {
        modals.WinModalTemplate = Add<WinModal>(engine::Object::CreateTemplate("Win"));
        modals.GameOverModalTemplate = Add<GameOverModal>(engine::Object::CreateTemplate("Game over"));
    });

    auto* scene = engine::Object::Create("Scene manager")->AddComponent<GameSceneManager>();
    scene->NumberOfXPGemsOnStart = 0;
    scene->MissionManager = engine::Object::Create("Mission")->AddComponent<MissionManager>();
    scene->EnemyManager = engine::Object::Create("Enemies")->AddComponent<EnemyManager>();
    scene->PickupManager = engine::Object::Create("Pickups")->AddComponent<PickupManager>();
    auto* squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
    // The view follows the leader, a few units of the field each way.
    auto* view = CreateWith<GameplayCam>("Gameplay camera", [](GameplayCam& cam) {
        cam.TheCamera = engine::Object::Create("Main camera")->AddComponent<engine::Camera>();
        cam.MaxZoom = 3.0f;
        cam.MinZoom = 4.5f;
    });
    CreateWith<GameManager>("GameManager", [&](GameManager& root) {
        root.GameCam = view;
        root.SceneManager = scene;
        root.SquadsManager = squads;
        root.OrdnanceManager = engine::Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
        root.MasterOrdnanceList = &rounds;
    });
}
