#pragma once

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Logging::Entities {

// Remote logging was asked for without a game token id to file the records under.
class NoProjectIdException : public Exception {
public:
    NoProjectIdException()
        : Exception("You attempted to create a logger instance with remote logging enabled, but no project "
                    "identifier was set.") {}
};

}  // namespace Orvane::Platform::Logging::Entities
