/*
 * Builds the exception that Match passes on when the state is neither success nor error.
 */
#include "Runtime/Core/Utilities/Result.h"

namespace Orvane::Platform::detail {

ExceptionPtr UnknownResultState(OperationResult state) {
    return MakeException<ArgumentOutOfRangeException>(
        "_result", std::to_string(static_cast<int>(state)));
}

}  // namespace Orvane::Platform::detail
