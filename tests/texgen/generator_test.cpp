// The computed textures, pixel by pixel where the formulas pin them down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/random.h"
#include "texgen/generator_label.h"
#include "texgen/texture_generator.h"
#include "texgen/texture_table.h"

namespace {

using G = TextureGenerator_c;

TEST(DiscTextures, SphereCentreIsOpaqueWhiteAndLeftEdgeIsClear) {
    // Pixel i maps to x = (i - 64) * 2 / 127, as the head test recomputes, so column 64 is the
    // centre and column 0 lies just past -1.
    TextureImage image = G::sphere(128, 128);
    ASSERT_EQ(image.width, 128);
    ASSERT_EQ(image.height, 128);
    EXPECT_EQ(image.at(64, 64), PIXEL_WHITE);      // x = y = 0
    EXPECT_EQ(image.at(0, 64), PIXEL_CLEAR_BLACK); // x about -1.008
    EXPECT_EQ(image.at(64 + 44, 64), PIXEL_BLACK); // x about 0.69: the rim
}

// Expected texels of both disc kinds at one radius: the sphere stays white up to its black rim and
// is clear black outside, while the ball blends from white to black across a soft edge and ends
// clear white.
struct RadiusCase {
    const char* what;
    float r;
    uint32_t sphere;
    uint32_t ball;
};

TEST(DiscTextures, TexelsByRadius) {
    // At r 0.59 the ball is half way through its soft edge, grey 128 at full alpha, while the
    // sphere is still white; at 0.81 the sphere is already clear black and the ball is black at
    // alpha 128, which 128u << 24 encodes with zero colour.
    const RadiusCase cases[] = {
        {"middle", 0.0f, PIXEL_WHITE, PIXEL_WHITE},
        {"inside the soft edge", 0.57f, PIXEL_WHITE, PIXEL_WHITE},
        {"half way through the soft edge", 0.59f, PIXEL_WHITE, grey_pixel(128, 255)},
        {"rim", 0.7f, PIXEL_BLACK, PIXEL_BLACK},
        {"fading rim", 0.81f, PIXEL_CLEAR_BLACK, 128u << 24},
        {"outside", 0.9f, PIXEL_CLEAR_BLACK, PIXEL_CLEAR_WHITE},
    };
    for (const RadiusCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(G::sphere_texel(c.r), c.sphere);
        EXPECT_EQ(G::ball_texel(c.r), c.ball);
    }
}

TEST(DiscTextures, HeadHasHairOnlyAlongTheTopQuarter) {
    TextureImage image = G::head(128, 128);
    int hair = 0;
    for (int j = 0; j < 128; ++j) {
        for (int i = 0; i < 128; ++i) {
            float x = (i - 64) * 2.0f / 127.0f;
            float y = (j - 64) * 2.0f / 127.0f;
            float r = std::sqrt(x * x + y * y);
            uint32_t p = image.at(i, j);
            // Radii 0.69 to 0.71 and 0.82 to 0.84 are left unchecked, since a pixel on a band
            // border may fall either way.
            if (r < 0.69f)
                EXPECT_EQ(p, PIXEL_WHITE) << i << "," << j;
            else if (r > 0.71f && r < 0.82f)
                EXPECT_EQ(p, PIXEL_BLACK) << i << "," << j;
            else if (r > 0.84f && r < 0.92f && p == PIXEL_BLACK) {
                // Only black pixels in the outer band count as hair; other pixels there are not
                // checked.
                ++hair;
                // spikes only in the rows after the middle, within 45 degrees of +y
                EXPECT_GT(y, 0.0f);
                // |x| < y is within 45 degrees of +y; the factor 1.05 gives pixels on that line
                // some slack.
                EXPECT_LT(std::abs(x), y * 1.05f);
            }
        }
    }
    // Needing more than 20 hair pixels keeps the angle checks from passing on an empty band.
    EXPECT_GT(hair, 20);
}

TEST(DiscTextures, StoryPictureIsTheRightHalfOfADisc) {
    // At 512 wide, x = 0.7 falls on column 358 and x = 1 on the last column; only the half with x
    // at or above 0 is drawn.
    TextureImage image = G::head_large_top(512, 512);
    EXPECT_EQ(image.at(0, 256), PIXEL_WHITE);         // the disc's centre on the left edge
    EXPECT_EQ(image.at(358, 256), PIXEL_BLACK);       // x = 0.7
    EXPECT_EQ(image.at(511, 256), PIXEL_CLEAR_BLACK); // x = 1
    EXPECT_EQ(image.at(0, 0), PIXEL_CLEAR_BLACK);     // y = -1
}

struct ColumnRun {
    int first;
    int last;
    uint32_t pixel;
};

// The bands are vertical, so the top, middle and bottom rows of each listed column are enough;
// first and last are inclusive.
void expect_columns(const TextureImage& image, std::initializer_list<ColumnRun> runs) {
    for (const ColumnRun& run : runs)
        for (int i = run.first; i <= run.last; ++i)
            for (int j : {0, image.height / 2, image.height - 1})
                EXPECT_EQ(image.at(i, j), run.pixel) << "column " << i << " row " << j;
}

TEST(BandTextures, TubeBandsAtLowQualityAndFullSize) {
    const TextureRecipe& tube = *find_texture(16);
    // Quality 0 gives 32 columns and quality 2 gives 128: the white core is 17 of 32 and 75 of
    // 128, and each black border is 3 and 13 columns.
    TextureImage low = make_texture(tube, 0);
    ASSERT_EQ(low.width, 32);
    expect_columns(low, {{0, 4, PIXEL_CLEAR_BLACK},
                         {5, 7, PIXEL_BLACK},
                         {8, 24, PIXEL_WHITE},
                         {25, 27, PIXEL_BLACK},
                         {28, 31, PIXEL_CLEAR_BLACK}});
    TextureImage high = make_texture(tube, 2);
    ASSERT_EQ(high.width, 128);
    expect_columns(high, {{0, 13, PIXEL_CLEAR_BLACK},
                          {14, 26, PIXEL_BLACK},
                          {27, 101, PIXEL_WHITE},
                          {102, 114, PIXEL_BLACK},
                          {115, 127, PIXEL_CLEAR_BLACK}});
}

TEST(BandTextures, RectangleFrame) {
    TextureImage image = G::rectangle(128, 128);
    // The first row and column are clear, then comes a black frame 4 pixels deep, with white from
    // 5 to 123 inside; on the far sides the black runs from 124 to the last pixel, 127.
    for (int k = 0; k < 128; ++k) {
        EXPECT_EQ(image.at(0, k), PIXEL_CLEAR_BLACK); // first column
        EXPECT_EQ(image.at(k, 0), PIXEL_CLEAR_BLACK); // first row
    }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(image.at(k, 64), PIXEL_BLACK);
        EXPECT_EQ(image.at(64, k), PIXEL_BLACK);
        EXPECT_EQ(image.at(123 + k, 64), PIXEL_BLACK);
        EXPECT_EQ(image.at(64, 123 + k), PIXEL_BLACK);
    }
    EXPECT_EQ(image.at(5, 5), PIXEL_WHITE);
    EXPECT_EQ(image.at(123, 123), PIXEL_WHITE);
}

// A pixel of wood or earth: opaque, grey from 0x80 to white.
bool is_ring_grey(uint32_t p) {
    return pixel_alpha(p) == 255 && pixel_red(p) == pixel_green(p) &&
           pixel_green(p) == pixel_blue(p) && pixel_red(p) >= 127;
}

TEST(NoiseTextures, WoodHasTubeBordersAndGreyRings) {
    TextureImage image = G::wood(64, 128);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 128);
    // 64 wide: clear to column 7 and from 57, black to 13 and from 51
    expect_columns(image, {{0, 7, PIXEL_CLEAR_BLACK},
                           {8, 13, PIXEL_BLACK},
                           {51, 56, PIXEL_BLACK},
                           {57, 63, PIXEL_CLEAR_BLACK}});
    // One flag per red level; distinct then counts how many levels the wood's interior uses.
    int shades[256] = {};
    for (int j = 0; j < 128; ++j)
        for (int i = 14; i <= 50; ++i) {
            ASSERT_TRUE(is_ring_grey(image.at(i, j))) << i << "," << j;
            shades[pixel_red(image.at(i, j))] = 1;
        }
    int distinct = 0;
    for (int s : shades)
        distinct += s;
    EXPECT_GT(distinct, 20); // rings, not a flat fill
}

TEST(NoiseTextures, EarthIsOpaqueContourBands) {
    TextureImage image = G::earth(256, 256);
    ASSERT_EQ(image.width, 256);
    int lighter = 0;
    for (uint32_t p : image.pixels) {
        ASSERT_TRUE(is_ring_grey(p));
        // Red above 191 is the upper half of the grey range the ring check allows.
        lighter += pixel_red(p) > 191;
    }
    // the fractional bands spread over the whole range
    EXPECT_GT(lighter, 256 * 256 / 5);
    // The bounds are 13107 and 52428 of the 65536 pixels, a fifth and four fifths.
    EXPECT_LT(lighter, 256 * 256 * 4 / 5);
}

TEST(NoiseTextures, CloudIsAlways256AndDriftsSlowly) {
    const TextureRecipe& cloud = *find_texture(20);
    for (int quality : {0, 1, 2}) {
        // Every quality gives 256 by 256, unlike the tube, whose width follows quality.
        TextureImage image = make_texture(cloud, quality);
        EXPECT_EQ(image.width, 256);
        EXPECT_EQ(image.height, 256);
    }
    texture_srand(2024); // a seed whose first draw moves the clouds
    // cloud_time advances on each cloud call; each step must be at most 0.004, with a little slack
    // for float rounding.
    float t0 = G::cloud_time();
    TextureImage first = G::cloud(64, 64);
    float t1 = G::cloud_time();
    TextureImage second = G::cloud(64, 64);
    float t2 = G::cloud_time();
    EXPECT_GT(t1, t0);
    EXPECT_GT(t2, t1);
    EXPECT_LE(t2 - t1, 0.0040001f);
    int max_diff = 0;
    bool some_cloud = false;
    for (size_t k = 0; k < first.pixels.size(); ++k) {
        EXPECT_EQ(first.pixels[k] & 0x00FFFFFFu, 0x00FFFFFFu); // white, only alpha varies
        int a = static_cast<int>(pixel_alpha(first.pixels[k]));
        int b = static_cast<int>(pixel_alpha(second.pixels[k]));
        max_diff = std::max(max_diff, std::abs(a - b));
        some_cloud = some_cloud || a > 0;
    }
    EXPECT_TRUE(some_cloud);
    // Alpha moves by at most 24 between consecutive generations, so the sky changes gradually.
    EXPECT_LE(max_diff, 24);
}

// The sky repeats the cloud texture room after room, so a cloud that crosses
// the texture's edge must go on in the next copy: the step in cover across
// the edge is no larger than between any two neighbouring columns (or rows)
// inside it. Noise that did not wrap showed as straight bands at the edges.
TEST(NoiseTextures, CloudsTileWithoutSeams) {
    // A fixed seed keeps the sums the same from run to run.
    texture_srand(7);
    double across_edge = 0.0, across_inside = 0.0, down_edge = 0.0, down_inside = 0.0;
    for (int generation = 0; generation < 6; ++generation) {
        const TextureImage image = G::cloud(256, 256);
        auto cover = [&](int x, int y) {
            return static_cast<double>(pixel_alpha(image.pixels[static_cast<size_t>(y * 256 + x)]));
        };
        for (int k = 0; k < 256; ++k) {
            across_edge += std::abs(cover(255, k) - cover(0, k));
            down_edge += std::abs(cover(k, 255) - cover(k, 0));
            for (int j = 0; j < 255; ++j) {
                // Inside steps are divided by the 255 neighbouring pairs per line, so each sum is
                // a mean step comparable with the single pair across the edge.
                across_inside += std::abs(cover(j + 1, k) - cover(j, k)) / 255.0;
                down_inside += std::abs(cover(k, j + 1) - cover(k, j)) / 255.0;
            }
        }
    }
    EXPECT_GT(across_inside, 0.0);
    // The edge step may reach 1.5 times the mean inside step before it counts as a seam.
    EXPECT_LE(across_edge, 1.5 * across_inside);
    EXPECT_LE(down_edge, 1.5 * down_inside);
}

TEST(GeneratorLabel, ShownOnlyInTheOverlayBuildAndOnlyWhileGenerating) {
    for (bool overlay_build : {true, false}) {
        // The second pass turns publishing off, so a scope must then leave current_label null.
        G::publish_labels(overlay_build);
        {
            GeneratorLabelScope_c scope("TextureGenerator_c::sphere");
            if (overlay_build)
                EXPECT_STREQ(G::current_label(), "TextureGenerator_c::sphere");
            else
                EXPECT_EQ(G::current_label(), nullptr);
        }
        EXPECT_EQ(G::current_label(), nullptr);
        // After a generator returns, no label is left, in either build.
        G::sphere(8, 8);
        EXPECT_EQ(G::current_label(), nullptr);
    }
    // Publishing is switched back on after the pass that turned it off.
    G::publish_labels(true);
}

TEST(Generators, TinySizesStillMakeEveryPixel) {
    for (const TextureRecipe& recipe : texture_table()) {
        SCOPED_TRACE(recipe.number);
        TextureImage image = recipe.generator(1, 1);
        // Only recipes that follow quality must keep the 1 by 1 size; the cloud, for one, stays
        // 256 by 256 as tested above.
        if (recipe.follows_quality) {
            EXPECT_EQ(image.width, 1);
            EXPECT_EQ(image.height, 1);
        }
        // Whatever size a generator picks, it must fill one pixel per width times height.
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height);
    }
}

} // namespace
