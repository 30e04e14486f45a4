// The Play screen's drawing: the rooms in four passes, the tint of slow
// motion, the end texts on their panel, the HUD (play_hud.cpp) and, in the
// overlay build's debug mode, the statistics overlay (play_debug_overlay.cpp).
#include "game/play/play_draw.h"

#include "actors/character.h"
#include "core/profile_marks.h"
#include "game/play/ghost_draw.h"
#include "game/play/ghost_track.h"
#include "game/play/play_session.h"
#include "game/settings.h"
#include "render/render_batch.h"
#include "render/renderer.h"
#include "world/outside_drawing.h"

#include <cmath>

namespace {

constexpr uint32_t TEXT_RED = 0xFF0000FFu;

void room_mark(Renderer_c& renderer, uint32_t colour) {
    int lane = ProfileMarks::ROOM_LANE;
    ProfileMarks::mark(lane, colour);
    renderer.profile_mark(lane, static_cast<int>(colour));
}

// The best run's hero where he stood at the step this level has reached;
// gone once that run was won.
void draw_best_run_ghost(const PlaySession_c& play, Renderer_c& renderer,
                         const PlayScreen& screen) {
    const GhostTrack_c* ghost = screen.ghost;
    if (ghost == nullptr || screen.watching || !ghosts_shown() ||
        ghost->level() != play.level_index())
        return;
    const GhostPose* pose = ghost->pose_at(play.steps_since_start());
    if (pose != nullptr && pose->present)
        draw_ghost(renderer, *pose);
}

// Slow motion shows: the scene takes a cool blue veil, darker toward the
// screen's edges, for as long as Control is held.
void draw_slow_motion_tint(Renderer_c& renderer) {
    renderer.set_projection(false, false);
    const float w = renderer.view_width(), h = renderer.view_height();
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    const uint32_t middle = 0x30803010u, edge = 0x80601808u; // blue, light then deeper
    renderer.set_texture(-1);
    // A fan around the middle: the middle lightly veiled, the edges more.
    const Vec3 ring[9] = {Vec3(0, 0),        Vec3(0.5f * w, 0), Vec3(w, 0),
                          Vec3(w, 0.5f * h), Vec3(w, h),        Vec3(0.5f * w, h),
                          Vec3(0, h),        Vec3(0, 0.5f * h), Vec3(0, 0)};
    renderer.add_vertex(PRIM_TRIANGLE_FAN, true, Vec3(0.5f * w, 0.5f * h), middle, NO_COORDS);
    for (const Vec3& corner : ring)
        renderer.add_vertex(PRIM_TRIANGLE_FAN, false, corner, edge, NO_COORDS);
}

// A translucent panel behind the end and pause texts, so they read over
// signs, figures and sky alike.
void draw_text_panel(Renderer_c& renderer, float top, float bottom) {
    const float w = renderer.view_width();
    static constexpr float NO_COORDS[2] = {0.0f, 0.0f};
    // Dark enough that the red letters read over a bright sky and clouds.
    const uint32_t panel = 0xD0000000u; // black at 82 %
    const float left = 0.5f * w - 5.5f, right = 0.5f * w + 5.5f;
    renderer.set_texture(-1);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, Vec3(left, top), panel, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(right, top), panel, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(left, bottom), panel, NO_COORDS);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(right, bottom), panel, NO_COORDS);
}

void draw_end_texts(const PlaySession_c& play, Renderer_c& renderer, const PlayScreen& screen) {
    renderer.set_projection(false, false);
    float w = renderer.view_width(), h = renderer.view_height();
    float s = 0.7f - std::sin(4.0f * screen.pulse_seconds) * 0.05f;
    const Character_c* hero = play.hero_character();
    const PlayObjectives& objectives = play.objectives();
    bool hero_dead = hero != nullptr && !hero->alive();
    const char* headline = nullptr;
    float press_offset = 4.5f;
    if (objectives.won) {
        headline = "- You win -";
    } else if (objectives.lost) {
        headline = "- Time out -";
    } else if (hero_dead) {
        headline = "- You are dead -";
        press_offset = 2.5f;
    }
    if (headline != nullptr) {
        float y = 0.3f * h - 0.5f * s;
        float small = 0.7f * s;
        // The lines under the headline keep a third of a line apart.
        float gap = 0.35f * small;
        int lines = objectives.won && screen.new_best_time ? 2 : 1;
        draw_text_panel(renderer, y - 0.3f,
                        y + s + gap + static_cast<float>(lines) * (small + gap) + 0.2f);
        renderer.text_printer.set_colour(TEXT_RED);
        renderer.set_text_size(s, s);
        renderer.print(w / 2.0f - 4.0f * s, y, headline);
        renderer.set_text_size(small, small);
        renderer.print(w / 2.0f - press_offset * small, y + s + gap, "Press space");
        if (objectives.won && screen.new_best_time)
            renderer.print(w / 2.0f - 5.3f * small, y + s + 2.0f * gap + small, "New best time");
    } else if (play.paused()) {
        s = 0.9f - std::sin(4.0f * screen.pulse_seconds) * 0.05f;
        float y = 0.3f * h - 0.5f * s;
        draw_text_panel(renderer, y - 0.3f, y + s + 0.3f);
        renderer.text_printer.set_colour(TEXT_RED);
        renderer.set_text_size(s, s);
        renderer.print(w / 2.0f - 2.5f * s, y, "- PAUSED -");
    }
}

} // namespace

void draw_play(const PlaySession_c& play, Renderer_c& renderer, const PlayScreen& screen) {
    renderer.set_view(play.view().shown());
    renderer.set_projection(false, true);

    const std::vector<RoomHandle>& rooms = play.rooms().rooms();
    // The screen's corners in the world: sky and ground wherever no room is.
    Vec3 view_min, view_max;
    world_on_screen(play.view().shown(), renderer.view_size(), view_min, view_max);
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
    if (play.visible_rooms() < 32) {
        bool hero_drawn = false;
        for (const RoomHandle& room : rooms) {
            room->draw_actors(renderer);
            room_mark(renderer, 0x00FF00);
            hero_drawn = hero_drawn || (room->visible() && room->holds_hero());
        }
        // High above the top row no room holds him: he stays in the room he
        // flew up from, which is out of view, and would vanish from the sky
        // while the camera follows him.
        if (!hero_drawn)
            play.draw_hero(renderer);
        draw_best_run_ghost(play, renderer, screen);
    }
    for (const RoomHandle& room : rooms) {
        room->draw_statics(renderer);
        room_mark(renderer, 0xFF0000);
    }
    room_mark(renderer, 0x000000);

    if (play.debug_switches().debug) {
        draw_debug_overlay(play, renderer, screen);
        return;
    }
    if (play.slowed())
        draw_slow_motion_tint(renderer);
    draw_end_texts(play, renderer, screen);
    draw_hud(play, renderer, screen);
}
