#pragma once

#include "engine/ui/Graphic.h"

// An invisible area that takes touches: a graphic that draws nothing.
class ButtonRaycaster : public engine::Cloneable<ButtonRaycaster, engine::Graphic> {};
