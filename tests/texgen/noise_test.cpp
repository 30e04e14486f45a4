// The lattice noise and its fractal sums.
#include <gtest/gtest.h>

#include <cmath>

#include "texgen/noise.h"

namespace {

// Every integer lattice point must give exactly zero from both functions, including points with
// coordinates past 255 such as 300, so the zero also holds where the lattice wraps.
TEST(Noise, VanishesOnLatticePoints) {
    const float points[][3] = {{0, 0, 0}, {3, 7, 1}, {255, 1, 254}, {17, 300, 12}};
    for (const auto& p : points) {
        EXPECT_EQ(noise2(p[0], p[1]), 0.0f);
        EXPECT_EQ(noise3(p[0], p[1], p[2]), 0.0f);
    }
}

// Adding 256 to one coordinate must give the identical float (EXPECT_EQ, not a tolerance), so the
// lattice repeats with a period of exactly 256 along that axis.
TEST(Noise, RepeatsEvery256Units) {
    const float points[][3] = {
        {0.5f, 0.25f, 0.75f}, {10.125f, 3.5f, 0.0625f}, {100.75f, 7.375f, 2.5f}};
    for (const auto& p : points) {
        EXPECT_EQ(noise2(p[0] + 256.0f, p[1]), noise2(p[0], p[1]));
        EXPECT_EQ(noise3(p[0], p[1], p[2] + 256.0f), noise3(p[0], p[1], p[2]));
    }
}

// The samples span about 0 to 10.9 in x and 0 to 13.8 in y, crossing many cells; a function that
// returned zero everywhere would pass the bounds but fail the two range checks at the end.
TEST(Noise, IsBoundedSmoothAndNotFlat) {
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i) {
            float x = i * 0.173f;
            float y = j * 0.219f;
            float n2 = noise2(x, y);
            float n3 = noise3(x, y, 0.37f);
            ASSERT_TRUE(std::isfinite(n2) && std::isfinite(n3));
            ASSERT_LE(std::abs(n2), 1.0f);
            ASSERT_LE(std::abs(n3), 1.0f);
            // a small step moves the value a little: no jumps between cells
            EXPECT_LT(std::abs(noise2(x + 0.01f, y) - n2), 0.05f);
            lowest = std::min(lowest, n2);
            highest = std::max(highest, n2);
        }
    }
    EXPECT_LT(lowest, -0.2f);
    EXPECT_GT(highest, 0.2f);
}

// With alpha 2 and beta 1.2, octave k samples at the coordinates times 1.2^k and is divided by
// 2^k; one octave must equal plain noise bit for bit, and zero octaves sum to zero.
TEST(FractalNoise, SumsOctavesScaledByBetaAndWeightedByAlpha) {
    const float x = 1.3f;
    const float y = 2.7f;
    const float z = 0.4f;
    EXPECT_EQ(fractal_noise2(x, y, 2.0f, 1.2f, 1), noise2(x, y));
    EXPECT_EQ(fractal_noise3(x, y, z, 2.0f, 1.2f, 1), noise3(x, y, z));
    EXPECT_FLOAT_EQ(fractal_noise2(x, y, 2.0f, 1.2f, 2),
                    noise2(x, y) + noise2(x * 1.2f, y * 1.2f) / 2.0f);
    EXPECT_FLOAT_EQ(fractal_noise3(x, y, z, 2.0f, 1.2f, 3),
                    noise3(x, y, z) + noise3(x * 1.2f, y * 1.2f, z * 1.2f) / 2.0f +
                        noise3(x * 1.2f * 1.2f, y * 1.2f * 1.2f, z * 1.2f * 1.2f) / 4.0f);
    EXPECT_EQ(fractal_noise2(x, y, 2.0f, 1.2f, 0), 0.0f);
}

} // namespace
