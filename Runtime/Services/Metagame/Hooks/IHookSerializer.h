#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <vector>

namespace Orvane::Platform::Metagame::Hooks {

// Turns a hook's arguments into bytes and bytes back into a value of a given type.
class IHookSerializer {
public:
    virtual ~IHookSerializer() = default;
    virtual std::string Marshal(const std::vector<std::any>& arguments) const = 0;
    virtual std::any Unmarshal(const std::string& bytes, std::type_index type) const = 0;
};

}  // namespace Orvane::Platform::Metagame::Hooks
