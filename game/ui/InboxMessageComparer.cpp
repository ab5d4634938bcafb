#include "game/ui/InboxMessageComparer.h"

int InboxMessageComparer::Compare(const InboxMessage& x, const InboxMessage& y) {
    // A message the server record of which is missing sorts last.
    if (!x.ProtoInboxMessage || !y.ProtoInboxMessage) return (!x.ProtoInboxMessage) - (!y.ProtoInboxMessage);
    const auto& a = *x.ProtoInboxMessage;
    const auto& b = *y.ProtoInboxMessage;
    if (a.read() != b.read()) return a.read() ? 1 : -1;
    if (a.expiry() != b.expiry()) return a.expiry() < b.expiry() ? -1 : 1;
    return 0;
}
