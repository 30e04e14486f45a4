// Texture generation: every texture the game draws is made here as a CPU
// pixel buffer, either computed (discs for heads and body parts, bands for
// limbs, noise for wood, earth and clouds) or decoded from an image stored in
// the program. Data flows one way: the job thread asks the texture table for
// a texture (texgen/texture_table.h), a generator below makes its pixels, and
// the pixels travel on to the renderer's texture cache, which alone turns them
// into GL textures on the main thread. Nothing here touches the renderer.
//
// Threads: the generators run on the job thread, one at a time (tests and
// tools call them from their own single thread). The noise tables are built
// once, thread-safely, on first use; the cloud time is an atomic. The current
// label is written by the running generator and may be read from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "texgen/texture_image.h"

// A generator: given the size to make (already divided for quality), returns
// the pixels; the image carries the size actually made, which `cloud` and the
// stored images choose themselves.
using TextureGeneratorFn = TextureImage (*)(int32_t width, int32_t height);

class TextureGenerator_c {
  public:
    // Body parts, particles, leaves: white disc, black rim, clear outside.
    static TextureImage sphere(int32_t width, int32_t height);
    // As `sphere` with soft edges between white, black and clear.
    static TextureImage ball(int32_t width, int32_t height);
    // Heads: white disc, black rim with a hair fringe along the top quarter.
    static TextureImage head(int32_t width, int32_t height);
    // The story picture: the right half of a `sphere` disc, centre on the left edge.
    static TextureImage head_large_top(int32_t width, int32_t height);
    // Limb segments: white middle, black borders, clear margins, by columns.
    static TextureImage tube(int32_t width, int32_t height);
    // The exit door: white with a black frame and a clear first row and column.
    static TextureImage rectangle(int32_t width, int32_t height);
    // Tree branches: `tube` columns filled with noise growth rings.
    static TextureImage wood(int32_t width, int32_t height);
    // Ground blocks and mounds: dense noise contour bands.
    static TextureImage earth(int32_t width, int32_t height);
    // The cloud layer, always 256 x 256 whatever is asked; each call moves the
    // cloud time a little, so the clouds change shape slowly from call to call.
    static TextureImage cloud(int32_t width, int32_t height);

    // Decodes a stored image (texgen/tga_reader.h). An image that does not
    // decode gives an empty buffer, which the caller does not upload.
    static TextureImage load_tga(const uint8_t* bytes, size_t size);
    // The entry point of one stored image: the image listed for texture
    // NUMBER in the texture table, whatever size is asked.
    template <int NUMBER> static TextureImage stored(int32_t, int32_t) {
        return load_stored(NUMBER);
    }
    static TextureImage load_stored(int number);

    // Pixel rules of the disc textures by disc radius, shared with the tests.
    static uint32_t sphere_texel(float r);
    static uint32_t ball_texel(float r);

    // The cloud time the next `cloud` starts from (0 at start, only grows).
    static float cloud_time();

    // The label of the generator running now ("TextureGenerator_c::cloud"),
    // or null between generators and always while labels are off.
    // Any thread; the text is a literal, so a stale pointer stays readable.
    static const char* current_label();
    // Only the overlay build shows the label, so only it asks for them: the
    // app switches them at start-up, before the job thread runs (on at first).
    static void publish_labels(bool on);
};
