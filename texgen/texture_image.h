// A texture's pixels on the CPU: what a generator makes on the job thread and
// the texture cache later uploads on the main thread. Plain data; whoever holds
// the record owns the pixels, and it moves from thread to thread whole.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Each pixel is the 32-bit value 0xAARRGGBB, which lies in memory as the bytes
// blue, green, red, alpha: the layout the cache uploads as BGRA and the stored
// images hold on disk, so decoding them is one copy.
static_assert(std::endian::native == std::endian::little, "pixels are stored little-endian");

constexpr uint32_t PIXEL_WHITE = 0xFFFFFFFFu;       // opaque white, every buffer's start
constexpr uint32_t PIXEL_BLACK = 0xFF000000u;       // opaque black
constexpr uint32_t PIXEL_CLEAR_BLACK = 0x00000000u; // transparent black
constexpr uint32_t PIXEL_CLEAR_WHITE = 0x00FFFFFFu; // transparent white

// Grey g in red, green and blue with alpha a.
constexpr uint32_t grey_pixel(uint32_t g, uint32_t a) {
    return (a << 24) | (g << 16) | (g << 8) | g;
}
constexpr uint32_t pixel_alpha(uint32_t p) {
    return p >> 24;
}
constexpr uint32_t pixel_red(uint32_t p) {
    return (p >> 16) & 0xFF;
}
constexpr uint32_t pixel_green(uint32_t p) {
    return (p >> 8) & 0xFF;
}
constexpr uint32_t pixel_blue(uint32_t p) {
    return p & 0xFF;
}

struct TextureImage {
    int32_t width = 0;
    int32_t height = 0;
    // Texture coordinates beyond 0 ... 1 clamp instead of repeating (set from
    // the texture table, not by the generators).
    bool clamp_s = false;
    bool clamp_t = false;
    // width x height pixels, row 0 first (row 0 is t = 0 when uploaded).
    std::vector<uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    uint32_t& at(int32_t column, int32_t row) {
        return pixels[static_cast<size_t>(row) * static_cast<size_t>(width) +
                      static_cast<size_t>(column)];
    }
    uint32_t at(int32_t column, int32_t row) const {
        return pixels[static_cast<size_t>(row) * static_cast<size_t>(width) +
                      static_cast<size_t>(column)];
    }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }
};

// A width x height buffer of opaque white; sizes below 1 become 1 so that
// every generator has at least one pixel to draw.
inline TextureImage make_white_image(int32_t width, int32_t height) {
    TextureImage image;
    image.width = width < 1 ? 1 : width;
    image.height = height < 1 ? 1 : height;
    image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height),
                        PIXEL_WHITE);
    return image;
}
