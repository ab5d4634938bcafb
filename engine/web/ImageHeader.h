#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct ImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Reads a picture's dimensions from its header without decoding the pixels. Knows PNG (IHDR)
// and JPEG (the first start-of-frame marker); anything else, or a truncated header, is none.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

}  // namespace engine
