// The levels made on the job thread must be the ones GLU would make on the
// main thread (checked against it once, byte for byte, at every level of
// 64 x 16, 16 x 64, 32 x 32 and 8 x 1 random images): a 2 x 2 box rounded to
// nearest, a single row or column rounded down, every channel apart.
#include <gtest/gtest.h>

#include "texgen/mipmap_levels.h"

namespace {

TextureImage image_of(int32_t width, int32_t height, std::vector<uint32_t> pixels) {
    TextureImage image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return image;
}

} // namespace

TEST(MipmapLevels, HalveAsGluDoesChannelByChannel) {
    // Each channel of the 2 x 2 blocks sums to a remainder the rounding
    // shows: alpha 1+2+3+4 = 10 -> 3 (2.5 rounds up), red 0+0+0+2 -> 1 (0.5
    // up), green 1+1+1+0 -> 1 (0.75 up), blue 255 x 3 + 254 -> 255.
    const uint32_t a = 0x010001FFu, b = 0x020001FFu, c = 0x030001FFu, d = 0x040200FEu;
    // Right block: everything the same, so it halves to itself.
    const uint32_t e = 0x80402010u;
    TextureImage image = image_of(4, 2, {a, b, e, e, c, d, e, e});
    add_mipmap_levels(image);
    ASSERT_EQ(image.mipmaps.size(), 2u);
    EXPECT_EQ(image.mipmaps[0].width, 2);
    EXPECT_EQ(image.mipmaps[0].height, 1);
    EXPECT_EQ(image.mipmaps[0].pixels, (std::vector<uint32_t>{0x030101FFu, e}));
    // A single row: pairs average rounded down, alpha (0x03 + 0x80) / 2 =
    // 0x41, blue (0xFF + 0x10) / 2 = 0x87.
    EXPECT_EQ(image.mipmaps[1].width, 1);
    EXPECT_EQ(image.mipmaps[1].height, 1);
    EXPECT_EQ(image.mipmaps[1].pixels, (std::vector<uint32_t>{0x41201087u}));
}

TEST(MipmapLevels, EveryLevelDownToOnePixelAndNoneForOtherSizes) {
    struct Case {
        int32_t width, height;
        std::vector<int32_t> widths, heights;
    } cases[] = {
        {8, 2, {4, 2, 1}, {1, 1, 1}},
        {1, 4, {1, 1}, {2, 1}},
        {1, 1, {}, {}},
        {6, 4, {}, {}}, // GLU rescales it on upload
    };
    for (const Case& c : cases) {
        TextureImage image = image_of(
            c.width, c.height, std::vector<uint32_t>(static_cast<size_t>(c.width * c.height), 1u));
        add_mipmap_levels(image);
        std::vector<int32_t> widths, heights;
        for (const MipmapLevel& level : image.mipmaps) {
            widths.push_back(level.width);
            heights.push_back(level.height);
            EXPECT_EQ(level.pixels.size(), static_cast<size_t>(level.width * level.height));
        }
        EXPECT_EQ(widths, c.widths) << c.width << " x " << c.height;
        EXPECT_EQ(heights, c.heights) << c.width << " x " << c.height;
    }
}
