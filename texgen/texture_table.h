// The game's textures by number: which generator makes each one, at what size
// it is asked for, and whether it clamps in t. Every request the game makes
// (the pointer and the font at start, the play set on entering play, the story
// picture) is a number of this table, and the job thread makes it with
// `make_texture`. The table is constant: any thread may read it.
#pragma once

#include <cstdint>
#include <span>

#include "texgen/texture_generator.h"

constexpr int32_t FIRST_TEXTURE = 10;
constexpr int32_t LAST_TEXTURE = 38;
constexpr int32_t TEXTURE_COUNT = LAST_TEXTURE - FIRST_TEXTURE + 1;

struct TextureRecipe {
    int32_t number;
    TextureGeneratorFn generator;
    // The size asked for before the quality division. The cloud and the stored
    // images ignore it and always come out at this size.
    int32_t width;
    int32_t height;
    bool clamp_t;           // no texture clamps in s
    bool follows_quality;   // false for the cloud and the stored images
    const char* image_file; // the stored image under data/images, or null
    const char* use;        // what the game draws with it, for tools and messages
};

// All rows, in number order (10 ... 38).
std::span<const TextureRecipe> texture_table();

// The row of `number`, or null outside 10 ... 38.
const TextureRecipe* find_texture(int32_t number);

// What the sides are divided by at texture quality 0 (low), 1 (medium), 2 (high).
int32_t quality_divisor(int32_t quality);

// Makes one texture as the job thread does: divides the requested size for
// `quality`, runs the generator and sets the clamp flags. Job thread (or a
// tool's or test's single thread).
TextureImage make_texture(const TextureRecipe& recipe, int32_t quality);

// The requests of the game, in the order it queues them.
std::span<const int32_t> start_textures(); // the start pointer and the font
std::span<const int32_t> play_textures();  // on entering play
constexpr int32_t STORY_TEXTURE = 15;      // on entering the story, released on leaving it
constexpr int32_t FONT_TEXTURE = 18;
constexpr int32_t CLOUD_TEXTURE = 20;
