#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ObjBase;
class EnemyBaseClass;

// Makes objects that leave play stop colliding at once, but spreads the costly switching-off of
// their colliders over frames: the collider moves to the disabled layer immediately and at most
// `MaxProcessedPerFrame` units are switched off per end-of-frame pass. One per mission scene,
// owned by the scene root. Main thread only.
class SceneObjController {
public:
    static constexpr int32_t MaxEntries = 2048;
    static constexpr int32_t MaxProcessedPerFrame = 10;

    struct QueuedObj {
        int32_t Idx = 0;
        ObjBase* Obj = nullptr;
        EnemyBaseClass* Enemy = nullptr;
        bool IsEnemy = false;
        int32_t ColLayer = 0;
        // Links of the queue, oldest to newest; -1 at either end.
        bool Queued = false;
        int32_t Prev = -1;
        int32_t Next = -1;
    };

    SceneObjController();

    static SceneObjController* Instance;

    // Registers as `Instance` and fills the slots; a second controller logs an error and stays out.
    void Init();
    // Moves the object's colliders to the disabled layer now and queues them to be switched off.
    // An object already queued is left as it is. With every slot taken the collider is switched
    // off at once instead.
    static void QueueForCollisionDisable(ObjBase* object);
    static void QueueForCollisionDisable(EnemyBaseClass* enemy);
    // Cancels a pending disable: the colliders are back on their layers and live at once.
    static void RemoveFromQueue(ObjBase* object);
    // The deferred switching-off, once per end-of-frame pass, most recently queued first.
    void FrameUpdate();
    void Shutdown();

    int32_t QueuedCount() const { return iQueuedCount; }

private:
    void Queue(ObjBase* object, EnemyBaseClass* enemy);
    void Remove(ObjBase* object);
    // The queue is a list linked through the slots, so a cancel leaves it without a search and
    // keeps the order of the rest.
    void Append(int32_t idx);
    void Unlink(int32_t idx);
    void ClearQueue();
    // Gives a slot back to the free list.
    void Free(int32_t idx) {
        if (iFreeCount < MaxEntries) freeIndices[std::size_t(iFreeCount++)] = idx;
    }

    std::array<QueuedObj, MaxEntries> objList{};
    int32_t iOldest = -1;
    int32_t iNewest = -1;
    int32_t iQueuedCount = 0;
    // The free slots, taken from the end.
    std::array<int32_t, MaxEntries> freeIndices{};
    int32_t iFreeCount = 0;
};
