#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/presentation/SpriteDigitView.h"

class FloatingTextView;

// The floating damage and healing numbers of a mission. Requests are queued and at most a burst's
// worth turn into numbers each frame, newest first; the numbers come from a fixed pool and write
// their transforms through the mission's shared transform queue. Driven by the mode's scene
// manager in its end-of-frame pass.
class InGameInfoManager : public engine::Cloneable<InGameInfoManager> {
public:
    enum class TextColorTypes : int32_t { NormalHit = 0, CriticalHit = 1, FatalHit = 2, Health = 3 };

    struct QueuedInfoData {
        engine::Vector2 Pos;  // world
        float NumberToDisplay = 0.0f;
        TextColorTypes Color = TextColorTypes::NormalHit;
    };

    static constexpr int32_t PoolSize = 256;
    // New numbers shown in one frame step, which bounds the cost of a burst of area damage.
    static constexpr int32_t MaxPopupsPerFrame = 20;

    static inline engine::ObjRef<InGameInfoManager> Instance;

    // Designer values.
    std::vector<engine::Color> Colors;  // by TextColorTypes
    // Seconds between two damage numbers of one living enemy; applied by the enemies.
    float MinTimeBetweenPopupsForAnEnemy = 0.25f;
    engine::Transform* InfoTextPopupContainer = nullptr;
    FloatingTextView* FloatingTextTemplate = nullptr;
    SpriteDigitView::NumberSpriteArray NumberSprites{};

    // A number at the position plus a random offset from each range (minimum, maximum).
    virtual void ShowDamagePopup(engine::Vector2 position, float damage, engine::Vector2 xOffsetRange,
                                 engine::Vector2 yOffsetRange, bool critical);
    virtual void ShowHealthPopup(engine::Vector2 position, float health, engine::Vector2 xOffsetRange,
                                 engine::Vector2 yOffsetRange);
    virtual void FrameUpdate(float inDt);

    // Shows a number at once; nothing below 1 or when every number is in use.
    void ShowFloatingTextPopup(engine::Vector2 position, float number, TextColorTypes colour);
    // The last free number, moved to the in-use list; null when none is free.
    FloatingTextView* GetFromPool();
    void ReturnToPool(FloatingTextView* text);

    const std::vector<FloatingTextView*>& InUse() const { return inUsePool; }
    const std::vector<FloatingTextView*>& Free() const { return freePool; }
    size_t QueuedCount() const { return infoDataQueued.size(); }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Queue(engine::Vector2 position, float number, engine::Vector2 xOffsetRange, engine::Vector2 yOffsetRange,
               TextColorTypes colour);
    const engine::Color& ColourOf(TextColorTypes colour) const;

    float dt = 0.0f;
    std::vector<FloatingTextView*> inUsePool;
    std::vector<FloatingTextView*> freePool;
    std::vector<FloatingTextView*> returnToPool;
    std::vector<QueuedInfoData> infoDataRecords;  // the storage the two lists below point into
    std::vector<QueuedInfoData*> infoDataQueued;
    std::vector<QueuedInfoData*> freeInfoData;
};
