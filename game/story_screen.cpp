#include "game/story_screen.h"

#include <algorithm>
#include <cmath>

#include "core/colour.h"
#include "core/vec3.h"
#include "game/menu_backdrop.h"
#include "game/story_text.h"
#include "render/renderer.h"

const char* const STORY_SKIP_HINT = "Space: skip";

namespace {

constexpr float MAX_ALPHA = 0.7f;
constexpr float HINT_ALPHA = 0.6f;
constexpr float HINT_MARGIN = 0.3f;

// One half of the disc: the picture holds only the right half, centre on its
// left edge, so the left half is the same picture mirrored. The texture
// repeats, so at s = 0 the filter would blend in the far edge's clear column
// and draw a line down the middle of the disc; the halves start half a texel
// in (of the smallest picture, 128 texels across).
constexpr float CENTRE_S = 0.5f / 128.0f;

void draw_half_disc(Renderer_c& renderer, float centre_x, float radius, bool mirrored) {
    float h = renderer.view_height();
    float top = h * 0.5f - radius, bottom = h * 0.5f + radius;
    float outer = mirrored ? centre_x - radius : centre_x + radius;
    // The picture's top row is at t = 1, as in every generated texture.
    const float corners[4][2] = {{CENTRE_S, 1}, {1, 1}, {CENTRE_S, 0}, {1, 0}};
    const Vec3 positions[4] = {Vec3(centre_x, top), Vec3(outer, top), Vec3(centre_x, bottom),
                               Vec3(outer, bottom)};
    for (int i = 0; i < 4; ++i)
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, positions[i], 0xFFFFFFFF, corners[i]);
}

// The whole disc in the left band of the view, half as wide as the view is
// high, where the text sways least far.
void draw_picture(Renderer_c& renderer) {
    renderer.set_texture(STORY_PICTURE_TEXTURE);
    float radius = renderer.view_height() * 0.25f;
    draw_half_disc(renderer, radius, radius, true);
    draw_half_disc(renderer, radius, radius, false);
}

void draw_skip_hint(Renderer_c& renderer) {
    renderer.set_text_size(STORY_HINT_SIZE, STORY_HINT_SIZE);
    renderer.text_printer.set_colour(pack_colour(1.0f, 1.0f, 1.0f, HINT_ALPHA));
    float x =
        renderer.view_width() - HINT_MARGIN - printed_extent(STORY_SKIP_HINT, STORY_HINT_SIZE);
    float y = renderer.view_height() - HINT_MARGIN - STORY_HINT_SIZE;
    renderer.print(x, y, STORY_SKIP_HINT);
}

} // namespace

// The block starts near the bottom and rises at a steady pace so that its last
// line reaches 0.1 H - 1 as the time runs out, whatever the view's height.
// The lines sway in a wave down the screen and fade in from the bottom and
// out towards the top.
StoryLinePlace story_line_place(int line, float story_time, float h) {
    float base = 0.1f * h - 17.5f;
    StoryLinePlace place;
    place.y =
        (0.9f * h - base) * story_time * 0.015f + base + static_cast<float>(line) * STORY_TEXT_SIZE;
    place.x = std::sin(place.y / h * 3.4f) * 2.9f + 0.15f * h;
    place.alpha = std::clamp(1.0f - std::fabs(place.y - 0.5f * h) / h * 3.0f, 0.0f, MAX_ALPHA);
    return place;
}

bool story_update(MenuHost_c& host, float& story_time, float dt, bool skip, bool back) {
    host.set_cursor_texture(-1);
    story_time -= dt;
    // Escape is also a skip key on the title; here it must win over it, or
    // the way back to the menu would lead into level 1.
    if (back) {
        host.set_target(GameState::Menu);
        return true;
    }
    if (story_time < 0.0f || skip) {
        host.set_level_index(1);
        host.set_target(GameState::Play);
        return true;
    }
    return false;
}

void story_draw(Renderer_c& renderer, float story_time) {
    draw_menu_backdrop(renderer);
    if (renderer.texture_cache.gl_name(STORY_PICTURE_TEXTURE) != 0)
        draw_picture(renderer);
    if (renderer.texture_cache.gl_name(FONT_TEXTURE) == 0)
        return;
    renderer.set_text_size(STORY_TEXT_SIZE, STORY_TEXT_SIZE);
    for (int line = 0; STORY_LINES[line] != nullptr; ++line) {
        StoryLinePlace place = story_line_place(line, story_time, renderer.view_height());
        renderer.text_printer.set_colour(pack_colour(1.0f, 1.0f, 1.0f, place.alpha));
        renderer.print(place.x, place.y, STORY_LINES[line]);
    }
    draw_skip_hint(renderer);
}
