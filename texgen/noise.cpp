/*
 * Computes lattice gradient noise in two and three dimensions, plus fractal sums of it. The first
 * evaluation builds a permutation and random unit gradients from texture_rand, and a
 * function-local static keeps them. setup splits each coordinate into two wrapped lattice indices
 * and the offsets from them. noise2 and noise3 hash each cell corner through the permutation, take
 * the dot product of that corner's gradient with the offset, and blend the corners along each axis
 * with an s-curve.
 */
#include "texgen/noise.h"

#include <cmath>

#include "core/random.h"

namespace {

constexpr int B = 256;          // lattice period, a power of two
constexpr int BM = B - 1;       // mask
constexpr float N = 4096.0f;    // offset keeping the coordinates positive before truncation
constexpr int SIZE = B + B + 2; // entries 256 ... 513 repeat 0 ... 257 so lookups never wrap

struct NoiseTables {
    int p[SIZE];
    float g1[SIZE];
    float g2[SIZE][2];
    float g3[SIZE][3];
};

float random_component() {
    // For a non-negative draw, the value lies in -1 ... 255/256. For example, 0 gives -1 and 384
    // gives (384 - 256) / 256 = 0.5.
    return static_cast<float>(texture_rand() % (B + B) - B) / B;
}

// A gradient of length 0 (every component drawn as 0) stays 0 instead of
// turning into NaN: it only flattens the noise around one lattice point.
void normalise(float* v, int n) {
    float s = 0.0f;
    for (int i = 0; i < n; ++i)
        s += v[i] * v[i];
    s = std::sqrt(s);
    if (s == 0.0f)
        return;
    for (int i = 0; i < n; ++i)
        v[i] = v[i] / s;
}

NoiseTables build_tables() {
    NoiseTables t{};
    int i = 0;
    // The draw order (one 1-D, two 2-D, three 3-D components per entry, then the
    // shuffle) fixes which pattern a given random state produces.
    for (i = 0; i < B; ++i) {
        t.p[i] = i;
        t.g1[i] = random_component();
        for (int j = 0; j < 2; ++j)
            t.g2[i][j] = random_component();
        normalise(t.g2[i], 2);
        for (int j = 0; j < 3; ++j)
            t.g3[i][j] = random_component();
        normalise(t.g3[i], 3);
    }
    // The loop ends with i at 256, so entries 255 down to 1 each swap with a random entry in 0 ...
    // 255. Building the tables takes 256 * 6 + 255 = 1791 draws.
    while (--i) {
        int k = t.p[i];
        int j = texture_rand() % B;
        t.p[i] = t.p[j];
        t.p[j] = k;
    }
    // Duplicating the first 258 entries keeps lookups such as p[i + b] (at most 255 + 255) and
    // g3[b + az.b1] inside the 514 entries without masking.
    for (i = 0; i < B + 2; ++i) {
        t.p[B + i] = t.p[i];
        t.g1[B + i] = t.g1[i];
        for (int j = 0; j < 2; ++j)
            t.g2[B + i][j] = t.g2[i][j];
        for (int j = 0; j < 3; ++j)
            t.g3[B + i][j] = t.g3[i][j];
    }
    return t;
}

const NoiseTables& tables() {
    static const NoiseTables built = build_tables();
    return built;
}

struct Axis {
    int b0, b1;
    float r0, r1;
};

Axis setup(float c) {
    // Adding N turns truncation into a floor for any c above -4096. For c = -0.25: t = 4095.75, it
    // = 4095, b0 = 255, b1 = 0 (wrapped), r0 = 0.75, r1 = -0.25.
    float t = c + N;
    int it = static_cast<int>(t);
    Axis a;
    a.b0 = it & BM;
    a.b1 = (a.b0 + 1) & BM;
    a.r0 = t - static_cast<float>(it);
    a.r1 = a.r0 - 1.0f;
    return a;
}

float s_curve(float t) {
    // Equals 3t² - 2t³: 0 at 0, 1 at 1, with zero slope at both ends, so cells join smoothly. At t
    // = 0.5 it gives 0.5.
    return t * t * (3.0f - 2.0f * t);
}
float lerp(float t, float a, float b) {
    return a + t * (b - a);
}

} // namespace

float noise2(float x, float y) {
    const NoiseTables& t = tables();
    Axis ax = setup(x);
    Axis ay = setup(y);
    // The x index is hashed through p, the y index is added, and the sum is hashed again. This
    // gives each of the four cell corners its own gradient index.
    int i = t.p[ax.b0];
    int j = t.p[ax.b1];
    int b00 = t.p[i + ay.b0];
    int b10 = t.p[j + ay.b0];
    int b01 = t.p[i + ay.b1];
    int b11 = t.p[j + ay.b1];
    float sx = s_curve(ax.r0);
    float sy = s_curve(ay.r0);
    // At a lattice point the offsets to the near corner are 0, and the s-curve weights give the
    // other corners nothing, so the result is 0.
    auto at2 = [&](int b, float rx, float ry) { return rx * t.g2[b][0] + ry * t.g2[b][1]; };
    float a = lerp(sx, at2(b00, ax.r0, ay.r0), at2(b10, ax.r1, ay.r0));
    float b = lerp(sx, at2(b01, ax.r0, ay.r1), at2(b11, ax.r1, ay.r1));
    return lerp(sy, a, b);
}

float noise3(float x, float y, float z) {
    const NoiseTables& t = tables();
    Axis ax = setup(x);
    Axis ay = setup(y);
    Axis az = setup(z);
    int i = t.p[ax.b0];
    int j = t.p[ax.b1];
    int b00 = t.p[i + ay.b0];
    int b10 = t.p[j + ay.b0];
    int b01 = t.p[i + ay.b1];
    int b11 = t.p[j + ay.b1];
    float sx = s_curve(ax.r0);
    float sy = s_curve(ay.r0);
    float sz = s_curve(az.r0);
    auto at3 = [&](int b, float rx, float ry, float rz) {
        return rx * t.g3[b][0] + ry * t.g3[b][1] + rz * t.g3[b][2];
    };
    // The z index is added to the 2-D corner hash and used directly as the g3 index, without a
    // further pass through p.
    float a =
        lerp(sx, at3(b00 + az.b0, ax.r0, ay.r0, az.r0), at3(b10 + az.b0, ax.r1, ay.r0, az.r0));
    float b =
        lerp(sx, at3(b01 + az.b0, ax.r0, ay.r1, az.r0), at3(b11 + az.b0, ax.r1, ay.r1, az.r0));
    float c = lerp(sy, a, b);
    a = lerp(sx, at3(b00 + az.b1, ax.r0, ay.r0, az.r1), at3(b10 + az.b1, ax.r1, ay.r0, az.r1));
    b = lerp(sx, at3(b01 + az.b1, ax.r0, ay.r1, az.r1), at3(b11 + az.b1, ax.r1, ay.r1, az.r1));
    float d = lerp(sy, a, b);
    return lerp(sz, c, d);
}

float fractal_noise2(float x, float y, float alpha, float beta, int octaves) {
    float sum = 0.0f;
    float scale = 1.0f;
    // With octaves ≤ 0 the sum is 0. With alpha 2 and beta 1.2, the second term is noise(1.2x,
    // 1.2y) / 2.
    for (int k = 0; k < octaves; ++k) {
        sum += noise2(x, y) / scale;
        scale *= alpha;
        x *= beta;
        y *= beta;
    }
    return sum;
}

float fractal_noise3(float x, float y, float z, float alpha, float beta, int octaves) {
    float sum = 0.0f;
    float scale = 1.0f;
    for (int k = 0; k < octaves; ++k) {
        // Same sum as the 2-D form, with z scaled along with x and y.
        sum += noise3(x, y, z) / scale;
        scale *= alpha;
        x *= beta;
        y *= beta;
        z *= beta;
    }
    return sum;
}
