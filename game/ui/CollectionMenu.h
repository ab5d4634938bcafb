#pragma once

#include "game/ui/MenuBase.h"

// The roster screen: every character as a thumbnail.
class CollectionMenu : public engine::Cloneable<CollectionMenu, MenuBase> {};
