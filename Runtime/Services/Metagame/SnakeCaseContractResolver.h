#pragma once

#include <string>

#include "Runtime/Services/Quelmo/JsonSerializer.h"

namespace Orvane::Platform::Metagame {

// Writes property names in snake case: PlayerId -> player_id, URL -> u_r_l.
class SnakeCaseContractResolver : public Quelmo::DefaultContractResolver {
public:
    std::string ResolvePropertyName(const std::string& propertyName) const override;
};

}  // namespace Orvane::Platform::Metagame
