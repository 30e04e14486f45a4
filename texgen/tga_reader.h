// Decoder for the stored images: uncompressed Truevision TGA held in memory.
// The bytes come from outside the code (embedded files), so the decoder reads
// only inside the given length and refuses every header it cannot honour with
// its own result code. Pure function: any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "texgen/texture_image.h"

enum class TgaResult : int32_t {
    OK = 0,
    HEADER_REFUSED = 14, // identification field, colour map, or image type not 2 or 3
    HEADER_CUT = 15,     // fewer than the 18 header bytes
    BAD_DEPTH = 16,      // bits per pixel not 32, 24 or 8
    NO_PIXELS = 17,      // a depth other than 32, or a width or height of 0
    PIXELS_CUT = 18,     // fewer pixel bytes than width x height x 4
};

constexpr size_t TGA_HEADER_SIZE = 18;

// Decodes `size` bytes at `bytes`. On OK `image` holds the width, the height
// and a copy of the pixels (blue, green, red, alpha, bottom row first, as
// stored); on any other result `image` is left empty.
TgaResult decode_tga(const uint8_t* bytes, size_t size, TextureImage& image);

// A short English description of a result, for messages and test output.
const char* tga_result_text(TgaResult result);
