#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/OrdnanceManager.h"
#include "game/mission/AllCampData.h"
#include "game/mission/CharData.h"

class GameMissionBase;
class GameplayCam;
class MapBase;
class MissionObjectiveBase;
class DestructibleObj;
class EnemyBaseClass;
class PickupBase;
class PickupManager;
class SceneManagerBase;
class WeaponBase;
struct ConfigAssets;
namespace engine {
class Object;
}

// The game's designer data beyond the configuration assets, read from the data folder:
//   "ordnance.json"   the rounds weapons fire (`Ordnance`: templates by `InternalIdentifier`)
//   "pickups.json"    the pickup templates drop tables and objectives name (`Pickups`)
//   "destructibles.json" (optional) the destructible templates runner missions pool and their
//                     gates name (`Destructibles`)
//   "enemies.json"    the enemy templates missions pool (`Enemies`)
//   "characters.json" the roster's designer records with their in-mission templates (`Characters`)
//   "campaigns.json"  `AllCampData`: the story and challenge campaigns and their missions, each
//                     mission's definition in "missions/<MissionData>.json"
//   "scenes.json"     the designer values of each mission scene's managers and camera (`Scenes`)
//   "arena.json" (optional) the arena battles the headless game offers (`Battles`), each naming its
//                     opponent's squad from the roster
// Every record is read by the strict reader (unknown fields, wrong types, out-of-range numbers,
// duplicate names and references to nothing are refused), rewards are named by their id in the
// reward catalogue, and the scene object templates are built only once every file has been read.
// An arena battle of the shipped content: the opponent's squad, drawn from the roster at one level.
// The game takes its opponents from the game server's list; a battle here stands in for one.
struct ArenaBattle {
    std::string Name;   // "street_fight", the name the headless game plays it by
    std::string Title;  // "Street Fight"
    std::string AwayTeamName = "Oranges";
    std::vector<std::string> AwayTeam;  // roster identifiers, one to five, the leader first
    int32_t AwayTeamLevel = 1;
};

class ContentLibrary {
public:
    ContentLibrary();
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads everything; false with `error` set to the first refusal ("<file>: <field path>:
    // <reason>"), and then nothing is kept: no record, no template object.
    bool Load(const ConfigAssets& configs, std::string& error);

    // An enemy kind beyond the game's own, named by an enemy record's "Kind": `add` puts its
    // component on the template, the record's common fields are read into it as for any kind,
    // and the fields of the game's kind its component is built on. Kinds of the game's own cannot
    // be replaced.
    using EnemyKind = EnemyBaseClass* (*)(engine::Object* tmpl);
    static void AddEnemyKind(const std::string& kind, EnemyKind add);
    // A level kind of an attached weapon beyond the game's own, named by the level's "Kind": `add`
    // puts its component on the level's object; the kind reads no fields. "TurretGun" cannot be
    // replaced.
    using WeaponKind = WeaponBase* (*)(engine::Object* level);
    static void AddWeaponKind(const std::string& kind, WeaponKind add);

    std::shared_ptr<AllCampData> Campaigns;
    CharList Characters;
    OrdnanceList Rounds;
    // The enemy templates by their designer name.
    std::map<std::string, EnemyBaseClass*> Enemies;
    // The mission definitions by their file's plain name ("first_contact").
    std::map<std::string, std::unique_ptr<GameMissionBase>> Missions;
    // The objectives the objective missions list, owned here.
    std::vector<std::unique_ptr<MissionObjectiveBase>> Objectives;
    // The pickup templates by their designer name.
    std::map<std::string, PickupBase*> Pickups;
    // The destructible templates runner missions pool, by their designer name.
    std::map<std::string, DestructibleObj*> Destructibles;
    // The map templates by their name.
    std::map<std::string, MapBase*> Maps;
    // The arena battles, in file order.
    std::vector<ArenaBattle> ArenaBattles;

    // Gives a scene's new managers and camera their designer values, before their creation hooks
    // run: the mode's scene manager, the pickup manager's tuning and pools, the gameplay camera.
    // A scene built without a camera (`camera` none) takes the rest.
    void SetUpScene(const std::string& scene, SceneManagerBase& manager, PickupManager& pickups,
                    GameplayCam* camera) const;

private:
    struct Reading;
    struct Scene;

    // The template objects built; they live as long as the process, as the designer's do.
    std::vector<engine::Object*> templates;
    std::vector<Scene> scenes;
};
