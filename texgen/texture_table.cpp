/*
 * Holds the constant texture table and its lookups: rows are stored in number order with no gaps,
 * so a number finds its row by subtraction, and make_texture turns a row and a quality into pixels
 * by shrinking the requested size and running the row's generator. All data is constexpr, so the
 * returned spans stay valid for the whole run.
 */
#include "texgen/texture_table.h"

namespace {

using G = TextureGenerator_c;

// clang-format off
constexpr TextureRecipe TABLE[TEXTURE_COUNT] = {
    {10, &G::ball,           128, 128, false, true,  nullptr, "ball (no object draws it)"},
    {11, &G::wood,            64, 128, false, true,  nullptr, "tree branches"},
    {12, &G::sphere,         128, 128, false, true,  nullptr, "body parts, leaves, particles, exit knob"},
    {13, &G::stored<13>,      32,  32, false, false, "pointer.tga", "start pointer"},
    {14, &G::head,           128, 128, false, true,  nullptr, "heads"},
    {15, &G::head_large_top, 512, 512, false, true,  nullptr, "story picture"},
    {16, &G::tube,           128, 128, false, true,  nullptr, "limb segments"},
    {17, &G::rectangle,      128, 128, false, true,  nullptr, "exit door"},
    {18, &G::stored<18>,    1024, 256, false, false, "font.tga", "font"},
    {19, &G::stored<19>,      32,  32, false, false, "crate.tga", "crates"},
    {20, &G::cloud,          256, 256, false, false, nullptr, "clouds"},
    {21, &G::earth,          256, 256, false, true,  nullptr, "ground blocks and mounds"},
    {22, &G::stored<22>,      64,  64, true,  false, "grass.tga", "grass fringe on ground edges"},
    {23, &G::stored<23>,      64,  32, true,  false, "shade.tga", "shade along ground edges"},
    {24, &G::stored<24>,      64,  64, false, false, "rock.tga", "rocks"},
    {25, &G::stored<25>,      32,  32, false, false, "pointer_rock.tga", "pointer with the rock"},
    {26, &G::stored<26>,      64,  64, false, false, "shuriken.tga", "shurikens"},
    {27, &G::stored<27>,      32,  32, false, false, "pointer_shuriken.tga", "pointer with the shuriken"},
    {28, &G::stored<28>,      64,  64, false, false, "bomb.tga", "bombs"},
    {29, &G::stored<29>,      32,  32, false, false, "pointer_bomb.tga", "pointer with the bomb"},
    {30, &G::stored<30>,     128, 128, false, false, "hat_band.tga", "hat band in the wearer's colour"},
    {31, &G::stored<31>,      64,  64, false, false, "hat_hero.tga", "the hero's hat"},
    {32, &G::stored<32>,      64,  64, false, false, "hat_guard.tga", "the guards' hats"},
    {33, &G::stored<33>,      64,  64, false, false, "propeller_1.tga", "propeller frame 1"},
    {34, &G::stored<34>,      64,  64, false, false, "propeller_2.tga", "propeller frame 2"},
    {35, &G::stored<35>,      64,  64, false, false, "propeller_3.tga", "propeller frame 3"},
    {36, &G::stored<36>,      64,  64, false, false, "propeller_4.tga", "propeller frame 4"},
    {37, &G::stored<37>,      64,  64, false, false, "propeller_5.tga", "propeller frame 5"},
    {38, &G::stored<38>,      32,  32, false, false, "stun_stars.tga", "stun stars"},
};
// clang-format on

constexpr int32_t START[] = {13, 18};
// Every table number except 13 and 18 (queued at start) and 15 (the story picture) appears here
// exactly once, 26 entries in all.
constexpr int32_t PLAY[] = {25, 27, 29, 10, 12, 14, 22, 23, 24, 26, 28, 16, 17,
                            19, 20, 11, 21, 30, 31, 32, 33, 34, 35, 36, 37, 38};

} // namespace

std::span<const TextureRecipe> texture_table() {
    return TABLE;
}

const TextureRecipe* find_texture(int32_t number) {
    // Numbers outside the table, negatives included, get null instead of an out-of-range index.
    if (number < FIRST_TEXTURE || number > LAST_TEXTURE)
        return nullptr;
    // Correct only because row i holds number 10 + i: 22 reads TABLE[12], the grass row. A row out
    // of order or a gap would return the wrong recipe.
    return &TABLE[number - FIRST_TEXTURE];
}

int32_t quality_divisor(int32_t quality) {
    if (quality == 0)
        return 4;
    if (quality == 1)
        return 2;
    // Any other value, such as 2, 3 or a negative, keeps full size.
    return 1;
}

TextureImage make_texture(const TextureRecipe& recipe, int32_t quality) {
    int32_t divisor = quality_divisor(quality);
    // Integer division truncates: wood asked at 64 x 128 becomes 16 x 32 at quality 0 and 32 x 64
    // at quality 1. follows_quality is not read here, so every generator gets the divided size.
    TextureImage image = recipe.generator(recipe.width / divisor, recipe.height / divisor);
    // Rows carry no s flag, so s is cleared and only t comes from the row.
    image.clamp_s = false;
    image.clamp_t = recipe.clamp_t;
    return image;
}

std::span<const int32_t> start_textures() {
    return START;
}
std::span<const int32_t> play_textures() {
    return PLAY;
}
