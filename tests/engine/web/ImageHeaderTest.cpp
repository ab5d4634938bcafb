/*
 * Builds small PNG and JPEG headers in memory and checks that their dimensions are read, or that
 * nothing is returned for input that is cut short, out of range or no image.
 */
#include "engine/web/ImageHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The literals contain zero bytes, so their lengths are passed explicitly; otherwise the string
// would stop at the first zero. Both numbers are written with the highest byte first.
std::string Png(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    return b + std::string("\x08\x06\0\0\0", 5);
}

// SOI, an APP0 segment to skip, then a baseline or progressive frame header.
std::string Jpeg(uint16_t w, uint16_t h, unsigned char frame) {
    std::string b("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    b += std::string("\xFF", 1) + static_cast<char>(frame) + std::string("\x00\x11\x08", 3);
    // A JPEG frame header stores the height before the width.
    b += {static_cast<char>(h >> 8), static_cast<char>(h & 0xFF), static_cast<char>(w >> 8), static_cast<char>(w & 0xFF)};
    return b + std::string(10, '\0');
}

struct Case {
    const char* name;
    std::string bytes;
    int32_t width;   // 0: not readable
    int32_t height;
};

class ImageHeaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(ImageHeaderCases, ReadsDimensionsOrNothing) {
    const Case c = GetParam();
    const auto size = engine::ReadImageSize(c.bytes);
    if (c.width == 0) {
        EXPECT_FALSE(size.has_value());
    } else {
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

// 70000 does not fit in 16 bits, and 0x80000000 would turn negative as a signed 32-bit width.
// Cutting the PNG at 20 bytes keeps the width but loses the height.
INSTANTIATE_TEST_SUITE_P(Table, ImageHeaderCases, ::testing::Values(
    Case{"Png", Png(512, 256), 512, 256},
    Case{"PngWide", Png(70000, 1), 70000, 1},
    Case{"PngTruncated", Png(512, 256).substr(0, 20), 0, 0},
    Case{"PngZeroWidth", Png(0, 5), 0, 0},
    Case{"PngNegative", Png(0x80000000u, 5), 0, 0},
    Case{"JpegBaseline", Jpeg(640, 480, 0xC0), 640, 480},
    Case{"JpegProgressive", Jpeg(33, 7, 0xC2), 33, 7},
    Case{"JpegHuffmanTableIsNotAFrame", Jpeg(33, 7, 0xC4), 0, 0},
    Case{"JpegTruncated", Jpeg(640, 480, 0xC0).substr(0, 24), 0, 0},
    Case{"Text", "<html></html>", 0, 0},
    Case{"Empty", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
