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
            if (b != nullptr && a->absorb(*b)) {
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

void merge_blocks(ObjectList& statics) {
    while (merge_pass(statics)) {
    }
}

void sort_room_lists(RoomContents& contents) {
    // x before y when x is not the hero and either y is the hero or x's kind
    // is greater: decreasing kind, the hero last.
    auto before = [](const std::unique_ptr<Object_c>& x, const std::unique_ptr<Object_c>& y) {
        return x->kind_code() != KIND_HERO &&
               (y->kind_code() == KIND_HERO || x->kind_code() > y->kind_code());
    };
    std::stable_sort(contents.plants.begin(), contents.plants.end(), before);
    std::stable_sort(contents.actors.begin(), contents.actors.end(), before);
    std::stable_sort(contents.statics.begin(), contents.statics.end(), before);
}
