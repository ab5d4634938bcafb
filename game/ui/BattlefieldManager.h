#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class AnimBase;
class BattlefieldChar;
class BattlefieldCoin;
class BattlefieldProjectile;
class BattlefieldZombie;
class CharData;
class PatrolUI;
class PlayableChar;
struct CharBaseData;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// The small looping scene behind the home screen: the player's patrol squad walks to the right
// over the scrolling street, zombies come from the right, the squad shoots them and every kill
// throws a coin into the patrol panel's chest. Squad selection uses it walking only, and the
// player profile shows the strongest squad walking at a larger scale. The manager steps every
// actor itself; the actors are pooled and created once.
class BattlefieldManager : public engine::Cloneable<BattlefieldManager> {
public:
    static constexpr size_t ZombiePoolSize = 5;
    static constexpr size_t ProjPoolSize = 15;
    static constexpr size_t CoinPoolSize = 15;
    static constexpr size_t SquadSize = 5;
    // A shot hits a zombie whose x lies within this much to its left and right.
    static constexpr float kHitLeft = 0.1f;
    static constexpr float kHitRight = 0.3f;
    // A zombie this close past the first squad place dies on the squad.
    static constexpr float kSquadReach = 0.25f;
    // The profile shows its squad larger.
    static constexpr float kProfileScale = 1.5f;

    // The home screen's backdrop; absent once its object has been destroyed.
    static engine::ObjRef<BattlefieldManager> Instance;

    // Designer values.
    bool IsSquadSelect = false;  // walking only, no pools
    bool IsProfile = false;      // not read
    float MovementSpeedPerSec = 1.0f;
    float ParallaxModifier = 0.5f;
    float RoadParallaxModifier = 1.05f;
    float BuildingWrapPos = 1024.0f;
    float RoadWrapPos = 1024.0f;
    float ParallaxWrapPos = 1024.0f;
    bool RandomizeAnimStartFrame = true;
    engine::Vector2 TimeRangeBetweenZombieSpawns{1.5f, 2.5f};
    // Where zombies appear; the first is also the screen edge for shots.
    std::vector<engine::ObjRef<engine::Transform>> ZombieSpawnPositions;
    engine::ObjRef<engine::Transform> ValidTargetRange;  // zombies left of its x can be shot
    engine::ObjRef<engine::RectTransform> BuildingsTransform;
    engine::ObjRef<engine::RectTransform> RoadTransform;  // optional
    engine::ObjRef<engine::RectTransform> ParallaxTransform;
    // Holds the squad; shown and hidden as a whole.
    engine::ObjRef<engine::Object> PatrolContainer;
    std::vector<engine::ObjRef<BattlefieldChar>> PatrolChars;  // the five squad places
    engine::ObjRef<BattlefieldZombie> BattlefieldZombieTemplate;
    engine::ObjRef<BattlefieldProjectile> BattlefieldProjTemplate;
    engine::ObjRef<BattlefieldCoin> BattlefieldCoinTemplate;
    std::shared_ptr<const CharBaseData> DefaultCharacterIfNoSquad;  // walks when no squad is saved
    engine::ObjRef<engine::Transform> BattlefieldPool;               // where pooled actors live
    engine::ObjRef<::PatrolUI> ThePatrolUI;                          // the coin target and chest

    // Creates the pools (not for squad selection) and the squad's own fallback walks.
    void AwakeInit();
    // Resets the layers, deals the squad for the home screen or squad selection and shows it.
    void Init();
    // Hides the walking squad.
    void HidePatrol();
    // Squad selection changes one place: the character's mission template, or none for the
    // fallback walk.
    void SetCharacter(std::int32_t squadIndex, PlayableChar* character);
    // The character dealt to a place by squad selection; none when it walks the fallback.
    PlayableChar* PlaceCharacter(std::size_t squadIndex) const {
        return squadIndex < places.size() ? places[squadIndex].Get() : nullptr;
    }
    // Stops every squad member's walk.
    void Stop();

    // The profile's backdrop: each place shows the character of its slot, larger.
    void InitForPlayProfile(const std::array<std::shared_ptr<CharData>, 5>& squad);
    const std::array<std::shared_ptr<CharData>, 5>& ProfileSquad() const { return profileSquad; }

    // One frame of `inDt` seconds; the frame hook passes the frame's duration.
    void FrameUpdate(float inDt);

    // Read by tests and the benchmark.
    float FireSpeedModifierForNumChars() const { return fFireSpeedModifierForNumChars; }
    bool CanFireAtZombies() const { return bCanFireAtZombies; }
    float BuildingPos() const { return fBuildingPos; }
    float RoadPos() const { return fRoadPos; }
    float ParallaxPos() const { return fParallaxPos; }
    const std::vector<BattlefieldZombie*>& ZombiesInUse() const { return zombies.inUse; }
    const std::vector<BattlefieldProjectile*>& ProjectilesInUse() const { return projectiles.inUse; }
    const std::vector<BattlefieldCoin*>& CoinsInUse() const { return coins.inUse; }
    size_t FreeZombies() const { return zombies.free.size(); }
    size_t FreeProjectiles() const { return projectiles.free.size(); }
    size_t FreeCoins() const { return coins.free.size(); }

    static void ResetForTests() { Instance.Reset(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Free and in-use actors of one kind, sized once. The actors live under the pool parent as
    // long as the menu scene, which owns them. Their objects stay active: showing and hiding an
    // object walks its hierarchy with scratch lists, so the pool shows and hides their sprites.
    template <class T>
    struct ActorPool {
        std::vector<T*> free;
        std::vector<T*> inUse;
        std::vector<T*> finished;  // returned after each pass
        void Reserve(size_t size);
        T* Take();
        void Return(T* actor);
        void ReturnFinished();
    };

    template <class T>
    void FillPool(ActorPool<T>& pool, const engine::ObjRef<T>& actorTemplate, size_t size);
    void ResetLayers();
    void ScrollLayers();
    void ScrollLayer(const engine::ObjRef<engine::RectTransform>& layer, float& position, float factor,
                     float wrap) const;
    void DealHomeSquad();
    void DealSquadSelectSquad();
    void ShowPlace(size_t place, const std::shared_ptr<AnimBase>& walk);
    void UpdateProjectiles();
    void UpdateHits();
    void UpdateZombies();
    void UpdateSquad(bool shooting);
    void UpdateCoins();
    void Fire(BattlefieldChar& member);
    // A coin from the zombie to the chest, when one is free.
    void ThrowCoin(const BattlefieldZombie& zombie);
    bool ClaimButtonShown() const;
    float FirstPlaceX() const;

    float dt = 0.0f;
    float fBuildingPos = 0.0f;
    float fRoadPos = 0.0f;
    float fParallaxPos = 0.0f;
    bool bCanFireAtZombies = false;
    float fFireSpeedModifierForNumChars = 0.44f;
    float fTimeUntilNextZombie = 0.0f;
    bool poolsCreated = false;
    ActorPool<BattlefieldZombie> zombies;
    ActorPool<BattlefieldProjectile> projectiles;
    ActorPool<BattlefieldCoin> coins;

    std::array<engine::ObjRef<PlayableChar>, 5> places{};
    std::array<std::shared_ptr<CharData>, 5> profileSquad{};
};
