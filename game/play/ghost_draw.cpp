#include "game/play/ghost_draw.h"

#include "core/colour.h"
#include "game/play/ghost_track.h"
#include "render/render_batch.h"
#include "render/renderer.h"

namespace {

// Deep blue and see-through: it stands out from the pale sky and the
// brown ground, and the world shows through it.
const uint32_t GHOST_COLOUR = pack_colour(0.25f, 0.45f, 1.0f, 0.55f);
// The round sprite every body part is drawn with, and the head's.
constexpr int32_t PART_TEXTURE = 12;
constexpr int32_t HEAD_TEXTURE = 14;

// The figure's bones: each chain's own links, and the limbs' joins to the body.
constexpr int32_t BONES[][2] = {{0, 1},  {1, 2},   {3, 4},   {4, 5},   {6, 7},   {7, 8},
                                {9, 10}, {10, 11}, {12, 13}, {13, 14}, {15, 16}, {16, 17},
                                {1, 9},  {9, 3},   {9, 12},  {11, 6},  {11, 15}};

void bone(Renderer_c& renderer, const Vec3& a, float ra, const Vec3& b, float rb) {
    const Vec3 along = b - a;
    if (length(along) <= 0.0f)
        return;
    const Vec3 n = normalized(along);
    const Vec3 side(n.y, -n.x);
    const float uv[2] = {0.5f, 0.5f};
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, a + side * ra, GHOST_COLOUR, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, a - side * ra, GHOST_COLOUR, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, b + side * rb, GHOST_COLOUR, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, b - side * rb, GHOST_COLOUR, uv);
}

void disc(Renderer_c& renderer, const Vec3& at, float radius) {
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int32_t k = 0; k < 4; ++k)
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, k == 0,
                            at + Vec3(corners[k][0] * radius, corners[k][1] * radius), GHOST_COLOUR,
                            uv[k]);
}

} // namespace

void draw_ghost(Renderer_c& renderer, const GhostPose& pose) {
    renderer.set_texture(-1);
    for (const auto& b : BONES)
        bone(renderer, pose.points[b[0]], pose.radii[b[0]] * 0.8f, pose.points[b[1]],
             pose.radii[b[1]] * 0.8f);
    renderer.set_texture(PART_TEXTURE);
    for (int32_t i = 1; i < CHARACTER_PART_COUNT; ++i)
        disc(renderer, pose.points[i], pose.radii[i]);
    renderer.set_texture(HEAD_TEXTURE);
    disc(renderer, pose.points[PART_HEAD], pose.radii[PART_HEAD]);
}
