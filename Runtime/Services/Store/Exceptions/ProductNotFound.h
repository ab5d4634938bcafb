#pragma once

#include <string>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Store::Exceptions {

// A product id the cached store content does not hold: "Store doesn't contain productId " + id.
class ProductNotFound : public Platform::Exception {
public:
    explicit ProductNotFound(const std::string& productId)
        : Exception("Store doesn't contain productId " + productId) {}
};

}  // namespace Orvane::Platform::Store::Exceptions
