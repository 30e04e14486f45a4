/*
 * Builds every smaller mipmap level of a power-of-two texture on the CPU. add_mipmap_levels checks
 * the image, then calls halve repeatedly, each time on the level it just appended, until a 1 x 1
 * level is reached. halve treats each pixel as four independent 8-bit channels. It averages 2 x 2
 * blocks with box4, or pairs with box2 once one side has reached 1.
 */
#include "texgen/mipmap_levels.h"

#include <algorithm>
#include <bit>

namespace {

uint32_t channel(uint32_t pixel, int shift) {
    // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha out of 0xAARRGGBB.
    return (pixel >> shift) & 0xFFu;
}

// The four pixels of a 2 x 2 block, channel by channel, rounded to nearest.
uint32_t box4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t out = 0;
    // A channel sum is at most 4 * 255 + 2 = 1022, and 1022 / 4 = 255, so no channel carries into
    // the next. For example, 10, 11, 11, 11 gives (43 + 2) / 4 = 11.
    for (int shift = 0; shift < 32; shift += 8)
        out |=
            ((channel(a, shift) + channel(b, shift) + channel(c, shift) + channel(d, shift) + 2) /
             4)
            << shift;
    return out;
}

// Two neighbours of a single row or column, rounded down.
uint32_t box2(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    // At most 510 / 2 = 255 per channel. For example, 3 and 4 give 3.
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((channel(a, shift) + channel(b, shift)) / 2) << shift;
    return out;
}

MipmapLevel halve(const std::vector<uint32_t>& in, int32_t width, int32_t height) {
    MipmapLevel out;
    // A side already at 1 stays 1 while the other keeps halving, so 8 x 1 becomes 4 x 1.
    out.width = width > 1 ? width / 2 : 1;
    out.height = height > 1 ? height / 2 : 1;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    auto at = [&](int32_t x, int32_t y) {
        return in[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    for (int32_t y = 0; y < out.height; ++y) {
        for (int32_t x = 0; x < out.width; ++x) {
            uint32_t pixel;
            // Since both sides are powers of two, 2x + 1 and 2y + 1 stay inside any side that is
            // still above 1.
            if (width > 1 && height > 1)
                pixel = box4(at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                             at(2 * x + 1, 2 * y + 1));
            else if (width > 1)
                pixel = box2(at(2 * x, 0), at(2 * x + 1, 0));
            else
                pixel = box2(at(0, 2 * y), at(0, 2 * y + 1));
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                       static_cast<size_t>(x)] = pixel;
        }
    }
    return out;
}

} // namespace

void add_mipmap_levels(TextureImage& image) {
    // Cleared first so that a rejected image carries no levels from an earlier call.
    image.mipmaps.clear();
    if (image.width <= 0 || image.height <= 0 ||
        !std::has_single_bit(static_cast<uint32_t>(image.width)) ||
        !std::has_single_bit(static_cast<uint32_t>(image.height)) ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return;
    const uint32_t larger = static_cast<uint32_t>(std::max(image.width, image.height));
    // One level per halving of the longer side. For 256 x 64, bit_width(256) = 9 gives 8 levels:
    // 128 x 32, 64 x 16, 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
    image.mipmaps.reserve(static_cast<size_t>(std::bit_width(larger)) - 1);
    const std::vector<uint32_t>* above = &image.pixels;
    int32_t width = image.width, height = image.height;
    while (width > 1 || height > 1) {
        image.mipmaps.push_back(halve(*above, width, height));
        // Re-taken after every push_back, because a growing vector may move its elements.
        above = &image.mipmaps.back().pixels;
        width = image.mipmaps.back().width;
        height = image.mipmaps.back().height;
    }
}
