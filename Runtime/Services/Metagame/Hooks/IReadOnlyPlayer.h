#pragma once

#include <string>

namespace Orvane::Platform::Metagame::Hooks {

// The player as the authenticate hooks receive it.
class IReadOnlyPlayer {
public:
    virtual ~IReadOnlyPlayer() = default;
    virtual std::string Id() const = 0;
    virtual std::string SecurityToken() const = 0;
    virtual std::string ShortId() const = 0;
};

}  // namespace Orvane::Platform::Metagame::Hooks
