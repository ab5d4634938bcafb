#pragma once

#include <memory>

class CharData;

// The order of the characters that need a material: unlocked before locked, then the stronger
// first, then by name.
struct NeededByComparer {
    // Negative when x comes first. A missing character goes last.
    static int Compare(const CharData* x, const CharData* y);

    bool operator()(const std::shared_ptr<CharData>& x, const std::shared_ptr<CharData>& y) const {
        return Compare(x.get(), y.get()) < 0;
    }
};
