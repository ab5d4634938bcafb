#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/AnimBase.h"

// Steps the frame animations handed to it: the game list while the game runs, the anytime list
// every frame (also while a modal pauses the game). Animations leave a list only at the end of
// the frame, so no list changes while it is walked.
class AnimManager : public engine::Cloneable<AnimManager> {
public:
    // The first manager created; absent once its object has been destroyed.
    static engine::ObjRef<AnimManager> Instance;

    void AddAnim(std::shared_ptr<AnimBase> animation);
    void QueueAnimForRemoval(std::shared_ptr<AnimBase> animation);
    void RemoveAnim(const AnimBase* animation);

    // Called by the mission's frame step; skipped while the game is paused.
    void UpdateGameAnims(float inDt) { Step(activeAnims, inDt); }
    // Called every frame by the modal manager.
    void UpdateAnytimeAnims(float inDt) { Step(activeAnytimeAnims, inDt); }
    // The end-of-frame pass: takes the queued animations off their lists.
    void LateFrameUpdate();
    // Empties the game list and the removal queue; the anytime list stays.
    void ResetObj();

    size_t GameAnimCount() const { return activeAnims.size(); }
    size_t AnytimeAnimCount() const { return activeAnytimeAnims.size(); }

protected:
    void Awake() override;

private:
    using AnimList = std::vector<std::shared_ptr<AnimBase>>;

    void Step(AnimList& list, float inDt);

    float dt = 0.0f;
    AnimList activeAnims;
    AnimList activeAnytimeAnims;
    AnimList animsToRemove;
};
