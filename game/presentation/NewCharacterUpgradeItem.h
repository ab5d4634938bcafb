#pragma once

#include "engine/core/Object.h"

// Marks the card of a squad member who has not joined the squad yet.
class NewCharacterUpgradeItem : public engine::Cloneable<NewCharacterUpgradeItem> {};
