#pragma once

#include <functional>

namespace Quelmo {

// Where the binding hands the work built from each native callback.
class IQuelmoQueueDispatcher {
public:
    virtual ~IQuelmoQueueDispatcher() = default;
    virtual void Dispatch(std::function<void()> work) = 0;
};

// Runs the work at once on the calling thread.
class NullQuelmoQueueDispatcher : public IQuelmoQueueDispatcher {
public:
    void Dispatch(std::function<void()> work) override {
        if (work) work();
    }
};

}  // namespace Quelmo
