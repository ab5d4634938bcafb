#include "Runtime/Services/Quelmo/IQuelmoSerializer.h"

#include <nlohmann/json.hpp>

namespace Quelmo {

PlainMessage::PlainMessage(nlohmann::json value) : value(std::make_shared<const nlohmann::json>(std::move(value))) {}

}  // namespace Quelmo
