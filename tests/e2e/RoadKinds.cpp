/*
 * Ties enemy kind names to functions that add the matching component to a template object, the
 * runner and defense kinds through a subclass whose Init sends a spawn line by NoteOnRoad to the
 * current log.
 */
#include "tests/e2e/RoadKinds.h"

#include "bench/support/RoadWalker.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "game/combat/DefenseEnemy.h"
#include "game/combat/RunnerEnemy.h"
#include "game/mission/ContentLibrary.h"
#include "tests/e2e/GameRoadFixtures.h"
#include "tests/e2e/ModeMissionRoad.h"

namespace {

// An enemy of kind T (a runner or a defense enemy) that notes where it came in, as the walker does.
template <class T>
class RoadLoggedEnemy : public engine::Cloneable<RoadLoggedEnemy<T>, T> {
public:
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override {
        T::Init(position, target, uniqueId);
        // Logs the position passed in, not one read back after T::Init, with at most three
        // decimals and no trailing zeros: a y of 6.7600 reads 6.76.
        NoteOnRoad(engine::Format("spawn {0} at {1:0.###},{2:0.###}", this->InternalIdentifier, position.x, position.y));
    }
};

}  // namespace

void NoteOnRoad(const std::string& line) {
    // The log is looked up anew for every line; when there is none, the line is dropped.
    if (RoadLog* log = RoadSpawnLog()) log->push_back(line);
}

void AddRoadKinds() {
    ContentLibrary::AddEnemyKind("RoadWalker", [](engine::Object* tmpl) -> EnemyBaseClass* {
        return tmpl->AddComponent<RoadWalker>();
    });
    ContentLibrary::AddEnemyKind("RoadRunner", [](engine::Object* tmpl) -> EnemyBaseClass* {
        return tmpl->AddComponent<RoadLoggedEnemy<RunnerEnemy>>();
    });
    ContentLibrary::AddEnemyKind("RoadRaider", [](engine::Object* tmpl) -> EnemyBaseClass* {
        return tmpl->AddComponent<RoadLoggedEnemy<DefenseEnemy>>();
    });
    AddRoadBladeKind();
}
