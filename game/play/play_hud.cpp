// The Play screen's HUD at the bottom left, on a dark band that keeps it
// readable on sky and ground alike: the health, the level and what the level
// asks for (kills against the target, or the time left), and the level
// clock, with "SLOW" beside it while Control slows time. On a chase an arrow at the screen's edge
// points to an exit out of view. The HUD stays while paused.
#include "game/play/play_draw.h"

#include "actors/character.h"
#include "game/number_format.h"
#include "game/play/play_session.h"
#include "render/render_batch.h"
#include "render/renderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t TEXT_RED = 0xFF0000FFu;
constexpr uint32_t TEXT_GREEN = 0xFF00FF00u;
constexpr uint32_t ARROW_YELLOW = 0xFF00FFFFu;
// Red letters need a near-black ground to be read: over a bright sky a
// lighter band left them at a contrast of 2 to 1.
constexpr uint32_t BAND = 0xE0000000u; // black at 88 %
constexpr float TEXT_SIZE = 0.5f;
constexpr float EDGE = 0.6f; // how far in from the screen's edge the exit arrow sits

void band(Renderer_c& renderer, float x0, float y0, float x1, float y1) {
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    renderer.set_texture(-1);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, Vec3(x0, y0), BAND, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x1, y0), BAND, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x0, y1), BAND, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x1, y1), BAND, NO_COORDS);
}

// Red, dimmer as health runs out but never too dark to read on the band;
// at 30 or less it pulses in brightness.
uint32_t health_colour(float share, bool low, float pulse_seconds) {
    float brightness = 0.6f + 0.4f * share;
    if (low)
        brightness += 0.12f * std::sin(8.0f * pulse_seconds);
    return 0xFF000000u + static_cast<uint32_t>(brightness * 255.0f);
}

// An arrow at the screen's edge, from the screen's middle toward `at` (in
// screen units), when `at` lies off the screen.
void exit_arrow(Renderer_c& renderer, const Vec3& at, int32_t distance) {
    const float w = renderer.view_width(), h = renderer.view_height();
    if (at.x >= 0.0f && at.x <= w && at.y >= 0.0f && at.y <= h)
        return;
    const Vec3 middle(0.5f * w, 0.5f * h);
    Vec3 d = at - middle;
    // Where the line to the exit leaves the screen, kept EDGE inside it.
    float sx = d.x != 0.0f ? (0.5f * w - EDGE) / std::fabs(d.x) : 1e9f;
    float sy = d.y != 0.0f ? (0.5f * h - EDGE) / std::fabs(d.y) : 1e9f;
    Vec3 tip = middle + d * std::fmin(sx, sy);
    Vec3 along = normalized(d);
    Vec3 side(-along.y, along.x);
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    renderer.set_texture(-1);
    renderer.add_vertex(PRIM_TRIANGLE_FAN, true, tip + along * 0.35f, ARROW_YELLOW, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_FAN, false, tip - along * 0.25f + side * 0.3f, ARROW_YELLOW,
                        NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_FAN, false, tip - along * 0.25f - side * 0.3f, ARROW_YELLOW,
                        NO_COORDS);
    char text[32];
    std::snprintf(text, sizeof(text), "EXIT %d", distance);
    renderer.set_text_size(0.35f, 0.35f);
    renderer.text_printer.set_colour(ARROW_YELLOW);
    Vec3 label = tip - along * 0.9f;
    float half = 0.5f * 0.35f * static_cast<float>(std::strlen(text));
    renderer.print(std::fmin(std::fmax(label.x - half, 0.0f), w - 2.0f * half), label.y - 0.17f,
                   text);
}

} // namespace

void draw_hud(const PlaySession_c& play, Renderer_c& renderer, const PlayScreen& screen) {
    const Character_c* hero = play.hero_character();
    const PlayObjectives& objectives = play.objectives();
    if (hero == nullptr)
        return;
    renderer.set_projection(false, false);
    const float h = renderer.view_height();

    const float threshold = hero->death_threshold();
    const float left = threshold - hero->total_damage();
    const int32_t health = left > 0.0f ? static_cast<int32_t>(left) : 0;
    const float share = (left > 0.0f ? left : 0.0f) / threshold;
    char health_line[32];
    std::snprintf(health_line, sizeof(health_line), "#%d", health);

    // The level and its goal: kills against the target, or the time left.
    char level_line[64];
    const float time_left = std::fmax(objectives.time_limit - objectives.level_time, 0.0f);
    if (objectives.survive())
        std::snprintf(level_line, sizeof(level_line), "L%d  SURVIVE %.1f S", play.level_index(),
                      time_left);
    else if (objectives.chase())
        std::snprintf(level_line, sizeof(level_line), "L%d  EXIT IN %.1f S", play.level_index(),
                      time_left);
    else
        std::snprintf(level_line, sizeof(level_line), "L%d  KILLS %d / %d", play.level_index(),
                      objectives.kill_count(), objectives.kill_target);
    char clock[48];
    format_level_clock(objectives.level_time, clock, sizeof(clock));
    if (play.slowed()) // slow motion, said beside the clock
        std::strncat(clock, "  SLOW", sizeof(clock) - std::strlen(clock) - 1);

    if (screen.watching) {
        // A best run playing back says so, and how to leave it.
        const char* line = screen.watch_from_menu ? "BEST RUN  ESC: MENU" : "BEST RUN";
        band(renderer, 0.0f, 0.0f, TEXT_SIZE * static_cast<float>(std::strlen(line)) + 0.2f,
             TEXT_SIZE + 0.1f);
        renderer.set_text_size(TEXT_SIZE, TEXT_SIZE);
        renderer.text_printer.set_colour(TEXT_GREEN);
        renderer.print(0.0f, 0.0f, line);
    }
    const float level_x = TEXT_SIZE * static_cast<float>(std::strlen(health_line) + 1);
    const float width = std::fmax(level_x + TEXT_SIZE * static_cast<float>(std::strlen(level_line)),
                                  TEXT_SIZE * static_cast<float>(std::strlen(clock)));
    band(renderer, 0.0f, h - 2.0f * TEXT_SIZE - 0.2f, width + 0.2f, h);

    renderer.set_text_size(TEXT_SIZE, TEXT_SIZE);
    renderer.text_printer.set_colour(TEXT_RED);
    renderer.print(0.0f, h - TEXT_SIZE, clock);
    renderer.text_printer.set_colour(health_colour(share, health <= 30, screen.pulse_seconds));
    renderer.print(0.0f, h - 2.0f * TEXT_SIZE, health_line);
    const bool goal_met = objectives.timed() ? objectives.won : objectives.exit_open;
    renderer.text_printer.set_colour(goal_met ? TEXT_GREEN : TEXT_RED);
    renderer.print(level_x, h - 2.0f * TEXT_SIZE, level_line);

    Vec3 exit;
    if (objectives.chase() && play.exit_centre(exit)) {
        const Vec3 on_screen = pointer_over_world(play.view().shown(), renderer.view_size(), exit);
        exit_arrow(renderer, on_screen,
                   static_cast<int32_t>(length(exit - hero->head_position()) + 0.5f));
    }
}
