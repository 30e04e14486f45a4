// A stored image as the texture generator reads it. Every pixel of a decoded
// image is read back, so a copy that came up short would show.
#include "fuzz/fuzz_inputs.h"

#include <cstdlib>

#include "texgen/texture_generator.h"
#include "texgen/tga_reader.h"

void run_image_input(const uint8_t* bytes, size_t size) {
    TextureImage image;
    const TgaResult result = decode_tga(bytes, size, image);
    // A refused image is left empty; a decoded one holds width x height pixels.
    const size_t pixel_count = result == TgaResult::OK ? static_cast<size_t>(image.width) *
                                                             static_cast<size_t>(image.height)
                                                       : 0;
    const bool sized_as_said = result == TgaResult::OK || (image.width == 0 && image.height == 0);
    if (image.pixels.size() != pixel_count || !sized_as_said) {
        std::abort(); // the decoder broke its own promise about the image
    }
    uint32_t mix = 0;
    for (uint32_t pixel : image.pixels) {
        mix ^= pixel;
    }
    volatile uint32_t keep = mix;
    (void)keep;
    (void)tga_result_text(result);
    const TextureImage loaded = TextureGenerator_c::load_tga(bytes, size);
    if (loaded.pixels.size() != image.pixels.size()) {
        std::abort();
    }
}
