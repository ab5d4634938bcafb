#include "tests/e2e/GameRoadFixtures.h"

#include <array>
#include <span>

#include "bench/support/MissionFixtures.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/Ability.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/WeaponBase.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/ContentLibrary.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/MapBase.h"
#include "game/mission/RewardData.h"

namespace {

// Every `Interval` seconds strikes each living enemy within `Reach` of its owner for `Pct` of the
// owner's attack, so the kills are the owner's and reach the mission.
class RoadBlade : public engine::Cloneable<RoadBlade, WeaponBase> {
public:
    float Interval = 0.5f;
    float Reach = 1.5f;
    float Pct = 1.0f;

    void Init() override {
        WeaponBase::Init();
        fLeft = Interval;
    }
    void FrameUpdate(float inDt) override {
        WeaponBase::FrameUpdate(inDt);
        if (BaseUpdate() || !Parent) return;
        fLeft -= inDt;
        if (fLeft > 0.0f) return;
        fLeft = Interval;
        const int found = engine::Physics2D::OverlapCircle(Parent->Pos, Reach, std::span(hits), Consts::EnemyCollisionLayerMask);
        EnemyManager* enemies = EnemyManager::Instance.Get();
        for (int i = 0; i < found && enemies; ++i) {
            EnemyBaseClass* enemy = enemies->GetEnemyFromColliderID(hits[static_cast<size_t>(i)]->GetInstanceID());
            if (!enemy || enemy->IsDead || !enemy->CollisionEnabled) continue;
            CreditDamage(enemy->TakeDamage(Pct, Parent, UnitFrom(Parent->Pos, enemy->Pos), false), false);
        }
    }

private:
    float fLeft = 0.0f;
    std::array<engine::Collider2D*, 32> hits{};
};

}  // namespace

void AddRoadBladeKind() {
    ContentLibrary::AddWeaponKind("RoadBlade", [](engine::Object* level) -> WeaponBase* { return level->AddComponent<RoadBlade>(); });
}

std::shared_ptr<CharData> ArmedMemberRecord(const std::string& id, float health, float attack) {
    auto record = MemberRecord(id, health);
    // The designer record is still being made here; the mission takes the attack from it.
    std::const_pointer_cast<CharBaseData>(record->BaseData)->BaseAttack = attack;
    PlayableChar* member = record->BaseData->InGameChar.Get();
    member->LocalPlayer = member->gameObject()->AddComponent<LocalPlayerControl>();
    engine::Object* level = engine::Object::Create("Blade", member->transform());
    level->AddComponent<RoadBlade>();
    auto blade = std::make_shared<WeaponAbility>();
    blade->WeaponName = "Blade";
    blade->IsLockedByDefault = false;
    blade->UpgradeTree = {level->GetComponent<RoadBlade>()};
    blade->parentChar = member;
    member->AttachedWeapons.push_back(blade);
    return record;
}

MapBase* DestinationMap(int count) {
    engine::Object* tmpl = engine::Object::CreateTemplate("Map");
    auto* map = tmpl->AddComponent<MapBase>();
    for (int i = 0; i < count; ++i) {
        engine::Object* node = engine::Object::Create("Destination", tmpl->transform());
        node->transform()->SetPosition({3.0f * static_cast<float>(i), 3.0f, 0.0f});
        auto* destination = node->AddComponent<DestinationNode>();
        destination->ObjectiveArea = engine::Object::Create("Area", node->transform())->AddComponent<engine::CircleCollider2D>(0.5f);
        map->Destinations.push_back(destination);
    }
    return map;
}

MissionRewardData GoldReward(int32_t qty) {
    MissionRewardData reward;
    reward.Reward = std::make_shared<RewardData>();
    reward.Reward->RewardType = RewardData::RewardTypes::Currency;
    reward.Reward->CurrencyReward = protos::GOLD_CURRENCY;
    reward.Reward->Qty = qty;
    return reward;
}

std::shared_ptr<AllCampData> OneMissionCampaign(GameMissionBase& mission, std::vector<MissionRewardData> rewards) {
    auto all = std::make_shared<AllCampData>();
    auto entry = std::make_shared<AllCampData::StoryStorageData>();
    entry->CampaignType = AllCampData::StoryCampaign::Heros;
    entry->Campaign = std::make_shared<CampData>();
    auto record = std::make_shared<CampMissionData>();
    record->MissionName = "Road mission";
    record->MissionData = &mission;
    record->Rewards = std::move(rewards);
    entry->Campaign->Missions.push_back(record);
    all->StoryCampaignData.push_back(entry);
    engine::Object* holder = engine::Object::Create("Campaigns");
    holder->SetActive(false);
    holder->AddComponent<CampaignManager>()->CampaignsSO = all;
    holder->SetActive(true);
    engine::DontDestroyOnLoad(holder);
    CampaignManager::serverEnriched = true;
    return all;
}

void ChooseOnlyMission(const AllCampData& all) {
    SessionData::CampaignData = all.StoryCampaigns[static_cast<size_t>(AllCampData::StoryCampaign::Heros)];
    SessionData::CurrentMission = SessionData::CampaignData->Campaign->Missions.front();
    SessionData::IntDict["MissionKey"] = 0;
}
