#pragma once

#include <cstdint>

namespace Orvane::Localization {

// How a text component changes the case of its text.
enum class TextProcessingMode : int32_t { None = 0, AllUpperCase = 1, AllLowerCase = 2, FirstUpperCase = 3, TitleCase = 4 };

}  // namespace Orvane::Localization
