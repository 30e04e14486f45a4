// A level text as the game meets it: the objective and hero room read when the
// level starts, the layout read once, rooms built from it (the hero's first,
// through the text as a single build reads it), then steps in which every
// room moves its objects and every touching pair inside a room interacts, as
// the play update does with one room task and one pair task each.
#include "fuzz/fuzz_inputs.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "actors/character.h"
#include "support/fake_world.h"
#include "world/level_grid.h"
#include "world/level_parser.h"
#include "world/room.h"
#include "world/room_builder.h"

namespace {

// Enough rooms to reach every kind of cell and edge a small text can hold;
// a level with more repeats the same work.
constexpr size_t MAX_ROOMS = 48;
constexpr int32_t STEPS = 3;
constexpr float STEP_SECONDS = 1.0f / 60.0f;

// The rooms the grid spans, row by row, the hero's room first.
std::vector<int32_t> room_indices(const LevelLayout& level, int32_t hero_room) {
    std::vector<int32_t> indices;
    if (hero_room >= 0) {
        indices.push_back(hero_room);
    }
    if (level.rooms.across <= 0 || level.rooms.down <= 0) {
        return indices;
    }
    // The builder takes columns up to width / A and rows up to height / D.
    const int32_t columns = std::min(level.size.width / level.rooms.across + 1, ROOM_INDEX_STRIDE);
    const int32_t rows = level.size.height / level.rooms.down + 1;
    for (int32_t row = 0; row < rows && indices.size() < MAX_ROOMS; ++row) {
        if (row > (INT32_MAX - ROOM_INDEX_STRIDE) / ROOM_INDEX_STRIDE) {
            break;
        }
        for (int32_t column = 0; column < columns && indices.size() < MAX_ROOMS; ++column) {
            if (room_index(column, row) != hero_room) {
                indices.push_back(room_index(column, row));
            }
        }
    }
    return indices;
}

void interact_in_room(Room_c& room) {
    for (const auto& mover : room.actors()) {
        for (const auto& fixed : room.statics()) {
            if (mover->overlaps(*fixed)) {
                mover->interact(*fixed, STEP_SECONDS);
            }
        }
        for (const auto& other : room.actors()) {
            if (other != mover && mover->overlaps(*other)) {
                mover->interact(*other, STEP_SECONDS);
            }
        }
    }
}

} // namespace

void run_level_input(const uint8_t* bytes, size_t size) {
    const LevelText text{bytes, static_cast<int32_t>(std::min<size_t>(size, INT32_MAX))};
    const LevelObjective objective = read_objective(text);
    const int32_t hero_room = find_hero_room(text);
    (void)grid_lines(text);
    const LevelLayout level = read_level_layout(text);

    FakeWorld_c world;
    world.flags = static_cast<int32_t>(objective.flags);
    std::vector<std::unique_ptr<Room_c>> rooms;
    bool hero_placed = false;
    for (int32_t index : room_indices(level, hero_room)) {
        if (index == hero_room) {
            rooms.push_back(std::make_unique<Room_c>(index, false, text, &world));
        } else {
            rooms.push_back(std::make_unique<Room_c>(index, hero_placed, level, &world));
        }
        hero_placed = hero_placed || rooms.back()->holds_hero();
    }

    for (int32_t step = 0; step < STEPS; ++step) {
        const Character_c* hero = nullptr;
        for (const auto& room : rooms) {
            room->set_view(room->bounds().min, room->bounds().max);
            hero = hero != nullptr ? hero : room->find_hero();
        }
        // The exit opens with the first kill.
        world.open_exit = world.kills.load() > 0;
        world.take_snapshot(hero);
        for (const auto& room : rooms) {
            room->step(STEP_SECONDS);
        }
        for (const auto& room : rooms) {
            room->begin_step(STEP_SECONDS);
            interact_in_room(*room);
        }
        for (const BlastRecord& blast : world.blasts) {
            for (const auto& room : rooms) {
                room->blast(blast.x, blast.y, blast.strength);
            }
        }
        world.blasts.clear();
    }
    if (!rooms.empty()) {
        // One blast in the middle of the first room reaches whatever stands there.
        Room_c& first = *rooms.front();
        const Vec3 centre = (first.bounds().min + first.bounds().max) * 0.5f;
        first.blast(centre.x, centre.y, 3.0f);
    }
}
