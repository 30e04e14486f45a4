// Builds every room of the level as the game does and looks at what stands
// where: figures built into the ground, and the guards a kill level needs.
#include "world/level_check_parts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/character.h"
#include "world/level_bytes.h"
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
    int32_t cell = 0; // that letter
    std::array<Vec3, CHARACTER_PART_COUNT> parts;
    int32_t part_count = 0;
};

// What one row of rooms holds: the blocks of each room, and its figures.
struct RoomRow {
    std::vector<std::vector<Box>> blocks; // by room column
    std::vector<Figure> figures;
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
    RoomSurvey_c(const LevelLayout& level, const HeaderFacts& facts, ProblemList_c& problems)
        : level(level), facts(facts), problems(problems), w(cell_width(level.rooms)),
          h(cell_height(level.rooms)),
          columns(std::min((level.size.width - 1) / level.rooms.across + 1, ROOM_INDEX_STRIDE)),
          rows((level.size.height - 1) / level.rooms.down + 1) {}

    // Room by room, row by row. Every room is built from a window of the
    // grid that starts one room row above it (the builder reads that row for
    // the edges), as room row 1 of that window, and its objects are moved
    // back down to their place: the builder then never walks the grid from
    // its top, and a deep level costs time in proportion to its size. The
    // figures of a row are judged once the rows around it are built; only
    // those three rows are kept.
    void survey_all() {
        LevelLayout window = level;
        int32_t window_row = 0; // the grid row the window starts at
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t base = r > 0 ? r - 1 : 0; // the room row the window starts at
            while (window_row < base * level.rooms.down) {
                const int32_t next = level_bytes::next_line(window.grid, 0);
                window.grid.bytes += next;
                window.grid.count -= next;
                ++window_row;
            }
            window.size.height = level.size.height - window_row;
            const Vec3 shift(0.0f, ROOM_HEIGHT * static_cast<float>(base));
            RoomRow& row = kept[r % 3];
            row.blocks.assign(static_cast<size_t>(columns), {});
            row.figures.clear();
            for (int32_t c = 0; c < columns; ++c)
                survey(window, window_row, room_index(c, r - base), room_index(c, r), shift, row);
            if (r > 0)
                judge_figures(r - 1);
        }
        judge_figures(rows - 1);
    }

    int32_t killable_guards = 0;

  private:
    // Builds room `built` of the window and keeps what it holds as room
    // `index` of the level, `shift` further down.
    void survey(const LevelLayout& window, int32_t window_row, int32_t built, int32_t index,
                const Vec3& shift, RoomRow& row) {
        const Room_c room(built, false, window, nullptr);
        std::vector<Box>& blocks = row.blocks[static_cast<size_t>(room_column(index))];
        for (const auto& object : room.statics())
            if (object->kind_code() == KIND_STATIC_BODY)
                blocks.push_back(Box{object->box().min + shift, object->box().max + shift});
        for (const auto& object : room.actors()) {
            if (object->kind_code() != KIND_CHARACTER && object->kind_code() != KIND_HERO)
                continue;
            const auto& character = static_cast<const Character_c&>(*object);
            if (character.kind_code() == KIND_CHARACTER && character.mortal())
                ++killable_guards;
            Figure figure;
            figure.room = index;
            // The head stands over the middle of the figure's cell; the feet
            // stand inside it, a little above its bottom edge.
            figure.column = static_cast<int32_t>(std::floor(character.head_position().x / w));
            figure.row =
                static_cast<int32_t>(std::floor((character.box().max.y + shift.y) / h - 0.01f));
            figure.cell = cell_at(window.grid, window.size.width, window.size.height, figure.column,
                                  figure.row - window_row);
            const auto points = character.point_masses();
            figure.part_count = std::min(static_cast<int32_t>(points.size()), CHARACTER_PART_COUNT);
            for (int32_t i = 0; i < figure.part_count; ++i)
                figure.parts[static_cast<size_t>(i)] =
                    points[static_cast<size_t>(i)].position + shift;
            row.figures.push_back(figure);
        }
    }

    // Figures of room row `r` whose parts lie deep inside a block of their
    // own room or of a neighbour (a tall figure reaches into the room above).
    void judge_figures(int32_t r) {
        for (const Figure& figure : kept[r % 3].figures) {
            const int32_t c = room_column(figure.room);
            float deepest = 0.0f;
            for (int32_t nr = std::max(r - 1, 0); nr <= std::min(r + 1, rows - 1); ++nr)
                for (int32_t nc = std::max(c - 1, 0); nc <= std::min(c + 1, columns - 1); ++nc)
                    for (const Box& block : kept[nr % 3].blocks[static_cast<size_t>(nc)])
                        for (int32_t i = 0; i < figure.part_count; ++i)
                            deepest = std::max(deepest, depth_inside(block, figure.parts[i]));
            if (deepest > STUCK_SHARE * std::min(w, h))
                report_stuck(figure);
        }
    }

    void report_stuck(const Figure& figure) {
        problems.add_repeating(
            "figures inside blocks", facts.grid_line + figure.row, figure.column + 1,
            figure_name(figure.cell) + " is built reaching into a block and sticks there: give it "
                                       "empty cells around and above it");
    }

    const LevelLayout& level;
    const HeaderFacts& facts;
    ProblemList_c& problems;
    float w;
    float h;
    int32_t columns;
    int32_t rows;
    std::array<RoomRow, 3> kept; // room rows r - 1, r and r + 1, by r mod 3
};

} // namespace

void check_rooms(const LevelLayout& level, const HeaderFacts& facts, ProblemList_c& problems) {
    if (level.rooms.across <= 0 || level.rooms.down <= 0 || level.size.width <= 0 ||
        level.size.height <= 0)
        return;
    RoomSurvey_c survey(level, facts, problems);
    survey.survey_all();

    const int32_t target = level.info.kill_target;
    if (is_kill_level(level.info.flags) && target > survey.killable_guards)
        problems.add(facts.kill_line > 0 ? facts.kill_line : facts.grid_line, 3,
                     "the kill target is " + std::to_string(target) + " but only " +
                         std::to_string(survey.killable_guards) +
                         " guards can be killed: the exit never opens");
}
