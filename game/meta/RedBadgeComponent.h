#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// One red attention dot of the menus, optionally with a count. Dots form a forest through their
// designer `Parent` links; a parent is lit while any direct child is lit and shows how many are.
// The forest itself is kept by `RedBadgeManager`.
class RedBadgeComponent : public engine::Cloneable<RedBadgeComponent> {
public:
    RedBadgeComponent() = default;
    // A copy takes the designer links only; it starts unlit, with no children, unregistered.
    RedBadgeComponent(const RedBadgeComponent& other);
    RedBadgeComponent& operator=(const RedBadgeComponent&) = delete;

    // Designer links; each may be absent.
    engine::ObjRef<engine::Object> RedBadgeObject;   // shown while the badge is lit
    engine::ObjRef<RedBadgeComponent> Parent;        // absent: the badge is a root
    engine::ObjRef<engine::Text> Number;             // the count text

    // Run-time state, kept by the manager.
    std::vector<RedBadgeComponent*> children;
    bool updateNumber = false;
    bool lastSet = false;

    void SetRedBadge(bool enable);
    bool GetRedBadged() const { return lastSet; }
    void SetParentAndUpdateTree(RedBadgeComponent* newParent);
    void InternalSetRedBadge(bool enable, int childrenRedBadged);
    void Initialize() {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
