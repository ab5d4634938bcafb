#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A component that hears the markers of a timeline track bound to its object.
struct INotificationReceiver {
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(const Marker& notification) = 0;
};

// Runs the reaction wired to a signal asset when an emitter of that signal is passed.
class SignalReceiver final : public Cloneable<SignalReceiver>, public INotificationReceiver {
public:
    // The reaction to `signal`, created empty on first use.
    UIEvent<>& GetReaction(const std::shared_ptr<SignalAsset>& signal);
    void AddReaction(const std::shared_ptr<SignalAsset>& signal, std::function<void()> reaction);
    int Count() const { return static_cast<int>(reactions.size()); }

    void OnNotify(const Marker& notification) override;

private:
    std::vector<std::pair<std::shared_ptr<SignalAsset>, UIEvent<>>> reactions;
};

}  // namespace engine
