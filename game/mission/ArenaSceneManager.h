#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/mission/SceneManagerBase.h"

namespace engine { class Collider2D; }
class CharData;
class KOIcon;
class MapBase;
class OrdnanceManager;
class SquadController;
class SquadsManager;

// The scene manager of the "Arena" scene: two squads fight until one is dead.
class ArenaSceneManager : public engine::Cloneable<ArenaSceneManager, SceneManagerBase> {
public:
    static constexpr int NumKOIcons = 10;
    static constexpr int MaxHits = 32;

    // Registered at creation and at Init; absent once the scene has gone.
    static engine::ObjRef<ArenaSceneManager> Instance;
    static inline std::string HomeTeamName = "Apples";
    static inline std::string AwayTeamName = "Oranges";
    // Appended to at every scene reset.
    static inline std::vector<std::shared_ptr<CharData>> HomeTeam;
    static inline std::vector<std::shared_ptr<CharData>> AwayTeam;

    // Designer values.
    float DamageModifierForArena = 0.05f;
    float DelayAfterBattleForResults = 5.0f;
    engine::Vector3 CamStartPos{-0.09f, 0.78f, -1.0f};  // where the arena camera starts
    int32_t HomeTeamLevel = 1;
    int32_t AwayTeamLevel = 1;
    // Character identifiers: the first five make the home team, the rest the away team.
    std::vector<std::string> TeamsChars;
    // Designer references.
    engine::ObjRef<engine::Transform> LocalTeamStartPos;
    engine::ObjRef<engine::Transform> AwayTeamStartPos;
    MapBase* Map = nullptr;
    engine::MaterialPtr AwayTeamHUDMat;
    KOIcon* KOIconPrefab = nullptr;
    engine::Transform* KOContainer = nullptr;

    bool BattleEnded = false;

    void Init() override;
    void ResetScene() override;
    void FrameUpdate(float step) override;
    void LateFrameUpdate() override;
    Character* GetNearestEnemy(PlayableChar* owner) override;
    void OnOptionsPressed() override { OpenPauseModal(); }
    float GetGlobalEnemyDamageMultiplier() override { return 1.0f; }

    // A knock-out icon flies from `position` to the avatar of the team that scored.
    void ShowKOIcon(const engine::Vector3& position, bool wasHomeTeam);

    bool ResultsSpawned() const { return bResultsSpawned; }
    int FreeKOIconCount() const { return static_cast<int>(freePool.size()); }

    static void ResetForTests();

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void CreateKOIcons();
    void FindTeamCharacters();
    void ProcessProjectileCollisions();
    void CheckMemberHits(PlayableChar& member, const SquadController& squad, const OrdnanceManager& ordnance);
    void StepKOIcons();

    std::vector<KOIcon*> inUsePool;
    std::vector<KOIcon*> freePool;
    std::vector<KOIcon*> ReturnToPoolQueue;
    engine::Vector3 homeTeamPos;
    engine::Vector3 awayTeamPos;
    float fDelayUntilResults = 0.0f;
    bool bResultsSpawned = false;
    std::array<engine::Collider2D*, MaxHits> hits{};
};
