/*
 * Supplies a weapon that lets squad members kill by themselves, and puts campaign data where the
 * game looks for it. The weapon counts down in its frame update, asks physics for enemy colliders
 * around its owner, maps each to an enemy and credits the damage it deals. The campaign helpers
 * work on one shared AllCampData: it is hung on a persistent manager, then searched by the address
 * of a mission definition, so an equal copy of a mission is not found.
 */
#include "tests/e2e/GameRoadFixtures.h"

#include <array>
#include <span>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/WeaponBase.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/Consts.h"
#include "game/mission/ContentLibrary.h"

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
        // The countdown stands still while BaseUpdate returns true or there is no owner, and
        // resumes from the same value.
        if (BaseUpdate() || !Parent) return;
        fLeft -= inDt;
        if (fLeft > 0.0f) return;
        // Overshoot is dropped, not carried over: with steps of 0.2 s, 0.5 runs 0.3, 0.1, -0.1, so
        // the strike comes after 0.6 s.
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
    // Reused by each strike; its size caps one strike at 32 colliders.
    std::array<engine::Collider2D*, 32> hits{};
};

}  // namespace

void AddRoadBladeKind() {
    ContentLibrary::AddWeaponKind("RoadBlade", [](engine::Object* level) -> WeaponBase* { return level->AddComponent<RoadBlade>(); });
}

void HoldCampaigns(const std::shared_ptr<AllCampData>& all) {
    engine::Object* holder = engine::Object::Create("Campaigns");
    // Kept inactive until CampaignsSO is set, so activation already finds the campaigns in place.
    holder->SetActive(false);
    holder->AddComponent<CampaignManager>()->CampaignsSO = all;
    holder->SetActive(true);
    engine::DontDestroyOnLoad(holder);
    CampaignManager::serverEnriched = true;
}

std::shared_ptr<CampMissionData> StoryEntryOf(const AllCampData& all, const GameMissionBase& mission) {
    for (const auto& story : all.StoryCampaignData) {
        if (!story || !story->Campaign) continue;
        for (const auto& entry : story->Campaign->Missions)
            if (entry && entry->MissionData == &mission) return entry;
    }
    return nullptr;
}

void ChooseMission(const AllCampData& all, const GameMissionBase& mission) {
    for (const auto& story : all.StoryCampaignData) {
        if (!story || !story->Campaign) continue;
        const auto& missions = story->Campaign->Missions;
        for (size_t i = 0; i < missions.size(); ++i) {
            if (!missions[i] || missions[i]->MissionData != &mission) continue;
            SessionData::CampaignData = story;
            SessionData::CurrentMission = missions[i];
            // The key is the zero-based position within its own campaign; without a match the
            // session keeps its earlier choice.
            SessionData::IntDict["MissionKey"] = static_cast<int32_t>(i);
            return;
        }
    }
}
