#include "game/mission/SceneObjController.h"

#include <algorithm>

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

SceneObjController::SceneObjController() {
    inUseIndices.reserve(MaxEntries);
    freeIndices.reserve(MaxEntries);
}

void SceneObjController::Init() {
    if (Instance) {
        engine::Log::Error("SceneObjController has already been initialized!");
        return;
    }
    Instance = this;
    freeIndices.clear();
    inUseIndices.clear();
    for (int32_t i = 0; i < MaxEntries; ++i) {
        objList[size_t(i)] = QueuedObj{};
        objList[size_t(i)].Idx = i;
        freeIndices.push_back(i);
    }
}

void SceneObjController::QueueForCollisionDisable(ObjBase* object) {
    if (Instance && object) Instance->Queue(object, nullptr);
}

void SceneObjController::QueueForCollisionDisable(EnemyBaseClass* enemy) {
    if (Instance && enemy) Instance->Queue(enemy, enemy);
}

void SceneObjController::RemoveFromQueue(ObjBase* object) {
    if (Instance && object) Instance->Remove(object);
}

void SceneObjController::Queue(ObjBase* object, EnemyBaseClass* enemy) {
    if (object->UnderSOCControl) return;
    if (freeIndices.empty()) {
        // Better a costly switch-off now than a collider that keeps colliding after its object left.
        engine::Log::Warning("SceneObjController queue is full ({0} entries): switching a collider off at once",
                             MaxEntries);
        SwitchOff(object->Collider);
        if (enemy) SwitchOff(enemy->CrowdCollider);
        return;
    }
    const int32_t idx = freeIndices.back();
    freeIndices.pop_back();
    inUseIndices.push_back(idx);
    QueuedObj& slot = objList[size_t(idx)];
    slot.Obj = object;
    slot.Enemy = enemy;
    slot.IsEnemy = enemy != nullptr;
    slot.ColLayer = object->Collider ? object->Collider->layer() : 0;
    SetLayer(object->Collider, Consts::DisabledCollisionLayer);
    if (enemy) SetLayer(enemy->CrowdCollider, Consts::DisabledCollisionLayer);
    object->UnderSOCControl = true;
    object->SOCIndex = idx;
}

void SceneObjController::FrameUpdate() {
    int32_t budget = MaxProcessedPerFrame;
    while (!inUseIndices.empty() && budget > 0) {
        const int32_t idx = inUseIndices.back();
        inUseIndices.pop_back();
        QueuedObj& slot = objList[size_t(idx)];
        if (ObjBase* obj = slot.Obj) {
            SwitchOff(obj->Collider);
            SetLayer(obj->Collider, slot.ColLayer);
            if (slot.IsEnemy && slot.Enemy) {
                SetLayer(slot.Enemy->CrowdCollider, Consts::CrowdControlLayer);
                SwitchOff(slot.Enemy->CrowdCollider);
                --budget;
            }
            obj->UnderSOCControl = false;
            obj->SOCIndex = -1;
        }
        slot.Obj = nullptr;
        slot.Enemy = nullptr;
        slot.IsEnemy = false;
        freeIndices.push_back(idx);
        --budget;
    }
}

void SceneObjController::Remove(ObjBase* object) {
    if (!object->UnderSOCControl) return;
    object->UnderSOCControl = false;
    const int32_t idx = object->SOCIndex;
    if (idx < 0 || idx >= MaxEntries) return;
    QueuedObj& slot = objList[size_t(idx)];
    SetLayer(object->Collider, slot.ColLayer);
    if (slot.IsEnemy && slot.Enemy) SetLayer(slot.Enemy->CrowdCollider, Consts::CrowdControlLayer);
    auto it = std::find(inUseIndices.begin(), inUseIndices.end(), idx);
    if (it != inUseIndices.end()) inUseIndices.erase(it);
    slot.Obj = nullptr;
    slot.Enemy = nullptr;
    slot.IsEnemy = false;
    freeIndices.push_back(idx);
}

void SceneObjController::Shutdown() {
    inUseIndices.clear();
    freeIndices.clear();
    for (QueuedObj& slot : objList) slot = QueuedObj{};
    if (Instance == this) Instance = nullptr;
}
