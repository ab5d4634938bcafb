/*
 * Registers a badge with RedBadgeManager for its lifetime, forwards state changes to it, and
 * applies the resulting display to the badge's own objects.
 */
#include "game/meta/RedBadgeComponent.h"

#include "engine/text/Format.h"
#include "game/meta/RedBadgeManager.h"

// The copy leaves out lastSet and updateNumber; Awake works out updateNumber again from the
// clone's own Number.
RedBadgeComponent::RedBadgeComponent(const RedBadgeComponent& other)
    : engine::Cloneable<RedBadgeComponent>(other),
      RedBadgeObject(other.RedBadgeObject),
      Parent(other.Parent),
      Number(other.Number) {}

void RedBadgeComponent::Awake() {
    // Known before registering, so a badge that adopts lit children shows their number at once.
    updateNumber = static_cast<bool>(Number);
    RedBadgeManager::Register(this);
}

void RedBadgeComponent::OnDestroy() { RedBadgeManager::UnRegister(this, true); }

void RedBadgeComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(RedBadgeObject);
    map.Remap(Parent);
    map.Remap(Number);
}

void RedBadgeComponent::SetRedBadge(bool enable) { RedBadgeManager::RedBadge(this, enable); }

void RedBadgeComponent::SetParentAndUpdateTree(RedBadgeComponent* newParent) {
    // Unregistering comes before the assignment, so the manager finds the old Parent in place
    // there and the new one when registering.
    RedBadgeManager::UnRegister(this, false);
    Parent = newParent;
    RedBadgeManager::Register(this);
}

void RedBadgeComponent::InternalSetRedBadge(bool enable, int childrenRedBadged) {
    lastSet = enable;
    if (RedBadgeObject) RedBadgeObject->SetActive(enable);
    // Disabling the badge or passing a count of 0 leaves the previous text in place.
    if (enable && updateNumber && childrenRedBadged > 0 && Number)
        Number->SetText(engine::Format("{0:N0}", childrenRedBadged));
}
