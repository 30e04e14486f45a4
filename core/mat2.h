// The 2x2 rotation on the x-y plane that bodies and drawing turn vectors by.
// Inline value code: no state, safe on any thread.
#pragma once

#include "core/vec3.h"

// Rotation on the x-y plane, stored in row order.
struct Mat2 {
    float m00 = 1.0f, m01 = 0.0f;
    float m10 = 0.0f, m11 = 1.0f;
};

inline Vec3 apply(const Mat2& m, const Vec3& v) {
    return {m.m00 * v.x + m.m01 * v.y, m.m10 * v.x + m.m11 * v.y, 0.0f};
}
inline Vec3 apply_transposed(const Mat2& m, const Vec3& v) {
    return {m.m00 * v.x + m.m10 * v.y, m.m01 * v.x + m.m11 * v.y, 0.0f};
}
inline void apply_in_place(const Mat2& m, Vec3& v) {
    float x = m.m00 * v.x + m.m01 * v.y;
    float y = m.m10 * v.x + m.m11 * v.y;
    v.x = x;
    v.y = y;
}
