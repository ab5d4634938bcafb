#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Runtime/Services/Clans/ClanError.h"

namespace Orvane::Platform::Clans {

class IClansCenter;

// Switches clans on; the callback gets no error on success.
class ClansOptions {
public:
    using InitializedCallback = std::function<void(const std::shared_ptr<IClansCenter>&, const std::optional<ClanError>&)>;

    explicit ClansOptions(InitializedCallback initializationCallback = nullptr)
        : Initialized(std::move(initializationCallback)) {}

    InitializedCallback Initialized;
};

}  // namespace Orvane::Platform::Clans
