/*
 * Keeps the animations handed to it in one of two lists, chosen by their anytime flag, and steps a
 * list with the time it is given. An animation that reports it has finished goes to a removal
 * queue, and the end-of-frame pass then takes it off its list.
 */
#include "game/presentation/AnimManager.h"

#include <algorithm>

#include "engine/log/Log.h"

engine::ObjRef<AnimManager> AnimManager::Instance;

namespace {
// Sized for a full mission, so stepping and finishing animations allocate nothing.
constexpr size_t kListCapacity = 512;
}  // namespace

void AnimManager::Awake() {
    if (Instance) {
        engine::Log::Warning("AnimManager has already been initialized!");
        return;
    }
    Instance = this;
    activeAnims.reserve(kListCapacity);
    animsToRemove.reserve(kListCapacity);
    ResetObj();
}

void AnimManager::AddAnim(std::shared_ptr<AnimBase> animation) {
    if (!animation) return;
    (animation->IsAnytimeAnim ? activeAnytimeAnims : activeAnims).push_back(std::move(animation));
}

void AnimManager::QueueAnimForRemoval(std::shared_ptr<AnimBase> animation) {
    if (animation) animsToRemove.push_back(std::move(animation));
}

// The list is chosen by the animation's current `IsAnytimeAnim`, so that flag must not change
// while it is listed. One call removes one entry; an animation added twice needs two.
void AnimManager::RemoveAnim(const AnimBase* animation) {
    if (!animation) return;
    AnimList& list = animation->IsAnytimeAnim ? activeAnytimeAnims : activeAnims;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == animation; });
    if (it != list.end()) list.erase(it);
}

void AnimManager::Step(AnimList& list, float inDt) {
    dt = inDt;
    // By index: an animation added during the walk is appended and stepped in the same walk.
    for (size_t i = 0; i < list.size(); ++i) {
        // Copied, not referenced: an animation added during the step can reallocate the list.
        std::shared_ptr<AnimBase> animation = list[i];
        bool frameUpdated = false;
        if (animation->LateFrameUpdate(dt, frameUpdated)) animsToRemove.push_back(std::move(animation));
    }
}

void AnimManager::LateFrameUpdate() {
    for (const auto& animation : animsToRemove) RemoveAnim(animation.get());
    animsToRemove.clear();
}

void AnimManager::ResetObj() {
    activeAnims.clear();
    animsToRemove.clear();
}
