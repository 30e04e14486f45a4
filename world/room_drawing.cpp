// A room's four draw passes. The game calls each pass for every room before
// the next pass starts (all backdrops, all plants, all actors, all statics),
// so plants of one room never cover the backdrop of the next.
#include "world/room.h"

#include "core/colour.h"
#include "core/profile_marks.h"
#include "core/vec3.h"
#include "render/render_batch.h"
#include "render/renderer.h"
#include "world/outside_drawing.h"

namespace {

// The room's outline in the debug view: blue at alpha 0.75.
const uint32_t OUTLINE_COLOUR = pack_colour(0.0f, 0.0f, 1.0f, 0.75f);

// Profiler colours of the three object passes (0xRRGGBB).
constexpr int PLANT_MARK = 0x00a000;
constexpr int ACTOR_MARK = 0xff8000;
constexpr int STATIC_MARK = 0x806040;

// Which of a list's objects a pass draws.
enum class Trees { Included, Only, LeftOut };

// Each object's draw is marked on the room lane twice: now, for the cost of
// batching it, and in the batch, for the cost of replaying it.
void draw_list(Renderer_c& renderer, const ObjectList& list, int mark,
               Trees trees = Trees::Included) {
    const bool marks = renderer.is_overlay_build();
    const int lane = marks ? ProfileMarks::ROOM_LANE : 0;
    for (const auto& object : list) {
        const bool tree = object->kind_code() == KIND_TREE;
        if ((trees == Trees::Only && !tree) || (trees == Trees::LeftOut && tree)) {
            continue;
        }
        object->draw(renderer);
        if (marks) {
            ProfileMarks::mark(lane, static_cast<uint32_t>(mark));
            renderer.profile_mark(lane, mark);
        }
    }
}

} // namespace

void Room_c::draw_backdrop(Renderer_c& renderer, const float cloud_corners[4][2]) const {
    if (!visible_) {
        return;
    }
    draw_sky_tile(renderer, bounds_min, bounds_max, top_colour_, bottom_colour_, cloud_corners);
}

// Every tree is drawn behind the figures and the signs, also the one in
// eight that stands among the statics: in front, it hid guards and sign
// texts from the player.
void Room_c::draw_plants(Renderer_c& renderer) const {
    if (visible_) {
        draw_list(renderer, plants_, PLANT_MARK);
        draw_list(renderer, statics_, PLANT_MARK, Trees::Only);
    }
}

void Room_c::draw_actors(Renderer_c& renderer) const {
    if (visible_) {
        draw_list(renderer, actors_, ACTOR_MARK);
    }
}

void Room_c::draw_statics(Renderer_c& renderer) const {
    if (!visible_) {
        return;
    }
    draw_list(renderer, statics_, STATIC_MARK, Trees::LeftOut);
    if (renderer.in_debug_mode()) {
        renderer.set_texture(-1);
        renderer.add_line_vertex(true, bounds_min, OUTLINE_COLOUR);
        renderer.add_line_vertex(false, Vec3(bounds_max.x, bounds_min.y), OUTLINE_COLOUR);
        renderer.add_line_vertex(false, bounds_max, OUTLINE_COLOUR);
        renderer.add_line_vertex(false, Vec3(bounds_min.x, bounds_max.y), OUTLINE_COLOUR);
        renderer.add_line_vertex(false, bounds_min, OUTLINE_COLOUR);
    }
}
