#pragma once

#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform {

// An operation that a contract declares and this implementation does not offer.
class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(std::string message = "The method or operation is not implemented.")
        : Exception(std::move(message)) {}
};

// An operation that is never supported where it is asked for.
class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(std::string message = "Specified method is not supported.")
        : Exception(std::move(message)) {}
};

}  // namespace Orvane::Platform
