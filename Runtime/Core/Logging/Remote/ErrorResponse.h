#pragma once

// A failed send to one of the maker's collectors (telemetry and remote logs share it): the HTTP
// status and the error's message. Defined once, with the logging service's replies.
#include "Runtime/Core/Logging/Remote/LoggingResponse.h"
