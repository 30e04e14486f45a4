// The records of one frame's drawing: vertices in the exact layout OpenGL reads
// as an interleaved array, the commands that cut them into primitives or switch
// projection, and the texture selections keyed by command position. They are
// plain data filled by Renderer_c on the main thread and replayed by it.
#pragma once

#include <bit>
#include <cstdint>

// Matches GL_T2F_C4UB_V3F so the whole vertex array goes to GL in one call
// without conversion. The colour's bytes must lie red, green, blue, alpha in
// memory, which the packed colour only does on a little-endian machine.
struct RenderVertex {
    float s = 0.0f;
    float t = 0.0f;
    uint32_t colour = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
static_assert(sizeof(RenderVertex) == 24, "the interleaved layout is 24 bytes per vertex");
static_assert(std::endian::native == std::endian::little,
              "packed colours are read by GL as bytes red, green, blue, alpha");

// Codes below PRIM_LIMIT are GL primitive modes drawing `count` vertices; the
// others are special commands that use no vertex.
struct RenderCommand {
    int32_t code = 0;
    int32_t count = 0;
    int32_t a0 = 0;
    int32_t a1 = 0;
    int32_t a2 = 0;
    int32_t a3 = 0;
};

// A texture selection applies from command `command` onwards; number -1 is none.
struct TextureBind {
    int32_t number = -1;
    int32_t command = 0;
};

constexpr int32_t PRIM_LINE_STRIP = 3;     // GL_LINE_STRIP
constexpr int32_t PRIM_TRIANGLE_STRIP = 5; // GL_TRIANGLE_STRIP
constexpr int32_t PRIM_TRIANGLE_FAN = 6;   // GL_TRIANGLE_FAN
constexpr int32_t PRIM_LIMIT = 99;

constexpr int32_t CMD_PERSPECTIVE = 100;
constexpr int32_t CMD_SCREEN_ORTHO = 101;
constexpr int32_t CMD_CAMERA_ORTHO = 102;
constexpr int32_t CMD_PROFILE_MARK = 106; // a1 = lane as float bits, a2 = colour

// The command arguments are 32-bit words; a float argument keeps its bits.
inline int32_t float_argument(float value) {
    return std::bit_cast<int32_t>(value);
}
inline float argument_float(int32_t word) {
    return std::bit_cast<float>(word);
}
