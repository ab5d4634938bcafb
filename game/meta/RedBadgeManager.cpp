/*
 * Keeps the live badges as a forest: redBadgeTree holds the roots, and each badge's children
 * vector holds the level below it. Registering a badge adopts the badges that were waiting for it,
 * then hangs it under its registered parent or leaves it as a root. Changes climb the Parent
 * links, recounting lit direct children at each level, so a lower badge must be settled before the
 * one above it.
 */
#include "game/meta/RedBadgeManager.h"

#include <algorithm>
#include <deque>

#include "game/meta/RedBadgeComponent.h"

bool RedBadgeManager::initialized = false;
std::vector<RedBadgeComponent*> RedBadgeManager::redBadgeTree;

namespace {

void Remove(std::vector<RedBadgeComponent*>& list, const RedBadgeComponent* badge) {
    list.erase(std::remove(list.begin(), list.end(), badge), list.end());
}

}  // namespace

void RedBadgeManager::Initialize() {
    if (initialized) return;
    redBadgeTree.clear();
    initialized = true;
}

void RedBadgeManager::ResetForTests() {
    redBadgeTree.clear();
    initialized = false;
}

RedBadgeComponent* RedBadgeManager::Find(const RedBadgeComponent* badge,
                                         std::vector<RedBadgeComponent*>& objectsWithParent) {
    objectsWithParent.clear();
    // Roots without a parent link hold null there, so a null badge would otherwise match them all
    // as its children.
    if (!badge) return nullptr;
    RedBadgeComponent* found = nullptr;
    std::deque<RedBadgeComponent*> queue(redBadgeTree.begin(), redBadgeTree.end());
    while (!queue.empty()) {
        RedBadgeComponent* visited = queue.front();
        queue.pop_front();
        // The walk goes on after a match, since badges naming this one as parent may still sit
        // among the roots or deeper down.
        if (visited == badge) found = visited;
        if (visited->Parent.Get() == badge) objectsWithParent.push_back(visited);
        queue.insert(queue.end(), visited->children.begin(), visited->children.end());
    }
    return found;
}

bool RedBadgeManager::IsRegistered(const RedBadgeComponent* badge) {
    std::vector<RedBadgeComponent*> ignored;
    return Find(badge, ignored) != nullptr;
}

int RedBadgeManager::GetNumberRedBadgedDirectChildren(const RedBadgeComponent* badge) {
    if (!badge) return 0;
    return static_cast<int>(std::count_if(badge->children.begin(), badge->children.end(),
                                          [](const RedBadgeComponent* c) { return c->lastSet; }));
}

// Counts lit descendants at every depth but not the badge itself: one lit child with two lit
// children of its own gives 3.
int RedBadgeManager::GetNumberRedBadgedAllChildren(const RedBadgeComponent* badge) {
    if (!badge) return 0;
    int lit = 0;
    for (const RedBadgeComponent* child : badge->children)
        lit += (child->lastSet ? 1 : 0) + GetNumberRedBadgedAllChildren(child);
    return lit;
}

void RedBadgeManager::Register(RedBadgeComponent* badge) {
    Initialize();
    if (!badge) return;
    std::vector<RedBadgeComponent*> waiting;
    if (Find(badge, waiting)) return;

    // Children registered before this badge wait as roots; adopt them.
    int litChildren = 0;
    for (RedBadgeComponent* child : waiting) {
        badge->children.push_back(child);
        Remove(redBadgeTree, child);
        if (child->lastSet) ++litChildren;
    }
    // The badge is settled before it is linked upward, because the parent's count reads its
    // lastSet.
    badge->InternalSetRedBadge(litChildren >= 1 || badge->lastSet, litChildren);

    RedBadgeComponent* parent = badge->Parent.Get();
    if (parent && IsRegistered(parent)) {
        parent->children.push_back(badge);
        if (badge->lastSet) {
            for (RedBadgeComponent* a = parent; a && IsRegistered(a); a = a->Parent.Get()) {
                const int lit = GetNumberRedBadgedDirectChildren(a);
                if (lit < 1) break;
                a->InternalSetRedBadge(true, lit);
            }
        }
    } else {
        // A badge whose parent is not registered yet waits here; the parent's own Register finds
        // it through its Parent link.
        redBadgeTree.push_back(badge);
    }
}

void RedBadgeManager::RedBadge(RedBadgeComponent* badge, bool enable) {
    if (!badge) return;
    badge->InternalSetRedBadge(enable, 0);
    // Goes bottom up because each count reads the level below. Switching off one of two lit
    // siblings gives their parent (true, 1).
    for (RedBadgeComponent* a = badge->Parent.Get(); a && IsRegistered(a); a = a->Parent.Get()) {
        const int lit = GetNumberRedBadgedDirectChildren(a);
        a->InternalSetRedBadge(enable || lit > 0, lit);
    }
}

void RedBadgeManager::RecomputeUpFrom(RedBadgeComponent* ancestor) {
    for (RedBadgeComponent* a = ancestor; a && IsRegistered(a); a = a->Parent.Get()) {
        const int lit = GetNumberRedBadgedDirectChildren(a);
        a->InternalSetRedBadge(lit > 0, lit);
    }
}

void RedBadgeManager::UnRegister(RedBadgeComponent* badge, bool linkParentChildren) {
    if (!badge) return;
    Initialize();
    RedBadgeComponent* parent = badge->Parent.Get();
    if (parent) Remove(parent->children, badge);
    if (linkParentChildren) {
        // A destroyed badge hands its children to its own parent, or makes them roots.
        const bool parentRegistered = parent && IsRegistered(parent);
        for (RedBadgeComponent* child : badge->children) {
            // The link is rewritten even when the parent is unregistered, so a parent that
            // registers later still finds these children among the roots.
            child->Parent = parent;
            if (parentRegistered)
                parent->children.push_back(child);
            else
                redBadgeTree.push_back(child);
        }
        badge->children.clear();
        Remove(redBadgeTree, badge);
        // Runs once, after all children are handed over: a parent whose only lit child is replaced
        // by two lit ones is told 2.
        if (parentRegistered) RecomputeUpFrom(parent);
        return;
    }
    // A moving badge keeps its own subtree; the parent it leaves stops counting it.
    Remove(redBadgeTree, badge);
    if (parent && IsRegistered(parent)) RecomputeUpFrom(parent);
}
