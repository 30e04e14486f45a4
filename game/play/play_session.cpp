/*
 * Sets up, starts and restarts the level in play, moves what worker tasks queued during a step
 * into the room set, and picks the rooms to build around the view. A start runs in a fixed order:
 * reseed, reset the view and clocks, then start_level reads the level, empties the queues, retires
 * the old rooms and requests the hero's room. The hero pointer stays null until look_for_hero
 * finds him in a built room. Queued objects are raw pointers: draining hands them to the room set,
 * and discarding deletes them.
 */
#include "game/play/play_session.h"

#include "actors/character.h"
#include "actors/fight_memory.h"
#include "audio/sound_request.h"
#include "core/random.h"
#include "game/game_services.h"
#include "render/renderer.h"
#include "world/level_grid.h"
#include "world/level_parser.h"

#include <algorithm>
#include <memory>

// The view gets the overlay flag only when a renderer is present.
PlaySession_c::PlaySession_c(const GameServices& services_, BackgroundQueue_c& jobs,
                             TextureRequests_c& textures, SoundPlayer_c& sound)
    : services(services_), sound(sound), textures(textures), level_table(make_level_table()),
      file_level(services_.file_level),
      view_(services_.renderer != nullptr && services_.renderer->is_overlay_build()),
      room_set(jobs, this, services_.texture_quality), world_step(*services_.tasks) {}

// Deletes objects still queued, since no room has taken them yet.
PlaySession_c::~PlaySession_c() {
    discard_pending_queues();
}

void PlaySession_c::enter(bool resume) {
    // Zeroing the accumulator keeps a leftover fraction of a step from carrying into the screen
    // just entered.
    step_clock_.accumulator = 0.0f;
    if (!resume)
        restart_level();
    paused_ = false;
}

void PlaySession_c::restart_level() {
    // Reseeding comes first, so every start draws the same random numbers however many levels came
    // before.
    game_srand(game_seed());
    reset_view();
    step_clock_.accumulator = 0.0f;
    paused_ = false;
    // What the last level's view and steps left behind decides nothing here.
    visible_rooms_ = 0;
    screen_view = PlayerView{};
    start_level();
    // The clock is reset after start_level, because objectives_.start leaves it to the caller.
    objectives_.level_time = 0.0f;
    steps_since_start_ = 0;
    ++level_starts_;
}

void PlaySession_c::start_level() {
    // The "-l" file is read again here, so level 0 picks up its current text.
    refresh_file_level(level_table, file_level);
    level_text_ = ::level_text(level_table, level_index_);
    // Objects queued by the old level's last steps belong to no room now.
    discard_pending_queues();
    // What the steps of a fight make must find its memory ready.
    reserve_fight_memory();
    pending.reserve();
    blast_scratch.reserve(PENDING_BLASTS);
    object_scratch.reserve(std::max(PENDING_STATICS, PENDING_MOVING));
    room_set.start_level(level_text_);
    hero_ = nullptr;
    hero_snapshot = HeroSnapshot{};
    objectives_.start(read_objective(level_text_));
    room_set.request_build(find_hero_room(level_text_));
    int32_t column = 0, row = 0;
    has_exit_ = find_cell(level_text_, 'E', column, row);
    const RoomSize cells = parse_room_size(level_text_);
    // An exit counts only in a grid with cells both ways; an 'E' in column 3, row 1 sits at (3.5,
    // 1.5) cell widths and heights.
    has_exit_ = has_exit_ && cells.across > 0 && cells.down > 0;
    if (has_exit_)
        exit_centre_ = Vec3((static_cast<float>(column) + 0.5f) * cell_width(cells),
                            (static_cast<float>(row) + 0.5f) * cell_height(cells));
}

void PlaySession_c::look_for_hero() {
    hero_ = room_set.find_hero();
    weapon_latch = false;
    take_hero_snapshot();
}

void PlaySession_c::draw_hero(Renderer_c& renderer) const {
    if (hero_ != nullptr)
        hero_->draw(renderer);
}

void PlaySession_c::discard_pending_queues() {
    pending.blasts.take_all(blast_scratch);
    pending.statics.take_all(object_scratch);
    // These objects never reached a room, so the session still owns them and deletes them here.
    for (Object_c* object : object_scratch)
        delete object;
    pending.moving.take_all(object_scratch);
    for (Object_c* object : object_scratch)
        delete object;
    object_scratch.clear();
}

void PlaySession_c::drain_pending_queues() {
    // Fight memory is topped up before new objects arrive in the rooms.
    keep_fight_memory_spare();
    pending.blasts.take_all(blast_scratch);
    for (const BlastRecord& blast : blast_scratch)
        room_set.blast(blast);
    pending.statics.take_all(object_scratch);
    // Ownership passes to the room set here.
    for (Object_c* object : object_scratch)
        room_set.place_static_object(std::unique_ptr<Object_c>(object));
    pending.moving.take_all(object_scratch);
    for (Object_c* object : object_scratch)
        room_set.place_moving_object(std::unique_ptr<Object_c>(object));
    object_scratch.clear();
    // Whatever grows in the steps to come grows now.
    room_set.keep_room_for_play();
}

void PlaySession_c::play_sound(int effect, float threshold, float strength) {
    SoundRequest request;
    request.begin(effect, threshold);
    request.add(strength);
    request.fire(sound);
}

void PlaySession_c::reset_view() {
    view_.reset();
    mouse[0] = mouse[1] = previous_mouse[0] = previous_mouse[1] = 0.0f;
    slow_motion = false;
}

void PlaySession_c::end_view_frame(float dt) {
    view_.end_frame(dt, hero_ != nullptr && hero_->alive(), debug_.debug);
}

void PlaySession_c::update_view(bool manage_rooms) {
    view_.activity_rect(services.renderer->view_size(), debug_.debug, view_min_, view_max_);
    if (!manage_rooms)
        return;
    visible_rooms_ = 0;
    for (const RoomHandle& room : room_set.rooms()) {
        room->set_view(view_min_, view_max_);
        if (!room->visible())
            continue;
        ++visible_rooms_;
        int32_t r = room->index();
        // Indices step by 100 per row: 205 asks for 204, 105, 206 and 305; 100 skips its left, and
        // 99 skips its right.
        if (r % 100 != 0)
            room_set.request_build(r - 1);
        if (r >= 100)
            room_set.request_build(r - 100);
        if ((r + 1) % 100 != 0)
            room_set.request_build(r + 1);
        room_set.request_build(r + 100);
    }
}
