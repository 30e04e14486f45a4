// A small software rasteriser for the texture sheet: textured, colour-tinted
// triangles blended over an RGB picture the way the game's renderer draws
// them (texel times vertex colour, alpha blending, linear filtering, repeat
// or clamp, a mipmap level picked per triangle). Single-threaded tool code.
#pragma once

#include <cstdint>
#include <vector>

#include "texgen/texture_image.h"

// A texture with its mipmap chain, sampled like GL_LINEAR within a level.
class SampledTexture_c {
  public:
    explicit SampledTexture_c(const TextureImage& image);
    // RGBA in 0 ... 1 at texture coordinates (s, t) of mip level `level`.
    void sample(float s, float t, int level, float out[4]) const;
    int levels() const { return static_cast<int>(mips.size()); }
    int width() const { return mips[0].width; }
    int height() const { return mips[0].height; }

  private:
    struct Level {
        int width;
        int height;
        std::vector<float> rgba;
    };
    std::vector<Level> mips;
    bool clamp_s;
    bool clamp_t;
};

struct SoftVertex {
    float x, y; // pixels, y down
    float s, t;
};

class SoftCanvas_c {
  public:
    SoftCanvas_c(int width, int height);

    void fill_rect(int x, int y, int w, int h, uint32_t rgb);
    void checkerboard(int x, int y, int w, int h, int square, uint32_t rgb_a, uint32_t rgb_b);
    // Vertical gradient from `top` to `bottom` (0xRRGGBB each).
    void gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);

    // One triangle, texel x colour (r, g, b, a in 0 ... 1); texture may be null.
    void triangle(const SoftVertex& a, const SoftVertex& b, const SoftVertex& c,
                  const SampledTexture_c* texture, const float colour[4]);
    // A triangle strip / fan of n vertices, as GL draws them.
    void strip(const SoftVertex* v, int n, const SampledTexture_c* texture, const float colour[4]);
    void fan(const SoftVertex* v, int n, const SampledTexture_c* texture, const float colour[4]);

    int width() const { return w; }
    int height() const { return h; }
    std::vector<uint8_t> rgb_bytes() const;

  private:
    int w;
    int h;
    std::vector<float> rgb; // 3 floats per pixel
};

// A packed game colour (red in bits 0-7 ... alpha in 24-31) as four floats.
void unpack_colour(uint32_t packed, float out[4]);
