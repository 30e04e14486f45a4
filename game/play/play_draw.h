// The Play screen's drawing, as functions of a session that only read it:
// the rooms through the session's view, the ghost of the level's best run,
// the tint of slow motion, the end texts, the HUD and, in the overlay build's
// debug mode, the statistics overlay. Batches only; main thread, after the
// frame's update.
#pragma once

#include <cstdint>

class GhostTrack_c;
class Input_c;
class PlaySession_c;
class Renderer_c;

// What the Play screen shows beside the level in play: the game's state
// around the session.
struct PlayScreen {
    // The HUD's pulse clock, in seconds: the end texts breathe and low
    // health throbs by it.
    float pulse_seconds = 0.0f;
    bool new_best_time = false; // the level just won beat its best time
    // A best run plays back: the HUD says so (and how to leave it when it
    // was started from the menu); no ghost is drawn over it.
    bool watching = false;
    bool watch_from_menu = false;
    const GhostTrack_c* ghost = nullptr; // the best run shown as a ghost (null: none)
    // The debug overlay's figures.
    int32_t drawn_frames = 0; // Play screen draws so far
    const char* music_status = "";
    const Input_c* input = nullptr;
    int32_t pending_jobs = 0;          // background jobs waiting or running
    const char* current_job = nullptr; // the texture being generated (null: none)
};

// The whole Play screen through the session's view (PlaySession_c::view).
void draw_play(const PlaySession_c& play, Renderer_c& renderer, const PlayScreen& screen);

// Parts of it, each in its own file.
void draw_hud(const PlaySession_c& play, Renderer_c& renderer, const PlayScreen& screen);
void draw_debug_overlay(const PlaySession_c& play, Renderer_c& renderer, const PlayScreen& screen);
