#include "engine/timeline/SignalReceiver.h"

#include "engine/core/ObjRef.h"

namespace engine {

UIEvent<>& SignalReceiver::GetReaction(const std::shared_ptr<SignalAsset>& signal) {
    for (auto& [asset, event] : reactions)
        if (asset == signal) return event;
    reactions.emplace_back(signal, UIEvent<>{});
    return reactions.back().second;
}

void SignalReceiver::AddReaction(const std::shared_ptr<SignalAsset>& signal, std::function<void()> reaction) {
    GetReaction(signal).AddPersistentListener(std::move(reaction));
}

void SignalReceiver::OnNotify(const Marker& notification) {
    const auto* emitter = dynamic_cast<const SignalEmitter*>(&notification);
    if (!emitter || !emitter->asset) return;
    // By index: a reaction may add reactions (Invoke works on its own copy of the listeners), or
    // destroy this receiver.
    ObjRef<SignalReceiver> self(this);
    const auto signal = emitter->asset;
    for (size_t i = 0; self && i < reactions.size(); ++i)
        if (reactions[i].first == signal) reactions[i].second.Invoke();
}

}  // namespace engine
