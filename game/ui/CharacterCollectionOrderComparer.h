#pragma once

#include <memory>

class CharData;

// The order of the collection: characters about to unlock (locked with every shard collected)
// first, then the unlocked ones by power, then the locked ones by shard progress.
struct CharacterCollectionOrderComparer {
    // Negative when x comes first. A missing character goes last.
    static int Compare(const CharData* x, const CharData* y);

    bool operator()(const std::shared_ptr<CharData>& x, const std::shared_ptr<CharData>& y) const {
        return Compare(x.get(), y.get()) < 0;
    }
};
