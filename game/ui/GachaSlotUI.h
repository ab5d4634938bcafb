#pragma once

#include "engine/core/Object.h"

// The store's view of one vault: tapping it opens the vault screen.
class GachaSlotUI : public engine::Cloneable<GachaSlotUI> {};
