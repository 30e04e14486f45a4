// The Play screen's drawing: the rooms in four passes, the tint of slow
// motion, the end texts on their panel, the HUD (play_hud.cpp) and, in the
// overlay build's debug mode, the statistics overlay.
#include "game/game.h"

#include "actors/character.h"
#include "core/profile_marks.h"
#include "game/number_format.h"
#include "game/play/ghost_draw.h"
#include "game/settings.h"
#include "input/input.h"
#include "render/render_batch.h"
#include "render/renderer.h"
#include "tasks/mutex.h"
#include "tasks/task_manager.h"
#include "world/outside_drawing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Packed colours handed to the text printer and to the line vertices.
constexpr uint32_t TEXT_RED = 0xFF0000FFu;
constexpr uint32_t TEXT_GREEN = 0xFF00FF00u;
constexpr uint32_t WHITE = 0xFFFFFFFFu;

// The same colour goes both to ProfileMarks and to the renderer's profile_mark, once for each room
// in each pass.
void room_mark(Renderer_c& renderer, uint32_t colour) {
    int lane = ProfileMarks::ROOM_LANE;
    ProfileMarks::mark(lane, colour);
    renderer.profile_mark(lane, static_cast<int>(colour));
}

// A white segment made of two line vertices: the first is passed true and the second false, the
// same way the fan and strip vertices mark their first vertex.
void line(Renderer_c& renderer, float x0, float y0, float x1, float y1) {
    renderer.add_line_vertex(true, Vec3(x0, y0), WHITE);
    renderer.add_line_vertex(false, Vec3(x1, y1), WHITE);
}

} // namespace

// Nothing is drawn before the game has started. The passes run in this order over all rooms, and
// each pass covers every room before the next one begins, so every room's plants are issued before
// any room's actors and the statics come last.
void Game_c::play_draw() {
    if (not_started)
        return;
    Renderer_c& renderer = *services_.renderer;
    drawn_frames += 1;
    // The true second argument is the projection used by the room passes and the debug rectangle;
    // the tint, the texts and the overlay's text switch to false and work in view_width and
    // view_height.
    renderer.set_projection(false, true);

    const std::vector<RoomHandle>& rooms = play.rooms().rooms();
    // The screen's corners in the world: sky and ground wherever no room is.
    Vec3 view_min, view_max;
    // The screen's corners in world units, so the open sky and the outer ground can fill the parts
    // that no room covers.
    renderer.world_on_screen(view_min, view_max);
    draw_open_sky(renderer, rooms, view_min, view_max, play.background_scroll());
    for (const RoomHandle& room : rooms) {
        room->draw_backdrop(renderer, play.background_scroll());
        room_mark(renderer, 0x800000);
    }
    draw_outer_ground(renderer, play.rooms().level_edges(), view_min, view_max);
    for (const RoomHandle& room : rooms) {
        room->draw_plants(renderer);
        room_mark(renderer, 0xFF0000);
    }
    // With 32 or more rooms in view, the actors and the ghost are left out; step_world stops the
    // world entirely at 48.
    if (play.visible_rooms() < 32) {
        bool hero_drawn = false;
        for (const RoomHandle& room : rooms) {
            room->draw_actors(renderer);
            room_mark(renderer, 0x00FF00);
            // Only a visible room holding him counts, so a hero held by an out-of-view room is
            // drawn on his own below.
            hero_drawn = hero_drawn || (room->visible() && room->holds_hero());
        }
        // High above the top row no room holds him: he stays in the room he
        // flew up from, which is out of view, and would vanish from the sky
        // while the camera follows him.
        if (!hero_drawn && play.hero_character() != nullptr)
            play.hero_character()->draw(renderer);
        // The ghost is drawn after the actors and before the statics.
        draw_ghost();
    }
    for (const RoomHandle& room : rooms) {
        room->draw_statics(renderer);
        room_mark(renderer, 0xFF0000);
    }
    room_mark(renderer, 0x000000);

    // Debug mode draws the overlay in place of the tint, the end texts and the HUD.
    if (play.debug_switches().debug) {
        draw_debug_overlay();
        return;
    }
    if (play.slowed())
        draw_slow_motion_tint();
    draw_end_texts();
    draw_hud();
}

// Slow motion shows: the scene takes a cool blue veil, darker toward the
// screen's edges, for as long as Control is held.
// The best run's hero where he stood at the step this level has reached;
// gone once that run was won.
void Game_c::draw_ghost() {
    // The ghost shows only when a ghost exists, nothing is being watched, ghosts are switched on
    // and the ghost belongs to the level being played.
    if (ghost == nullptr || watching_ || !ghosts_shown() || ghost->level() != play.level_index())
        return;
    // The pose is looked up by this run's step count, so the ghost keeps pace with the steps
    // actually simulated rather than with wall time.
    const GhostPose* pose = ghost->pose_at(play.steps_since_start());
    if (pose != nullptr && pose->present)
        ::draw_ghost(*services_.renderer, *pose);
}

// Drawn in screen space with no texture, over everything the room passes drew.
void Game_c::draw_slow_motion_tint() {
    Renderer_c& renderer = *services_.renderer;
    renderer.set_projection(false, false);
    const float w = renderer.view_width(), h = renderer.view_height();
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    const uint32_t middle = 0x30803010u, edge = 0x80601808u; // blue, light then deeper
    renderer.set_texture(-1);
    // A fan around the middle: the middle lightly veiled, the edges more.
    const Vec3 ring[9] = {Vec3(0, 0),        Vec3(0.5f * w, 0), Vec3(w, 0),
                          Vec3(w, 0.5f * h), Vec3(w, h),        Vec3(0.5f * w, h),
                          Vec3(0, h),        Vec3(0, 0.5f * h), Vec3(0, 0)};
    // The centre vertex opens the fan; the nine ring vertices follow, the last one repeating the
    // first, which closes the fan into eight triangles around the middle.
    renderer.add_vertex(PRIM_TRIANGLE_FAN, true, Vec3(0.5f * w, 0.5f * h), middle, NO_COORDS);
    for (const Vec3& corner : ring)
        renderer.add_vertex(PRIM_TRIANGLE_FAN, false, corner, edge, NO_COORDS);
}

// A translucent panel behind the end and pause texts, so they read over
// signs, figures and sky alike.
void Game_c::draw_text_panel(float top, float bottom) {
    Renderer_c& renderer = *services_.renderer;
    const float w = renderer.view_width();
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    // Dark enough that the red letters read over a bright sky and clouds.
    const uint32_t panel = 0xD0000000u; // black at 82 %
    // The panel is 11 units wide and centred on the screen.
    const float left = 0.5f * w - 5.5f, right = 0.5f * w + 5.5f;
    renderer.set_texture(-1);
    // In this strip order (top left, top right, bottom left, bottom right) the two triangles cover
    // the rectangle.
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, Vec3(left, top), panel, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(right, top), panel, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(left, bottom), panel, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(right, bottom), panel, NO_COORDS);
}

void Game_c::draw_end_texts() {
    Renderer_c& renderer = *services_.renderer;
    renderer.set_projection(false, false);
    float w = renderer.view_width(), h = renderer.view_height();
    // The text size pulses between 0.65 and 0.75 as screen_time advances, at 4 radians a second.
    float s = 0.7f - std::sin(4.0f * screen_time) * 0.05f;
    const Character_c* hero = play.hero_character();
    const PlayObjectives& objectives = play.objectives();
    bool hero_dead = hero != nullptr && !hero->alive;
    const char* headline = nullptr;
    float press_offset = 4.5f;
    // The headline follows a fixed priority: a win comes before a time-out, and a time-out before
    // a death.
    if (objectives.won) {
        headline = "- You win -";
    } else if (objectives.lost) {
        headline = "- Time out -";
    } else if (hero_dead) {
        headline = "- You are dead -";
        // Under the shorter death headline, "Press space" starts 2.5 small widths left of centre
        // instead of 4.5.
        press_offset = 2.5f;
    }
    if (headline != nullptr) {
        // The headline's top sits half its height above the point 30 % down the screen.
        float y = 0.3f * h - 0.5f * s;
        float small = 0.7f * s;
        // The lines under the headline keep a third of a line apart.
        float gap = 0.35f * small;
        int lines = objectives.won && new_best ? 2 : 1;
        // For example, with s = 0.7 and one line: small = 0.49 and gap = 0.1715, so the panel runs
        // from y - 0.3 to y + 0.7 + 0.1715 + 0.6615 + 0.2, which is y + 1.733.
        draw_text_panel(y - 0.3f, y + s + gap + static_cast<float>(lines) * (small + gap) + 0.2f);
        renderer.text_printer.set_colour(TEXT_RED);
        renderer.set_text_size(s, s);
        // The headline starts 4 text sizes left of the screen's centre.
        renderer.print(w / 2.0f - 4.0f * s, y, headline);
        renderer.set_text_size(small, small);
        renderer.print(w / 2.0f - press_offset * small, y + s + gap, "Press space");
        if (objectives.won && new_best)
            renderer.print(w / 2.0f - 5.3f * small, y + s + 2.0f * gap + small, "New best time");
    } else if (play.paused()) {
        s = 0.9f - std::sin(4.0f * screen_time) * 0.05f;
        float y = 0.3f * h - 0.5f * s;
        draw_text_panel(y - 0.3f, y + s + 0.3f);
        renderer.text_printer.set_colour(TEXT_RED);
        renderer.set_text_size(s, s);
        renderer.print(w / 2.0f - 2.5f * s, y, "- PAUSED -");
    }
}

// The box drawn here is view_min and view_max as update_view computed them, which in debug mode
// are not doubled; the cross of 1.2 units marks their centre.
void Game_c::draw_debug_overlay() {
    Renderer_c& renderer = *services_.renderer;
    renderer.set_projection(false, true);
    renderer.set_texture(-1);
    const Vec3& view_min = play.view_min();
    const Vec3& view_max = play.view_max();
    line(renderer, view_min.x, view_min.y, view_max.x, view_min.y);
    line(renderer, view_max.x, view_min.y, view_max.x, view_max.y);
    line(renderer, view_max.x, view_max.y, view_min.x, view_max.y);
    line(renderer, view_min.x, view_max.y, view_min.x, view_min.y);
    Vec3 centre = (view_min + view_max) * 0.5f;
    line(renderer, centre.x - 0.6f, centre.y, centre.x + 0.6f, centre.y);
    line(renderer, centre.x, centre.y - 0.6f, centre.x, centre.y + 0.6f);

    renderer.set_projection(false, false);
    renderer.set_text_size(0.35f, 0.35f);
    renderer.text_printer.set_colour(TEXT_RED);
    // The first line starts 0.35 below the view height, and each later line lies 0.35 lower in y.
    float y = renderer.view_height() - 0.35f;
    auto next_line = [&](const char* text) {
        renderer.print(0.0f, y, text);
        y -= 0.35f;
    };
    // snprintf cuts any line that does not fit into 512 bytes.
    char text[512];
    const StepClock& step_clock = play.step_clock();
    float frame_dt = step_clock.frame_dt;
    // frame_dt is the frame's step time, so single-stepping shows 60; a zero frame time shows 0
    // instead of dividing by zero.
    int fps = frame_dt > 0.0f ? static_cast<int>(1.0f / frame_dt) : 0;
    // The iterations show the steps run against the steps the frame's time called for, which
    // includes those drop_excess threw away.
    std::snprintf(text, sizeof(text),
                  "Frame time: %.3fms - FPS: %d - Update iterations: %d/%d - Collisions: %s",
                  frame_dt * 1000.0f, fps, step_clock.steps_run, step_clock.steps_wanted,
                  format_number(play.collision_pairs()));
    next_line(text);
    std::snprintf(
        text, sizeof(text), "Frame: %d Primitives: %s - Polys: %s - Degenerate: %s - Textures: %s",
        drawn_frames, format_number(renderer.primitive_count), format_number(renderer.poly_count),
        format_number(renderer.degenerate_count), format_number(renderer.texture_count));
    next_line(text);

    // current stays -1 when no room holds the hero.
    int32_t current = -1, active_objects = 0, total_objects = 0, particles = 0;
    for (const RoomHandle& room : play.rooms().rooms()) {
        const RoomStats stats = room->stats();
        if (stats.holds_hero)
            current = stats.index;
        total_objects += stats.objects;
        // Active objects count only the visible rooms, while the total counts every room.
        if (stats.visible)
            active_objects += stats.objects;
        particles += stats.particles;
    }
    std::snprintf(text, sizeof(text),
                  "Rooms: Active(%s) Old(%s) Visible(%s) Current(%s)- Tasks: %s - Objects "
                  "active(%s) total(%s)",
                  format_number(play.rooms().room_count()),
                  format_number(play.rooms().retired_count()), format_number(play.visible_rooms()),
                  format_number(current), format_number(job_thread.pending()),
                  format_number(active_objects), format_number(total_objects));
    next_line(text);
    // A quality outside 0 to 2 is shown as "High".
    static const char* const QUALITY_NAMES[3] = {"Low", "Medium", "High"};
    int32_t quality = texture_quality();
    std::snprintf(text, sizeof(text),
                  "Music: %s - Texture quality: %s - Mutex locks: %s - Task count: %s",
                  music_status(), QUALITY_NAMES[quality >= 0 && quality < 3 ? quality : 2],
                  format_number(read_mutex_lock_count()), format_number(read_task_count()));
    next_line(text);
    if (const Character_c* hero = play.hero_character()) {
        std::snprintf(text, sizeof(text), "Damage: %.3f - height: %f", hero->total_damage,
                      hero->height);
        next_line(text);
    }
    std::snprintf(text, sizeof(text), "Particles: %s", format_number(particles));
    next_line(text);
    const Input_c& input = *services_.input;
    if (input.pad_present(0)) {
        // Each held button out of 16 adds " n"; all 16 together come to 38 characters, well inside
        // 128.
        char buttons[128] = "";
        for (int b = 0; b < 16; ++b)
            if (input.pad_button_down(0, pad_button_code(b)))
                std::snprintf(buttons + std::strlen(buttons),
                              sizeof(buttons) - std::strlen(buttons), " %d", b);
        // Axes 0 and 1 are the stick that gather_controls reads for moving, and 3 and 4 the stick
        // it reads for aiming.
        std::snprintf(text, sizeof(text), "Pad: X0:%.3f Y0:%.3f X1:%.3f Y1:%.3f Buttons:%s",
                      input.pad_axis(0, 0), input.pad_axis(0, 1), input.pad_axis(0, 3),
                      input.pad_axis(0, 4), buttons);
        next_line(text);
    }
    // Shown only while the job thread reports a current job.
    if (const char* job = job_thread.current_job_name()) {
        std::snprintf(text, sizeof(text), "Generating: %s", job);
        next_line(text);
    }
}
