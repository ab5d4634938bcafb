#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ObjBase.h"
#include "game/mission/TransUpdate.h"
#include "game/mission/UniqueID.h"

// The pool life cycle every manager of pooled objects follows: copies made once at the manager's
// set-up and kept in free lists by name hash, handed out on spawn, stepped in the frame passes
// with their transform writes queued, and taken back after the pass that finished them.
// Spawning and returning only move objects between lists. Main thread only.
// Makes up to `count` copies of a pooled object's template under `parent`, set up for their pool
// and hidden with their colliders switched off directly; stops at the first copy that fails.
template <class T>
std::vector<T*> MakePoolCopies(const T& templ, int32_t count, engine::Transform* parent) {
    std::vector<T*> copies;
    copies.reserve(size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        T* obj = engine::Instantiate(templ, parent);
        if (!obj) break;
        obj->PoolCreationInit();
        obj->EnableVisualsAndCollision(false, true, false);
        copies.push_back(obj);
    }
    return copies;
}

template <class T>
class ObjPool {
public:
    // Makes `count` hidden copies of the template under `parent`, colliders switched off directly.
    void Fill(const T& templ, int32_t count, engine::Transform* parent) {
        for (T* obj : MakePoolCopies(templ, count, parent)) {
            freeLists[obj->NameHash.GetHashAsUint()].push_back(obj);
            ++total;
        }
        inUse.reserve(size_t(total));
        toReturn.reserve(size_t(total));
    }

    // The last free object of that kind, shown at the end of the frame with its collider live now
    // and its first writes queued; none when the pool of that kind is empty.
    T* Spawn(const Hash32& name, engine::Vector2 position) {
        auto it = freeLists.find(name.GetHashAsUint());
        if (it == freeLists.end() || it->second.empty()) return nullptr;
        T* obj = it->second.back();
        it->second.pop_back();
        inUse.push_back(obj);
        obj->EnableVisualsAndCollision(true, false, false);
        obj->BaseInit(position, UniqueID::GetNextValue());
        QueuePosition(*obj);
        QueueShadow(*obj);
        QueueVisual(*obj);
        return obj;
    }

    // Steps every object in use, in list order, queuing the parts it changed; an object that
    // finished queues nothing and goes back to its free list after the pass.
    void FrameUpdate(float dt) {
        for (T* obj : inUse) {
            bool posUpdated = false, visualUpdated = false, shadowUpdated = false;
            if (obj->FrameUpdate(dt, posUpdated, visualUpdated, shadowUpdated)) continue;
            if (posUpdated) QueuePosition(*obj);
            if (shadowUpdated) QueueShadow(*obj);
            if (visualUpdated) QueueVisual(*obj);
        }
        ReturnFinished();
    }

    void LateFrameUpdate() {
        for (T* obj : inUse) obj->LateFrameUpdate();
    }

    // Called by an object that has finished during its step (it then returns true).
    void QueueReturn(T* obj) { toReturn.push_back(obj); }

    const std::vector<T*>& InUse() const { return inUse; }
    int32_t FreeCount(const Hash32& name) const {
        auto it = freeLists.find(name.GetHashAsUint());
        return it == freeLists.end() ? 0 : static_cast<int32_t>(it->second.size());
    }

private:
    static void QueuePosition(T& obj) { TransUpdate::AddJob(obj.Pos, obj.Height, obj.TheTransform); }
    // The shadow stays on the ground.
    static void QueueShadow(T& obj) {
        if (obj.ShadowRenderer) TransUpdate::AddJob(obj.Pos, 0.0f, obj.ShadowRenderer->transform());
    }
    static void QueueVisual(T& obj) {
        if (obj.VisualsContainerTransform) TransUpdate::AddVisualJob(obj.Scale, obj.Rot, obj.VisualsContainerTransform);
    }

    void ReturnFinished() {
        for (T* obj : toReturn) {
            auto it = std::find(inUse.begin(), inUse.end(), obj);
            if (it == inUse.end()) continue;  // returned twice in one pass
            obj->ReturnToPoolInit();
            inUse.erase(it);
            freeLists[obj->NameHash.GetHashAsUint()].push_back(obj);
        }
        toReturn.clear();
    }

    std::unordered_map<uint32_t, std::vector<T*>> freeLists;
    std::vector<T*> inUse;
    std::vector<T*> toReturn;
    int32_t total = 0;
};
