// Small value types shared by the simulation, drawing and texture code: the
// world vector, the 2x2 rotation on the x-y plane and the packed colour.
// The world lies in the x-y plane with x to the right and y downward (gravity
// is +y); z is carried along and is 0 for almost everything. Everything here is
// inline value code: no state, no allocation, safe on any thread.
#pragma once

#include <cmath>
#include <cstdint>

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    void set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    Vec3& operator+=(const Vec3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}

inline float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length_squared(const Vec3& a) {
    return a.x * a.x + a.y * a.y + a.z * a.z;
}
inline float length(const Vec3& a) {
    return std::sqrt(length_squared(a));
}

// A zero vector (or one whose length is NaN) comes back unchanged; callers that
// need a direction test the length themselves before relying on the result.
inline Vec3 normalized(const Vec3& a) {
    float len = length(a);
    if (len > 0.0f) {
        float inv = 1.0f / len;
        return {a.x * inv, a.y * inv, a.z * inv};
    }
    return a;
}

// The z of the 2-D cross product. With y pointing down, +1 is a clockwise turn on screen.
inline float perp_dot(const Vec3& a, const Vec3& b) {
    return a.x * b.y - a.y * b.x;
}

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

// Packed colour: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31, so the
// bytes lie in memory as red, green, blue, alpha (the vertex format's order).
// Channels are truncated, not rounded, and not clamped: callers pass 0..1.
inline uint32_t pack_colour(float r, float g, float b, float a) {
    auto channel = [](float c) { return static_cast<uint32_t>(static_cast<int32_t>(c * 255.0f)); };
    return (channel(a) << 24) + (channel(b) << 16) + (channel(g) << 8) + channel(r);
}

// out[i] = (b[i] - a[i]) * t + a[i] for four floats (colour blending).
inline void lerp4(float out[4], float t, const float a[4], const float b[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = (b[i] - a[i]) * t + a[i];
}

inline float step(float edge, float x) {
    return x >= edge ? 1.0f : 0.0f;
}
