/*
 * Checks how Renderer_c batches vertices into draw commands and texture selections, and how draw
 * replays them on a RecordingBackend. Each recorded draw reads "draw mode first count".
 * Consecutive triangle strips under the same texture, projection and fill join through repeated
 * vertices, while fans, lines, projection switches, outline mode and texture changes keep them
 * apart. draw empties the batches and end_frame zeroes the statistics, so the looping tests call
 * both between cases.
 */
#include <gtest/gtest.h>

#include "quads.h"
#include "recording_backend.h"
#include "render/renderer.h"

namespace {

using Calls = std::vector<std::string>;

// The renderer is built with true, the setting under which profile_mark records a command.
struct BatchTest : ::testing::Test {
    RecordingBackend_c backend;
    Renderer_c renderer{backend, true};

    // forget drops earlier calls, so only this replay's draws come back.
    Calls replay_draws() {
        backend.forget();
        renderer.draw();
        return backend.calls_of("draw");
    }
};

// Ten vertices are 4 + 2 bridging + 4. Throughout these tests the draw mode is 5 for strips, 6 for
// fans and 3 for line strips.
TEST_F(BatchTest, TwoStripsJoinIntoOneDrawOfTenVertices) {
    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    add_quad(renderer, 5.0f);
    EXPECT_EQ(renderer.degenerate_count, 2);
    EXPECT_EQ(renderer.primitive_count, 1);
    EXPECT_EQ(replay_draws(), (Calls{"draw 5 0 10"}));

    // The bridge: the first strip's last vertex once, the second's first twice.
    ASSERT_EQ(backend.drawn.size(), 1u);
    const std::vector<RenderVertex>& v = backend.drawn[0];
    const float xs[10] = {0, 1, 0, 1, 1, 5, 5, 6, 5, 6};
    const float ys[10] = {0, 0, 1, 1, 1, 0, 0, 0, 1, 1};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(v[i].x, xs[i]) << i;
        EXPECT_EQ(v[i].y, ys[i]) << i;
    }
    EXPECT_EQ(v[4].s, 1.0f); // the repeated vertex keeps its texture corner
    EXPECT_EQ(v[4].t, 1.0f);
}

struct SelectionCase {
    const char* name;
    int second_texture;
    Calls draws;
    int degenerate;
};

TEST_F(BatchTest, TextureSelectionBetweenStrips) {
    // When strips are split, no bridge vertices are added, so the second draw starts at vertex 4.
    const SelectionCase cases[] = {
        {"same number records nothing", 12, {"draw 5 0 10"}, 2},
        {"different number splits", 13, {"draw 5 0 4", "draw 5 4 4"}, 0},
        {"no texture splits", -1, {"draw 5 0 4", "draw 5 4 4"}, 0},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.set_texture(12);
        add_quad(renderer, 0.0f);
        renderer.set_texture(c.second_texture);
        add_quad(renderer, 2.0f);
        EXPECT_EQ(renderer.degenerate_count, c.degenerate);
        EXPECT_EQ(replay_draws(), c.draws);
        // end_frame zeroes degenerate_count, and replay_draws has already emptied the batches, so
        // each case starts afresh.
        renderer.end_frame();
    }
}

TEST_F(BatchTest, FansAndLinesAreNeverJoined) {
    add_quad(renderer, 0.0f);
    add_quad(renderer, 2.0f, PRIM_TRIANGLE_FAN);
    add_quad(renderer, 4.0f); // a strip after a fan
    add_line(renderer, 3);
    add_quad(renderer, 6.0f); // a strip after a line strip
    EXPECT_EQ(renderer.degenerate_count, 0);
    EXPECT_EQ(renderer.primitive_count, 5);
    // The line's 3 vertices take offsets 12 to 14, so the last strip starts at 15.
    EXPECT_EQ(replay_draws(),
              (Calls{"draw 5 0 4", "draw 6 4 4", "draw 5 8 4", "draw 3 12 3", "draw 5 15 4"}));
}

TEST_F(BatchTest, ProjectionSwitchKeepsStripsApart) {
    add_quad(renderer, 0.0f);
    renderer.set_projection(false, true);
    add_quad(renderer, 2.0f);
    EXPECT_EQ(renderer.degenerate_count, 0);
    EXPECT_EQ(replay_draws(), (Calls{"draw 5 0 4", "draw 5 4 4"}));
}

TEST_F(BatchTest, WireFrameKeepsStripsApart) {
    // Outline mode, which the frame tests show as "begin outline", keeps each strip its own draw.
    renderer.toggle_fill();
    add_quad(renderer, 0.0f);
    add_quad(renderer, 2.0f);
    EXPECT_EQ(renderer.degenerate_count, 0);
    EXPECT_EQ(renderer.primitive_count, 2);
    EXPECT_EQ(replay_draws(), (Calls{"draw 5 0 4", "draw 5 4 4"}));
}

struct PolyCase {
    const char* name;
    void (*draw)(Renderer_c&);
    int polys;
};

TEST_F(BatchTest, PolygonCounts) {
    // Counts are read straight after batching: a four-vertex strip, fan or line strip counts 2,
    // and a two-vertex line counts 0.
    const PolyCase cases[] = {
        {"four-vertex strip", [](Renderer_c& r) { add_quad(r, 0.0f); }, 2},
        {"four-vertex fan", [](Renderer_c& r) { add_quad(r, 0.0f, PRIM_TRIANGLE_FAN); }, 2},
        {"four-vertex line strip", [](Renderer_c& r) { add_line(r, 4); }, 2},
        {"two-vertex line", [](Renderer_c& r) { add_line(r, 2); }, 0},
        {"two joined strips", [](Renderer_c& r) { add_quad(r, 0.0f), add_quad(r, 2.0f); }, 5},
    };
    // The comma in the last lambda runs both add_quad calls, and the joined pair counts 5. Each
    // pass draws and ends the frame so poly_count starts again at 0.
    for (const PolyCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw(renderer);
        EXPECT_EQ(renderer.poly_count, c.polys);
        renderer.draw();
        renderer.end_frame();
    }
}

TEST_F(BatchTest, LineVerticesCarryNoTextureCorner) {
    add_line(renderer, 2);
    ASSERT_EQ(renderer.vertices().size(), 2u);
    EXPECT_EQ(renderer.vertices()[1].s, 0.0f);
    EXPECT_EQ(renderer.vertices()[1].t, 0.0f);
    EXPECT_EQ(renderer.vertices()[1].x, 1.0f);
    EXPECT_EQ(renderer.vertices()[1].colour, 0xFF0000FFu);
}

TEST_F(BatchTest, TextureCountCountsChangesOnly) {
    renderer.set_texture(12);
    renderer.set_texture(12);
    renderer.set_texture(-1);
    renderer.set_texture(13);
    // The repeated 12 adds no bind, so binds holds three selections (12, -1, 13) while
    // texture_count gives 2.
    EXPECT_EQ(renderer.texture_count, 2);
    EXPECT_EQ(renderer.binds().size(), 3u);
}

TEST_F(BatchTest, DisabledTexturesRecordNoneOnce) {
    // With textures off, every selection becomes none and is recorded only once, so the two strips
    // still join into one 10-vertex draw.
    renderer.toggle_textures();
    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    renderer.set_texture(13);
    add_quad(renderer, 2.0f);
    EXPECT_EQ(renderer.texture_count, 0);
    ASSERT_EQ(renderer.binds().size(), 1u);
    EXPECT_EQ(renderer.binds()[0].number, -1);
    backend.forget();
    renderer.draw();
    EXPECT_EQ(backend.calls, (Calls{"arrays", "untextured", "draw 5 0 10"}));
}

// The cache has no GL texture for any number yet, so every selection replays
// as untextured, applied just before the first command it covers.
TEST_F(BatchTest, SelectionsApplyBeforeTheirCommandInOrder) {
    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    renderer.set_texture(13);
    renderer.set_texture(-1);
    add_line(renderer, 2);
    renderer.set_texture(14); // after the last command: never applied
    backend.forget();
    renderer.draw();
    // Both 13 and -1 replay before the line even though no vertex lies between them.
    EXPECT_EQ(backend.calls, (Calls{"arrays", "untextured", "draw 5 0 4", "untextured",
                                    "untextured", "draw 3 4 2"}));
}

TEST_F(BatchTest, ExtendingWithNothingOpenBeginsAPrimitive) {
    const float corner[2] = {0, 0};
    // The fill tests pass true as the second argument only for a strip's first vertex. Here it is
    // false with nothing open, so the fan still begins a primitive, and after the projection
    // switch the line vertices begin another.
    renderer.add_vertex(PRIM_TRIANGLE_FAN, false, Vec3(0, 0), 0xFFFFFFFF, corner);
    renderer.add_vertex(PRIM_TRIANGLE_FAN, false, Vec3(1, 0), 0xFFFFFFFF, corner);
    renderer.set_projection(false, false);
    renderer.add_line_vertex(false, Vec3(0, 0), 0xFFFFFFFF);
    renderer.add_line_vertex(false, Vec3(1, 0), 0xFFFFFFFF);
    EXPECT_EQ(replay_draws(), (Calls{"draw 6 0 2", "draw 3 2 2"}));
}

TEST_F(BatchTest, ProfileMarkIsAnOverlayCommand) {
    renderer.profile_mark(3, 0x808080);
    ASSERT_EQ(renderer.commands().size(), 1u);
    RenderCommand mark = renderer.commands()[0];
    EXPECT_EQ(mark.code, CMD_PROFILE_MARK);
    // The mark has no vertices; its value travels as a float in a1 and its colour in a2, yet it
    // counts as a primitive.
    EXPECT_EQ(mark.count, 0);
    EXPECT_EQ(argument_float(mark.a1), 3.0f);
    EXPECT_EQ(mark.a2, 0x808080);
    EXPECT_EQ(renderer.primitive_count, 1);

    RecordingBackend_c release_backend;
    // A renderer built with false records no mark and counts nothing.
    Renderer_c release(release_backend, false);
    release.profile_mark(3, 0x808080);
    EXPECT_TRUE(release.commands().empty());
    EXPECT_EQ(release.primitive_count, 0);
}

TEST_F(BatchTest, DrawEmptiesTheBatches) {
    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    renderer.draw();
    EXPECT_TRUE(renderer.vertices().empty());
    EXPECT_TRUE(renderer.commands().empty());
    EXPECT_TRUE(renderer.binds().empty());
    // A new frame's first strip starts afresh, even with the old texture.
    renderer.set_texture(12);
    // The binds were emptied by draw, so selecting 12 again is recorded, and the strip is not
    // joined to anything from the frame before.
    add_quad(renderer, 0.0f);
    EXPECT_EQ(replay_draws(), (Calls{"draw 5 0 4"}));
}

} // namespace
