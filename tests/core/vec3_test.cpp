/*
 * Checks the small vector, matrix and colour helpers, each against a value worked out by hand.
 */
#include "core/colour.h"
#include "core/mat2.h"
#include "core/vec3.h"

#include <gtest/gtest.h>

TEST(Vec3, NormalizedKeepsZeroAndScalesOthers) {
    // A zero vector stays zero instead of being divided by its zero length, while (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    Vec3 zero = normalized(Vec3(0, 0, 0));
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    Vec3 n = normalized(Vec3(3, 4, 0));
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(Vec3, PackColourTruncatesEachChannel) {
    // Red 1 with alpha 1 gives 0xff0000ff; together with the green case, this puts red in the
    // lowest byte, green in the second and alpha in the top one.
    EXPECT_EQ(pack_colour(1, 0, 0, 1), 0xff0000ffu);
    uint32_t green = pack_colour(0, 0.7f, 0, 1);
    EXPECT_EQ((green >> 8) & 0xff, 178u); // 0.7f * 255 is just below 178.5
    EXPECT_EQ(green & 0xff, 0u);
    EXPECT_EQ(green >> 24, 255u);
}

TEST(Vec3, PerpDotIsClockwiseWithYDown) {
    // x1*y2 - y1*x2 = 1*1 - 0*0 = 1, and the z values 5 and 7 play no part.
    EXPECT_EQ(perp_dot(Vec3(1, 0, 5), Vec3(0, 1, 7)), 1.0f);
}

TEST(Vec3, TransposedRotationUndoesRotation) {
    float c = std::cos(0.7f), s = std::sin(0.7f);
    Mat2 m{c, -s, s, c};
    Vec3 v(2.5f, -1.25f, 0);
    Vec3 back = apply_transposed(m, apply(m, v));
    EXPECT_NEAR(back.x, v.x, 1e-5f);
    EXPECT_NEAR(back.y, v.y, 1e-5f);
}

// A second argument at the first gives 1 and one just below gives 0. With t = 0.25, lerp4 takes
// the last channel from 0 toward 4 and lands on 1.
TEST(Vec3, StepAndLerp) {
    EXPECT_EQ(step(0.5f, 0.5f), 1.0f);
    EXPECT_EQ(step(0.5f, 0.49f), 0.0f);
    float a[4] = {0, 0, 0, 0}, b[4] = {1, 2, 3, 4}, out[4];
    lerp4(out, 0.25f, a, b);
    EXPECT_FLOAT_EQ(out[3], 1.0f);
}
