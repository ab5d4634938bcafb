#pragma once

#include "game/combat/ObjBase.h"

// Base of squad members and enemies.
class Character : public engine::Cloneable<Character, ObjBase> {};
