#pragma once

#include <vector>

class RedBadgeComponent;

// The registry of every live red badge: links badges into their forest as they are created and
// destroyed, in any order, and carries each change up to the roots. Lookups walk the whole forest;
// there is no index of the badges.
class RedBadgeManager {
public:
    static void Initialize();
    static void Register(RedBadgeComponent* badge);
    static void UnRegister(RedBadgeComponent* badge, bool linkParentChildren);
    static void RedBadge(RedBadgeComponent* badge, bool enable);
    // The registered badge equal to `badge` (or null), and every registered badge whose parent it is.
    static RedBadgeComponent* Find(const RedBadgeComponent* badge,
                                   std::vector<RedBadgeComponent*>& objectsWithParent);
    static int GetNumberRedBadgedDirectChildren(const RedBadgeComponent* badge);
    static int GetNumberRedBadgedAllChildren(const RedBadgeComponent* badge);

    static bool IsRegistered(const RedBadgeComponent* badge);
    static void ResetForTests();

    static bool initialized;
    static std::vector<RedBadgeComponent*> redBadgeTree;  // the roots, in registration order

private:
    // Recomputes each registered ancestor from `ancestor` up from its lit direct children.
    static void RecomputeUpFrom(RedBadgeComponent* ancestor);
};
