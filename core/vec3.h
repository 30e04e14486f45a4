// The world vector, shared by the simulation, drawing and texture code.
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
// The dot product in the plane, for code whose vectors never leave it (the
// physics): the same number as dot() when z is 0, a third fewer products.
inline float dot_xy(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y;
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
