/*
 * Defers switching off colliders by parking them on a disabled layer. Each entry sits in a fixed
 * slot array: a stack of free indices hands slots out, and Prev and Next link the used ones into a
 * queue. Queue takes a slot, and either FrameUpdate or Remove gives it back. The object itself
 * carries UnderSOCControl and SOCIndex, which must agree with its slot so that a cancel finds it
 * without a search.
 */
#include "game/mission/SceneObjController.h"

#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/ObjBase.h"
#include "game/mission/Consts.h"

SceneObjController* SceneObjController::Instance = nullptr;

namespace {

void SwitchOff(engine::Collider2D* collider) {
    if (collider) collider->SetEnabled(false);
}

void SetLayer(engine::Collider2D* collider, int32_t layer) {
    if (collider) collider->SetLayer(layer);
}

}  // namespace

SceneObjController::SceneObjController() = default;

void SceneObjController::Init() {
    if (Instance) {
        engine::Log::Error("SceneObjController has already been initialized!");
        return;
    }
    Instance = this;
    iFreeCount = 0;
    ClearQueue();
    // Free pushes the indices in ascending order and Queue pops from the end, so slot 2047 is the
    // first one handed out.
    for (int32_t i = 0; i < MaxEntries; ++i) {
        objList[size_t(i)] = QueuedObj{};
        objList[size_t(i)].Idx = i;
        Free(i);
    }
}

void SceneObjController::QueueForCollisionDisable(ObjBase* object) {
    if (Instance && object) Instance->Queue(object, nullptr);
}

// The overload is picked by the pointer's static type: an enemy passed as a plain ObjBase pointer
// would have only its main collider handled, not its CrowdCollider.
void SceneObjController::QueueForCollisionDisable(EnemyBaseClass* enemy) {
    if (Instance && enemy) Instance->Queue(enemy, enemy);
}

void SceneObjController::RemoveFromQueue(ObjBase* object) {
    if (Instance && object) Instance->Remove(object);
}

void SceneObjController::Queue(ObjBase* object, EnemyBaseClass* enemy) {
    // Queuing twice would take a second slot and record the disabled layer as the one to restore.
    if (object->UnderSOCControl) return;
    if (iFreeCount == 0) {
        // Better a costly switch-off now than a collider that keeps colliding after its object left.
        engine::Log::Warning("SceneObjController queue is full ({0} entries): switching a collider off at once",
                             MaxEntries);
        // The object gets no slot and UnderSOCControl stays false, so a later RemoveFromQueue does
        // nothing for it.
        SwitchOff(object->Collider);
        if (enemy) SwitchOff(enemy->CrowdCollider);
        return;
    }
    const int32_t idx = freeIndices[size_t(--iFreeCount)];
    Append(idx);
    QueuedObj& slot = objList[size_t(idx)];
    slot.Obj = object;
    slot.Enemy = enemy;
    slot.IsEnemy = enemy != nullptr;
    // Must be read before the collider is moved, as this is the layer that FrameUpdate and Remove
    // put back.
    slot.ColLayer = object->Collider ? object->Collider->layer() : 0;
    SetLayer(object->Collider, Consts::DisabledCollisionLayer);
    if (enemy) SetLayer(enemy->CrowdCollider, Consts::DisabledCollisionLayer);
    object->UnderSOCControl = true;
    object->SOCIndex = idx;
}

void SceneObjController::FrameUpdate() {
    int32_t budget = MaxProcessedPerFrame;
    // An enemy has two colliders and costs 2, so one pass handles ten plain objects or five
    // enemies. An enemy taken with 1 left brings the budget to -1, which is why the test is for
    // more than 0.
    while (iNewest >= 0 && budget > 0) {
        const int32_t idx = iNewest;
        Unlink(idx);
        QueuedObj& slot = objList[size_t(idx)];
        if (ObjBase* obj = slot.Obj) {
            // Disabled before its old layer returns, so the collider is never live on that layer
            // in between.
            SwitchOff(obj->Collider);
            SetLayer(obj->Collider, slot.ColLayer);
            if (slot.IsEnemy && slot.Enemy) {
                SetLayer(slot.Enemy->CrowdCollider, Consts::CrowdControlLayer);
                SwitchOff(slot.Enemy->CrowdCollider);
                --budget;
            }
            // From here on a cancel has no effect: the collider is really off, and whoever reuses
            // the object has to enable it.
            obj->UnderSOCControl = false;
            obj->SOCIndex = -1;
        }
        slot.Obj = nullptr;
        slot.Enemy = nullptr;
        slot.IsEnemy = false;
        Free(idx);
        --budget;
    }
}

// Only layers need restoring, because a collider that is still queued has not been switched off
// yet.
void SceneObjController::Remove(ObjBase* object) {
    if (!object->UnderSOCControl) return;
    object->UnderSOCControl = false;
    const int32_t idx = object->SOCIndex;
    if (idx < 0 || idx >= MaxEntries) return;
    // The slot goes back first and the layers follow: nothing reads the slot in between, and the
    // slot's values are then read once rather than again after each out-of-line layer change.
    QueuedObj& slot = objList[size_t(idx)];
    const int32_t layer = slot.ColLayer;
    EnemyBaseClass* const enemy = slot.IsEnemy ? slot.Enemy : nullptr;
    if (slot.Queued) Unlink(idx);
    slot.Obj = nullptr;
    slot.Enemy = nullptr;
    slot.IsEnemy = false;
    Free(idx);
    SetLayer(object->Collider, layer);
    if (enemy) SetLayer(enemy->CrowdCollider, Consts::CrowdControlLayer);
}

void SceneObjController::Append(int32_t idx) {
    QueuedObj& slot = objList[size_t(idx)];
    slot.Queued = true;
    slot.Prev = iNewest;
    slot.Next = -1;
    if (iNewest >= 0) objList[size_t(iNewest)].Next = idx;
    else iOldest = idx;
    iNewest = idx;
    ++iQueuedCount;
}

// Joins the neighbours of the entry: in the queue A, B, C, taking out B sets A's Next to C and C's
// Prev to A. At either end iOldest or iNewest moves instead. The entry must be in the queue, or
// the ends and the count would go wrong.
inline void SceneObjController::Unlink(int32_t idx) {
    QueuedObj& slot = objList[size_t(idx)];
    if (slot.Prev >= 0) objList[size_t(slot.Prev)].Next = slot.Next;
    else iOldest = slot.Next;
    if (slot.Next >= 0) objList[size_t(slot.Next)].Prev = slot.Prev;
    else iNewest = slot.Prev;
    slot.Queued = false;
    slot.Prev = slot.Next = -1;
    --iQueuedCount;
}

void SceneObjController::ClearQueue() {
    iOldest = iNewest = -1;
    iQueuedCount = 0;
}

void SceneObjController::Shutdown() {
    ClearQueue();
    iFreeCount = 0;
    for (QueuedObj& slot : objList) slot = QueuedObj{};
    // A second controller that Init turned away must not unregister the active one.
    if (Instance == this) Instance = nullptr;
}
