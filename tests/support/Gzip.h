#pragma once

#include <cstddef>
#include <string>

// A gzip body that inflates to `mebibytes` MiB of zero bytes, about a thousandth of that in
// size (300 MiB come in some 300 KB); built in a few milliseconds from one repeated block.
std::string GzipOfZeros(size_t mebibytes);
