#pragma once

#include "game/meta/InboxManager.h"

// The order of the inbox list: unread messages first, then the sooner expiry.
class InboxMessageComparer {
public:
    // Negative when x goes first, 0 for equal keys.
    static int Compare(const InboxMessage& x, const InboxMessage& y);
    bool operator()(const InboxMessage& x, const InboxMessage& y) const { return Compare(x, y) < 0; }
};
