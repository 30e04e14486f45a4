#include "world/level_edges.h"

#include <cfloat>
#include <cmath>

#include "actors/character.h"
#include "world/level_grid.h"
#include "world/level_parser.h"

LevelEdges_c::LevelEdges_c(const LevelText& text) {
    const RoomSize rooms = parse_room_size(text);
    const GridSize grid = measure_grid(text);
    if (rooms.across <= 0 || rooms.down <= 0 || grid.width <= 0 || grid.height <= 0) {
        return;
    }
    grid_width = static_cast<float>(grid.width) * cell_width(rooms);
    grid_height = static_cast<float>(grid.height) * cell_height(rooms);
    // box_contains is inclusive; the grid's far edges are not part of it, so
    // the kept box ends one float short of them.
    kept.min = Vec3(0.0f, -FLT_MAX);
    kept.max = Vec3(std::nextafter(grid_width, 0.0f), std::nextafter(grid_height, 0.0f));
    has_grid = true;
}

namespace {

// A dead hero outside would fall for ever, the camera after him and rooms
// built all the way for empty space: his body stays where it is instead,
// each step's motion undone.
void hold_if_dead(Object_c& hero) {
    const auto* figure = dynamic_cast<const Character_c*>(&hero);
    if (figure == nullptr || figure->alive()) {
        return;
    }
    hero.undo_last_move();
}

// Above the top the sides are walls: every point of a living hero whose head
// is up there is put back between them, its sideways motion stopped.
void hold_within_sides(Object_c& hero, float right) {
    const auto* figure = dynamic_cast<const Character_c*>(&hero);
    if (figure == nullptr || !figure->alive() || figure->head_position().y >= 0.0f) {
        return;
    }
    hero.hold_between(0.0f, right);
}

} // namespace

bool LevelEdges_c::outside(const Object_c& object) const {
    return has_grid && !object.is_inside(kept);
}

bool LevelEdges_c::retire_outside(const std::vector<std::shared_ptr<Room_c>>& rooms) const {
    if (!has_grid) {
        return false;
    }
    bool hero_outside = false;
    for (const std::shared_ptr<Room_c>& room : rooms) {
        const ObjectList& actors = room->actors();
        for (size_t i = 0; i < actors.size();) {
            if (actors[i]->kind_code() == KIND_HERO) {
                hold_within_sides(*actors[i], kept.max.x);
            }
            const Object_c& actor = *actors[i];
            if (!outside(actor)) {
                ++i;
                continue;
            }
            if (actor.kind_code() == KIND_HERO) {
                // The game still points at him, so he stays in his room.
                hero_outside = true;
                hold_if_dead(*actors[i]);
                ++i;
                continue;
            }
            room->take_actor(&actor); // destroyed here, quietly
        }
    }
    return hero_outside;
}
