#include "game/game.h"

#include "audio/music_player.h"
#include "core/colour.h"
#include "core/random.h"
#include "data/level_titles.h"
#include "game/menu_keys.h"
#include "game/play/play_draw.h"
#include "game/settings.h"
#include "game/story_screen.h"
#include "game/title_screen.h"
#include "input/input.h"
#include "platform/clock.h"
#include "render/render_batch.h"
#include "render/renderer.h"
#include "tasks/mutex.h"
#include "tasks/task_manager.h"
#include "texgen/texture_table.h"

namespace {

// The settings start from the services before anything is built: the menu shows them.
const GameServices& start_settings(const GameServices& services) {
    if (services.player_settings)
        set_texture_quality(services.texture_quality);
    return services;
}

} // namespace

Game_c::Game_c(const GameServices& services)
    : services_(start_settings(services)), background(services.job_start_delay),
      textures(background, services.renderer, services.generate_textures, services.texture_quality),
      play(services_, background, textures, sound), menu_(services.file_level.bytes != nullptr),
      progress_(services.progress_path) {
    // Before the background queue's first generator runs: it only starts on a request.
    game_srand(tick_count());
    if (services_.player_settings)
        texture_srand(tick_count() * 2654435761u);
    // Nothing to resume before the first level: it would enter an empty world.
    menu_.set_resume_available(false);
    show_progress_in_menu();
}

Game_c::~Game_c() {
    shutdown();
}

void Game_c::start() {
    if (services_.start_sound)
        sound.start();
    for (int32_t number : start_textures())
        textures.request(number);
    not_started = false;
    state_ = GameState::Start;
    target_state_ = GameState::Title;
}

void Game_c::show_play_screen() {
    not_started = false;
    state_ = GameState::Play;
    target_state_ = GameState::Play;
}

void Game_c::begin_level_afresh(int32_t level, uint32_t seed) {
    game_srand(seed);
    play.set_level_index(level);
    play.reset_view();
    fade = ScreenFade{};
    resume = false;
    state_ = GameState::Start;
    target_state_ = GameState::Play;
}

void Game_c::shutdown() {
    sound.stop();
    background.stop();
}

void Game_c::play_menu_song() {
    if (services_.music != nullptr)
        services_.music->play(menu_song());
}

const char* Game_c::music_status() const {
    return services_.music != nullptr ? services_.music->status_name() : "Stopped";
}

void Game_c::update(float dt) {
    Input_c& input = *services_.input;
    reset_mutex_lock_count();
    reset_task_count();
    input.update();
    read_pointer();
    if (frame_rooms != nullptr)
        play.take_built_rooms(frame_rooms->data(), frame_rooms->size());
    else
        play.take_built_rooms();

    switch (state_) {
    case GameState::Quit:
        running_ = false;
        break;
    case GameState::Menu:
        menu_.update(*this, read_menu_keys(input));
        break;
    case GameState::Play:
        apply_play_requests(play.update(dt, play_pointer));
        record_win();
        break;
    case GameState::Title:
        title_update(*this, title_countdown, dt, skip_requested(input));
        break;
    case GameState::Story:
        story_update(*this, story_time, dt, skip_requested(input), back_requested(input));
        break;
    default:
        break;
    }

    // The view widens to its normal extent while the hero lives and closes in
    // on the scene over half a second after it dies.
    play.end_view_frame(dt);
    play.request_dispose();
    const int32_t quality = watching_                   ? watch_quality
                            : services_.player_settings ? texture_quality()
                                                        : services_.texture_quality;
    textures.set_texture_quality(quality);
    play.set_texture_quality(quality);

    if (fade.update(dt, state_ != target_state_))
        apply_state_change();
    // Where a new game starts its first level, after everything else of the
    // frame: a level started again plays as it would from a new game.
    if (level_start_asked && state_ == GameState::Play) {
        level_start_asked = false;
        play.restart_level();
    }
}

// The play aims by the pointer of the frame before this one. It always has:
// the pointer used to be read at the end of the update, for the next. The
// recorded runs were played so, a frame's pointer taking effect in the frame
// after, and they must play on as they were recorded.
void Game_c::read_pointer() {
    const Renderer_c& renderer = *services_.renderer;
    play_pointer[0] = pointer[0];
    play_pointer[1] = pointer[1];
    services_.input->read_mouse(renderer.view_width(), renderer.view_height(),
                                renderer.is_windowed(), &pointer[0], &pointer[1]);
}

void Game_c::apply_play_requests(const PlayRequests& requests) {
    if (requests.to_menu) {
        target_state_ = GameState::Menu;
        menu_.back_from_play(play.level_index(), requests.resume_available);
    }
    level_start_asked = requests.start_level;
    pulse_seconds += requests.screen_seconds;
    if (requests.cursor_texture)
        cursor_texture = *requests.cursor_texture;
}

void Game_c::start_watching(const KeyBindings& bindings, int32_t quality, bool from_menu) {
    watch_from_menu = from_menu;
    if (!watching_)
        player_bindings = services_.key_bindings;
    watching_ = true;
    services_.key_bindings = bindings;
    watch_quality = quality;
}

void Game_c::stop_watching() {
    if (watching_)
        services_.key_bindings = player_bindings;
    watching_ = false;
}

void Game_c::leave_for_menu() {
    target_state_ = GameState::Menu;
    menu_.back_from_play(play.level_index(), false);
}

void Game_c::record_win() {
    // A best run playing back is not the player's win.
    const bool won = play.objectives().won && !watching_;
    if (!won || win_recorded) {
        win_recorded = won;
        return;
    }
    win_recorded = true;
    const std::string key = Progress_c::level_key(play.level_index(), services_.file_level);
    new_best = progress_.record_win(key, play.objectives().level_time);
    ++wins_recorded_;
    show_progress_in_menu();
}

void Game_c::show_progress_in_menu() {
    std::vector<float> best(LEVEL_TITLE_COUNT, -1.0f);
    for (int32_t level = 0; level < LEVEL_TITLE_COUNT; ++level)
        best[static_cast<size_t>(level)] =
            progress_.records().best_time(Progress_c::level_key(level, services_.file_level));
    menu_.set_level_records(best);
}

void Game_c::apply_state_change() {
    if (state_ == target_state_)
        return;
    if (state_ == GameState::Story)
        textures.release(STORY_TEXTURE);
    state_ = target_state_;
    if (state_ == GameState::Play) {
        for (int32_t number : play_textures())
            textures.request(number);
        play.enter(resume);
        resume = false;
    } else if (state_ == GameState::Story) {
        story_time = story_duration;
        textures.request(STORY_TEXTURE);
    } else if (state_ == GameState::Title) {
        title_countdown = title_duration;
    }
}

void Game_c::draw() {
    Renderer_c& renderer = *services_.renderer;
    switch (state_) {
    case GameState::Menu:
        menu_.draw(renderer, *this);
        break;
    case GameState::Play:
        draw_play_screen();
        break;
    case GameState::Title:
        title_draw(renderer, title_countdown, title_duration);
        break;
    case GameState::Story:
        story_draw(renderer, story_time);
        break;
    default:
        break;
    }
    draw_veil();
    draw_cursor();
}

void Game_c::draw_play_screen() {
    if (not_started)
        return;
    drawn_frames += 1;
    PlayScreen screen;
    screen.pulse_seconds = pulse_seconds;
    screen.new_best_time = new_best;
    screen.watching = watching_;
    screen.watch_from_menu = watch_from_menu;
    screen.ghost = ghost.get();
    screen.drawn_frames = drawn_frames;
    screen.music_status = music_status();
    screen.input = services_.input;
    // Only the debug overlay shows them, and the count takes the queue's lock.
    if (play.debug_switches().debug) {
        screen.pending_jobs = background.pending();
        screen.current_job = textures.current_job_name();
    }
    draw_play(play, *services_.renderer, screen);
}

void Game_c::draw_veil() {
    if (!fade.veil_shown())
        return;
    Renderer_c& renderer = *services_.renderer;
    renderer.set_projection(false, false);
    renderer.set_texture(-1);
    uint32_t colour = pack_colour(0.0f, 0.0f, 0.0f, fade.veil_alpha());
    float w = renderer.view_width(), h = renderer.view_height();
    const float uv[2] = {0.0f, 0.0f};
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, Vec3(0, 0), colour, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(w, 0), colour, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(0, h), colour, uv);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(w, h), colour, uv);
}

// The pointer waits for its picture: drawn before the job thread has made
// it, it was a plain white square on the black before the title.
void Game_c::draw_cursor() {
    if (cursor_texture == -1)
        return;
    Renderer_c& renderer = *services_.renderer;
    if (renderer.texture_cache.gl_name(cursor_texture) == 0)
        return;
    renderer.set_projection(false, false);
    renderer.set_texture(cursor_texture);
    float x = pointer[0] - cursor_hotspot[0], y = pointer[1] - cursor_hotspot[1];
    float s = cursor_size;
    const uint32_t white = 0xFFFFFFFFu;
    // The pointer pictures store their top row at t = 1.
    const float top_left[2] = {0, 1}, top_right[2] = {1, 1};
    const float bottom_left[2] = {0, 0}, bottom_right[2] = {1, 0};
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, Vec3(x, y), white, top_left);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x + s, y), white, top_right);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x, y + s), white, bottom_left);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, Vec3(x + s, y + s), white, bottom_right);
}
