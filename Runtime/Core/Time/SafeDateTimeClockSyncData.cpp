/*
 * Renders a sync outcome as one text, with an empty exception part when none was stored.
 */
#include "Runtime/Core/Time/ISafeDateTimeClock.h"

#include <stdexcept>

#include "engine/text/Format.h"

namespace Orvane::Platform::Time {

std::string SafeDateTimeClockSyncData::ToString() const {
    std::string exception;
    if (ExceptionData) {
        // An exception_ptr can only be read by rethrowing it; the last handler covers types not
        // derived from std::exception.
        try {
            std::rethrow_exception(ExceptionData);
        } catch (const std::exception& e) {
            exception = e.what();
        } catch (...) {
            exception = "unknown exception";
        }
    }
    return engine::Format("SyncData: success = {0}, message = {1}, exception:\n{2}", Success, Message, exception);
}

}  // namespace Orvane::Platform::Time
