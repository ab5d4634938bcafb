#pragma once

#include "engine/core/Object.h"

// A marker without state or behaviour.
class DontTouch : public engine::Cloneable<DontTouch> {};
