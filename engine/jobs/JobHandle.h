#pragma once

#include <cstdint>

namespace engine {

namespace detail { class JobSystem; }

// A scheduled job. Complete() waits for it (helping with its remaining work on the calling
// thread); completing twice, completing an empty handle or one whose job has finished long ago
// is safe and returns at once. Main thread only.
class JobHandle {
public:
    JobHandle() = default;

    // Inline for the empty handle, which most calls meet.
    void Complete() {
        if (slot >= 0) CompleteScheduled();
    }
    bool IsCompleted() const;

private:
    friend class detail::JobSystem;
    JobHandle(int slot, uint32_t generation) : slot(slot), generation(generation) {}
    void CompleteScheduled();

    int slot = -1;
    uint32_t generation = 0;
};

}  // namespace engine
