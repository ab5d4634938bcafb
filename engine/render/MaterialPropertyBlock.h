#pragma once

#include "engine/render/MaterialProperties.h"

namespace engine {

// Per-renderer shader values laid over the renderer's material, so many renderers can share one
// material and still differ (colour, alpha, flags). A block is a plain value: a renderer keeps
// its own copy, read with GetPropertyBlock and written with SetPropertyBlock.
class MaterialPropertyBlock : public ShaderProperties {};

}  // namespace engine
