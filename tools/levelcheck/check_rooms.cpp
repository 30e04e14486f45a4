// Builds every room of the level as the game does and looks at what stands
// where: figures built into the ground, and the guards a kill level needs.
#include "tools/levelcheck/check_parts.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "actors/character.h"
#include "world/level_grid.h"
#include "world/room.h"

namespace {

// A figure part this deep inside a block (in cells) is stuck there; a head
// that only touches the block above its cell is not.
constexpr float STUCK_SHARE = 0.25f;

struct Figure {
    int32_t room = 0;
    int32_t column = 0; // grid cell of the letter that built it
    int32_t row = 0;
    float deepest = 0.0f; // how far its deepest part lies inside a block
    std::vector<Vec3> parts;
};

// How deep `p` lies inside the box: its distance to the nearest edge, 0 outside.
float depth_inside(const Box& box, const Vec3& p) {
    const float depth = std::min(std::min(p.x - box.min.x, box.max.x - p.x),
                                 std::min(p.y - box.min.y, box.max.y - p.y));
    return depth > 0.0f ? depth : 0.0f;
}

std::string figure_name(int32_t cell) {
    switch (cell) {
    case 'B':
        return "the big red guard \"B\" (1.5 cells tall)";
    case 'H':
        return "the hero \"H\"";
    default:
        return "the guard \"G\"";
    }
}

class RoomSurvey_c {
  public:
    explicit RoomSurvey_c(const LevelLayout& level)
        : level(level), w(cell_width(level.rooms)), h(cell_height(level.rooms)) {}

    void build_all() {
        const int32_t columns =
            std::min((level.size.width - 1) / level.rooms.across + 1, ROOM_INDEX_STRIDE);
        const int32_t rows = (level.size.height - 1) / level.rooms.down + 1;
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c)
                survey(room_index(c, r));
    }

    // Figures of every room whose parts lie deep inside a block of their own
    // room or of a neighbour (a tall figure reaches into the room above).
    std::vector<Figure> stuck_figures() {
        std::vector<Figure> stuck;
        for (Figure& figure : figures) {
            const int32_t c = room_column(figure.room), r = room_row(figure.room);
            for (int32_t dr = -1; dr <= 1; ++dr)
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    if (c + dc < 0 || c + dc >= ROOM_INDEX_STRIDE || r + dr < 0)
                        continue;
                    auto found = blocks.find(room_index(c + dc, r + dr));
                    if (found == blocks.end())
                        continue;
                    for (const Box& block : found->second)
                        for (const Vec3& part : figure.parts)
                            figure.deepest = std::max(figure.deepest, depth_inside(block, part));
                }
            if (figure.deepest > STUCK_SHARE * std::min(w, h))
                stuck.push_back(figure);
        }
        return stuck;
    }

    int32_t killable_guards = 0;

  private:
    void survey(int32_t index) {
        const Room_c room(index, false, level, nullptr);
        for (const auto& object : room.statics)
            if (object->kind == KIND_STATIC_BODY)
                blocks[index].push_back(Box{object->bounds_min, object->bounds_max});
        for (const auto& object : room.actors) {
            if (object->kind != KIND_CHARACTER && object->kind != KIND_HERO)
                continue;
            const auto& character = static_cast<const Character_c&>(*object);
            if (character.kind == KIND_CHARACTER && character.mortal)
                ++killable_guards;
            Figure figure;
            figure.room = index;
            // The head stands over the middle of the figure's cell; the feet
            // stand inside it, a little above its bottom edge.
            figure.column = static_cast<int32_t>(std::floor(character.head_position().x / w));
            figure.row = static_cast<int32_t>(std::floor(character.bounds_max.y / h - 0.01f));
            for (int32_t i = 0; i < character.point_count; ++i)
                figure.parts.push_back(character.points[i].position);
            figures.push_back(std::move(figure));
        }
    }

    const LevelLayout& level;
    float w;
    float h;
    std::unordered_map<int32_t, std::vector<Box>> blocks;
    std::vector<Figure> figures;
};

} // namespace

void check_rooms(const LevelLayout& level, const HeaderFacts& facts, ProblemList_c& problems) {
    if (level.rooms.across <= 0 || level.rooms.down <= 0 || level.size.width <= 0 ||
        level.size.height <= 0)
        return;
    RoomSurvey_c survey(level);
    survey.build_all();

    for (const Figure& figure : survey.stuck_figures()) {
        const int32_t cell =
            cell_at(level.grid, level.size.width, level.size.height, figure.column, figure.row);
        problems.add_repeating(
            "figures inside blocks", facts.grid_line + figure.row, figure.column + 1,
            figure_name(cell) + " is built reaching into a block and sticks there: give it "
                                "empty cells around and above it");
    }

    const int32_t target = level.info.kill_target;
    if (is_kill_level(level.info.flags) && target > survey.killable_guards)
        problems.add(facts.kill_line > 0 ? facts.kill_line : facts.grid_line, 3,
                     "the kill target is " + std::to_string(target) + " but only " +
                         std::to_string(survey.killable_guards) +
                         " guards can be killed: the exit never opens");
}
