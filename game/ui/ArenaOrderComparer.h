#pragma once

#include <memory>

class CharData;

// The order of characters on every arena screen: the unlocked before the locked, then the
// strongest, names deciding between equals.
struct ArenaOrderComparer {
    // Negative when x comes first. A missing character goes last.
    static int Compare(const CharData* x, const CharData* y);

    bool operator()(const std::shared_ptr<CharData>& x, const std::shared_ptr<CharData>& y) const {
        return Compare(x.get(), y.get()) < 0;
    }
};
