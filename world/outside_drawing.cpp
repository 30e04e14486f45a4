#include "world/outside_drawing.h"

#include <algorithm>
#include <cmath>

#include "actors/level_bodies.h"
#include "render/render_batch.h"
#include "render/renderer.h"
#include "world/room.h"

namespace {

// The cloud texture (texgen's CLOUD_TEXTURE; its header and the text
// printer's both define FONT_TEXTURE, so they cannot meet here).
constexpr int BACKDROP_CLOUDS = 20;
constexpr uint32_t CLOUD_TINT = 0xffffffffu;
// The level's own ground under the grid; beyond its sides, a darker shade
// of it: there the level ends.
constexpr uint32_t BEYOND_SIDES = 0xff263c67u;
constexpr float EARTH_UNITS = 4.0f; // world units one repeat of the earth covers

void quad(Renderer_c& renderer, const Vec3& min, const Vec3& max, uint32_t colour,
          const float coords[4][2]) {
    // Strip order: top-left, top-right, bottom-left, bottom-right.
    const Vec3 corners[4] = {min, Vec3(max.x, min.y), Vec3(min.x, max.y), max};
    for (int i = 0; i < 4; ++i) {
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, corners[i], colour, coords[i]);
    }
}

void ground(Renderer_c& renderer, Vec3 min, Vec3 max, uint32_t colour, const Vec3& view_min,
            const Vec3& view_max) {
    min = Vec3(std::max(min.x, view_min.x), std::max(min.y, view_min.y));
    max = Vec3(std::min(max.x, view_max.x), std::min(max.y, view_max.y));
    if (!(min.x < max.x) || !(min.y < max.y)) {
        return;
    }
    // Coordinates from the world position, so the earth lies still as the view moves.
    const float coords[4][2] = {{min.x / EARTH_UNITS, min.y / EARTH_UNITS},
                                {max.x / EARTH_UNITS, min.y / EARTH_UNITS},
                                {min.x / EARTH_UNITS, max.y / EARTH_UNITS},
                                {max.x / EARTH_UNITS, max.y / EARTH_UNITS}};
    quad(renderer, min, max, colour, coords);
}

} // namespace

void draw_sky_tile(Renderer_c& renderer, const Vec3& min, const Vec3& max, uint32_t top_colour,
                   uint32_t bottom_colour, const float cloud_corners[4][2]) {
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    const Vec3 corners[4] = {min, Vec3(max.x, min.y), Vec3(min.x, max.y), max};
    const uint32_t colours[4] = {top_colour, top_colour, bottom_colour, bottom_colour};
    renderer.set_texture(-1);
    for (int i = 0; i < 4; ++i) {
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, corners[i], colours[i], NO_COORDS);
    }
    // The game keeps the cloud corners in the order top-left, bottom-left,
    // top-right, bottom-right; the strip visits them 0, 2, 1, 3.
    static constexpr int CLOUD_ORDER[4] = {0, 2, 1, 3};
    renderer.set_texture(BACKDROP_CLOUDS);
    for (int i = 0; i < 4; ++i) {
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, corners[i], CLOUD_TINT,
                            cloud_corners[CLOUD_ORDER[i]]);
    }
}

void draw_open_sky(Renderer_c& renderer, const std::vector<RoomHandle>& rooms, const Vec3& view_min,
                   const Vec3& view_max, const float cloud_corners[4][2]) {
    // A view beyond any sane size (a camera gone astray) paints nothing
    // rather than millions of tiles.
    constexpr float MOST_TILES = 64.0f;
    const float columns[2] = {std::floor(view_min.x / ROOM_WIDTH),
                              std::floor(view_max.x / ROOM_WIDTH)};
    const float rows[2] = {std::floor(view_min.y / ROOM_HEIGHT),
                           std::floor(view_max.y / ROOM_HEIGHT)};
    if (!(columns[1] - columns[0] < MOST_TILES) || !(rows[1] - rows[0] < MOST_TILES) ||
        !(std::fabs(columns[0]) < 1e6f) || !(std::fabs(rows[0]) < 1e6f)) {
        return;
    }
    const int32_t first_column = static_cast<int32_t>(columns[0]);
    const int32_t last_column = static_cast<int32_t>(columns[1]);
    const int32_t first_row = static_cast<int32_t>(rows[0]);
    const int32_t last_row = static_cast<int32_t>(rows[1]);
    for (int32_t row = first_row; row <= last_row; ++row) {
        for (int32_t column = first_column; column <= last_column; ++column) {
            const Vec3 min(ROOM_WIDTH * static_cast<float>(column),
                           ROOM_HEIGHT * static_cast<float>(row));
            bool covered = false;
            for (const RoomHandle& room : rooms) {
                if (room->visible() && room->bounds().min.x == min.x &&
                    room->bounds().min.y == min.y) {
                    covered = true;
                    break;
                }
            }
            if (covered) {
                continue;
            }
            // Rows alternate their gradient as the rooms' do, so it runs on unbroken.
            const bool odd = (row % 2) != 0;
            draw_sky_tile(renderer, min, min + Vec3(ROOM_WIDTH, ROOM_HEIGHT),
                          odd ? ROOM_PALE : ROOM_BLUE, odd ? ROOM_BLUE : ROOM_PALE, cloud_corners);
        }
    }
}

void draw_outer_ground(Renderer_c& renderer, const LevelEdges_c& edges, const Vec3& view_min,
                       const Vec3& view_max) {
    if (!edges.known()) {
        return;
    }
    const float w = edges.width(), h = edges.height();
    const float far = 1e6f;
    renderer.set_texture(GROUND_TEXTURE);
    ground(renderer, Vec3(-far, 0.0f), Vec3(0.0f, far), BEYOND_SIDES, view_min, view_max);
    ground(renderer, Vec3(w, 0.0f), Vec3(far, far), BEYOND_SIDES, view_min, view_max);
    ground(renderer, Vec3(0.0f, h), Vec3(w, far), GROUND_COLOUR, view_min, view_max);
}
