/*
 * Reads the designer JSON files of the data folder and turns them into object templates, missions,
 * campaigns, scene values and arena battles. `Load` gathers everything in a `Reading`, whose `All`
 * takes the files in an order that lets later records name earlier ones, and moves the results
 * into the library once no file has been refused. The free functions each read one kind of record
 * through a `ContentObject` and throw a `ContentError` naming the key at fault; the templates made
 * up to then are listed in one shared vector, so a refused load can destroy them. Scene values are
 * checked once on throwaway objects and kept as JSON, from which `SetUpScene` fills a scene's real
 * managers later.
 */
#include "game/mission/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Ability.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/BombPickup.h"
#include "game/combat/CoinPickup.h"
#include "game/combat/DeadRunnerAI.h"
#include "game/combat/DefenseEnemy.h"
#include "game/combat/DefenseSquadAI.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/GearPickup.h"
#include "game/combat/GearXPPickup.h"
#include "game/combat/HealthPickup.h"
#include "game/combat/JackpotPickup.h"
#include "game/combat/MagnetPickup.h"
#include "game/combat/ShardPickup.h"
#include "game/combat/PickupManager.h"
#include "game/combat/XPPickup.h"
#include "game/combat/DeadAI.h"
#include "game/combat/DeadArenaAI.h"
#include "game/combat/DroppingInControl.h"
#include "game/combat/GenericBoss.h"
#include "game/combat/GenericEnemy.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/RunnerEnemy.h"
#include "game/combat/RunnerPlayerControl.h"
#include "game/combat/RunnerSquadAI.h"
#include "game/combat/RunnerWeapon.h"
#include "game/combat/SquadAI.h"
#include "game/combat/TurretGun.h"
#include "game/combat/WaitingOnObject.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/CampData.h"
#include "game/mission/BossFightEvent.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/Consts.h"
#include "game/mission/ContentReader.h"
#include "game/mission/DefenseMission.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/DefenseSpawnEvent.h"
#include "game/mission/DestObjective.h"
#include "game/mission/DestructibleObjSpawnEvent.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/GateSpawnEvent.h"
#include "game/mission/GeneralSpawnEvent.h"
#include "game/mission/KillEnemiesObjective.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionEndEvent.h"
#include "game/mission/MultiDestructibleObjSpawnEvent.h"
#include "game/mission/ObjectiveMission.h"
#include "game/mission/RewardDataConfig.h"
#include "game/mission/RewardJson.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/mission/RunnerSpawnEvent.h"
#include "game/mission/SurvivalMission.h"
#include "game/mission/SurviveObjectiveMission.h"
#include "game/presentation/GameplayCam.h"

namespace {

using ContentRead::Between;

// A file of the data folder read as JSON, with the name its errors show ("content/enemies.json").
struct File {
    std::string shown;
    nlohmann::json doc;
};

// The file itself is looked up through the engine's resources, while the name for messages is
// rebuilt relative to the data folder. A resource that has no path still gets a name, the resource
// with ".json" added, so the error about a missing file can say which one was wanted.
File Open(const std::string& resource) {
    const std::filesystem::path data(engine::Folders::DataPath());
    // A data path with a trailing slash has an empty last part, so the parent is asked instead:
    // "/game/content/" has the parent "/game/content" and gives "content", the same as
    // "/game/content" gives directly.
    const std::string folder = data.filename().empty() ? data.parent_path().filename().string() : data.filename().string();
    const auto path = engine::Resources::PathOf(resource);
    File file{folder + "/" + (path ? std::filesystem::path(*path).lexically_relative(data).generic_string()
                                   : resource + ".json"),
              {}};
    // The errors in here are thrown with an empty key path because the trouble is with the file as
    // a whole; `InFile` supplies the file's name. A file that is not there and one that is there
    // but cannot be read get different messages.
    file.doc = ContentError::InFile(file.shown, [&] {
        if (!path) throw ContentError("", "the file is missing");
        const auto text = engine::ReadFile(*path);
        if (!text) throw ContentError("", "the file cannot be read");
        return ContentRead::Parse(*text);
    });
    return file;
}

// The top object of a file read by `read(ContentObject&)`, unknown keys refused, errors naming the file.
template <class Read>
void ReadFile(const File& file, Read read) {
    // `Finish` has to come after `read`: the keys count as known once they have been asked for, so
    // finishing earlier would refuse good ones. A reader that handles an optional key must
    // therefore ask for it even when it has no use for the value.
    ContentError::InFile(file.shown, [&] {
        ContentObject top(file.doc, "");
        read(top);
        top.Finish();
    });
}

// A designer name that must be new among its kind.
void Unique(std::set<std::string>& names, const std::string& name, const std::string& path, const char* kind) {
    // One `insert` both tests and records the name. How far a name must be unique depends on the
    // set the caller passes: the round names last for the whole load, while mission names are
    // collected anew for each campaign, so two campaigns may use the same one.
    if (!names.insert(name).second) throw ContentError(path, std::string("a second ") + kind + " named \"" + name + "\"");
}

// A (min, max) range written as a two-number array.
void ReadRange(ContentObject& j, const char* key, engine::Vector2& range) {
    // Without the key the range keeps the value its owner was constructed with. Equal ends are
    // accepted, so [2, 2] is a fixed value, while [3, 1] is refused and so is an array of one or
    // three numbers.
    const auto* value = j.Find(key);
    if (!value) return;
    std::vector<float> pair;
    ContentRead::Value(*value, j.PathOf(key), pair);
    if (pair.size() != 2) throw ContentError(j.PathOf(key), "expected [min, max]");
    if (pair[1] < pair[0]) throw ContentError(j.PathOf(key), "max below min");
    range = {pair[0], pair[1]};
}

// A point written as [x, y].
void ReadPoint(ContentObject& j, const char* key, engine::Vector2& point) {
    // Like `ReadRange` but with no order between the two numbers, so [5, -2] is a valid point. An
    // absent key leaves `point` untouched, which is why callers can use this for optional offsets
    // and boundaries.
    const auto* value = j.Find(key);
    if (!value) return;
    std::vector<float> at;
    ContentRead::Value(*value, j.PathOf(key), at);
    if (at.size() != 2) throw ContentError(j.PathOf(key), "expected [x, y]");
    point = {at[0], at[1]};
}

// The object templates' construction: each kind's components, with the designer values read into
// them. The object stays inactive until the load has succeeded.
class Templates {
public:
    // Keeps a reference to the caller's vector rather than a list of its own, so the vector must
    // outlive this object.
    explicit Templates(std::vector<engine::Object*>& made) : made(made) {}

    // The new object is recorded before the caller adds a component or reads a value. A record
    // refused halfway therefore leaves its template in `made`, where `Load` finds and destroys it;
    // a template created without going through here would be missed by that clean-up.
    engine::Object* Make(const std::string& name, int32_t layer) {
        engine::Object* tmpl = engine::Object::CreateTemplate(name);
        tmpl->layer = layer;
        made.push_back(tmpl);
        return tmpl;
    }

private:
    // The same vector as `Reading::made`. After a successful load it is moved into the library's
    // `templates`.
    std::vector<engine::Object*>& made;
};

// Makes one projectile template and files its name in `names`, the set that `ReadGun` and
// `ReadRunnerGun` later check their `ProjectileType` against. That is why the rounds are read
// before the characters who carry the guns.
void ReadRound(ContentObject& j, Templates& templates, OrdnanceList& rounds, std::set<std::string>& names) {
    std::string name;
    std::string kind = "BasicProjectile";
    j.Required("InternalIdentifier", name).Field("Kind", kind);
    // Checked before the template is made, so a repeated name costs no object.
    Unique(names, name, j.PathOf("InternalIdentifier"), "round");
    if (kind != "BasicProjectile") throw ContentError(j.PathOf("Kind"), "no round kind named \"" + kind + "\"");
    // Stands when the file gives no `ColliderRadius`. It is a local because the collider takes its
    // radius at construction, which has to wait until the value has been read and checked.
    float radius = 0.05f;
    engine::Object* tmpl = templates.Make(name, Consts::PlayerProjectileLayer);
    auto* round = tmpl->AddComponent<BasicProjectile>();
    round->InternalIdentifier = name;
    j.Field("MovementSpeed", round->MovementSpeed)
        .Field("LifespanInSec", round->LifespanInSec)
        .Field("DamagePercent", round->DamagePercent)
        .Field("ColliderRadius", radius);
    if (radius <= 0.0f) throw ContentError(j.PathOf("ColliderRadius"), "must be above 0");
    round->Collider = tmpl->AddComponent<engine::CircleCollider2D>(radius);
    round->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    // A plain pointer to a component of the template object; the list does not own it, and it
    // lasts as long as the template does.
    rounds.AllOrdnance.push_back(round);
}

// A reward amount of a meta-game pickup: a pickup of nothing is a designer slip.
void ReadQuantity(ContentObject& j, int32_t& quantity) {
    // The value already in `quantity` is the default, and it has to pass the check too. A caller
    // that starts it at 0, as the shard pickup does, thereby makes the key a required one.
    j.Field("Quantity", quantity);
    if (quantity <= 0) throw ContentError(j.PathOf("Quantity"), "must be above 0");
}

// Reads the fields special to a bomb; `ReadPickup` adds the ones shared by the pickups afterwards.
// The component is added first so that its own initial values serve as defaults for whatever the
// file leaves out.
BombPickup* AddBomb(ContentObject& j, engine::Object* tmpl) {
    auto* bomb = tmpl->AddComponent<BombPickup>();
    j.Field("EndScale", bomb->EndScale)
        .Field("EndOverExposure", bomb->EndOverExposure)
        .Field("CountdownTime", bomb->CountdownTime)
        .Field("DamagePercentOfOwner", bomb->DamagePercentOfOwner)
        .Field("HoldWhiteScreenFor", bomb->HoldWhiteScreenFor)
        .Field("ExplosionSFX", bomb->ExplosionSFX)
        .Object("ExplodeVFX", [&](ContentObject& vfx) {
            // `Name` is required only within an `ExplodeVFX` object. A bomb with no such object at
            // all keeps the effect data it was constructed with.
            vfx.Required("Name", bomb->ExplodeVFX.Name).Field("Scale", bomb->ExplodeVFX.Scale);
            ReadPoint(vfx, "Offset", bomb->ExplodeVFX.Offset);
        });
    ReadRange(j, "VibrationRange", bomb->VibrationRange);
    // The swell and the glow are stepped per second of the countdown.
    if (bomb->CountdownTime <= 0.0f) throw ContentError(j.PathOf("CountdownTime"), "must be above 0");
    if (bomb->EndScale <= 0.0f) throw ContentError(j.PathOf("EndScale"), "must be above 0");
    // Zero is allowed here and for the white screen below, in contrast to the countdown and the
    // end scale, which must be strictly positive.
    if (bomb->DamagePercentOfOwner < 0.0f) throw ContentError(j.PathOf("DamagePercentOfOwner"), "must not be negative");
    if (bomb->HoldWhiteScreenFor < 0.0f) throw ContentError(j.PathOf("HoldWhiteScreenFor"), "must not be negative");
    return bomb;
}

// The component of a pickup kind, with the fields only that kind has.
PickupBase* AddPickup(ContentObject& j, const std::string& kind, engine::Object* tmpl) {
    // A plain chain over the kind's name. In each branch the component is created before its
    // fields are read, so its construction values are the defaults. A new pickup kind needs a
    // branch here and a decision in `AwardNeedsCollector`, which otherwise counts it as needing a
    // collector.
    if (kind == "CoinPickup") {
        auto* coin = tmpl->AddComponent<CoinPickup>();
        j.Field("CoinsGiven", coin->CoinsGiven);
        return coin;
    }
    if (kind == "XPPickup") {
        auto* xp = tmpl->AddComponent<XPPickup>();
        j.Field("XPGiven", xp->XPGiven);
        return xp;
    }
    if (kind == "HealthPickup") {
        auto* health = tmpl->AddComponent<HealthPickup>();
        j.Field("UsePercentage", health->UsePercentage)
            .Field("PercentOfRecipientHealth", health->PercentOfRecipientHealth)
            .Field("AmountOfHealthGiven", health->AmountOfHealthGiven);
        return health;
    }
    // This kind has no fields of its own, so the shared ones in `ReadPickup` are the whole of its
    // record.
    if (kind == "MagnetPickup") return tmpl->AddComponent<MagnetPickup>();
    if (kind == "JackpotPickup") {
        auto* jackpot = tmpl->AddComponent<JackpotPickup>();
        j.Field("IsGoldOnly", jackpot->IsGoldOnly);
        return jackpot;
    }
    if (kind == "BombPickup") return AddBomb(j, tmpl);
    // The meta-game rewards: the material or character comes with each drop, the amount here.
    if (kind == "GearPickup") {
        auto* gear = tmpl->AddComponent<GearPickup>();
        ReadQuantity(j, gear->Quantity);
        return gear;
    }
    if (kind == "ShardPickup") {
        auto* shard = tmpl->AddComponent<ShardPickup>();
        // Read into a signed local because the pickup's field is unsigned. Checking before the
        // cast matters: -1 cast straight to 32 unsigned bits would become 4294967295 and pass as a
        // large amount.
        int32_t quantity = 0;
        ReadQuantity(j, quantity);
        shard->Quantity = static_cast<uint32_t>(quantity);
        return shard;
    }
    if (kind == "GearXPPickup") {
        auto* currency = tmpl->AddComponent<GearXPPickup>();
        ReadQuantity(j, currency->Quantity);
        j.EnumField("Currency", currency->Currency, Between(protos::ENERGY_CURRENCY, protos::XP_GACHA_CURRENCY));
        // The unspecified currency is refused with the wording for a missing field, which makes
        // `Currency` required in effect for this kind.
        if (currency->Currency == protos::UNSPECIFIED_CURRENCY)
            throw ContentError(j.PathOf("Currency"), "missing required field");
        return currency;
    }
    // Reached after `ReadPickup` has already made the template object. That object is in the
    // shared list, so nothing has to be undone here.
    throw ContentError(j.PathOf("Kind"), "no pickup kind named \"" + kind + "\"");
}

// Whether a pickup's award needs the member that collected it; the others may be awarded at teardown.
bool AwardNeedsCollector(const PickupBase* pickup) {
    // Lists the kinds that can do without a collector, so the answer for a kind not named here is
    // yes. That errs towards refusing `PickupIfMissionEnds` for a newly added pickup until it is
    // listed. Classes derived from a listed one count as that kind.
    return !dynamic_cast<const BombPickup*>(pickup) && !dynamic_cast<const GearPickup*>(pickup) &&
           !dynamic_cast<const ShardPickup*>(pickup) && !dynamic_cast<const GearXPPickup*>(pickup);
}

// Turns one record into a pickup template: the name and kind first, then the fields special to the
// kind, then the shared ones, and last the collider and renderer. The finished component is filed
// by name for the drop tables, the objectives and the scenes' pickup pools.
void ReadPickup(ContentObject& j, Templates& templates, std::map<std::string, PickupBase*>& pickups) {
    std::string name;
    std::string kind;
    j.Required("InternalIdentifier", name).Required("Kind", kind);
    // Looked up in the map rather than through `Unique`, since the map itself holds the names.
    // `emplace` does not overwrite an existing entry, so without this check a second record would
    // leave a template that no name leads to.
    if (pickups.contains(name)) throw ContentError(j.PathOf("InternalIdentifier"), "a second pickup named \"" + name + "\"");
    engine::Object* tmpl = templates.Make(name, Consts::PickupsLayer);
    PickupBase* pickup = AddPickup(j, kind, tmpl);
    pickup->InternalIdentifier = name;
    // The collider size used when the file gives none; it has to pass the same check as a written
    // one.
    float radius = 0.05f;
    j.Field("AffectedByMagnet", pickup->AffectedByMagnet)
        .Field("PickupIfMissionEnds", pickup->PickupIfMissionEnds)
        .Field("PickupSFX", pickup->PickupSFX)
        .Field("ColliderRadius", radius);
    // Awarding at teardown needs a member to give it to: these kinds would give nothing then.
    if (pickup->PickupIfMissionEnds && AwardNeedsCollector(pickup))
        throw ContentError(j.PathOf("PickupIfMissionEnds"), "a " + kind + " needs a collector, so it cannot be awarded after the mission");
    if (radius <= 0.0f) throw ContentError(j.PathOf("ColliderRadius"), "must be above 0");
    pickup->Collider = tmpl->AddComponent<engine::CircleCollider2D>(radius);
    pickup->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    pickups.emplace(name, pickup);
}

// What a drop table or an objective's rewards may name: the pickup templates, and the roster's
// character ids whose shards drop.
struct DropTargets {
    // Both members are references into the `Reading` of the current load, so a `DropTargets` is
    // good only during that load. It sees entries added after it was made, but a name is looked up
    // at the moment a drop is read, so pickups and characters must already be filled by then.
    const std::map<std::string, PickupBase*>& pickups;
    const std::set<int32_t>& characters;
};

// A pickup a drop table or an objective gives, named by its template. A material or a shard
// pickup takes what it gives from the drop: without it the spawn has nothing to show or record.
void ReadPickupDrop(ContentObject& j, const DropTargets& targets, DropData::PickupDropData& drop) {
    // The two enum fields are first held to their valid ranges, and then, depending on the type of
    // the template found, to the values that make sense for it. A drop of another kind may leave
    // `CharId` and `GameMaterialType` out.
    j.Field("WeightedChance", drop.WeightedChance)
        .Required("PickupType", drop.PickupType)
        .Field("HasSubType", drop.HasSubType)
        .EnumField("CharId", drop.CharId, protos::ProtoCharacterId_IsValid)
        .EnumField("GameMaterialType", drop.GameMaterialType,
                   Between(GameMaterial::MatType::None, GameMaterial::MatType::Count));
    // The pickup is found through its name now, but the drop keeps the name and not the pointer.
    const auto found = targets.pickups.find(drop.PickupType);
    if (found == targets.pickups.end())
        throw ContentError(j.PathOf("PickupType"), "no pickup template named \"" + drop.PickupType + "\"");
    // A weight of 0 is allowed for a single candidate; `ReadDrops` makes sure that the candidates
    // of a roll do not add up to 0 together.
    if (drop.WeightedChance < 0.0f) throw ContentError(j.PathOf("WeightedChance"), "must not be negative");
    // `None` and `Count` lie within what the range check accepts, since it is given both as its
    // ends, but neither is a material a gear pickup can give.
    if (dynamic_cast<const GearPickup*>(found->second) &&
        (drop.GameMaterialType == GameMaterial::MatType::None || drop.GameMaterialType == GameMaterial::MatType::Count))
        throw ContentError(j.PathOf("GameMaterialType"), "a GearPickup drop names the material it gives");
    if (dynamic_cast<const ShardPickup*>(found->second)) {
        if (drop.CharId == protos::Char_Id_None)
            throw ContentError(j.PathOf("CharId"), "a ShardPickup drop names the character it gives shards of");
        // A valid enum value is not enough: the id must also belong to a character of this game's
        // roster. An id that exists in the protocol but has no record in the characters file is
        // refused here.
        if (!targets.characters.contains(drop.CharId))
            throw ContentError(j.PathOf("CharId"), "no character with the id " + std::to_string(drop.CharId));
    }
}

// Reads a table made of separate rolls. Each roll has its own chance and a list of weighted
// candidates, and is checked as a whole before it is added, so the table never holds a roll
// without a candidate to choose.
void ReadDrops(ContentObject& j, const DropTargets& targets, DropData& table) {
    j.Field("SpawnPickupWithInertia", table.SpawnPickupWithInertia).Field("DropRadius", table.DropRadius);
    if (table.DropRadius < 0.0f) throw ContentError(j.PathOf("DropRadius"), "must not be negative");
    j.Objects("Drops", [&](ContentObject& r) {
        DropData::SingleDrop roll;
        r.Field("PercentChanceOfDrop", roll.PercentChanceOfDrop);
        // In spite of the field's name this is a fraction and not a percentage: 0.25 passes as one
        // chance in four, while 25 is refused.
        if (roll.PercentChanceOfDrop < 0.0f || roll.PercentChanceOfDrop > 1.0f)
            throw ContentError(r.PathOf("PercentChanceOfDrop"), "not a chance between 0 and 1");
        r.Objects("Pickups", [&](ContentObject& p) {
            // The slot is added first and filled in place. The reference from `back()` is used up
            // before the next candidate is added, which matters because growing the vector may
            // move its elements.
            roll.Pickups.emplace_back();
            ReadPickupDrop(p, targets, roll.Pickups.back());
        });
        if (roll.Pickups.empty()) throw ContentError(r.PathOf("Pickups"), "a roll needs at least one pickup");
        // The weights need not add up to 1, only to more than nothing. Candidates weighing 0 and 2
        // pass with a total of 2; two candidates weighing 0 are refused, as nothing could be drawn
        // from them.
        float total = 0.0f;
        for (const auto& candidate : roll.Pickups) total += candidate.WeightedChance;
        if (total <= 0.0f) throw ContentError(r.PathOf("Pickups"), "the weights add up to nothing");
        table.Drops.push_back(std::move(roll));
    });
}

// The enemy kinds added beside the game's own.
std::map<std::string, ContentLibrary::EnemyKind>& AddedEnemyKinds() {
    // A static inside the function is constructed at the first call, so a kind can be registered
    // from another file's static initialisation without depending on the order in which files are
    // initialised.
    static std::map<std::string, ContentLibrary::EnemyKind> kinds;
    return kinds;
}

// The component of an enemy kind: the game's own, else one added beside them.
EnemyBaseClass* MakeEnemy(ContentObject& j, const std::string& kind, engine::Object* tmpl) {
    // The game's own names are tested first, then the registry. The result can therefore be of a
    // type unknown to this code, and `AddEnemy` works out what fields it has from its base classes
    // instead of its kind name.
    if (kind == "GenericEnemy") return tmpl->AddComponent<GenericEnemy>();
    if (kind == "GenericBoss") return tmpl->AddComponent<GenericBoss>();
    if (kind == "RunnerEnemy") return tmpl->AddComponent<RunnerEnemy>();
    if (kind == "DefenseEnemy") return tmpl->AddComponent<DefenseEnemy>();
    if (const auto added = AddedEnemyKinds().find(kind); added != AddedEnemyKinds().end()) return added->second(tmpl);
    throw ContentError(j.PathOf("Kind"), "no enemy kind named \"" + kind + "\"");
}

// The component of an enemy kind, with the fields only that kind has; an added kind built on one
// of the game's takes that one's fields.
EnemyBaseClass* AddEnemy(ContentObject& j, const std::string& kind, engine::Object* tmpl) {
    // The casts below test the object and not the kind string, so an added kind that derives from
    // `GenericBoss` takes the boss fields as well. An added kind derived from none of the three
    // classes gets just the shared fields of `ReadEnemy`.
    EnemyBaseClass* enemy = MakeEnemy(j, kind, tmpl);
    if (auto* boss = dynamic_cast<GenericBoss*>(enemy)) {
        // Set before `ReadEnemy` reads the shared fields, so it acts as the default for this kind:
        // a boss record need not say `IsBoss`, and one that does say it has the last word.
        boss->IsBoss = true;
        j.Field("IncomingWarningDelay", boss->IncomingWarningDelay)
            .Field("PulseSpeed", boss->PulseSpeed)
            .Field("MinAlphaForPulse", boss->MinAlphaForPulse);
        if (boss->IncomingWarningDelay < 0.0f) throw ContentError(j.PathOf("IncomingWarningDelay"), "must not be negative");
    } else if (auto* runner = dynamic_cast<RunnerEnemy*>(enemy)) {
        j.Field("TrackPlayer", runner->TrackPlayer);
    } else if (auto* walker = dynamic_cast<DefenseEnemy*>(enemy)) {
        j.Field("AllowHorizMovement", walker->AllowHorizMovement);
    }
    return enemy;
}

// Builds one enemy template: the component of its kind, the shared figures with their limits, a
// collider for hits and a second one for crowding. Its drop table is checked against `targets`, so
// the pickups and the roster have to be complete before the first enemy is read.
void ReadEnemy(ContentObject& j, Templates& templates, std::map<std::string, EnemyBaseClass*>& enemies,
               const DropTargets& targets) {
    std::string name;
    // The kind assumed when the record names none, so ordinary enemies can leave the key out. The
    // bosses and the runner and defense enemies have to state theirs.
    std::string kind = "GenericEnemy";
    j.Required("InternalIdentifier", name).Field("Kind", kind);
    if (enemies.contains(name)) throw ContentError(j.PathOf("InternalIdentifier"), "a second enemy named \"" + name + "\"");
    engine::Object* tmpl = templates.Make(name, Consts::EnemyCollisionLayer);
    EnemyBaseClass* enemy = AddEnemy(j, kind, tmpl);
    enemy->InternalIdentifier = name;
    float radius = 0.08f;
    float crowdRadius = 0.1f;
    j.Field("BaseHealth", enemy->BaseHealth)
        .Field("BaseAttack", enemy->BaseAttack)
        .Field("DamagePercentPerSecToPlayerOnContact", enemy->DamagePercentPerSecToPlayerOnContact)
        .Field("Speed", enemy->Speed)
        .Field("ShouldSpawnInsideFrustum", enemy->ShouldSpawnInsideFrustum)
        .Field("MinRadiusAroundPlayer", enemy->MinRadiusAroundPlayer)
        .Field("MaxRadiusAroundPlayer", enemy->MaxRadiusAroundPlayer)
        .Field("IsRecyclable", enemy->IsRecyclable)
        .Field("IsBoss", enemy->IsBoss)
        .Field("IgnoreKnockback", enemy->IgnoreKnockback)
        .Field("ColliderRadius", radius)
        .Field("CrowdColliderRadius", crowdRadius)
        .Object("Drops", [&](ContentObject& d) { ReadDrops(d, targets, enemy->Drops); });
    if (enemy->BaseHealth <= 0.0f) throw ContentError(j.PathOf("BaseHealth"), "must be above 0");
    // Equal radii pass and place the enemy at one exact distance; an outer radius smaller than the
    // inner one would leave no distance to choose.
    if (enemy->MaxRadiusAroundPlayer < enemy->MinRadiusAroundPlayer)
        throw ContentError(j.PathOf("MaxRadiusAroundPlayer"), "below MinRadiusAroundPlayer");
    if (radius <= 0.0f) throw ContentError(j.PathOf("ColliderRadius"), "must be above 0");
    if (crowdRadius <= 0.0f) throw ContentError(j.PathOf("CrowdColliderRadius"), "must be above 0");
    // Has to follow the field chain, which is what fills `BaseAttack`. Moved above it, the total
    // would be taken from the construction value and ignore the file.
    enemy->TotalAttack = enemy->BaseAttack;
    enemy->Collider = tmpl->AddComponent<engine::CircleCollider2D>(radius);
    enemy->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    // A layer belongs to an object and not to a collider, so the crowding collider gets a child
    // object of its own. The enemy's body stays on `EnemyCollisionLayer` while this one lies on
    // `CrowdControlLayer`, and the two can have different radii (0.08 and 0.1 by default).
    engine::Object* crowd = engine::Object::Create("crowd", tmpl->transform());
    crowd->layer = Consts::CrowdControlLayer;
    enemy->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(crowdRadius);
    enemies.emplace(name, enemy);
}

// The weapon kinds added beside the game's own.
std::map<std::string, ContentLibrary::WeaponKind>& AddedWeaponKinds() {
    // Built at first use for the same reason as the enemy registry. It is consulted by `ReadGun`
    // alone, so added weapon kinds are available to `AttachedWeapons` and not to `RunnerWeapons`.
    static std::map<std::string, ContentLibrary::WeaponKind> kinds;
    return kinds;
}

// A weapon level: one gun on its own child object of the member.
WeaponBase* ReadGun(ContentObject& j, engine::Object* member, const std::string& weaponName,
                    const std::set<std::string>& rounds) {
    // Handles a level of an `AttachedWeapons` entry. The kind is settled before a child object is
    // created, so an unknown name leaves nothing behind on the member.
    std::string kind = "TurretGun";
    j.Field("Kind", kind);
    if (kind != "TurretGun") {
        const auto added = AddedWeaponKinds().find(kind);
        if (added == AddedWeaponKinds().end()) throw ContentError(j.PathOf("Kind"), "no weapon kind named \"" + kind + "\"");
        // An added kind is handed its child object and none of the JSON, so it sets its own
        // figures. `ProjectileType` and `TimeBetweenShots` below are read for the built-in gun
        // only.
        return added->second(engine::Object::Create(weaponName, member->transform()));
    }
    auto* gun = engine::Object::Create(weaponName, member->transform())->AddComponent<TurretGun>();
    j.Required("ProjectileType", gun->ProjectileType).Field("TimeBetweenShots", gun->TimeBetweenShots);
    // The round must have a template from the ordnance file. Checking at the load turns a misspelt
    // name into an error that points at the very level, rather than a gun with nothing to fire.
    if (!rounds.contains(gun->ProjectileType))
        throw ContentError(j.PathOf("ProjectileType"), "no round named \"" + gun->ProjectileType + "\"");
    // A gap of 0 seconds between shots is refused along with negative ones, here and in
    // `ReadRunnerGun`.
    if (gun->TimeBetweenShots <= 0.0f) throw ContentError(j.PathOf("TimeBetweenShots"), "must be above 0");
    return gun;
}

// A level of a runner and defense weapon: one gun on its own child object of the member.
WeaponBase* ReadRunnerGun(ContentObject& j, engine::Object* member, const std::string& weaponName,
                          const std::set<std::string>& rounds) {
    // The counterpart of `ReadGun` for `RunnerWeapons`. It has one built-in kind and does not look
    // at the registry of added weapon kinds, so `Kind` can do no more than repeat the default.
    std::string kind = "RunnerWeapon";
    j.Field("Kind", kind);
    if (kind != "RunnerWeapon") throw ContentError(j.PathOf("Kind"), "no runner weapon kind named \"" + kind + "\"");
    auto* gun = engine::Object::Create(weaponName, member->transform())->AddComponent<RunnerWeapon>();
    j.Required("ProjectileType", gun->ProjectileType)
        .Field("NumRoundsPerShot", gun->NumRoundsPerShot)
        .Field("FireArc", gun->FireArc)
        .Field("TimeBetweenShots", gun->TimeBetweenShots)
        .Field("EnterCoolDownAfterNumShots", gun->EnterCoolDownAfterNumShots)
        .Field("CooldownTime", gun->CooldownTime)
        .Field("ShouldTargetEnemies", gun->ShouldTargetEnemies);
    if (!rounds.contains(gun->ProjectileType))
        throw ContentError(j.PathOf("ProjectileType"), "no round named \"" + gun->ProjectileType + "\"");
    if (gun->TimeBetweenShots <= 0.0f) throw ContentError(j.PathOf("TimeBetweenShots"), "must be above 0");
    if (gun->NumRoundsPerShot < 1) throw ContentError(j.PathOf("NumRoundsPerShot"), "must be at least 1");
    // Accepts -1 and anything from 1 upwards: 3 means a cooldown after three shots and -1 switches
    // it off. Both 0 and -2 are refused.
    if (gun->EnterCoolDownAfterNumShots == 0 || gun->EnterCoolDownAfterNumShots < -1)
        throw ContentError(j.PathOf("EnterCoolDownAfterNumShots"), "not a number of shots (or -1 for never)");
    return gun;
}

// The in-mission template of a roster character: the controls of every mode and its weapons.
PlayableChar* ReadMember(ContentObject& j, Templates& templates, const std::string& id,
                         const std::set<std::string>& rounds) {
    // The template carries the controls of each mode side by side instead of being built per mode.
    // Each weapon level hangs below it as a child object, so the whole character is one tree in
    // the template list.
    engine::Object* tmpl = templates.Make(id, Consts::PlayerCollisionLayer);
    auto* member = tmpl->AddComponent<PlayableChar>();
    member->InternalIdentifier = id;
    float radius = 0.15f;
    // The traits are enums in the character but plain numbers in the file, so they pass through
    // these integers. A trait the file leaves out becomes 0.
    int32_t traits[3] = {0, 0, 0};
    j.Field("ColliderRadius", radius).Field("TraitOne", traits[0]).Field("TraitTwo", traits[1]).Field("TraitThree", traits[2]);
    member->TraitOne = static_cast<CharTraits::TypeOne>(traits[0]);
    member->TraitTwo = static_cast<CharTraits::TypeTwo>(traits[1]);
    member->TraitThree = static_cast<CharTraits::TypeThree>(traits[2]);
    member->Collider = tmpl->AddComponent<engine::CircleCollider2D>(radius);
    member->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    member->LocalPlayer = tmpl->AddComponent<LocalPlayerControl>();
    member->SquadAI = tmpl->AddComponent<SquadAI>();
    member->DeadAI = tmpl->AddComponent<DeadAI>();
    member->DroppingIn = tmpl->AddComponent<DroppingInControl>();
    // The controls of the runner and defense modes.
    member->RunnerControl = tmpl->AddComponent<RunnerPlayerControl>();
    member->RunnerSquad = tmpl->AddComponent<RunnerSquadAI>();
    member->DeadRunner = tmpl->AddComponent<DeadRunnerAI>();
    member->WaitingOnObject = tmpl->AddComponent<::WaitingOnObject>();
    member->DefenseSquad = tmpl->AddComponent<DefenseSquadAI>();
    // The controls of an arena battle, which either squad fights under.
    member->ArenaAI = tmpl->AddComponent<ArenaAI>();
    member->DeadArenaAI = tmpl->AddComponent<DeadArenaAI>();
    // Each entry becomes one ability whose `UpgradeTree` holds its guns in the order of the file,
    // so moving a level in the JSON changes its rank. `WeaponName` must be read before the tree,
    // because each gun's child object is named after it.
    j.Objects("RunnerWeapons", [&](ContentObject& w) {
        auto weapon = std::make_shared<WeaponAbility>();
        w.Required("WeaponName", weapon->WeaponName).Field("IsLockedByDefault", weapon->IsLockedByDefault);
        w.Objects("UpgradeTree", [&](ContentObject& level) {
            weapon->UpgradeTree.push_back(ReadRunnerGun(level, tmpl, weapon->WeaponName, rounds));
        });
        // Tested after the levels were read, so a missing `UpgradeTree` and an empty one give the
        // same error.
        if (weapon->UpgradeTree.empty()) throw ContentError(w.PathOf("UpgradeTree"), "a weapon needs at least one level");
        member->RunnerWeapons.push_back(std::move(weapon));
    });
    // The same shape as the runner weapons, but the levels go through `ReadGun` and so may use
    // added weapon kinds. The two lists are independent: neither has to be present, and a weapon
    // may appear in both.
    j.Objects("AttachedWeapons", [&](ContentObject& w) {
        auto weapon = std::make_shared<WeaponAbility>();
        w.Required("WeaponName", weapon->WeaponName).Field("IsLockedByDefault", weapon->IsLockedByDefault);
        w.Objects("UpgradeTree", [&](ContentObject& level) {
            weapon->UpgradeTree.push_back(ReadGun(level, tmpl, weapon->WeaponName, rounds));
        });
        if (weapon->UpgradeTree.empty()) throw ContentError(w.PathOf("UpgradeTree"), "a weapon needs at least one level");
        member->AttachedWeapons.push_back(std::move(weapon));
    });
    return member;
}

// Adds one character to the roster and records its two identities: the designer name, which arena
// squads use, and the numeric id, which shard drops use. `serverIds` becomes the `characters` set
// of `DropTargets`.
void ReadCharacter(ContentObject& j, Templates& templates, CharList& roster, std::set<std::string>& ids,
                   std::set<int32_t>& serverIds, const std::set<std::string>& rounds) {
    auto base = std::make_shared<CharBaseData>();
    j.Required("InternalIdentifier", base->InternalIdentifier)
        .Field("DisplayName", base->DisplayName)
        .EnumField("ID", base->ID, protos::ProtoCharacterId_IsValid)
        .Field("StartingStarLevel", base->StartingStarLevel)
        .Field("UnlockFromStart", base->UnlockFromStart)
        .Field("BaseAttack", base->BaseAttack)
        .Field("BaseHealth", base->BaseHealth)
        .Field("BasePickupRadius", base->BasePickupRadius);
    Unique(ids, base->InternalIdentifier, j.PathOf("InternalIdentifier"), "character");
    // The id is compared even when the file leaves it out. Two records without `ID` keep the same
    // default, so the second of them is refused as a duplicate.
    if (!serverIds.insert(base->ID).second)
        throw ContentError(j.PathOf("ID"), "a second character with the id " + std::to_string(base->ID));
    // A character with no display name is shown under its identifier. This comes after `Unique`,
    // which judges the identifier only; display names may repeat.
    if (base->DisplayName.empty()) base->DisplayName = base->InternalIdentifier;
    j.Object("InGameChar", [&](ContentObject& m) {
        base->InGameChar = ReadMember(m, templates, base->InternalIdentifier, rounds);
    });
    // The pointer is still null exactly when the record had no `InGameChar` object, because the
    // lambda above is what sets it. A roster entry without a template is therefore not possible
    // after a successful load.
    if (!base->InGameChar) throw ContentError(j.PathOf("InGameChar"), "missing required field");
    roster.List.push_back(std::move(base));
}

// The fields every event kind has.
void ReadEventBase(ContentObject& j, MissionEventBase& event) {
    // Called first by each event reader, before the fields of its kind. Note that the key `name`
    // is written in lower case, unlike its neighbours.
    j.Field("name", event.name)
        .Field("StopMissionClock", event.StopMissionClock)
        .Field("IsCheckpointEvent", event.IsCheckpointEvent)
        .Field("BlockingEvent", event.BlockingEvent)
        .Field("RepeatingEvent", event.RepeatingEvent)
        .Field("NumberOfTimesToRepeat", event.NumberOfTimesToRepeat)
        .Field("Cooldown", event.Cooldown);
}

// An enemy type an event names must be one the mission pools: spawns of another are dropped
// without a word.
void NeedPooled(const std::set<std::string>& pooled, const std::string& name, const std::string& path) {
    if (!pooled.contains(name)) throw ContentError(path, "no enemy template named \"" + name + "\" in EnemyTemplates");
}

// One half of a gate: the weights of what it offers, their sizes, and the destructible a new
// character comes trapped on.
void ReadGateHalf(ContentObject& j, GateSetupData::GateData& half, const std::set<std::string>& destructibles) {
    // One range check shared by the six upgrade and downgrade values, so a downgrade field may
    // hold a value that is an increase; the direction is not examined here.
    const auto percentage = Between(PercentageEnums::PlusFivePct, PercentageEnums::DividedByTen);
    j.Field("NewCharacterWeight", half.NewCharacterWeight)
        .Field("WeaponUpgradeWeight", half.WeaponUpgradeWeight)
        .Field("StatUpgradeWeight", half.StatUpgradeWeight)
        .Field("WeaponDowngradeWeight", half.WeaponDowngradeWeight)
        .Field("StatDowngradeWeight", half.StatDowngradeWeight)
        .Field("NothingWeight", half.NothingWeight)
        .Field("AttackWeight", half.AttackWeight)
        .Field("HealthWeight", half.HealthWeight)
        .Field("CritWeight", half.CritWeight)
        .EnumField("AttackUpgradeVal", half.AttackUpgradeVal, percentage)
        .EnumField("AttackDowngradeVal", half.AttackDowngradeVal, percentage)
        .EnumField("HealthUpgradeVal", half.HealthUpgradeVal, percentage)
        .EnumField("HealthDowngradeVal", half.HealthDowngradeVal, percentage)
        .EnumField("CritUpgradeVal", half.CritUpgradeVal, percentage)
        .EnumField("CritDowngradeVal", half.CritDowngradeVal, percentage)
        .Field("DestructibleObjectID", half.DestructibleObjectID)
        .Field("ObjHealthMultiplier", half.ObjHealthMultiplier);
    // Pairs each weight with its key so the loop below can name the one at fault. The array copies
    // the numbers, so it has to be built after the fields are read. A weight added to the chain
    // above also needs a line here to be checked.
    const std::pair<const char*, float> weights[] = {
        {"NewCharacterWeight", half.NewCharacterWeight}, {"WeaponUpgradeWeight", half.WeaponUpgradeWeight},
        {"StatUpgradeWeight", half.StatUpgradeWeight},   {"WeaponDowngradeWeight", half.WeaponDowngradeWeight},
        {"StatDowngradeWeight", half.StatDowngradeWeight}, {"NothingWeight", half.NothingWeight},
        {"AttackWeight", half.AttackWeight},             {"HealthWeight", half.HealthWeight},
        {"CritWeight", half.CritWeight}};
    for (const auto& [key, weight] : weights)
        if (weight < 0.0f) throw ContentError(j.PathOf(key), "must not be negative");
    if (half.ObjHealthMultiplier <= 0.0f) throw ContentError(j.PathOf("ObjHealthMultiplier"), "must be above 0");
    // A gate half that offers no new character may leave the destructible out. With
    // `NewCharacterWeight` at 0.5 an empty id is refused. An id that is given must name a pooled
    // destructible even when the weight is 0, so a stale name does not slip by.
    if (half.DestructibleObjectID.empty()) {
        if (half.NewCharacterWeight > 0.0f)
            throw ContentError(j.PathOf("DestructibleObjectID"), "a new character comes trapped on a destructible");
    } else if (!destructibles.contains(half.DestructibleObjectID)) {
        throw ContentError(j.PathOf("DestructibleObjectID"),
                           "no destructible template named \"" + half.DestructibleObjectID + "\" in DestructibleObjTemplates");
    }
}

// An obstacle a spawn event names must be one the mission pools, or it would spawn nothing.
void NeedPooledObject(const std::set<std::string>& pooled, const std::string& name, const std::string& path) {
    if (!pooled.contains(name))
        throw ContentError(path, "no destructible template named \"" + name + "\" in DestructibleObjTemplates");
}

// Shared by a single obstacle and the objects of a formation. It takes the `ContentObject` the
// number came from, so the error path leads to the right object of the formation.
void NeedHealthMultiplier(ContentObject& j, float multiplier) {
    if (multiplier <= 0.0f) throw ContentError(j.PathOf("HealthMultiplier"), "must be above 0");
}

// The obstacles of the runner track: one at a random x in a range, or a fixed formation.
std::unique_ptr<MissionEventBase> ReadObstacles(ContentObject& j, const std::string& kind,
                                                const std::set<std::string>& destructibles) {
    // The caller has already narrowed `kind` down to two names, so whatever is not the single
    // obstacle is read as a formation without another test. An obstacle kind added in `ReadEvent`
    // would need its own branch here.
    if (kind == "DestructibleObjSpawnEvent") {
        auto one = std::make_unique<DestructibleObjSpawnEvent>();
        ReadEventBase(j, *one);
        j.Required("Type", one->Type).Field("HealthMultiplier", one->HealthMultiplier);
        ReadRange(j, "RangePosX", one->RangePosX);
        // The names are checked against what this mission pools and not against the destructibles
        // that exist: a template from the destructibles file that the mission does not list is
        // refused.
        NeedPooledObject(destructibles, one->Type, j.PathOf("Type"));
        NeedHealthMultiplier(j, one->HealthMultiplier);
        return one;
    }
    auto formation = std::make_unique<MultiDestructibleObjSpawnEvent>();
    ReadEventBase(j, *formation);
    j.Objects("Objects", [&](ContentObject& o) {
        MultiDestructibleObjSpawnEvent::MultiObjData object;
        o.Required("Type", object.Type).Field("HealthMultiplier", object.HealthMultiplier);
        ReadPoint(o, "Pos", object.Pos);
        NeedPooledObject(destructibles, object.Type, o.PathOf("Type"));
        NeedHealthMultiplier(o, object.HealthMultiplier);
        formation->Objects.push_back(std::move(object));
    });
    // An absent `Objects` list ends here as well, since it leaves the formation as empty as an
    // empty array does.
    if (formation->Objects.empty()) throw ContentError(j.PathOf("Objects"), "a formation needs an object");
    return formation;
}

// `destructibles`: those the mission pools, where its kind has any (a runner mission's gates and
// obstacles).
std::unique_ptr<MissionEventBase> ReadEvent(ContentObject& j, const std::set<std::string>& pooled,
                                            const std::set<std::string>* destructibles) {
    // Reads the kind and then builds the matching event, returned through its base class. The
    // caller owns the result. Events that bring in enemies are held to `pooled`, so the mission's
    // pools have to be read before its timeline.
    std::string kind;
    j.Required("Kind", kind);
    // A null `destructibles` and an empty set mean different things. Null says that this timeline
    // does not belong to a runner mission and refuses the kind outright; an empty set allows the
    // kind but then refuses any obstacle name, because none is pooled.
    if (kind == "DestructibleObjSpawnEvent" || kind == "MultiDestructibleObjSpawnEvent") {
        if (!destructibles) throw ContentError(j.PathOf("Kind"), "an obstacle comes only on a runner mission's timeline");
        return ReadObstacles(j, kind, *destructibles);
    }
    if (kind == "GateSpawnEvent") {
        if (!destructibles) throw ContentError(j.PathOf("Kind"), "a gate comes only on a runner mission's timeline");
        auto gate = std::make_unique<GateSpawnEvent>();
        ReadEventBase(j, *gate);
        // Either half may be left out. It then keeps its construction values and skips the checks
        // of `ReadGateHalf`, which run just for a half that is present.
        j.Object("LeftGate", [&](ContentObject& g) { ReadGateHalf(g, gate->GateData.LeftGate, *destructibles); })
            .Object("RightGate", [&](ContentObject& g) { ReadGateHalf(g, gate->GateData.RightGate, *destructibles); });
        return gate;
    }
    if (kind == "GeneralSpawnEvent") {
        auto spawn = std::make_unique<GeneralSpawnEvent>();
        ReadEventBase(j, *spawn);
        j.Required("EnemyType", spawn->EnemyType)
            .Field("DelayBetweenSpawns", spawn->DelayBetweenSpawns)
            .Field("NumEnemiesToSpawnEachTime", spawn->NumEnemiesToSpawnEachTime)
            .Field("TotalEnemiesToSpawn", spawn->TotalEnemiesToSpawn)
            .Field("MaxAllowedAliveAtOnce", spawn->MaxAllowedAliveAtOnce);
        NeedPooled(pooled, spawn->EnemyType, j.PathOf("EnemyType"));
        // The spawn counts carry no check here, so this delay is the one figure of the event with
        // a limit.
        if (spawn->DelayBetweenSpawns <= 0.0f) throw ContentError(j.PathOf("DelayBetweenSpawns"), "must be above 0");
        return spawn;
    }
    if (kind == "RunnerSpawnEvent" || kind == "DefenseSpawnEvent") {
        std::unique_ptr<MissionEventBase> made;
        // The two wave types have fields of the same names, and the generic lambda is instantiated
        // once for each of them. A field added here must exist in both classes.
        auto read = [&](auto& wave) {
            ReadEventBase(j, wave);
            j.Required("EnemyType", wave.EnemyType).Field("NumEnemies", wave.NumEnemies).Field("MaxRadiusForClump", wave.MaxRadiusForClump);
            ReadRange(j, "ClumpCenterRangeX", wave.ClumpCenterRangeX);
            NeedPooled(pooled, wave.EnemyType, j.PathOf("EnemyType"));
            if (wave.NumEnemies <= 0) throw ContentError(j.PathOf("NumEnemies"), "must be above 0");
            if (wave.MaxRadiusForClump < 0.0f) throw ContentError(j.PathOf("MaxRadiusForClump"), "must not be negative");
        };
        if (kind == "RunnerSpawnEvent") {
            auto clump = std::make_unique<RunnerSpawnEvent>();
            read(*clump);
            // The concrete pointer is filled first and converted to the base class afterwards,
            // because the fields read above are not reachable through `MissionEventBase`.
            made = std::move(clump);
        } else {
            auto wave = std::make_unique<DefenseSpawnEvent>();
            read(*wave);
            made = std::move(wave);
        }
        return made;
    }
    if (kind == "MissionEndEvent") {
        // Ending the mission takes no settings beyond the shared ones, such as its name and its
        // cooldown.
        auto end = std::make_unique<MissionEndEvent>();
        ReadEventBase(j, *end);
        return end;
    }
    if (kind == "BossFightEvent") {
        auto fight = std::make_unique<BossFightEvent>();
        ReadEventBase(j, *fight);
        j.Required("Bosses", fight->Bosses)
            .Field("DelayBeforeBossSpawn", fight->DelayBeforeBossSpawn)
            .Field("ClearAllCurrentlyActiveEvents", fight->ClearAllCurrentlyActiveEvents)
            .Field("PauseAllOtherEvents", fight->PauseAllOtherEvents)
            .Field("BossSpawnSFX", fight->BossSpawnSFX);
        if (fight->Bosses.empty()) throw ContentError(j.PathOf("Bosses"), "a boss fight needs a boss");
        // The loop gives each boss its own path, so a misspelt second boss is reported at its
        // element of `Bosses` and not at the whole list.
        for (std::size_t i = 0; i < fight->Bosses.size(); ++i)
            NeedPooled(pooled, fight->Bosses[i], ContentRead::Element(j.PathOf("Bosses"), i));
        // Fewer delays than bosses are accepted: three bosses with two delays pass. Three delays
        // for two bosses are refused, as the last one would belong to nobody.
        if (fight->DelayBeforeBossSpawn.size() > fight->Bosses.size())
            throw ContentError(j.PathOf("DelayBeforeBossSpawn"), "more delays than bosses");
        return fight;
    }
    throw ContentError(j.PathOf("Kind"), "no event kind named \"" + kind + "\"");
}

// A timeline of events, each naming an enemy type the mission pools.
void ReadEventList(ContentObject& list, MissionEventList& events, const std::set<std::string>& pooled,
                   const std::set<std::string>* destructibles = nullptr) {
    // The events are kept in the order of the file; nothing here sorts them by `EventStartTime`.
    // The `destructibles` argument defaults to null, which shuts gates and obstacles out of the
    // timeline unless the caller passes a set.
    list.Objects("Events", [&](ContentObject& e) {
        MissionEventList::EventData data;
        e.Required("EventStartTime", data.EventStartTime).Required("EventDuration", data.EventDuration);
        if (data.EventStartTime < 0.0f) throw ContentError(e.PathOf("EventStartTime"), "must not be negative");
        if (data.EventDuration < 0.0f) throw ContentError(e.PathOf("EventDuration"), "must not be negative");
        std::unique_ptr<MissionEventBase> event;
        // `event` stays null if the entry has no `Event` object, which the next check reports. A
        // kind that is present but wrong has thrown inside `ReadEvent` by then.
        e.Object("Event", [&](ContentObject& ev) { event = ReadEvent(ev, pooled, destructibles); });
        if (!event) throw ContentError(e.PathOf("Event"), "missing required field");
        // From here on the event is shared and constant: what a mission's play changes about it
        // has to be kept outside the definition.
        data.Event = std::shared_ptr<const MissionEventBase>(std::move(event));
        events.Events.push_back(std::move(data));
    });
}

// An objective of an objective list: kill a number of one enemy type, which its own timeline
// brings in, or reach the map's next destination.
std::unique_ptr<MissionObjectiveBase> ReadObjective(ContentObject& j, const std::set<std::string>& pooled,
                                                    const DropTargets& targets) {
    // Creates the objective for its kind, reads what the kinds have in common through the base
    // class, and checks the kill target at the end. Its own timeline uses the mission's enemy
    // pools, and its rewards follow the same rules as enemy drops.
    std::string kind;
    j.Required("Kind", kind);
    std::unique_ptr<MissionObjectiveBase> objective;
    // Remains null for a destination objective, so it doubles as the sign that the kill checks
    // below apply.
    KillEnemiesObjective* kill = nullptr;
    if (kind == "KillEnemiesObjective") {
        auto made = std::make_unique<KillEnemiesObjective>();
        // Taken before the `unique_ptr` gives up its object. The object stays where it is when
        // ownership passes to `objective`, so the pointer remains good.
        kill = made.get();
        objective = std::move(made);
        j.Required("EnemyType", kill->EnemyType)
            .Field("NumEnemies", kill->NumEnemies)
            .Field("TriggerEventsAfterEnemiesGone", kill->TriggerEventsAfterEnemiesGone);
    } else if (kind == "DestObjective") {
        objective = std::make_unique<DestObjective>();
    } else {
        throw ContentError(j.PathOf("Kind"), "no objective kind named \"" + kind + "\"");
    }
    j.Field("ObjectiveDescription", objective->ObjectiveDescription)
        .Field("ObjectiveCompleteMessage", objective->ObjectiveCompleteMessage)
        .Field("DelayAfterCompletion", objective->DelayAfterCompletion)
        .Field("bPreventIncrementalTimeCheckpoints", objective->bPreventIncrementalTimeCheckpoints)
        .Object("Events", [&](ContentObject& list) { ReadEventList(list, objective->Events, pooled); })
        .Objects("Rewards", [&](ContentObject& r) {
            objective->Rewards.emplace_back();
            ReadPickupDrop(r, targets, objective->Rewards.back());
        });
    if (kill) {
        // Placed after the shared fields, so a fault in the objective's events or rewards is
        // reported before an unknown `EnemyType`.
        NeedPooled(pooled, kill->EnemyType, j.PathOf("EnemyType"));
        if (kill->NumEnemies <= 0) throw ContentError(j.PathOf("NumEnemies"), "must be above 0");
    }
    return objective;
}

// A mark of a map: a child object at its local position, written as [x, y].
engine::Transform* ReadMark(ContentObject& j, const char* key, engine::Object* map) {
    // `Need` demands the key, so a caller with an optional mark asks `Find` first, as is done for
    // `AttachPoint` and the track's side limits. Despite its name, `map` can be any object: the
    // runner's finish line and an arena's scene manager are passed as well.
    const auto& value = j.Need(key);
    std::vector<float> at;
    ContentRead::Value(value, j.PathOf(key), at);
    if (at.size() != 2) throw ContentError(j.PathOf(key), "expected [x, y]");
    engine::Transform* mark = engine::Object::Create(key, map->transform())->transform();
    // The position is relative to the object the mark hangs on, with a depth of 0.
    mark->localPosition = {at[0], at[1], 0.0f};
    return mark;
}

// A list of marks under one key. The child objects share the key as their name, so they are told
// apart by their place in the returned vector, which follows the file. An empty array gives an
// empty vector, and it is up to the caller to ask for a minimum.
std::vector<engine::Transform*> ReadMarks(ContentObject& j, const char* key, engine::Object* map) {
    std::vector<std::vector<float>> points;
    j.Required(key, points);
    std::vector<engine::Transform*> marks;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].size() != 2) throw ContentError(ContentRead::Element(j.PathOf(key), i), "expected [x, y]");
        engine::Transform* mark = engine::Object::Create(key, map->transform())->transform();
        mark->localPosition = {points[i][0], points[i][1], 0.0f};
        marks.push_back(mark);
    }
    return marks;
}

// A destructible template of the runner track: a box on the destructible layer, optionally
// holding a trapped character at its `AttachPoint`.
void ReadDestructible(ContentObject& j, Templates& templates, std::map<std::string, DestructibleObj*>& destructibles,
                      const DropTargets& targets) {
    // Makes one destructible template. Its drop table goes through `ReadDrops`, so it depends on
    // the pickups and the roster; runner missions then choose from the finished map of templates
    // through their pools.
    std::string name;
    std::string kind = "DestructibleObj";
    j.Required("InternalIdentifier", name).Field("Kind", kind);
    if (kind != "DestructibleObj") throw ContentError(j.PathOf("Kind"), "no destructible kind named \"" + kind + "\"");
    if (destructibles.contains(name))
        throw ContentError(j.PathOf("InternalIdentifier"), "a second destructible named \"" + name + "\"");
    engine::Object* tmpl = templates.Make(name, Consts::DestructibleObjLayer);
    auto* obj = tmpl->AddComponent<DestructibleObj>();
    obj->InternalIdentifier = name;
    // A box of one unit by one unit unless the file says otherwise. The length is checked before
    // the elements, since the test stops at the first condition that holds and a one-number array
    // has no `size[1]`.
    std::vector<float> size{1.0f, 1.0f};
    j.Field("Health", obj->Health)
        .Field("DamagePerSecToPlayer", obj->DamagePerSecToPlayer)
        .Field("AttachHeight", obj->AttachHeight)
        .Field("SFXOnDestroy", obj->SFXOnDestroy)
        .Field("ColliderSize", size)
        .Object("Drops", [&](ContentObject& d) { ReadDrops(d, targets, obj->Drops); });
    if (obj->Health <= 0.0f) throw ContentError(j.PathOf("Health"), "must be above 0");
    if (size.size() != 2 || size[0] <= 0.0f || size[1] <= 0.0f)
        throw ContentError(j.PathOf("ColliderSize"), "expected [width, height] above 0");
    obj->Collider = tmpl->AddComponent<engine::BoxCollider2D>(engine::Vector2(size[0], size[1]));
    obj->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    // Only asked for when present, because `ReadMark` refuses a record without the key. Without it
    // `AttachPoint` keeps its initial value.
    if (j.Find("AttachPoint")) obj->AttachPoint = ReadMark(j, "AttachPoint", tmpl);
    destructibles.emplace(name, obj);
}

// A map template of the runner or defense kind, its marks as child objects.
void ReadMap(ContentObject& j, Templates& templates, std::map<std::string, MapBase*>& maps) {
    // The kind decides the component and the marks it needs; the wrap and the outer boundaries are
    // read for the three kinds at the end. The map is filed under its name last, for missions and
    // arena scenes to refer to.
    std::string name;
    std::string kind;
    j.Required("Name", name).Required("Kind", kind);
    if (maps.contains(name)) throw ContentError(j.PathOf("Name"), "a second map named \"" + name + "\"");
    engine::Object* tmpl = templates.Make(name, 0);
    MapBase* map = nullptr;
    if (kind == "MapRunner") {
        auto* runner = tmpl->AddComponent<MapRunner>();
        // Must come before the two marks below, which hang on this one. Their numbers in the file
        // are therefore offsets from the line: with the line at [0, 100], a trigger written as [0,
        // -5] lies at y = 95 of the map.
        runner->FinishLineTrans = ReadMark(j, "FinishLineTrans", tmpl);
        // The finish line's bottom edge and the squad's trigger move with the line.
        runner->FinishLineBottomTrans = ReadMark(j, "FinishLineBottomTrans", runner->FinishLineTrans->gameObject());
        runner->PlayerTriggerTrans = ReadMark(j, "PlayerTriggerTrans", runner->FinishLineTrans->gameObject());
        // The track's side limits, which hold the squad and what spawns ahead of it; a track
        // without them is the line x = 0.
        if (j.Find("LeftBoundary") || j.Find("RightBoundary")) {
            // Giving just one of the two sides is refused, because `ReadMark` demands both keys
            // once either is there.
            runner->LeftBoundary = ReadMark(j, "LeftBoundary", tmpl);
            runner->RightBoundary = ReadMark(j, "RightBoundary", tmpl);
            // Comparing local positions is enough, as both marks hang directly on the map's
            // object. Equal values are refused, since the track would have no width.
            if (runner->RightBoundary->localPosition.x <= runner->LeftBoundary->localPosition.x)
                throw ContentError(j.PathOf("RightBoundary"), "not right of LeftBoundary");
        }
        map = runner;
    } else if (kind == "MapDefense") {
        auto* defense = tmpl->AddComponent<MapDefense>();
        defense->MapBoundsLeft = ReadMark(j, "MapBoundsLeft", tmpl);
        defense->MapBoundsRight = ReadMark(j, "MapBoundsRight", tmpl);
        defense->MeleeEnemyStopTrans = ReadMark(j, "MeleeEnemyStopTrans", tmpl);
        defense->BaseCollisionTrans = ReadMark(j, "BaseCollisionTrans", tmpl);
        // The order of the file is the order of the places. Their number is free apart from
        // needing at least one, whereas the star positions below must be exactly three.
        defense->CharPositions = ReadMarks(j, "CharPositions", tmpl);
        defense->StarPositions = ReadMarks(j, "StarPositions", tmpl);
        j.Field("DamageFlashTime", defense->DamageFlashTime)
            .Field("DelayBetweenFlashes", defense->DelayBetweenFlashes)
            .Field("RepairTime", defense->RepairTime)
            .Field("RepairIntensity", defense->RepairIntensity);
        if (defense->MapBoundsRight->localPosition.x <= defense->MapBoundsLeft->localPosition.x)
            throw ContentError(j.PathOf("MapBoundsRight"), "not right of MapBoundsLeft");
        if (defense->CharPositions.empty()) throw ContentError(j.PathOf("CharPositions"), "a defense map needs a place for the squad");
        if (defense->StarPositions.size() != 3) throw ContentError(j.PathOf("StarPositions"), "expected the three stars' places");
        map = defense;
    } else if (kind == "MapBase") {
        // The plain kind: an open map with optional destinations. Missions that name such a map
        // through `OptionalMap` refuse the other two kinds.
        map = tmpl->AddComponent<MapBase>();
        j.Field("ObjectivesPickRandomDestination", map->ObjectivesPickRandomDestination);
        j.Objects("Destinations", [&](ContentObject& d) {
            engine::Object* place = engine::Object::Create("Destination", tmpl->transform());
            auto* node = place->AddComponent<DestinationNode>();
            float radius = 0.5f;
            std::vector<float> at;
            // The position is read into a vector first so that its length can be checked before it
            // is used. `radius` keeps 0.5 when the destination gives none.
            d.Required("At", at).Field("Description", node->Description).Field("Radius", radius);
            if (at.size() != 2) throw ContentError(d.PathOf("At"), "expected [x, y]");
            if (radius <= 0.0f) throw ContentError(d.PathOf("Radius"), "must be above 0");
            place->transform()->localPosition = {at[0], at[1], 0.0f};
            // The area's collider sits on a child of the destination, not on the node's own
            // object, and takes its centre from the destination's position.
            node->ObjectiveArea = engine::Object::Create("Area", place->transform())->AddComponent<engine::CircleCollider2D>(radius);
            map->Destinations.push_back(node);
        });
    } else {
        throw ContentError(j.PathOf("Kind"), "no map kind named \"" + kind + "\"");
    }
    j.Field("TileWrap", map->TileWrap);
    ReadPoint(j, "TopLeftBoundary", map->TopLeftBoundary);
    ReadPoint(j, "BottomRightBoundary", map->BottomRightBoundary);
    // The y axis points up here, so the bottom right corner has the larger x and the smaller y:
    // [-10, 10] with [10, -10] passes, and swapping them is refused. Corners with equal
    // coordinates pass too.
    if (map->BottomRightBoundary.x < map->TopLeftBoundary.x || map->BottomRightBoundary.y > map->TopLeftBoundary.y)
        throw ContentError(j.PathOf("BottomRightBoundary"), "not below and right of TopLeftBoundary");
    maps.emplace(name, map);
}

// A mission's pools of one kind of template: each names a template of `templates`, once, with a
// pool above 0; the names go into `pooled`.
template <class Info, class T>
void ReadPools(ContentObject& j, const char* field, const char* kind, const std::map<std::string, T*>& templates,
               std::set<std::string>& pooled, std::vector<Info>& out) {
    // Turns a list of names and sizes into pool entries that point at the templates. The caller
    // keeps `pooled` for checking what its events name, which is why pools are read before
    // timelines. One template name can appear once per list.
    j.Objects(field, [&](ContentObject& t) {
        std::string name;
        Info info;
        t.Required("Template", name).Field("PoolSize", info.PoolSize);
        const auto it = templates.find(name);
        if (it == templates.end())
            throw ContentError(t.PathOf("Template"), std::string("no ") + kind + " template named \"" + name + "\"");
        if (info.PoolSize <= 0) throw ContentError(t.PathOf("PoolSize"), "must be above 0");
        // The insert into `pooled` also reports a repeat. It comes after the lookup, so the set
        // holds only names that do have a template.
        if (!pooled.insert(name).second) throw ContentError(t.PathOf("Template"), "\"" + name + "\" is pooled twice");
        info.Template = it->second;
        out.push_back(info);
    });
}

// The fields every mission kind has, and the enemy types it pools (`pooled`).
void ReadMissionBase(ContentObject& j, GameMissionBase& mission, const std::map<std::string, EnemyBaseClass*>& enemies,
                     std::set<std::string>& pooled) {
    // Comes first in each branch of `ReadMission`: it fills `pooled`, without which the events and
    // objectives read afterwards would have their enemy names refused. `MissionType` keeps what
    // the mission's constructor set unless the file gives one.
    j.Required("Name", mission.Name)
        .EnumField("MissionType", mission.MissionType,
                   Between(GameMissionBase::GameplayType::Survivor, GameMissionBase::GameplayType::Defense))
        .Field("GlobalEnemyDamageMultiplier", mission.GlobalEnemyDamageMultiplier)
        .Field("GlobalEnemyHealthMultiplier", mission.GlobalEnemyHealthMultiplier)
        .Field("CantDie", mission.CantDie)
        .Field("RollForSpawnEverySecs", mission.RollForSpawnEverySecs)
        .Field("PercentChanceOfCrateSpawning", mission.PercentChanceOfCrateSpawning)
        .EnumField("Flashlight", mission.Flashlight,
                   Between(GameMissionBase::FlashlightType::SmoothCircle, GameMissionBase::FlashlightType::Off));
    ReadPools(j, "EnemyTemplates", "enemy", enemies, pooled, mission.EnemyTemplates);
}

// The map a runner or defense mission is played on, of the kind the mission needs.
template <class Kind>
MapBase* NeedMap(ContentObject& j, const std::map<std::string, MapBase*>& maps, const char* kindName) {
    std::string name;
    j.Required("Map", name);
    const auto it = maps.find(name);
    if (it == maps.end()) throw ContentError(j.PathOf("Map"), "no map named \"" + name + "\"");
    // The cast checks the map's class and not the kind string. A runner mission on a defense map
    // would lack the finish line and its marks, so it is refused at the load.
    if (!dynamic_cast<Kind*>(it->second)) throw ContentError(j.PathOf("Map"), "\"" + name + "\" is not a " + kindName);
    return it->second;
}

// The map a regular mission is played on, when it names one: one of the plain kind.
MapBase* OptionalMap(ContentObject& j, const std::map<std::string, MapBase*>& maps) {
    // Returns null when the mission names no map, which the missions using this accept. A map that
    // is named has to exist.
    if (!j.Find("Map")) return nullptr;
    std::string name;
    j.Required("Map", name);
    const auto it = maps.find(name);
    if (it == maps.end()) throw ContentError(j.PathOf("Map"), "no map named \"" + name + "\"");
    // The two special kinds derive from `MapBase`, so a cast to the base would accept them all;
    // they have to be ruled out by name. A further map class would need to be added here and in
    // `ReadArenaValues`.
    if (dynamic_cast<MapRunner*>(it->second) || dynamic_cast<MapDefense*>(it->second))
        throw ContentError(j.PathOf("Map"), "\"" + name + "\" is not a MapBase");
    return it->second;
}

// The objectives of an objective list, owned by the library; a destination objective needs
// destinations on the mission's map to walk to.
void ReadObjectiveList(ContentObject& j, ObjectiveListMission& mission, const std::set<std::string>& pooled,
                       const DropTargets& targets,
                       std::vector<std::unique_ptr<MissionObjectiveBase>>& objectives) {
    // Expects `mission.Map` and `pooled` to be set already: the destination check looks at the map
    // and the kill objectives look at the pools. Reading the map after this would make each
    // destination objective fail.
    j.Field("ChooseRandomObjectives", mission.ChooseRandomObjectives)
        .Field("NumberOfObjectivesToPick", mission.NumberOfObjectivesToPick)
        .Objects("Objectives", [&](ContentObject& o) {
            // `objectives` owns the objects, and the mission keeps plain pointers to them. Growth
            // of the vector moves the `unique_ptr`s and not what they point at, so pointers handed
            // out earlier stay good.
            objectives.push_back(ReadObjective(o, pooled, targets));
            if (dynamic_cast<DestObjective*>(objectives.back().get()) && (!mission.Map || mission.Map->Destinations.empty()))
                throw ContentError(o.PathOf("Kind"), "a destination objective needs a Map with Destinations");
            mission.Objectives.push_back(objectives.back().get());
        });
    if (mission.Objectives.empty()) throw ContentError(j.PathOf("Objectives"), "an objective mission needs an objective");
    // The number to pick matters only when the choice is random: picking 3 of 2 is refused then,
    // and ignored otherwise. `std::cmp_greater` compares the signed count with the unsigned size
    // without converting one into the other's type.
    if (mission.ChooseRandomObjectives &&
        (mission.NumberOfObjectivesToPick <= 0 ||
         std::cmp_greater(mission.NumberOfObjectivesToPick, mission.Objectives.size())))
        throw ContentError(j.PathOf("NumberOfObjectivesToPick"), "not between 1 and the number of objectives");
}

// The mission type a kind's own constructor sets; a file may only repeat it.
void KeepType(ContentObject& j, const GameMissionBase& mission, GameMissionBase::GameplayType type) {
    // Runs after `ReadMissionBase`, which may have replaced the constructor's value by the file's.
    // Leaving `MissionType` out passes, as does writing the matching one.
    if (mission.MissionType != type) throw ContentError(j.PathOf("MissionType"), "not the type of this mission kind");
}

// The destructible templates a runner mission pools (`pooled`), which its gates may name.
void ReadDestructiblePools(ContentObject& j, RunnerMission& mission,
                           const std::map<std::string, DestructibleObj*>& destructibles, std::set<std::string>& pooled) {
    ReadPools(j, "DestructibleObjTemplates", "destructible", destructibles, pooled, mission.DestructibleObjTemplates);
}

std::unique_ptr<GameMissionBase> ReadMission(ContentObject& j, const std::map<std::string, EnemyBaseClass*>& enemies,
                                             const DropTargets& targets,
                                             const std::map<std::string, MapBase*>& maps,
                                             const std::map<std::string, DestructibleObj*>& destructibles,
                                             std::vector<std::unique_ptr<MissionObjectiveBase>>& objectives) {
    // Each branch follows one order: shared fields and enemy pools, then the map, then objectives
    // or timeline. The later steps check names against what the earlier ones collected, so the
    // order within a branch has to be kept.
    std::string kind;
    j.Required("Kind", kind);
    // The enemy names this one mission pools. It starts empty for each mission, so a timeline
    // cannot lean on the pools of another.
    std::set<std::string> pooled;
    if (kind == "SurvivalMission") {
        auto mission = std::make_unique<SurvivalMission>();
        ReadMissionBase(j, *mission, enemies, pooled);
        mission->Map = OptionalMap(j, maps);
        j.Field("MissionObjective", mission->MissionObjective)
            .Object("EventList", [&](ContentObject& list) { ReadEventList(list, mission->EventList, pooled); });
        return mission;
    }
    if (kind == "ObjectiveMission") {
        auto mission = std::make_unique<ObjectiveMission>();
        ReadMissionBase(j, *mission, enemies, pooled);
        mission->Map = OptionalMap(j, maps);
        ReadObjectiveList(j, *mission, pooled, targets, objectives);
        return mission;
    }
    // An objective list against the clock of its own timeline.
    if (kind == "SurviveObjectiveMission") {
        auto mission = std::make_unique<SurviveObjectiveMission>();
        ReadMissionBase(j, *mission, enemies, pooled);
        mission->Map = OptionalMap(j, maps);
        // The objectives bring their own timelines, apart from the mission's `EventList` read
        // next; both are checked against the same enemy pools.
        ReadObjectiveList(j, *mission, pooled, targets, objectives);
        j.Object("EventList", [&](ContentObject& list) { ReadEventList(list, mission->EventList, pooled); });
        return mission;
    }
    if (kind == "RunnerMission") {
        auto mission = std::make_unique<RunnerMission>();
        ReadMissionBase(j, *mission, enemies, pooled);
        // The regular missions have no such check and may set `MissionType` freely within its
        // range.
        KeepType(j, *mission, GameMissionBase::GameplayType::Runner);
        std::vector<float> stars;
        j.Field("NumHitPointsPerHitCounterPoint", mission->NumHitPointsPerHitCounterPoint).Field("StarRankPercentages", stars);
        // An absent or empty list keeps the mission's construction shares; a list that is given
        // must replace the three of them together.
        if (!stars.empty()) {
            if (stars.size() != 3) throw ContentError(j.PathOf("StarRankPercentages"), "expected the three stars' kill shares");
            for (std::size_t i = 0; i < 3; ++i) {
                // Each share must be at least the one before it: [0.3, 0.6, 0.9] passes and so
                // does [0.5, 0.5, 0.9], while [0.5, 0.4, 0.9] is refused at its second element.
                if (stars[i] < 0.0f || stars[i] > 1.0f || (i > 0 && stars[i] < stars[i - 1]))
                    throw ContentError(ContentRead::Element(j.PathOf("StarRankPercentages"), i),
                                       "not a rising share between 0 and 1");
                mission->StarRankPercentages[i] = stars[i];
            }
        }
        mission->Map = NeedMap<MapRunner>(j, maps, "MapRunner");
        // Passed to the timeline by address, which is what permits gates and obstacles there. It
        // must be filled first, and it need not outlive this branch, since the events keep names
        // and not the set.
        std::set<std::string> pooledObjects;
        ReadDestructiblePools(j, *mission, destructibles, pooledObjects);
        j.Object("EventList", [&](ContentObject& list) { ReadEventList(list, mission->EventList, pooled, &pooledObjects); });
        return mission;
    }
    if (kind == "DefenseMission") {
        auto mission = std::make_unique<DefenseMission>();
        ReadMissionBase(j, *mission, enemies, pooled);
        KeepType(j, *mission, GameMissionBase::GameplayType::Defense);
        // Defense events are read without a set of destructibles, so a gate or an obstacle on this
        // timeline is refused.
        mission->Map = NeedMap<MapDefense>(j, maps, "MapDefense");
        j.Object("EventList", [&](ContentObject& list) { ReadEventList(list, mission->EventList, pooled); });
        return mission;
    }
    throw ContentError(j.PathOf("Kind"), "no mission kind named \"" + kind + "\"");
}

// Reads a list of catalogue rewards under `key`; `CampMission` uses it for wins, losses and the
// five duration tiers alike. The entry shares the catalogue's reward object, so the catalogue has
// to be loaded before the content.
void ReadMissionRewards(ContentObject& j, const char* key, const RewardDataConfig& catalogue,
                        std::vector<MissionRewardData>& out) {
    j.Objects(key, [&](ContentObject& r) {
        MissionRewardData entry;
        std::string id;
        r.Required("Reward", id)
            .Field("RewardChance", entry.RewardChance)
            .Field("FirstTimeOnly", entry.FirstTimeOnly)
            .Field("StarLevel", entry.StarLevel);
        entry.Reward = RewardCatalogues::Lookup(catalogue.Data, id);
        if (!entry.Reward) throw ContentError(r.PathOf("Reward"), "no reward named \"" + id + "\"");
        // A fraction, as in the drop tables: 1 is certain and 50 is refused.
        if (entry.RewardChance < 0.0f || entry.RewardChance > 1.0f)
            throw ContentError(r.PathOf("RewardChance"), "not a chance between 0 and 1");
        out.push_back(std::move(entry));
    });
}

// Used for campaigns as well as single missions. The values are stored as read, and an entry may
// give fewer than the three traits.
void ReadTraitRequirements(ContentObject& j, const char* key, std::vector<TraitRequirements>& out) {
    j.Objects(key, [&](ContentObject& t) {
        TraitRequirements requirement;
        t.Field("TraitOne", requirement.TraitOne).Field("TraitTwo", requirement.TraitTwo).Field("TraitThree", requirement.TraitThree);
        out.push_back(requirement);
    });
}

// The mission scenes the game builds, and the scene manager kind each one has.
SceneManagerBase* AddSceneManager(engine::Object* holder, const std::string& scene) {
    // Maps the scene names of the scenes file to manager types. An unknown name gives null, which
    // `Scenes` turns into an error with the right path. A new scene also needs its fields in
    // `ReadSceneManager`, and an entry in the `played` list if its values are to be demanded.
    if (scene == "Game") return holder->AddComponent<GameSceneManager>();
    if (scene == "Runner") return holder->AddComponent<RunnerSceneManager>();
    if (scene == "Defense") return holder->AddComponent<DefenseSceneManager>();
    if (scene == "Arena") return holder->AddComponent<ArenaSceneManager>();
    return nullptr;
}

// Where a squad of the arena starts: a mark under the scene manager's object, written as [x, y].
engine::ObjRef<engine::Transform> ReadStart(ContentObject& j, const char* key, SceneManagerBase& manager) {
    // An empty reference stands for a start the file does not give. Otherwise a mark is created
    // under the manager, so the load's check and each later scene make marks of their own.
    if (!j.Find(key)) return {};
    return ReadMark(j, key, manager.gameObject());
}

// Called from `ReadSceneManager` for the arena's manager, both on the throwaway object of the load
// and on a real scene's one. It writes to nothing but `arena` and its child objects.
void ReadArenaValues(ContentObject& j, ArenaSceneManager& arena, const std::map<std::string, MapBase*>& maps) {
    std::vector<float> cam;
    j.Field("DamageModifierForArena", arena.DamageModifierForArena)
        .Field("DelayAfterBattleForResults", arena.DelayAfterBattleForResults)
        .Field("CamStartPos", cam);
    if (arena.DamageModifierForArena <= 0.0f) throw ContentError(j.PathOf("DamageModifierForArena"), "must be above 0");
    if (arena.DelayAfterBattleForResults < 0.0f)
        throw ContentError(j.PathOf("DelayAfterBattleForResults"), "must not be negative");
    // Asks for the key again rather than testing `cam` for being empty, so that an absent position
    // keeps the manager's value while an empty array is reported as wrong.
    if (j.Find("CamStartPos")) {
        if (cam.size() != 3) throw ContentError(j.PathOf("CamStartPos"), "expected [x, y, z]");
        arena.CamStartPos = {cam[0], cam[1], cam[2]};
    }
    arena.LocalTeamStartPos = ReadStart(j, "LocalTeamStartPos", arena);
    arena.AwayTeamStartPos = ReadStart(j, "AwayTeamStartPos", arena);
    if (j.Find("Map")) {
        std::string name;
        j.Required("Map", name);
        const auto it = maps.find(name);
        if (it == maps.end()) throw ContentError(j.PathOf("Map"), "no map named \"" + name + "\"");
        // The same rule as `OptionalMap` has for missions, so the two should change together.
        // Without a `Map` key the manager's own value is left alone.
        if (dynamic_cast<MapRunner*>(it->second) || dynamic_cast<MapDefense*>(it->second))
            throw ContentError(j.PathOf("Map"), "\"" + name + "\" is not a MapBase");
        arena.Map = it->second;
    }
}

// The manager's class picks the fields, as the JSON has no kind of its own here. A manager that is
// none of the three classes reads nothing.
void ReadSceneManager(ContentObject& j, SceneManagerBase& manager, const std::map<std::string, MapBase*>& maps) {
    if (auto* game = dynamic_cast<GameSceneManager*>(&manager)) {
        j.Field("NumberOfXPGemsOnStart", game->NumberOfXPGemsOnStart)
            .Field("MinDistanceFromSpawnForXP", game->MinDistanceFromSpawnForXP)
            .Field("MaxDistanceFromSpawnForXP", game->MaxDistanceFromSpawnForXP)
            .Field("DelayBeforeAutoVacuum", game->DelayBeforeAutoVacuum)
            .Field("SurvivalMissionsHaveDefaultObjective", game->SurvivalMissionsHaveDefaultObjective);
        if (game->NumberOfXPGemsOnStart < 0) throw ContentError(j.PathOf("NumberOfXPGemsOnStart"), "must not be negative");
        // Equal distances pass; a maximum below the minimum would leave no distance at which to
        // scatter the gems.
        if (game->MaxDistanceFromSpawnForXP < game->MinDistanceFromSpawnForXP)
            throw ContentError(j.PathOf("MaxDistanceFromSpawnForXP"), "below MinDistanceFromSpawnForXP");
    } else if (auto* defense = dynamic_cast<DefenseSceneManager*>(&manager)) {
        j.Field("PlayableCharsSort", defense->PlayableCharsSort)
            .Field("ProjectileSort", defense->ProjectileSort)
            .Field("MuzzleFlashSort", defense->MuzzleFlashSort);
    } else if (auto* arena = dynamic_cast<ArenaSceneManager*>(&manager)) {
        ReadArenaValues(j, *arena, maps);
    }
}

// Fills one scene's pickup manager and its pools. It runs at the load with the `Reading`'s pickups
// and again in `SetUpScene` with the library's, which hold the same templates after the move.
void ReadPickupManager(ContentObject& j, PickupManager& manager, const std::map<std::string, PickupBase*>& pickups) {
    j.Field("Gravity", manager.Gravity)
        .Field("KickCurveTime", manager.KickCurveTime)
        .Field("TrackCurveTime", manager.TrackCurveTime)
        .Field("MaxVelocityPerSec", manager.MaxVelocityPerSec);
    ReadRange(j, "SpawnInertiaRangeY", manager.SpawnInertiaRangeY);
    ReadRange(j, "SpawnSpeedRange", manager.SpawnSpeedRange);
    ReadRange(j, "KickDistanceRange", manager.KickDistanceRange);
    ReadRange(j, "LateralMovementRange", manager.LateralMovementRange);
    if (manager.KickCurveTime <= 0.0f) throw ContentError(j.PathOf("KickCurveTime"), "must be above 0");
    // Zero is accepted for this time and not for `KickCurveTime`, so the tracking phase can be
    // left out and the kick cannot.
    if (manager.TrackCurveTime < 0.0f) throw ContentError(j.PathOf("TrackCurveTime"), "must not be negative");
    if (manager.MaxVelocityPerSec <= 0.0f) throw ContentError(j.PathOf("MaxVelocityPerSec"), "must be above 0");
    // Serves to catch a template pooled twice in this list and is then dropped, as no timeline is
    // checked against pickups.
    std::set<std::string> pooled;
    ReadPools(j, "PickupTemplates", "pickup", pickups, pooled, manager.PickupTemplates);
}

void ReadCamera(ContentObject& j, GameplayCam& camera) {
    j.Field("MaxZoom", camera.MaxZoom)
        .Field("MinZoom", camera.MinZoom)
        .Field("NumZoomLevels", camera.NumZoomLevels)
        .Field("ZoomChangeTime", camera.ZoomChangeTime)
        .Field("RadiusForMaxZoom", camera.RadiusForMaxZoom)
        .Field("RadiusForMinZoom", camera.RadiusForMinZoom)
        .Field("CamOffsetPercentageY", camera.CamOffsetPercentageY)
        .Field("CamZoomLevel", camera.CamZoomLevel)
        .Field("HoldDelayOnOpeningShot", camera.HoldDelayOnOpeningShot)
        .Field("ScrollToPlayerTime", camera.ScrollToPlayerTime)
        .Field("ShakePotency", camera.ShakePotency);
    if (camera.MaxZoom <= 0.0f) throw ContentError(j.PathOf("MaxZoom"), "must be above 0");
    // The names run against the numbers: `MaxZoom` is the closest view and so the smaller figure.
    // A `MaxZoom` of 3 with a `MinZoom` of 6 passes, the reverse is refused, and equal values fix
    // the view.
    if (camera.MinZoom < camera.MaxZoom) throw ContentError(j.PathOf("MinZoom"), "below MaxZoom (the closest view)");
    // The count is stored as a float. Casting to an integer and back drops the fraction, so 4
    // compares equal to itself while 4.5 comes back as 4 and is refused.
    if (camera.NumZoomLevels < 1.0f || camera.NumZoomLevels != static_cast<float>(static_cast<int32_t>(camera.NumZoomLevels)))
        throw ContentError(j.PathOf("NumZoomLevels"), "not a whole number of at least 1");
    if (camera.CamZoomLevel <= 0.0f) throw ContentError(j.PathOf("CamZoomLevel"), "must be above 0");
}

// One scene's values (all but its name) into its new managers and camera, when it has one.
void ReadSceneValues(ContentObject& j, SceneManagerBase& manager, PickupManager& pickups, GameplayCam* camera,
                     const std::map<std::string, PickupBase*>& templates, const std::map<std::string, MapBase*>& maps) {
    // Shared by the check at the load and the set-up of a real scene, so both apply the same rules
    // to the same JSON. A limit added in one of these readers therefore stops a bad file at the
    // load.
    j.Object("SceneManager", [&](ContentObject& m) { ReadSceneManager(m, manager, maps); })
        .Object("PickupManager", [&](ContentObject& m) { ReadPickupManager(m, pickups, templates); });
    // Without a camera the key is left unread. That does no harm in `SetUpScene`, which does not
    // call `Finish`; `Scenes` does call it and therefore passes a camera, or else a valid
    // `GameplayCam` would be refused as unknown.
    if (camera) j.Object("GameplayCam", [&](ContentObject& m) { ReadCamera(m, *camera); });
    // The experience scattered at the start is of the type the regular scene spawns.
    const auto* game = dynamic_cast<const GameSceneManager*>(&manager);
    // Spans two objects, the gem count in the manager and the pools in the pickup manager, so it
    // has to wait until both are read. A count of 0 needs no "XP" pool.
    if (game && game->NumberOfXPGemsOnStart > 0 &&
        std::none_of(pickups.PickupTemplates.begin(), pickups.PickupTemplates.end(),
                     [](const PickupManager::PickupTemplateInfo& info) { return info.Template->InternalIdentifier == "XP"; }))
        throw ContentError(j.PathOf("SceneManager.NumberOfXPGemsOnStart"), "the scene's pickup manager pools no \"XP\" pickups");
}

}  // namespace

// The designer values of one mission scene, kept as read: each load of the scene gives them to
// its new objects.
struct ContentLibrary::Scene {
    // Matches one of the names known to `AddSceneManager`, and occurs once among the kept scenes.
    std::string Name;
    // The whole entry of the scenes file, including its `Scene` key. It is a copy, so it outlives
    // the document it was read from.
    nlohmann::json Values;
};

// What one load reads, kept apart from the library until every file has been taken.
struct ContentLibrary::Reading {
    // The templates created so far, in order of creation. `Load` destroys them when a file is
    // refused and hands them to the library otherwise.
    std::vector<engine::Object*> made;
    // Holds a reference to the `made` of this very object. A `Reading` must therefore stay where
    // it was created: one that was moved or copied would go on recording its templates in the old
    // object's vector.
    Templates templates{made};
    OrdnanceList rounds;
    // Filled by `ReadRound` and used to check the guns' `ProjectileType`. It is not handed to the
    // library, since the names are needed during the load only.
    std::set<std::string> roundNames;
    std::map<std::string, EnemyBaseClass*> enemies;
    std::map<std::string, PickupBase*> pickups;
    std::set<int32_t> characterIds;  // the roster's server ids
    std::map<std::string, MapBase*> maps;
    std::map<std::string, DestructibleObj*> destructibles;
    std::vector<Scene> scenes;
    CharList roster;
    std::vector<ArenaBattle> battles;
    // Keyed by file name and not by the mission's `Name` field. The missions are held by pointer,
    // so their addresses stay the same as entries are added and when the map is moved.
    std::map<std::string, std::unique_ptr<GameMissionBase>> missions;
    // Owns the objectives of the missions above, which point into it; the two go to the library
    // together.
    std::vector<std::unique_ptr<MissionObjectiveBase>> objectives;
    std::shared_ptr<AllCampData> campaigns = std::make_shared<AllCampData>();
    // Borrowed from the configs along with `gachas`. `Load` sets both before calling `All`, and
    // the campaign readers use them without a null check of their own.
    const RewardDataConfig* rewards = nullptr;
    const GachaRewardDataConfig* gachas = nullptr;

    DropTargets Targets() const { return {pickups, characterIds}; }

    // Resolves a list of vault ids to the catalogue's shared entries. An absent key gives an empty
    // list, and an unknown id is reported at its own place in the list.
    void Vaults(ContentObject& j, const char* key, std::vector<std::shared_ptr<GachaRewardData>>& out) const {
        std::vector<std::string> ids;
        j.Field(key, ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto vault = RewardCatalogues::Lookup(gachas->Data, ids[i]);
            if (!vault) throw ContentError(ContentRead::Element(j.PathOf(key), i), "no vault named \"" + ids[i] + "\"");
            out.push_back(std::move(vault));
        }
    }

    // Returns the mission of that file name, reading the file the first time it is asked for.
    // Campaign entries that name the same file share one definition, so a change to that file
    // shows in each of them. `path` is where the name was written and is used for a bad name only.
    GameMissionBase* Mission(const std::string& name, const std::string& path) {
        // Keeps the name to a plain one inside the missions folder: "forest_2" passes, while
        // "forest_2.json", "old/forest" and an empty name are refused.
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
            throw ContentError(path, "\"" + name + "\" is not a mission file name");
        if (const auto it = missions.find(name); it != missions.end()) return it->second.get();
        const File file = Open("missions/" + name);
        std::unique_ptr<GameMissionBase> mission;
        ReadFile(file, [&](ContentObject& top) { mission = ReadMission(top, enemies, Targets(), maps, destructibles, objectives); });
        // Stored after the read has succeeded, so the map holds no half-read mission. The pointer
        // returned remains owned by the map.
        return missions.emplace(name, std::move(mission)).first->second.get();
    }

    // Builds one campaign entry and, through `Mission`, the playable definition behind it. Rewards
    // and vaults are looked up by id now, so an unknown one stops the load rather than coming up
    // when a player earns it.
    std::shared_ptr<CampMissionData> CampMission(ContentObject& j) {
        auto entry = std::make_shared<CampMissionData>();
        std::string missionFile;
        j.Required("MissionName", entry->MissionName)
            .Field("EnergyCost", entry->EnergyCost)
            .Field("NumberOfAttempts", entry->NumberOfAttempts)
            .Required("MissionData", missionFile)
            .Field("NeededCharacters", entry->NeededCharacters)
            .Field("PartialWinRewards", entry->PartialWinRewards)
            .Field("DurationRewardTier1", entry->DurationRewardTier1)
            .Field("DurationRewardTier2", entry->DurationRewardTier2)
            .Field("DurationRewardTier3", entry->DurationRewardTier3)
            .Field("DurationRewardTier4", entry->DurationRewardTier4)
            .Field("DurationRewardTier5", entry->DurationRewardTier5)
            .Field("DurationForTier1", entry->DurationForTier1)
            .Field("DurationForTier2", entry->DurationForTier2)
            .Field("DurationForTier3", entry->DurationForTier3)
            .Field("DurationForTier4", entry->DurationForTier4)
            .Field("DurationForTier5", entry->DurationForTier5);
        if (entry->EnergyCost < 0) throw ContentError(j.PathOf("EnergyCost"), "must not be negative");
        ReadTraitRequirements(j, "MissionRequirements", entry->MissionRequirements);
        // The reward lists differ in key and destination alone. A list that the file leaves out
        // stays empty.
        ReadMissionRewards(j, "Rewards", *rewards, entry->Rewards);
        ReadMissionRewards(j, "LossMissionRewards", *rewards, entry->LossMissionRewards);
        ReadMissionRewards(j, "Tier1Rewards", *rewards, entry->Tier1Rewards);
        ReadMissionRewards(j, "Tier2Rewards", *rewards, entry->Tier2Rewards);
        ReadMissionRewards(j, "Tier3Rewards", *rewards, entry->Tier3Rewards);
        ReadMissionRewards(j, "Tier4Rewards", *rewards, entry->Tier4Rewards);
        ReadMissionRewards(j, "Tier5Rewards", *rewards, entry->Tier5Rewards);
        Vaults(j, "GachaRewards", entry->GachaRewards);
        Vaults(j, "LossMissionGachas", entry->LossMissionGachas);
        Vaults(j, "IdleGachaRewards", entry->IdleGachaRewards);
        std::vector<std::string> idle;
        j.Field("IdleRewards", idle);
        // Idle rewards are a bare list of ids, without the chance or star level that
        // `MissionRewardData` carries, so they are looked up directly.
        for (std::size_t i = 0; i < idle.size(); ++i) {
            auto reward = RewardCatalogues::Lookup(rewards->Data, idle[i]);
            if (!reward) throw ContentError(ContentRead::Element(j.PathOf("IdleRewards"), i), "no reward named \"" + idle[i] + "\"");
            entry->IdleRewards.push_back(std::move(reward));
        }
        // The definition is read last, so this entry's own errors come first.
        entry->MissionData = Mission(missionFile, j.PathOf("MissionData"));
        return entry;
    }

    // `challenge` comes from the list the campaign stands in and not from its record, so a file
    // cannot contradict its own grouping.
    std::shared_ptr<CampData> Campaign(ContentObject& j, bool challenge) {
        auto campaign = std::make_shared<CampData>();
        j.Required("CampaignName", campaign->CampaignName)
            .Field("MinCharacters", campaign->MinCharacters)
            .Field("IsTutorial", campaign->IsTutorial)
            .Field("MaxAttemptRefreshPerMission", campaign->MaxAttemptRefreshPerMission)
            .Field("MinLevel", campaign->MinLevel)
            .Field("FlavorText", campaign->FlavorText)
            .Field("DaysOfTheWeek", campaign->DaysOfTheWeek)
            .Field("AttemptsPerDay", campaign->AttemptsPerDay)
            .Field("campaignDescriptionLocKey", campaign->campaignDescriptionLocKey);
        campaign->IsChallengeCampaign = challenge;
        // Two fields carry the same set of days. The copy is made after the read, and the range
        // check that follows covers both, as a refused value ends the load.
        campaign->DaysOfWeekInt = campaign->DaysOfTheWeek;
        // Seven days take seven bits, and 127 is 1 + 2 + 4 + 8 + 16 + 32 + 64, all of them set. A
        // value such as 5 (1 + 4) stands for two days; 128 would need an eighth bit and is
        // refused.
        if (campaign->DaysOfTheWeek < 0 || campaign->DaysOfTheWeek > 127)
            throw ContentError(j.PathOf("DaysOfTheWeek"), "not a set of days (0 to 127)");
        ReadTraitRequirements(j, "TraitRequirements", campaign->TraitRequirements);
        std::set<std::string> names;
        j.Objects("Missions", [&](ContentObject& m) {
            auto mission = CampMission(m);
            // Names must differ within this campaign. The mission has been read in full by now, so
            // its own errors are reported ahead of a repeated name.
            Unique(names, mission->MissionName, m.PathOf("MissionName"), "mission");
            campaign->Missions.push_back(std::move(mission));
        });
        return campaign;
    }

    // Fills the campaign data in place and reads each mission file the campaigns name along the
    // way. It is the step that needs the enemies, maps, destructibles and reward catalogues ready.
    void Campaigns(ContentObject& j) {
        AllCampData& all = *campaigns;
        std::set<int32_t> storyTypes;
        std::set<int32_t> challengeTypes;
        j.Objects("StoryCampaignData", [&](ContentObject& e) {
            auto entry = std::make_shared<AllCampData::StoryStorageData>();
            e.EnumField("CampaignType", entry->CampaignType,
                        Between(AllCampData::StoryCampaign::Heros, AllCampData::StoryCampaign::Patrol));
            // The type is recorded even when the entry leaves it out: two entries without
            // `CampaignType` both keep the default, and the second is refused.
            if (!storyTypes.insert(static_cast<int32_t>(entry->CampaignType)).second)
                throw ContentError(e.PathOf("CampaignType"), "a second story campaign of this type");
            e.Object("Campaign", [&](ContentObject& c) { entry->Campaign = Campaign(c, false); });
            if (!entry->Campaign) throw ContentError(e.PathOf("Campaign"), "missing required field");
            all.StoryCampaignData.push_back(std::move(entry));
        });
        // The same as the story list, with an energy currency added and a set of types of its own.
        // The flag passed to `Campaign` is what marks these as challenges.
        j.Objects("ChallengeCampaignData", [&](ContentObject& e) {
            auto entry = std::make_shared<AllCampData::ChallengeStorageData>();
            e.EnumField("CampaignType", entry->CampaignType,
                        Between(AllCampData::ChallengeCampaign::Challenge1, AllCampData::ChallengeCampaign::Challenge6))
                .EnumField("Currency", entry->Currency, Between(protos::CHALLENGE1_ENERGY, protos::CHALLENGE6_ENERGY));
            if (!challengeTypes.insert(static_cast<int32_t>(entry->CampaignType)).second)
                throw ContentError(e.PathOf("CampaignType"), "a second challenge campaign of this type");
            e.Object("Campaign", [&](ContentObject& c) { entry->Campaign = Campaign(c, true); });
            if (!entry->Campaign) throw ContentError(e.PathOf("Campaign"), "missing required field");
            all.ChallengeCampaignData.push_back(std::move(entry));
        });
        // These keys stand at the top of the file beside the two lists and apply to the campaigns
        // together. They are taken without range checks.
        j.Field("AttemptRefreshCost", all.AttemptRefreshCost)
            .Field("RushAttemptsPerDay", all.RushAttemptsPerDay)
            .Field("QuickEarningCost", all.QuickEarningCost)
            .Field("RushMaxRefreshes", all.RushMaxRefreshes)
            .Field("IdleRewardDuration", all.IdleRewardDuration)
            .Field("IdleRewardMaxDuration", all.IdleRewardMaxDuration)
            .Field("QuickEarnRewardTimeAmount", all.QuickEarnRewardTimeAmount)
            .Field("PatrolMaxRefreshes", all.PatrolMaxRefreshes);
    }

    // Checks the values of each scene by reading them into real components, then keeps the JSON
    // for `SetUpScene`. Pickups and maps must be loaded, as the scenes name both.
    void Scenes(ContentObject& j) {
        const nlohmann::json& found = j.Need("Scenes");
        const nlohmann::json* list = &found;
        if (!list->is_array()) throw ContentError(j.PathOf("Scenes"), "expected an array, got " + ContentRead::KindOf(*list));
        // Walks the array by hand instead of through `Objects`, because the raw JSON of each entry
        // is needed for keeping. That makes the element's path and the call to `Finish` this
        // loop's own business.
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string at = ContentRead::Element(j.PathOf("Scenes"), i);
            ContentObject entry((*list)[i], at);
            std::string name;
            entry.Required("Scene", name);
            for (const Scene& seen : scenes)
                if (seen.Name == name) throw ContentError(entry.PathOf("Scene"), "a second scene named \"" + name + "\"");
            // Read once into throwaway objects of the scene's kinds, so a bad value stops the load.
            engine::Object* scratch = engine::Object::CreateTemplate("Scene values");
            // Destroys the scratch object when the loop body is left, whether by reaching its end
            // or by an exception from one of the readers. It is declared before anything that can
            // throw.
            struct Gone {
                engine::Object* object;
                ~Gone() { engine::DestroyImmediate(object); }
            } gone{scratch};
            SceneManagerBase* manager = AddSceneManager(scratch, name);
            if (!manager) throw ContentError(entry.PathOf("Scene"), "no mission scene named \"" + name + "\"");
            ReadSceneValues(entry, *manager, *scratch->AddComponent<PickupManager>(),
                            scratch->AddComponent<GameplayCam>(), pickups, maps);
            // The place where an unknown key of a scene is refused; `SetUpScene` later reads the
            // same JSON without this call. It must follow the readers so that their keys are
            // known.
            entry.Finish();
            scenes.push_back({name, (*list)[i]});
        }
        // Without its values a scene would play with construction figures meant for none of them;
        // the arena scene is played only when there are arena battles.
        std::vector<const char*> played{"Game", "Runner", "Defense"};
        // An "Arena" entry is read and checked even in a game without battles. What depends on the
        // arena file is whether leaving it out is an error.
        if (engine::Resources::PathOf("arena")) played.push_back("Arena");
        for (const char* needed : played) {
            if (std::none_of(scenes.begin(), scenes.end(), [&](const Scene& seen) { return seen.Name == needed; }))
                throw ContentError(j.PathOf("Scenes"), std::string("no values for the scene \"") + needed + "\"");
        }
    }

    // Reads one fight against a computer squad named in the file. It looks into `roster` and
    // `missions`, both filled from earlier files. The name is compared with the keys of
    // `missions`, which are file names, and not with the missions' `Name` fields.
    void Battle(ContentObject& j, std::set<std::string>& names) {
        ArenaBattle battle;
        j.Required("Name", battle.Name)
            .Required("Title", battle.Title)
            .Field("AwayTeamName", battle.AwayTeamName)
            .Required("AwayTeam", battle.AwayTeam)
            .Field("AwayTeamLevel", battle.AwayTeamLevel);
        if (battle.Name.empty()) throw ContentError(j.PathOf("Name"), "must not be empty");
        Unique(names, battle.Name, j.PathOf("Name"), "arena battle");
        // One name plays one thing.
        if (missions.contains(battle.Name))
            throw ContentError(j.PathOf("Name"), "\"" + battle.Name + "\" is already a mission's name");
        // The upper limit is checked before the members are looked up, so a list of six gives one
        // error about its size.
        if (battle.AwayTeam.empty() || battle.AwayTeam.size() > 5)
            throw ContentError(j.PathOf("AwayTeam"), "expected one to five characters");
        std::set<std::string> members;
        for (std::size_t i = 0; i < battle.AwayTeam.size(); ++i) {
            const std::string& id = battle.AwayTeam[i];
            const std::string at = ContentRead::Element(j.PathOf("AwayTeam"), i);
            // Squad members are named by their identifier, not their display name or numeric id.
            // The roster is small enough a list to be searched in order.
            if (std::none_of(roster.List.begin(), roster.List.end(),
                             [&](const auto& base) { return base->InternalIdentifier == id; }))
                throw ContentError(at, "no character named \"" + id + "\"");
            if (!members.insert(id).second) throw ContentError(at, "\"" + id + "\" is in the squad twice");
        }
        // The level left out of the file keeps the battle's default, which has to pass this as
        // well.
        if (battle.AwayTeamLevel < 1) throw ContentError(j.PathOf("AwayTeamLevel"), "must be at least 1");
        battles.push_back(std::move(battle));
    }

    // Reads the files in order of dependence. Rounds come before the characters' guns, pickups and
    // characters before the tables that drop them, maps and pickups before the scenes, and the
    // campaigns after the enemies, maps and destructibles their missions use. Moving a file up
    // makes names in it look unknown. The first error ends the run by exception.
    void All() {
        ReadFile(Open("ordnance"), [&](ContentObject& top) {
            top.Objects("Ordnance", [&](ContentObject& r) { ReadRound(r, templates, rounds, roundNames); });
        });
        ReadFile(Open("pickups"), [&](ContentObject& top) {
            top.Objects("Pickups", [&](ContentObject& p) { ReadPickup(p, templates, pickups); });
        });
        // Before the drop tables, whose shards name the roster's characters.
        ReadFile(Open("characters"), [&](ContentObject& top) {
            // Lives for this one file, as other files check names against the roster itself. The
            // numeric ids go to `characterIds` instead, because drops are checked against them
            // later.
            std::set<std::string> ids;
            top.Objects("Characters",
                        [&](ContentObject& c) { ReadCharacter(c, templates, roster, ids, characterIds, roundNames); });
        });
        // A game without gates needs no destructibles.
        if (engine::Resources::PathOf("destructibles")) {
            // Without this file the map of destructibles stays empty, and a runner mission that
            // pools one is refused with an unknown template name.
            ReadFile(Open("destructibles"), [&](ContentObject& top) {
                top.Objects("Destructibles", [&](ContentObject& d) { ReadDestructible(d, templates, destructibles, Targets()); });
            });
        }
        ReadFile(Open("maps"), [&](ContentObject& top) {
            top.Objects("Maps", [&](ContentObject& m) { ReadMap(m, templates, maps); });
        });
        ReadFile(Open("enemies"), [&](ContentObject& top) {
            top.Objects("Enemies", [&](ContentObject& e) { ReadEnemy(e, templates, enemies, Targets()); });
        });
        ReadFile(Open("scenes"), [&](ContentObject& top) { Scenes(top); });
        // The mission files are read from within this step, one for each new name the campaigns
        // mention. A mission file that no campaign names is not opened.
        ReadFile(Open("campaigns"), [&](ContentObject& top) { Campaigns(top); });
        // A game without arena battles needs no arena file.
        if (engine::Resources::PathOf("arena")) {
            ReadFile(Open("arena"), [&](ContentObject& top) {
                // Shared by the battles of the file, so that `Battle` can see the names before its
                // own.
                std::set<std::string> names;
                top.Objects("Battles", [&](ContentObject& b) { Battle(b, names); });
            });
        }
    }
};

// Registers a component maker for a kind name used in the enemies file. A null maker or one of the
// built-in names is ignored without notice, and registering a name again replaces the earlier
// maker. It has to happen before `Load`, which looks the kinds up while reading.
void ContentLibrary::AddEnemyKind(const std::string& kind, EnemyKind add) {
    // Repeats the names tested in `MakeEnemy`, which tries them before the registry, so an added
    // kind under one of them would have no effect. A kind built in there belongs in this set too.
    static const std::set<std::string> own = {"GenericEnemy", "GenericBoss", "RunnerEnemy", "DefenseEnemy"};
    if (own.contains(kind) || !add) return;
    AddedEnemyKinds()[kind] = add;
}

// The weapon counterpart of `AddEnemyKind`, with the same silent refusals and the same need to run
// before `Load`. The registry is static, so it serves each library of the process and is not
// emptied by a failed load.
void ContentLibrary::AddWeaponKind(const std::string& kind, WeaponKind add) {
    if (kind == "TurretGun" || !add) return;
    AddedWeaponKinds()[kind] = add;
}

// Defined here and not in the header because `Scene` is completed in this file: constructing or
// destroying the vector of scenes needs the full type.
ContentLibrary::ContentLibrary() = default;
ContentLibrary::~ContentLibrary() = default;

// Gives a newly built scene its designer values, using the same readers that checked them.
// `manager` should be of the kind the scene had at the load, as its class decides which fields are
// read. A scene with no kept values is left as constructed, without an error, which is also what
// happens before a successful `Load`.
void ContentLibrary::SetUpScene(const std::string& scene, SceneManagerBase& manager, PickupManager& pickups,
                                GameplayCam* camera) const {
    for (const Scene& values : scenes) {
        if (values.Name != scene) continue;
        // Read and checked at the load: nothing here can be refused.
        ContentObject entry(values.Values, "");
        std::string name;
        entry.Required("Scene", name);
        ReadSceneValues(entry, manager, pickups, camera, Pickups, Maps);
        // Names are unique among the kept scenes, so the first match is the one.
        return;
    }
}

// Returns true with the library filled, or false with `error` set and the library's members
// untouched. Everything is read into a local `Reading` first, which is what lets a failure in the
// last file leave no trace of the earlier ones.
bool ContentLibrary::Load(const ConfigAssets& configs, std::string& error) {
    // Campaigns resolve their rewards and vaults from these two catalogues, so the check comes
    // before a file is opened or an object made.
    if (!configs.RewardDataConfigAddressable || !configs.GachaRewardDataConfigAddressable) {
        error = "the reward catalogues must be loaded before the game's content";
        return false;
    }
    Reading reading;
    reading.rewards = configs.RewardDataConfigAddressable.get();
    reading.gachas = configs.GachaRewardDataConfigAddressable.get();
    try {
        reading.All();
    } catch (const ContentError& e) {
        // Only the template objects need destroying by hand, since the maps and lists hold plain
        // pointers to their components. The missions, objectives and campaigns are owned by
        // `reading` and go when it leaves scope.
        for (engine::Object* made : reading.made) engine::DestroyImmediate(made);
        error = e.Message();
        return false;
    }
    // From here on nothing is read or refused. Moving the containers leaves the things they point
    // at in place, so the links between missions, objectives, maps and templates made during the
    // load still hold.
    Campaigns = std::move(reading.campaigns);
    Characters = std::move(reading.roster);
    Rounds.AllOrdnance = std::move(reading.rounds.AllOrdnance);
    Enemies = std::move(reading.enemies);
    Missions = std::move(reading.missions);
    Objectives = std::move(reading.objectives);
    Pickups = std::move(reading.pickups);
    Destructibles = std::move(reading.destructibles);
    Maps = std::move(reading.maps);
    ArenaBattles = std::move(reading.battles);
    scenes = std::move(reading.scenes);
    // Takes over the list of objects behind the component pointers moved above; those stay usable
    // as long as these objects exist.
    templates = std::move(reading.made);
    return true;
}
