// The textures drawn from plain geometry: discs by radius, bands by column.
#include <algorithm>
#include <cmath>

#include "texgen/generator_label.h"
#include "texgen/texture_generator.h"

namespace {

// Disc coordinates: about -1 ... 1 across the image, 0 at column w/2 (row h/2).
float disc_coordinate(int32_t index, int32_t size) {
    // The span is at least 1, so a size of 1 maps its only index to 0. For size 64, index 0 gives
    // -32 * 2 / 63 ≈ -1.016, index 32 gives 0 and index 63 gives about 0.984.
    int32_t span = std::max(size - 1, 1);
    return static_cast<float>(index - size / 2) * 2.0f / static_cast<float>(span);
}

} // namespace

uint32_t TextureGenerator_c::sphere_texel(float r) {
    // A disc radius below 0.6 is white, from 0.6 up to 0.8 is the black rim, and beyond that
    // (including the corners, where r is about 1.4) is transparent.
    if (r < 0.6f)
        return PIXEL_WHITE;
    if (r < 0.8f)
        return PIXEL_BLACK;
    return PIXEL_CLEAR_BLACK;
}

uint32_t TextureGenerator_c::ball_texel(float r) {
    if (r < 0.58f)
        return PIXEL_WHITE;
    if (r < 0.6f) {
        // The grey falls from white across 0.58 ... 0.6. At r = 0.59, (0.01) * 12749.975 ≈ 127.5,
        // which truncates to 127 and gives grey 128.
        auto g = static_cast<uint32_t>(255 - static_cast<int32_t>((r - 0.58f) * 12749.975f));
        return grey_pixel(g, 255);
    }
    if (r < 0.8f)
        return PIXEL_BLACK;
    if (r < 0.82f) {
        // Black whose alpha falls from 255 toward 0 across 0.8 ... 0.82. Past that, the pixel is
        // transparent white.
        auto a = static_cast<uint32_t>(255 - static_cast<int32_t>((r - 0.8f) * 12750.012f));
        return a << 24;
    }
    return PIXEL_CLEAR_WHITE;
}

TextureImage TextureGenerator_c::sphere(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::sphere");
    TextureImage image = make_white_image(width, height);
    for (int32_t j = 0; j < image.height; ++j) {
        float y = disc_coordinate(j, image.height);
        for (int32_t i = 0; i < image.width; ++i) {
            float x = disc_coordinate(i, image.width);
            image.at(i, j) = sphere_texel(std::sqrt(x * x + y * y));
        }
    }
    return image;
}

TextureImage TextureGenerator_c::ball(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::ball");
    TextureImage image = make_white_image(width, height);
    for (int32_t j = 0; j < image.height; ++j) {
        float y = disc_coordinate(j, image.height);
        for (int32_t i = 0; i < image.width; ++i) {
            float x = disc_coordinate(i, image.width);
            image.at(i, j) = ball_texel(std::sqrt(x * x + y * y));
        }
    }
    return image;
}

TextureImage TextureGenerator_c::head(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::head");
    TextureImage image = make_white_image(width, height);
    for (int32_t j = 0; j < image.height; ++j) {
        float y = disc_coordinate(j, image.height);
        for (int32_t i = 0; i < image.width; ++i) {
            float x = disc_coordinate(i, image.width);
            float r = std::sqrt(x * x + y * y);
            // Skipping leaves the white that make_white_image filled in.
            if (r < 0.7f)
                continue; // the face stays white
            // The hair: spikes of the rim's outer edge over the quarter turn
            // around +y, the rows after the middle one (the top of a head).
            float a = std::atan2(y, x) + 1.5757962f;
            float fringe = 0.0f;
            if (a > 2.3636944f && a < 3.9394906f) {
                // Only the positive lobes of sin(50a) count. Each is doubled and capped at 1, so
                // the rim's outer edge rises from 0.83 to at most 0.93 in spikes.
                float s = 2.0f * std::sin(50.0f * a);
                if (s >= 0.0f)
                    fringe = 0.1f * std::min(s, 1.0f);
            }
            // A pixel between radius 0.7 and the fringed edge is black; anything past the edge is
            // transparent.
            image.at(i, j) = r >= 0.83f + fringe ? PIXEL_CLEAR_BLACK : PIXEL_BLACK;
        }
    }
    return image;
}

TextureImage TextureGenerator_c::head_large_top(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::head_large_top");
    TextureImage image = make_white_image(width, height);
    // x runs from 0 at the left column to 1 at the right column, so the disc's centre sits on the
    // left edge. A width of 1 keeps the span at 1.
    float span = static_cast<float>(std::max(image.width - 1, 1));
    for (int32_t j = 0; j < image.height; ++j) {
        float y = disc_coordinate(j, image.height);
        for (int32_t i = 0; i < image.width; ++i) {
            float x = static_cast<float>(i) / span;
            image.at(i, j) = sphere_texel(std::sqrt(x * x + y * y));
        }
    }
    return image;
}

TextureImage TextureGenerator_c::tube(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::tube");
    TextureImage image = make_white_image(width, height);
    int32_t w = image.width;
    // For w = 64: a = 57 and b = 51. Columns ≤ 7 or ≥ 57 are clear, columns ≤ 13 or ≥ 51 are
    // black, and columns 14 ... 50 stay white.
    int32_t a = w * 90 / 100;
    int32_t b = w * 80 / 100;
    for (int32_t i = 0; i < w; ++i) {
        uint32_t p = PIXEL_WHITE;
        if (i <= w - a || i >= a)
            p = PIXEL_CLEAR_BLACK;
        else if (i <= w - b || i >= b)
            p = PIXEL_BLACK;
        for (int32_t j = 0; j < image.height; ++j)
            image.at(i, j) = p;
    }
    return image;
}

TextureImage TextureGenerator_c::rectangle(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::rectangle");
    TextureImage image = make_white_image(width, height);
    // Both limits come from the width, for the rows too.
    int32_t w = image.width;
    // With a = w, only index 0 and indices ≥ w count as outside. For w = 64, b = 62, so indices 1
    // ... 2 and 62 ... 63 are black. If the image is taller than it is wide, rows from w on are
    // clear.
    int32_t a = w * 100 / 100;
    int32_t b = w * 97 / 100;
    auto outside = [&](int32_t k, int32_t limit) { return k <= w - limit || k >= limit; };
    for (int32_t j = 0; j < image.height; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            // Pixels that are outside neither limit keep the white that make_white_image filled
            // in.
            if (outside(i, a) || outside(j, a))
                image.at(i, j) = PIXEL_CLEAR_BLACK;
            else if (outside(i, b) || outside(j, b))
                image.at(i, j) = PIXEL_BLACK;
        }
    }
    return image;
}
