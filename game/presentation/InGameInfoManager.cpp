/*
 * Shows floating numbers from fixed stores of views and request records. The two Show calls for
 * damage and health pick a colour and go through Queue, which fills a free record; FrameUpdate
 * turns queued records into views, steps the views in use and takes back the finished ones.
 * Records and views move between lists instead of being created per request, so Awake has to fill
 * the pools first.
 */
#include "game/presentation/InGameInfoManager.h"

#include <algorithm>

#include "engine/core/Quaternion.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/mission/GameManager.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/FloatingTextView.h"

void InGameInfoManager::Awake() {
    // A second manager returns with empty pools, so its Queue drops whatever it is asked to show.
    if (Instance) {
        engine::Log::Warning("InGameInfoManager has already been initialized!");
        return;
    }
    Instance = this;

    inUsePool.reserve(PoolSize);
    freePool.reserve(PoolSize);
    returnToPool.reserve(PoolSize);
    if (FloatingTextTemplate) {
        for (int32_t i = 0; i < PoolSize; ++i) {
            FloatingTextView* text = engine::Instantiate(*FloatingTextTemplate, InfoTextPopupContainer);
            text->PoolCreationInit();
            text->Deactivate();
            freePool.push_back(text);
        }
    }
    // Sized once, before any pointer is taken: the queued and free lists point into this vector,
    // and growing it later would leave them dangling.
    infoDataRecords.resize(PoolSize);
    infoDataQueued.reserve(PoolSize);
    freeInfoData.reserve(PoolSize);
    for (QueuedInfoData& record : infoDataRecords) freeInfoData.push_back(&record);
}

void InGameInfoManager::ShowDamagePopup(engine::Vector2 position, float damage, engine::Vector2 xOffsetRange,
                                        engine::Vector2 yOffsetRange, bool critical) {
    Queue(position, damage, xOffsetRange, yOffsetRange, critical ? TextColorTypes::CriticalHit : TextColorTypes::NormalHit);
}

void InGameInfoManager::ShowHealthPopup(engine::Vector2 position, float health, engine::Vector2 xOffsetRange,
                                        engine::Vector2 yOffsetRange) {
    Queue(position, health, xOffsetRange, yOffsetRange, TextColorTypes::Health);
}

void InGameInfoManager::Queue(engine::Vector2 position, float number, engine::Vector2 xOffsetRange,
                              engine::Vector2 yOffsetRange, TextColorTypes colour) {
    const GameManager* root = GameManager::Instance.Get();
    if (root && root->MissionEnded) return;
    // Every record is already queued: the request is dropped like one with no number free.
    if (freeInfoData.empty()) return;
    QueuedInfoData* record = freeInfoData.back();
    freeInfoData.pop_back();
    // The random offset is drawn here, so a request that waits several frames keeps its place.
    record->Pos = engine::Vector2(position.x + engine::Random::Range(xOffsetRange.x, xOffsetRange.y),
                                  position.y + engine::Random::Range(yOffsetRange.x, yOffsetRange.y));
    record->NumberToDisplay = number;
    record->Color = colour;
    infoDataQueued.push_back(record);
}

void InGameInfoManager::FrameUpdate(float inDt) {
    dt = inDt;
    // With 50 requests waiting and none arriving, three frames take 20, 20 and 10. A request that
    // ShowFloatingTextPopup refuses still uses up one of the 20.
    for (int32_t shown = 0; shown < MaxPopupsPerFrame && !infoDataQueued.empty(); ++shown) {
        QueuedInfoData* record = infoDataQueued.back();
        ShowFloatingTextPopup(record->Pos, record->NumberToDisplay, record->Color);
        infoDataQueued.pop_back();
        freeInfoData.push_back(record);
    }

    for (FloatingTextView* text : inUsePool) {
        // True means the number has finished. It is set aside first, because ReturnToPool erases
        // from the list this loop is walking.
        if (text->FrameUpdate(dt)) {
            returnToPool.push_back(text);
            continue;
        }
        TransUpdate::AddJob(text->Pos, 0.0f, text->transform());
        TransUpdate::AddVisualJob(text->ScaleVec, engine::Quaternion::identity, text->transform());
    }

    for (FloatingTextView* text : returnToPool) ReturnToPool(text);
    returnToPool.clear();
}

void InGameInfoManager::ShowFloatingTextPopup(engine::Vector2 position, float number, TextColorTypes colour) {
    // Also refuses a number that is not a number.
    if (!(number >= 1.0f)) return;
    FloatingTextView* text = GetFromPool();
    if (!text) return;
    text->Init(position, number, ColourOf(colour));
}

FloatingTextView* InGameInfoManager::GetFromPool() {
    if (freePool.empty()) return nullptr;
    FloatingTextView* text = freePool.back();
    freePool.pop_back();
    inUsePool.push_back(text);
    return text;
}

void InGameInfoManager::ReturnToPool(FloatingTextView* text) {
    auto it = std::find(inUsePool.begin(), inUsePool.end(), text);
    // A view that is not in use is ignored, so returning one twice cannot put it in freePool
    // twice.
    if (it == inUsePool.end()) return;
    text->Deactivate();
    inUsePool.erase(it);
    freePool.push_back(text);
}

const engine::Color& InGameInfoManager::ColourOf(TextColorTypes colour) const {
    const auto index = static_cast<size_t>(colour);
    // A type without an entry in Colors shows white; a negative value becomes a huge index and
    // ends up here too.
    return index < Colors.size() ? Colors[index] : engine::Color::white;
}

void InGameInfoManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(InfoTextPopupContainer);
    map.Remap(FloatingTextTemplate);
}
