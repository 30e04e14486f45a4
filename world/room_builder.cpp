#include "world/room_builder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/character.h"
#include "actors/exit.h"
#include "actors/level_bodies.h"
#include "actors/sign.h"
#include "actors/strip.h"
#include "actors/tree.h"
#include "core/random.h"
#include "world/level_bytes.h"
#include "world/level_grid.h"
#include "world/level_parser.h"
#include "world/room.h"

namespace {

constexpr float CRATE_SHARE = 0.7f;     // of the cell's smaller side
constexpr float BIG_GUARD_SCALE = 1.5f; // of the cell height
constexpr float SIGN_TEXT_SHARE = 0.2f; // of the cell height
// No smaller than on the levels of three rows a room: on five rows a sign
// was some six pixels tall in a window.
constexpr float SIGN_TEXT_LEAST = SIGN_TEXT_SHARE * ROOM_HEIGHT / 3.0f;
constexpr float EDGE_SHARE = 0.1f;   // strip thickness, of the cell height
constexpr float EDGE_REPEATS = 5.0f; // strip texture repeats per cell
constexpr int32_t GRASS_TEXTURE = 22;
constexpr int32_t SHADE_TEXTURE = 23;
constexpr uint32_t GRASS_COLOUR = 0xffffffffu;
constexpr uint32_t SHADE_COLOUR = 0x600000ffu;

constexpr ColourFloats BIG_GUARD_COLOUR = {0.7f, 0.1f, 0.1f, 1.0f};
constexpr ColourFloats BIG_GUARD_VARIATION = {0.3f, 0.1f, 0.1f, 0.0f};
constexpr ColourFloats GUARD_COLOUR = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr ColourFloats GUARD_VARIATION = {0.2f, 0.2f, 0.2f, 0.0f};
constexpr ColourFloats HERO_COLOUR = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr ColourFloats HERO_VARIATION = {0.0f, 0.0f, 0.0f, 0.0f};

// Everything one build needs to know about the level and the room.
struct BuildSite {
    const Room_c& room;
    RoomContents& into;
    bool hero_placed;
    uint32_t flags;
    const std::vector<std::string>& messages;
    float w; // cell size
    float h;
    // Edge lookups go through cell_at on the grid from the line above the
    // room on, so they see the whole grid (not only this room) without
    // walking the grid from its top for every cell.
    LevelText lookup_grid;
    int32_t lookup_first_row;
    int32_t grid_width;
    int32_t grid_height;
    int32_t texture_quality;

    int32_t cell(int32_t column, int32_t row) const {
        if (row < lookup_first_row) {
            return -1;
        }
        return cell_at(lookup_grid, grid_width, grid_height - lookup_first_row, column,
                       row - lookup_first_row);
    }
};

template <typename T> T& add(ObjectList& list, std::unique_ptr<T> object, const Room_c& room) {
    T& placed = *object;
    placed.attach_to(room.world());
    list.push_back(std::move(object));
    return placed;
}

void add_strip(BuildSite& site, float x, float y, float height, int32_t texture, uint32_t colour) {
    add(site.into.statics,
        std::make_unique<Strip_c>(x, y, site.w, height, texture, 0.0f, EDGE_REPEATS, 0.0f, 1.0f,
                                  colour),
        site.room);
}

// Grass and shade where the ground meets open space above or below; a cell
// outside the grid (-1) or a zero byte gets none.
void add_block(BuildSite& site, float x, float y, float height, int32_t column, int32_t row) {
    add(site.into.statics, std::make_unique<Block_c>(x, y, site.w, height), site.room);
    const float edge = EDGE_SHARE * site.h;
    const int32_t above = site.cell(column, row - 1);
    if (above > 0 && !is_solid_cell(above)) {
        add_strip(site, x, y + edge, -edge, SHADE_TEXTURE, SHADE_COLOUR);
        add_strip(site, x, y, -edge, GRASS_TEXTURE, GRASS_COLOUR);
    }
    const int32_t below = site.cell(column, row + 1);
    if (below > 0 && !is_solid_cell(below)) {
        add_strip(site, x, y + height - edge, edge, SHADE_TEXTURE, SHADE_COLOUR);
    }
}

void apply_hero_flags(Character_c& hero, uint32_t flags) {
    if (flags & LEVEL_FLAG_DEMO) {
        hero.hide_hat();
        hero.stop_propeller();
        hero.lie_limp();
    }
    if (flags & (LEVEL_FLAG_SURVIVE | LEVEL_FLAG_CHASE)) {
        hero.disarm();
    }
}

void apply_guard_flags(Character_c& guard, uint32_t flags) {
    if (flags & LEVEL_FLAG_DEMO) {
        guard.stop_propeller();
        guard.lie_limp();
    }
    if (flags & LEVEL_FLAG_SURVIVE) {
        guard.make_immortal();
    }
    if (flags & LEVEL_FLAG_CHASE) {
        guard.make_immortal();
        guard.make_aggressive();
    }
}

void build_cell(BuildSite& site, uint8_t byte, int32_t column, int32_t row, float x, float y) {
    const Room_c& room = site.room;
    RoomContents& into = site.into;
    const float w = site.w;
    const float h = site.h;
    switch (byte) {
    case 'X':
        add_block(site, x, y, h, column, row);
        break;
    case '\'':
        add_block(site, x, y, h * 0.5f, column, row);
        break;
    case '-':
        add_block(site, x, y + h * 0.25f, h * 0.5f, column, row);
        break;
    case '.':
        add_block(site, x, y + h * 0.5f, h * 0.5f, column, row);
        break;
    case 'T': {
        // One plant in eight stands in front of the figures.
        ObjectList& list = (game_rand() & 7) == 1 ? into.statics : into.plants;
        add(list, std::make_unique<Tree_c>(x, y - h, w, h, site.texture_quality), room);
        add_block(site, x, y, h, column, row);
        break;
    }
    case 'A':
        add(into.actors, std::make_unique<Mound_c>(Vec3(x + w * 0.5f, y + h * 0.5f), w, h), room);
        break;
    case 'C': {
        // The crate sits in the cell's top-left corner and falls.
        const float s = CRATE_SHARE * (w < h ? w : h);
        add(into.actors, std::make_unique<Crate_c>(Vec3(x + s * 0.5f, y + s * 0.5f), s), room);
        break;
    }
    case 'B': {
        auto& guard = add(into.actors,
                          std::make_unique<Character_c>(x + w * 0.5f, y + h, BIG_GUARD_SCALE * h,
                                                        BIG_GUARD_COLOUR, BIG_GUARD_VARIATION),
                          room);
        guard.hide_hat();
        break;
    }
    case 'G': {
        auto& guard = add(
            into.actors,
            std::make_unique<Character_c>(x + w * 0.5f, y + h, h, GUARD_COLOUR, GUARD_VARIATION),
            room);
        guard.wear_hat(TEXTURE_GUARD_HAT);
        apply_guard_flags(guard, site.flags);
        break;
    }
    case 'H': {
        if (site.hero_placed) {
            break;
        }
        site.hero_placed = true;
        auto& hero =
            add(into.actors,
                std::make_unique<Character_c>(x + w * 0.5f, y + h, h, HERO_COLOUR, HERO_VARIATION),
                room);
        hero.become_hero();
        apply_hero_flags(hero, site.flags);
        break;
    }
    case 'E':
        add(into.statics, std::make_unique<Exit_c>(x, y, w, h), room);
        break;
    default:
        if (byte >= '0' && byte <= '9') {
            const size_t message = byte - '0';
            // A digit without its message builds nothing (an empty one shows nothing either).
            if (message < site.messages.size() && !site.messages[message].empty()) {
                add(into.statics,
                    std::make_unique<Sign_c>(x, y + h * 0.5f,
                                             std::max(SIGN_TEXT_SHARE * h, SIGN_TEXT_LEAST),
                                             std::string_view(site.messages[message])),
                    room);
            }
        }
        break;
    }
}

} // namespace

LevelLayout read_level_layout(const LevelText& text) {
    LevelLayout layout;
    if (level_bytes::usable_count(text) <= 0) {
        return layout;
    }
    layout.text = text;
    layout.rooms = parse_room_size(text);
    layout.size = measure_grid(text);
    layout.grid = find_grid_start(text).grid;
    layout.info = parse_level_header(text);
    return layout;
}

void build_room(const Room_c& room, RoomContents& into, bool hero_placed, const LevelText& text,
                int32_t texture_quality) {
    if (level_bytes::usable_count(text) > 0 && room.index() >= 0) {
        build_room(room, into, hero_placed, read_level_layout(text), texture_quality);
    }
}

void build_room(const Room_c& room, RoomContents& into, bool hero_placed, const LevelLayout& level,
                int32_t texture_quality) {
    if (level_bytes::usable_count(level.text) <= 0 || room.index() < 0) {
        return;
    }
    const GridSize size = level.size;
    const RoomSize rooms = level.rooms;
    const LevelInfo& info = level.info;
    into.objective_flags = info.flags;

    const LevelText grid = level.grid;
    const int32_t column = room_column(room.index());
    const int32_t row = room_row(room.index());
    if (rooms.across <= 0 || rooms.down <= 0 || grid.count <= 0 ||
        column > size.width / rooms.across || row > size.height / rooms.down) {
        return;
    }

    // The first grid row of the room, and the line above it for the edge lookups.
    const int64_t first_row = int64_t{row} * rooms.down;
    const int64_t first_column = int64_t{column} * rooms.across;
    int32_t pos = 0;
    int32_t lookup_pos = 0;
    for (int64_t skipped = 0; skipped < first_row; ++skipped) {
        if (skipped + 1 == first_row) {
            lookup_pos = pos;
        }
        pos = level_bytes::next_line(grid, pos);
        if (pos >= grid.count) {
            return; // the text ends before the room's first line
        }
    }

    BuildSite site{room,
                   into,
                   hero_placed,
                   info.flags,
                   info.messages,
                   cell_width(rooms),
                   cell_height(rooms),
                   LevelText{grid.bytes + lookup_pos, grid.count - lookup_pos},
                   static_cast<int32_t>(first_row > 0 ? first_row - 1 : 0),
                   size.width,
                   size.height,
                   texture_quality};

    const Vec3 origin = room.bounds().min;
    for (int32_t j = 0; j < rooms.down && first_row + j < size.height && pos < grid.count; ++j) {
        const int32_t line_end = level_bytes::next_line(grid, pos);
        // A line shorter than the room's columns reads as empty cells past its end.
        const int32_t line_length = line_end - pos;
        for (int32_t i = 0; i < rooms.across && first_column + i < size.width; ++i) {
            const int64_t offset = first_column + i;
            if (offset >= line_length) {
                break;
            }
            const uint8_t byte = grid.bytes[pos + offset];
            if (byte == '\n') {
                break;
            }
            const float x = origin.x + static_cast<float>(i) * site.w;
            const float y = origin.y + static_cast<float>(j) * site.h;
            build_cell(site, byte, static_cast<int32_t>(offset),
                       static_cast<int32_t>(first_row + j), x, y);
        }
        pos = line_end;
    }

    merge_blocks(into.statics);
    sort_room_lists(into);
}
