// Colour packing and blending for vertices and generated textures. Inline
// value code: no state, safe on any thread.
#pragma once

#include <cstdint>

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
