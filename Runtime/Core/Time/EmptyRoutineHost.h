#pragma once

#include "engine/core/Component.h"

namespace Orvane::Platform::Time {

// A component with no behaviour of its own: an owner for routines that the frame loop steps.
class EmptyRoutineHost : public engine::Component {};

}  // namespace Orvane::Platform::Time
