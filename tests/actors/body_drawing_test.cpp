/*
 * Checks what bodies hand to a Renderer_c over a RecordingBackend_c, which keeps the batched
 * commands, texture binds and vertices for inspection. Each test draws one body into a fresh
 * renderer and compares its primitives as (mode, vertex count) pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/body_drawing.h"
#include "actors/level_bodies.h"
#include "actors/object.h"
#include "render/recording_backend.h"
#include "render/renderer.h"

namespace {

// The primitives batched so far as (mode, vertex count).
std::vector<std::pair<int, int>> primitives(const Renderer_c& r) {
    std::vector<std::pair<int, int>> out;
    for (const RenderCommand& c : r.commands())
        out.emplace_back(c.code, c.count);
    return out;
}
using Prims = std::vector<std::pair<int, int>>;
} // namespace

TEST(BodyDrawing, TexturedBodyIsOneFanAndUntexturedGetsAnOutline) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    Block_c block(0, 0, 2, 1);
    block.draw(renderer);
    EXPECT_EQ(primitives(renderer), (Prims{{PRIM_TRIANGLE_FAN, 4}}));
    ASSERT_EQ(renderer.binds().size(), 1u);
    EXPECT_EQ(renderer.binds()[0].number, GROUND_TEXTURE);
    EXPECT_EQ(renderer.vertices()[2].s, 1.0f); // bottom-right corner of the texture
    EXPECT_EQ(renderer.vertices()[2].t, 1.0f);

    // A second renderer on the same backend has its own command list, so only the crate's
    // primitives appear in it.
    Renderer_c plain(backend, false);
    Crate_c crate(Vec3(0, 0), 1);
    // Clearing the texture adds the outline: five vertices trace the four corners and close back
    // on the first.
    crate.texture = NO_TEXTURE;
    crate.draw(plain);
    EXPECT_EQ(primitives(plain), (Prims{{PRIM_TRIANGLE_FAN, 4}, {PRIM_LINE_STRIP, 5}}));
    EXPECT_EQ(plain.vertices().back().colour, BODY_OUTLINE_COLOUR);
}

TEST(BodyDrawing, SingleVertexBodyIsACross) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    RigidBody_c dot_body(Vec3(3, 4), 1.0f, 1, 1, 1, false);
    dot_body.colour = 0xff00ff00u;
    dot_body.draw(renderer);
    EXPECT_EQ(primitives(renderer), (Prims{{PRIM_LINE_STRIP, 2},
                                           {PRIM_LINE_STRIP, 2},
                                           {PRIM_TRIANGLE_FAN, 1},
                                           {PRIM_LINE_STRIP, 2}}));
    auto v = renderer.vertices();
    // The cross reaches 0.2 either side of (3, 4): x runs 2.8 to 3.2 on the first strip, and the
    // second strip starts at vertex 2 with y 3.8.
    EXPECT_FLOAT_EQ(v[0].x, 2.8f);
    EXPECT_FLOAT_EQ(v[1].x, 3.2f);
    EXPECT_FLOAT_EQ(v[2].y, 3.8f);
    EXPECT_EQ(v[0].colour, 0xff00ff00u);
}

TEST(BodyDrawing, DebugViewAddsOutlineAndBox) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    Block_c block(0, 0, 2, 1);
    renderer.set_debug_mode(true);
    block.draw(renderer);
    EXPECT_EQ(primitives(renderer),
              (Prims{{PRIM_TRIANGLE_FAN, 4}, {PRIM_LINE_STRIP, 5}, {PRIM_LINE_STRIP, 5}}));
    // The last vertex belongs to the final strip, which must be white.
    EXPECT_EQ(renderer.vertices().back().colour, BODY_WHITE);
}
