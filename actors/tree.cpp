/*
 * Builds a random tree whose branches fork in three at each level down to leaves, advances every
 * branch's sway phase on update, and draws the tree as bands from the trunk's foot outward.
 * build_branch, sway and draw_branch all walk the same recursive TreeBranch tree. Each child is
 * drawn from its parent's swayed tip, so the crown follows its branches' motion.
 */
#include "actors/tree.h"

#include <cmath>

#include "core/colour.h"
#include "core/random.h"
#include "render/render_batch.h"
#include "render/renderer.h"

namespace {
constexpr float UP = -1.5757962f;
constexpr float QUARTER = 1.5757962f;
constexpr float FORK_ANGLE = 0.7878981f;
constexpr float SWAY_SPEED = 0.5f;
constexpr float SWAY_REACH = 0.1f;
// Half the band of a branch, along a side vector of length 2: every branch is
// 0.32 units wide, whatever the tree's size.
constexpr float BRANCH_HALF_WIDTH = 0.08f;

void build_branch(TreeBranch& branch, int32_t depth, float length, float leaf_width, float angle,
                  uint32_t colour) {
    branch.colour = colour;
    // With game_rand100() = 50 the length becomes 0.95 times the one passed in and the angle below
    // 1.0 times it. The angle is scaled as a whole, not turned by an offset.
    branch.length = (1.0f - static_cast<float>(game_rand100()) * 0.001f) * length;
    branch.angle = (1.15f - static_cast<float>(game_rand100()) * 0.003f) * angle;
    branch.phase = static_cast<float>(game_rand());
    // Depth 0 or 1 ends in a leaf with no children, so a tree of depth 2 is a trunk of three
    // leafed branches.
    if (depth < 2) {
        branch.has_leaf = true;
        float t = static_cast<float>(game_rand100()) * 0.01f;
        branch.leaf_colour = pack_colour(0.2f + 0.2f * t, 0.7f - 0.2f * t, 0.35f + 0.2f * t, 1.0f);
        // The leaf is twice its branch long and lies across it, centred on the branch's tip when
        // drawn.
        branch.leaf_length = 2.0f * branch.length;
        branch.leaf_angle = branch.angle + QUARTER;
        branch.leaf_width = leaf_width;
        branch.leaf_phase = 0.0f;
        return;
    }
    branch.child_count = TREE_FORKS;
    branch.children = std::make_unique<TreeBranch[]>(TREE_FORKS);
    const float child_angles[TREE_FORKS] = {branch.angle + FORK_ANGLE, branch.angle - FORK_ANGLE,
                                            branch.angle};
    for (int32_t i = 0; i < TREE_FORKS; ++i)
        build_branch(branch.children[i], depth - 1, branch.length * 0.6f, leaf_width,
                     child_angles[i], colour);
}

void sway(TreeBranch& branch, float dt) {
    branch.phase += dt * SWAY_SPEED;
    if (branch.has_leaf)
        branch.leaf_phase += dt * SWAY_SPEED;
    for (int32_t i = 0; i < branch.child_count; ++i)
        sway(branch.children[i], dt);
}

// A band from p0 to p1, `half` times a side vector of length 2 to each side.
void draw_band(Renderer_c& renderer, const Vec3& p0, const Vec3& p1, float half, uint32_t colour) {
    static constexpr float CORNERS[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The side vector has length 2 * half, so the band is 4 * half wide: 0.32 for a branch, 0.6
    // cell heights for a leaf.
    Vec3 side = cross(normalized(p1 - p0) * 2.0f, Vec3(0.0f, 0.0f, 1.0f)) * half;
    const Vec3 corners[4] = {p0 + side, p0 - side, p1 + side, p1 - side};
    for (int i = 0; i < 4; ++i)
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, corners[i], colour, CORNERS[i]);
}

void draw_branch(Renderer_c& renderer, const TreeBranch& branch, const Vec3& from) {
    // The branch swings up to SWAY_REACH, 0.1 radian, either side of its built angle.
    float a = branch.angle + std::sin(branch.phase) * SWAY_REACH;
    Vec3 tip = from + Vec3(std::cos(a), std::sin(a), 0.0f) * branch.length;
    // Set again for each branch because a child's leaf switches to LEAF_TEXTURE before the next
    // sibling draws.
    renderer.set_texture(BRANCH_TEXTURE);
    draw_band(renderer, from, tip, BRANCH_HALF_WIDTH, branch.colour);
    for (int32_t i = 0; i < branch.child_count; ++i)
        draw_branch(renderer, branch.children[i], tip);
    if (branch.has_leaf) {
        float la = branch.leaf_angle + std::sin(branch.leaf_phase) * SWAY_REACH;
        Vec3 h = Vec3(std::cos(la), std::sin(la), 0.0f) * (branch.leaf_length * 0.5f);
        renderer.set_texture(LEAF_TEXTURE);
        draw_band(renderer, tip - h, tip + h, branch.leaf_width, branch.leaf_colour);
    }
}
} // namespace

Tree_c::Tree_c(float x, float y, float cell_width, float cell_height, int32_t texture_quality) {
    kind = KIND_TREE;
    // One level more only when rand() returns its maximum.
    if (texture_quality == 2)
        depth = 4 + (game_rand() * 3) / GAME_RAND_MAX;
    else
        depth = 2 + (game_rand() * 2) / GAME_RAND_MAX;
    float t = static_cast<float>(game_rand100()) * 0.01f;
    uint32_t wood = pack_colour(0.94f - 0.2f * t, 0.6f - 0.2f * t, 0.13f + 0.2f * t, 1.0f);
    // The trunk's foot is the middle of the cell's bottom edge, and the trunk is 0.7 cell heights
    // long before its random shortening.
    base = Vec3(x + cell_width * 0.5f, y + cell_height);
    build_branch(root, depth, cell_height * 0.7f, cell_height * 0.15f, UP, wood);
}

Tree_c::~Tree_c() = default;

void Tree_c::update(float dt) {
    sway(root, dt);
    root.phase = 0.0f; // the trunk stands still
}

void Tree_c::draw(Renderer_c& renderer) {
    draw_branch(renderer, root, base);
}
