// Merging a room's ground blocks and ordering its lists. A run of "X" in one
// row becomes one block in the first pass (a absorbs its right neighbour, and
// the next neighbour then adjoins the grown a); equal runs in consecutive
// rows merge in a later pass. Blocks of different height or width never
// merge, and blocks of different rooms never meet here. This keeps a level's
// ground to roughly one body per run of cells, which keeps the pair search
// and the collision tests small.
#include <algorithm>

#include "actors/level_bodies.h"
#include "world/room.h"
#include "world/room_builder.h"

namespace {

// Corners closer than this (squared) count as the same point.
constexpr float CORNER_MATCH = 0.001f;

bool meet(const Vec3& a, const Vec3& b) {
    return length_squared(a - b) < CORNER_MATCH;
}

// Texture coordinate pair k of a body.
float* coords(Block_c& block, int k) {
    return &block.tex_coords[2 * k];
}
void add_coords(Block_c& a, int k, Block_c& b, int plus, int minus) {
    coords(a, k)[0] += coords(b, plus)[0] - coords(b, minus)[0];
    coords(a, k)[1] += coords(b, plus)[1] - coords(b, minus)[1];
}

bool is_block(const Object_c& object) {
    return object.kind_code() == KIND_STATIC_BODY;
}

// One pass: true when something merged.
bool merge_pass(ObjectList& statics) {
    bool merged = false;
    for (size_t i = 0; i < statics.size(); ++i) {
        auto* a = is_block(*statics[i]) ? dynamic_cast<Block_c*>(statics[i].get()) : nullptr;
        if (a == nullptr) {
            continue;
        }
        for (size_t k = i + 1; k < statics.size();) {
            auto* b = is_block(*statics[k]) ? dynamic_cast<Block_c*>(statics[k].get()) : nullptr;
            if (b != nullptr && try_merge(*a, *b)) {
                statics.erase(statics.begin() + static_cast<std::ptrdiff_t>(k));
                merged = true;
            } else {
                ++k;
            }
        }
    }
    return merged;
}

} // namespace

// Vertices of a block: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
bool try_merge(Block_c& a, Block_c& b) {
    if (a.vertex_count != 4 || b.vertex_count != 4) {
        return false;
    }
    const Vec3* av = a.world_vertices;
    const Vec3* bv = b.world_vertices;
    if (meet(av[1], bv[0]) && meet(bv[3], av[2])) {
        // b adjoins a on the right: a's right side moves out by b's width and
        // its centre by half of it.
        const float e = (b.local_vertices[1].x - b.local_vertices[0].x) * 0.5f;
        a.local_vertices[0].x -= e;
        a.local_vertices[3].x -= e;
        a.local_vertices[1].x += e;
        a.local_vertices[2].x += e;
        a.position.x += e;
        add_coords(a, 1, b, 1, 0);
        add_coords(a, 2, b, 2, 3);
    } else if (meet(av[3], bv[0]) && meet(bv[1], av[2])) {
        // b adjoins a below.
        const float e = (b.local_vertices[3].y - b.local_vertices[0].y) * 0.5f;
        a.local_vertices[0].y -= e;
        a.local_vertices[1].y -= e;
        a.local_vertices[2].y += e;
        a.local_vertices[3].y += e;
        a.position.y += e;
        add_coords(a, 2, b, 2, 1);
        add_coords(a, 3, b, 3, 0);
    } else {
        return false;
    }
    shape_changed(a);
    a.compute_bounds(0.0f);
    return true;
}

void merge_blocks(ObjectList& statics) {
    while (merge_pass(statics)) {
    }
}

void sort_room_lists(RoomContents& contents) {
    // x before y when x is not the hero and either y is the hero or x's kind
    // is greater: decreasing kind, the hero last.
    auto before = [](const std::unique_ptr<Object_c>& x, const std::unique_ptr<Object_c>& y) {
        return x->kind_code() != KIND_HERO && (y->kind_code() == KIND_HERO || x->kind_code() > y->kind_code());
    };
    std::stable_sort(contents.plants.begin(), contents.plants.end(), before);
    std::stable_sort(contents.actors.begin(), contents.actors.end(), before);
    std::stable_sort(contents.statics.begin(), contents.statics.end(), before);
}
