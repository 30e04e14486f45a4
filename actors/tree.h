// A plant that sways: a trunk that forks into three branches at every level,
// with a leaf at the end of each branch of the last level. The shape is drawn
// at random when the tree is built; the number of levels follows the texture
// quality setting (4 to 6 at high quality, else 2 or 3). Every branch and leaf
// swings around its base with its own phase; the trunk stands still.
// A tree never collides: its box stays all zero.
//
// Threads: built with its room on the job thread (reads the texture quality
// option, which no longer changes then); `update` runs in the room's task and
// touches only the tree; `draw` is for the main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "actors/object.h"

constexpr int32_t BRANCH_TEXTURE = 11;
constexpr int32_t LEAF_TEXTURE = 12;
constexpr int32_t TREE_FORKS = 3;

struct TreeBranch {
    float angle = 0.0f; // from base to tip, radians; -1.5757962 points up
    float length = 0.0f;
    uint32_t colour = 0; // the tree's wood colour
    float phase = 0.0f;  // sway
    int32_t child_count = 0;
    std::unique_ptr<TreeBranch[]> children;
    bool has_leaf = false;
    float leaf_angle = 0.0f;
    float leaf_length = 0.0f;
    float leaf_width = 0.0f;
    uint32_t leaf_colour = 0;
    float leaf_phase = 0.0f;
};

class Tree_c : public Object_c {
  public:
    // The cell above the tree's cell: its top-left corner and size. The trunk
    // stands on the bottom edge of that cell, at its middle.
    // High `texture_quality` (2) grows two or three levels of branches more.
    Tree_c(float x, float y, float cell_width, float cell_height, int32_t texture_quality);
    ~Tree_c() override;

    void update(float dt) override;
    void draw(Renderer_c& renderer) override;

    TreeBranch root;
    Vec3 base; // where the trunk stands
    int32_t depth = 0;
};
