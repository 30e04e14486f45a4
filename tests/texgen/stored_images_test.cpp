// The stored pictures as the program embeds them: each decodes at its listed
// size, and the ones whose layout the drawing code relies on keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "texgen/stored_images.h"
#include "texgen/texture_table.h"
#include "texgen/tga_reader.h"

namespace {

TextureImage decode_file(const char* name) {
    const EmbeddedFile* file = find_stored_image(name);
    EXPECT_NE(file, nullptr) << name;
    TextureImage image;
    if (file != nullptr) {
        EXPECT_EQ(decode_tga(file->bytes, static_cast<size_t>(file->size), image), TgaResult::OK)
            << name;
    }
    return image;
}

// Alpha at column x of picture row y counted from the top (images are stored
// bottom row first).
uint32_t alpha_from_top(const TextureImage& image, int x, int y) {
    return pixel_alpha(image.at(x, image.height - 1 - y));
}

TEST(StoredImages, EveryListedImageDecodesAtItsSize) {
    for (const TextureRecipe& recipe : texture_table()) {
        if (recipe.image_file == nullptr)
            continue;
        SCOPED_TRACE(recipe.image_file);
        const EmbeddedFile* file = find_stored_image(recipe.image_file);
        ASSERT_NE(file, nullptr);
        // 32-bit uncompressed true colour, descriptor 0
        ASSERT_GE(file->size, 18);
        EXPECT_EQ(file->bytes[2], 2);
        EXPECT_EQ(file->bytes[16], 32);
        EXPECT_EQ(file->bytes[17], 0);
        TextureImage image = decode_file(recipe.image_file);
        EXPECT_EQ(image.width, recipe.width);
        EXPECT_EQ(image.height, recipe.height);
        TextureImage generated = make_texture(recipe, 0);
        EXPECT_EQ(generated.pixels, image.pixels);
    }
}

TEST(StoredImages, WindowIconIsSquareAndComesTopRowFirst) {
    TextureImage stored = decode_file(WINDOW_ICON_FILE);
    TextureImage icon = window_icon_image();
    ASSERT_EQ(icon.width, stored.width);
    ASSERT_EQ(icon.height, stored.height);
    EXPECT_EQ(icon.width, icon.height);
    EXPECT_GE(icon.width, 64);
    EXPECT_LE(icon.width, 256);
    for (int y = 0; y < icon.height; ++y)
        EXPECT_EQ(std::memcmp(&icon.at(0, y), &stored.at(0, icon.height - 1 - y), icon.width * 4u),
                  0);
}

TEST(StoredImages, PointersHaveTheirTipNearTheTopLeft) {
    // The cursor quad is placed with its hot spot a quarter across and a
    // fortieth down: the tip pixel, column 8 of the second row.
    for (int number : {13, 25, 27, 29}) {
        SCOPED_TRACE(number);
        TextureImage image = TextureGenerator_c::load_stored(number);
        ASSERT_EQ(image.width, 32);
        EXPECT_GT(alpha_from_top(image, 8, 1), 128u);
        for (int x = 0; x < 32; ++x)
            EXPECT_LT(alpha_from_top(image, x, 0), 128u) << x; // nothing above the tip
        for (int y = 0; y < 8; ++y)
            EXPECT_LT(alpha_from_top(image, 5, y), 128u) << y; // nothing left of it
    }
}

TEST(StoredImages, GrassCoversTheGroundEdgeAndShadeDarkensIt) {
    // t = 0 (row 0) is the ground line for the grass, the block's inside for the shade.
    TextureImage grass = TextureGenerator_c::load_stored(22);
    for (int x = 0; x < grass.width; ++x) {
        EXPECT_EQ(pixel_alpha(grass.at(x, 0)), 255u) << x;
        EXPECT_LT(pixel_alpha(grass.at(x, grass.height - 1)), 128u) << x;
    }
    TextureImage shade = TextureGenerator_c::load_stored(23);
    for (int x = 0; x < shade.width; ++x) {
        EXPECT_EQ(pixel_alpha(shade.at(x, 0)), 0u) << x;
        EXPECT_GT(pixel_alpha(shade.at(x, shade.height - 1)), 200u) << x;
    }
}

TEST(StoredImages, StunStarsTileWithoutASeam) {
    TextureImage stars = TextureGenerator_c::load_stored(38);
    for (int y = 0; y < stars.height; ++y) {
        EXPECT_EQ(pixel_alpha(stars.at(0, y)), 0u) << y;
        EXPECT_EQ(pixel_alpha(stars.at(stars.width - 1, y)), 0u) << y;
    }
}

// Columns holding any pixel with alpha above 64.
int ink_width(const TextureImage& image) {
    int first = image.width;
    int last = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (pixel_alpha(image.at(x, y)) > 64) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last - first + 1;
}

TEST(StoredImages, PropellerFramesTurnFromBroadsideToEdgeOn) {
    // Played 33 34 35 36 37 36 35 34: each frame narrower than the one before.
    int previous = 65;
    for (int number = 33; number <= 37; ++number) {
        SCOPED_TRACE(number);
        int width = ink_width(TextureGenerator_c::load_stored(number));
        EXPECT_LT(width, previous);
        previous = width;
    }
    EXPECT_GT(ink_width(TextureGenerator_c::load_stored(33)), 56);
}

TEST(Font, SpaceIsEmptyAndEveryGlyphInksOnlyTheMiddleHalfOfItsCell) {
    TextureImage font = TextureGenerator_c::load_stored(FONT_TEXTURE);
    ASSERT_EQ(font.width, 1024);
    ASSERT_EQ(font.height, 256);
    for (int g = 0; g < 64; ++g) {
        SCOPED_TRACE(testing::Message() << "glyph of code " << g + 32);
        int left = (g % 16) * 64;
        int top = (g / 16) * 64; // row 0 at the top of the picture
        int inked = 0;
        int outside = 0;
        bool white_core = false;
        bool dark_edge = false;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                uint32_t p = font.at(left + x, font.height - 1 - (top + y));
                if (pixel_alpha(p) == 0)
                    continue;
                ++inked;
                outside += x < 16 || x >= 48;
                white_core = white_core || (pixel_alpha(p) == 255 && pixel_red(p) > 240);
                dark_edge = dark_edge || (pixel_alpha(p) > 200 && pixel_red(p) < 40);
            }
        }
        EXPECT_EQ(outside, 0);
        if (g == 0) {
            EXPECT_EQ(inked, 0);
        } else {
            EXPECT_GT(inked, 20);
            EXPECT_TRUE(white_core);
            EXPECT_TRUE(dark_edge);
        }
    }
}

} // namespace
