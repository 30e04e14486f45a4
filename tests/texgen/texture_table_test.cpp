// The texture table, the game's request lists and the quality division.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "texgen/texture_table.h"

namespace {

// Entry k must hold number FIRST_TEXTURE + k, and find_texture must return a pointer to that very
// entry, so lookups index the table rather than handing out copies.
TEST(TextureTable, HoldsEveryNumberOnceInOrder) {
    std::span<const TextureRecipe> table = texture_table();
    ASSERT_EQ(table.size(), static_cast<size_t>(TEXTURE_COUNT));
    for (size_t k = 0; k < table.size(); ++k) {
        EXPECT_EQ(table[k].number, FIRST_TEXTURE + static_cast<int32_t>(k));
        EXPECT_EQ(find_texture(table[k].number), &table[k]);
        EXPECT_NE(table[k].generator, nullptr);
    }
    // 9 and 39 are the neighbours of both ends of the numbers 10 to 38 used below, so a lookup
    // that is off by one at either end shows up here.
    EXPECT_EQ(find_texture(9), nullptr);
    EXPECT_EQ(find_texture(39), nullptr);
    EXPECT_EQ(find_texture(-1), nullptr);
}

// clamp_t is set only for 22 and 23, and follows_quality must be true exactly when the entry has
// no image file and is not CLOUD_TEXTURE.
TEST(TextureTable, OnlyTheGroundEdgesClampAndOnlyComputedTexturesFollowQuality) {
    for (const TextureRecipe& recipe : texture_table()) {
        SCOPED_TRACE(recipe.number);
        EXPECT_EQ(recipe.clamp_t, recipe.number == 22 || recipe.number == 23);
        bool stored = recipe.image_file != nullptr;
        bool computed_at_any_size = !stored && recipe.number != CLOUD_TEXTURE;
        EXPECT_EQ(recipe.follows_quality, computed_at_any_size);
    }
}

// Generators are compared as function pointers, so two recipes sharing one entry point fail,
// naming the number of the later one.
TEST(TextureTable, EveryStoredImageHasItsOwnEntryPoint) {
    std::set<TextureGeneratorFn> seen;
    for (const TextureRecipe& recipe : texture_table())
        EXPECT_TRUE(seen.insert(recipe.generator).second) << recipe.number;
}

// Besides the exact order of both lists, every number from FIRST_TEXTURE to LAST_TEXTURE must
// occur once across start, play and STORY_TEXTURE; the multiset keeps duplicates, so a number
// listed twice counts 2.
TEST(TextureRequests, StartPlayAndStoryCoverTheTableOnce) {
    std::span<const int32_t> start = start_textures();
    EXPECT_EQ(std::vector<int32_t>(start.begin(), start.end()), (std::vector<int32_t>{13, 18}));
    std::span<const int32_t> play = play_textures();
    const std::vector<int32_t> expected_play = {25, 27, 29, 10, 12, 14, 22, 23, 24, 26, 28, 16, 17,
                                                19, 20, 11, 21, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    EXPECT_EQ(std::vector<int32_t>(play.begin(), play.end()), expected_play);
    std::multiset<int32_t> all(play.begin(), play.end());
    all.insert(start.begin(), start.end());
    all.insert(STORY_TEXTURE);
    for (int32_t n = FIRST_TEXTURE; n <= LAST_TEXTURE; ++n)
        EXPECT_EQ(all.count(n), 1u) << n;
}

// Qualities 0, 1 and 2 divide each side by 4, 2 and 1.
TEST(Quality, DividesBothSides) {
    EXPECT_EQ(quality_divisor(0), 4);
    EXPECT_EQ(quality_divisor(1), 2);
    EXPECT_EQ(quality_divisor(2), 1);
}

struct SizeCase {
    int32_t number;
    int32_t width[3]; // at quality 0, 1, 2
    int32_t height[3];
};

// Only textures that follow quality shrink: 15 is 512 at quality 2 and 512 / 4 = 128 at quality 0,
// and 11 keeps its 1 : 2 shape, 64 x 128 down to 16 x 32, while 13 stays 32 x 32 at every quality.
TEST(Quality, SizesOfEveryTextureAtEveryQuality) {
    const SizeCase cases[] = {
        {10, {32, 64, 128}, {32, 64, 128}},        {11, {16, 32, 64}, {32, 64, 128}},
        {12, {32, 64, 128}, {32, 64, 128}},        {13, {32, 32, 32}, {32, 32, 32}},
        {14, {32, 64, 128}, {32, 64, 128}},        {15, {128, 256, 512}, {128, 256, 512}},
        {16, {32, 64, 128}, {32, 64, 128}},        {17, {32, 64, 128}, {32, 64, 128}},
        {18, {1024, 1024, 1024}, {256, 256, 256}}, {19, {32, 32, 32}, {32, 32, 32}},
        {20, {256, 256, 256}, {256, 256, 256}},    {21, {64, 128, 256}, {64, 128, 256}},
        {22, {64, 64, 64}, {64, 64, 64}},          {23, {64, 64, 64}, {32, 32, 32}},
        {24, {64, 64, 64}, {64, 64, 64}},          {25, {32, 32, 32}, {32, 32, 32}},
        {26, {64, 64, 64}, {64, 64, 64}},          {27, {32, 32, 32}, {32, 32, 32}},
        {28, {64, 64, 64}, {64, 64, 64}},          {29, {32, 32, 32}, {32, 32, 32}},
        {30, {128, 128, 128}, {128, 128, 128}},    {31, {64, 64, 64}, {64, 64, 64}},
        {32, {64, 64, 64}, {64, 64, 64}},          {33, {64, 64, 64}, {64, 64, 64}},
        {34, {64, 64, 64}, {64, 64, 64}},          {35, {64, 64, 64}, {64, 64, 64}},
        {36, {64, 64, 64}, {64, 64, 64}},          {37, {64, 64, 64}, {64, 64, 64}},
        {38, {32, 32, 32}, {32, 32, 32}},
    };
    for (const SizeCase& c : cases) {
        const TextureRecipe* recipe = find_texture(c.number);
        ASSERT_NE(recipe, nullptr);
        for (int quality = 0; quality < 3; ++quality) {
            SCOPED_TRACE(testing::Message() << "texture " << c.number << " quality " << quality);
            TextureImage image = make_texture(*recipe, quality);
            EXPECT_EQ(image.width, c.width[quality]);
            EXPECT_EQ(image.height, c.height[quality]);
            // The pixel vector must hold exactly width times height values at each quality; the
            // cast keeps the product in size_t.
            EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height);
            // No entry comes out with clamp_s set, and clamp_t is copied from the recipe whatever
            // the quality.
            EXPECT_FALSE(image.clamp_s);
            EXPECT_EQ(image.clamp_t, recipe->clamp_t);
        }
    }
}

} // namespace
