// The textures drawn from gradient noise: wood rings, earth bands and clouds.
#include <atomic>
#include <cmath>
#include <vector>

#include "core/colour.h"
#include "core/random.h"
#include "core/vec3.h"
#include "texgen/generator_label.h"
#include "texgen/noise.h"
#include "texgen/texture_generator.h"

namespace {

// Grows with every cloud generation; read and written by the generator only
// (the job thread), atomic so that tools and tests may look at it. Relaxed:
// one writer, and a reader needs the value alone, ordered with nothing else.
std::atomic<float> cloud_clock{0.0f};

constexpr int CLOUD_SIZE = 256;
constexpr int GRID = 32; // the cloud grid's period in cells

// The fractional part of a noise value as a shade from white (0) to the grey
// 0x808080 (1): growth rings and contour bands.
uint32_t ring_pixel(float f) {
    static const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const float grey[4] = {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    float c[4];
    lerp4(c, f, white, grey);
    auto channel = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v * 255.0f)); };
    return 0xFF000000u | (channel(c[0]) << 16) | (channel(c[1]) << 8) | channel(c[2]);
}

} // namespace

TextureImage TextureGenerator_c::wood(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::wood");
    TextureImage image = make_white_image(width, height);
    int32_t w = image.width;
    int32_t h = image.height;
    int32_t a = w * 90 / 100;
    int32_t b = w * 80 / 100;
    for (int32_t i = 0; i < w; ++i) {
        bool clear = i <= w - a || i >= a;
        bool border = i <= w - b || i >= b;
        for (int32_t j = 0; j < h; ++j) {
            if (clear) {
                image.at(i, j) = PIXEL_CLEAR_BLACK;
            } else if (border) {
                image.at(i, j) = PIXEL_BLACK;
            } else {
                // The column over the height and the row over the width, as the
                // branch texture has always been stretched.
                float n =
                    fractal_noise2(static_cast<float>(i) / static_cast<float>(h),
                                   static_cast<float>(j) / static_cast<float>(w), 2.0f, 1.2f, 8);
                float v = (n * 10.0f * 0.5f + 1.0f) * 0.5f;
                image.at(i, j) = ring_pixel(v - std::floor(v));
            }
        }
    }
    return image;
}

TextureImage TextureGenerator_c::earth(int32_t width, int32_t height) {
    GeneratorLabelScope_c label("TextureGenerator_c::earth");
    TextureImage image = make_white_image(width, height);
    int32_t w = image.width;
    int32_t h = image.height;
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            float n = fractal_noise2(static_cast<float>(i) / static_cast<float>(h),
                                     static_cast<float>(j) / static_cast<float>(w), 2.0f, 1.2f, 1) *
                      1500.0f;
            image.at(i, j) = ring_pixel(n - std::floor(n));
        }
    }
    return image;
}

TextureImage TextureGenerator_c::cloud(int32_t, int32_t) {
    GeneratorLabelScope_c label("TextureGenerator_c::cloud");
    // The step is drawn before any noise is evaluated (the first evaluation
    // draws the noise tables from the same generator).
    float step = static_cast<float>((texture_rand() * 1000) / GAME_RAND_MAX) * 4.0000004e-6f;
    float time = cloud_clock.load(std::memory_order_relaxed) + step;
    cloud_clock.store(time, std::memory_order_relaxed);

    // A 32 x 32 grid of noise with a one-cell border copied from the opposite
    // side, so that smoothing and sampling wrap and the texture tiles.
    float g[GRID + 2][GRID + 2];
    for (int a = 1; a <= GRID; ++a)
        for (int b = 1; b <= GRID; ++b)
            g[a][b] = (fractal_noise3(static_cast<float>(a) * 0.3125f,
                                      static_cast<float>(b) * 0.3125f, time, 2.0f, 1.2f, 3) +
                       1.0f) *
                      115.0f;
    for (int k = 1; k <= GRID; ++k) {
        g[0][k] = g[GRID][k];
        g[GRID + 1][k] = g[1][k];
        g[k][0] = g[k][GRID];
        g[k][GRID + 1] = g[k][1];
    }
    g[0][0] = g[GRID][GRID];
    g[0][GRID + 1] = g[GRID][1];
    g[GRID + 1][0] = g[1][GRID];
    g[GRID + 1][GRID + 1] = g[1][1];

    float s[GRID][GRID];
    for (int a = 1; a <= GRID; ++a)
        for (int b = 1; b <= GRID; ++b)
            s[a - 1][b - 1] =
                0.25f * g[a][b] + 0.125f * (g[a - 1][b] + g[a + 1][b] + g[a][b - 1] + g[a][b + 1]) +
                0.0625f * (g[a - 1][b - 1] + g[a + 1][b - 1] + g[a - 1][b + 1] + g[a + 1][b + 1]);

    // Bilinear look-up with wrap-around; the first index of s follows the column.
    auto sample = [&](float p, float q) {
        int tp = static_cast<int>(p);
        int tq = static_cast<int>(q);
        int p0 = tp % GRID;
        int p1 = (p0 + 1) % GRID;
        int q0 = tq % GRID;
        int q1 = (q0 + 1) % GRID;
        float fp = p - static_cast<float>(tp);
        float fq = q - static_cast<float>(tq);
        float top = s[p0][q0] + (s[p1][q0] - s[p0][q0]) * fp;
        float bottom = s[p0][q1] + (s[p1][q1] - s[p0][q1]) * fp;
        return top + (bottom - top) * fq;
    };

    std::vector<float> v(CLOUD_SIZE * CLOUD_SIZE, 0.0f);
    static const float octaves[4][2] = {
        {0.125f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.25f}, {1.0f, 0.125f}};
    for (const auto& octave : octaves) {
        float scale = octave[0];
        float weight = octave[1];
        for (int y = 0; y < CLOUD_SIZE; ++y)
            for (int x = 0; x < CLOUD_SIZE; ++x)
                v[y * CLOUD_SIZE + x] +=
                    weight * sample(static_cast<float>(x) * scale, static_cast<float>(y) * scale);
    }

    TextureImage image = make_white_image(CLOUD_SIZE, CLOUD_SIZE);
    for (int k = 0; k < CLOUD_SIZE * CLOUD_SIZE; ++k) {
        // Only the tops of the summed noise become cloud; the cover curve
        // makes their edges soft and their middles dense.
        float e = v[k] - 235.0f;
        if (e < 0.0f)
            e = 0.0f;
        float c = 255.0f - std::pow(0.9f, e) * 255.0f;
        image.pixels[k] = (static_cast<uint32_t>(static_cast<int32_t>(c)) << 24) | 0x00FFFFFFu;
    }
    return image;
}

float TextureGenerator_c::cloud_time() {
    return cloud_clock.load(std::memory_order_relaxed);
}
