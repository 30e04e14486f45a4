// The overlay build's statistics in debug mode: the active rectangle and its
// centre drawn in the world, and lines of figures at the bottom left (frame
// time and steps, batches, rooms and objects, music, textures, locks and
// tasks, the hero, particles, the pad, the job in hand).
#include "game/play/play_draw.h"

#include "actors/character.h"
#include "game/number_format.h"
#include "game/play/play_session.h"
#include "game/settings.h"
#include "input/input.h"
#include "render/render_batch.h"
#include "render/renderer.h"
#include "tasks/mutex.h"
#include "tasks/task_manager.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t TEXT_RED = 0xFF0000FFu;
constexpr uint32_t WHITE = 0xFFFFFFFFu;

// Draws one white segment from the first point to the second, in whatever projection is currently
// set.
void line(Renderer_c& renderer, float x0, float y0, float x1, float y1) {
    renderer.add_line_vertex(true, Vec3(x0, y0), WHITE);
    renderer.add_line_vertex(false, Vec3(x1, y1), WHITE);
}

} // namespace

// Draws in two projections: first the world one, for the active rectangle's outline and a cross at
// its centre, then the screen one for the text. Each next_line moves 0.35 up, so the first line
// printed sits lowest and later ones stack above it.
void draw_debug_overlay(const PlaySession_c& play, Renderer_c& renderer, const PlayScreen& screen) {
    renderer.set_projection(false, true);
    renderer.set_texture(-1);
    const Vec3& view_min = play.view_min();
    const Vec3& view_max = play.view_max();
    line(renderer, view_min.x, view_min.y, view_max.x, view_min.y);
    line(renderer, view_max.x, view_min.y, view_max.x, view_max.y);
    line(renderer, view_max.x, view_max.y, view_min.x, view_max.y);
    line(renderer, view_min.x, view_max.y, view_min.x, view_min.y);
    // Each arm reaches 0.6 from the centre: for a rectangle from (0,0) to (20,10), the cross runs
    // from (9.4,5) to (10.6,5) and from (10,4.4) to (10,5.6).
    Vec3 centre = (view_min + view_max) * 0.5f;
    line(renderer, centre.x - 0.6f, centre.y, centre.x + 0.6f, centre.y);
    line(renderer, centre.x, centre.y - 0.6f, centre.x, centre.y + 0.6f);

    renderer.set_projection(false, false);
    renderer.set_text_size(0.35f, 0.35f);
    renderer.text_printer.set_colour(TEXT_RED);
    float y = renderer.view_height() - 0.35f;
    auto next_line = [&](const char* text) {
        renderer.print(0.0f, y, text);
        y -= 0.35f;
    };
    char text[512];
    const StepClock& step_clock = play.step_clock();
    float frame_dt = step_clock.frame_dt;
    // Whole frames per second from the last frame's time, truncated: 0.016 s gives 62. A zero
    // frame time shows 0 rather than dividing by zero.
    int fps = frame_dt > 0.0f ? static_cast<int>(1.0f / frame_dt) : 0;
    std::snprintf(text, sizeof(text),
                  "Frame time: %.3fms - FPS: %d - Update iterations: %d/%d - Collisions: %s",
                  frame_dt * 1000.0f, fps, step_clock.steps_run, step_clock.steps_wanted,
                  format_number(play.collision_pairs()));
    next_line(text);
    std::snprintf(text, sizeof(text),
                  "Frame: %d Primitives: %s - Polys: %s - Degenerate: %s - Textures: %s",
                  screen.drawn_frames, format_number(renderer.primitive_count),
                  format_number(renderer.poly_count), format_number(renderer.degenerate_count),
                  format_number(renderer.texture_count));
    next_line(text);

    // current stays -1 when no room reports the hero. Objects in visible rooms count as active,
    // and objects in every room count toward total.
    int32_t current = -1, active_objects = 0, total_objects = 0, particles = 0;
    for (const RoomHandle& room : play.rooms().rooms()) {
        const RoomStats stats = room->stats();
        if (stats.holds_hero)
            current = stats.index;
        total_objects += stats.objects;
        if (stats.visible)
            active_objects += stats.objects;
        particles += stats.particles;
    }
    // Seven format_number results in one call still fit, because the eight rotating buffers keep
    // each result distinct.
    std::snprintf(text, sizeof(text),
                  "Rooms: Active(%s) Old(%s) Visible(%s) Current(%s)- Tasks: %s - Objects "
                  "active(%s) total(%s)",
                  format_number(play.rooms().room_count()),
                  format_number(play.rooms().retired_count()), format_number(play.visible_rooms()),
                  format_number(current), format_number(screen.pending_jobs),
                  format_number(active_objects), format_number(total_objects));
    next_line(text);
    // A quality outside 0 to 2 reads as "High" instead of indexing past the table.
    static const char* const QUALITY_NAMES[3] = {"Low", "Medium", "High"};
    int32_t quality = texture_quality();
    std::snprintf(text, sizeof(text),
                  "Music: %s - Texture quality: %s - Mutex locks: %s - Task count: %s",
                  screen.music_status, QUALITY_NAMES[quality >= 0 && quality < 3 ? quality : 2],
                  format_number(read_mutex_lock_count()), format_number(read_task_count()));
    next_line(text);
    // The damage line appears only while the session has a hero character.
    if (const Character_c* hero = play.hero_character()) {
        std::snprintf(text, sizeof(text), "Damage: %.3f - height: %f", hero->total_damage(),
                      hero->height());
        next_line(text);
    }
    std::snprintf(text, sizeof(text), "Particles: %s", format_number(particles));
    next_line(text);
    const Input_c& input = *screen.input;
    if (input.pad_present(0)) {
        // Appends the index of each held button from 0 to 15 after the text so far: with buttons 0
        // and 3 held, the line ends " 0 3".
        char buttons[128] = "";
        for (int b = 0; b < 16; ++b)
            if (input.pad_button_down(0, pad_button_code(b)))
                std::snprintf(buttons + std::strlen(buttons),
                              sizeof(buttons) - std::strlen(buttons), " %d", b);
        std::snprintf(text, sizeof(text), "Pad: X0:%.3f Y0:%.3f X1:%.3f Y1:%.3f Buttons:%s",
                      input.pad_axis(0, 0), input.pad_axis(0, 1), input.pad_axis(0, 3),
                      input.pad_axis(0, 4), buttons);
        next_line(text);
    }
    // The last line is printed only while the screen names a job in hand.
    if (const char* job = screen.current_job) {
        std::snprintf(text, sizeof(text), "Generating: %s", job);
        next_line(text);
    }
}
