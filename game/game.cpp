#include "game/game.h"
#include "app/app_options.h"
#include "game/settings.h"

#include "actors/character.h"
#include "audio/music_player.h"
#include "audio/sound_request.h"
#include "core/colour.h"
#include "core/random.h"
#include "game/menu_keys.h"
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

// Job deliveries run on the job thread; the texture cache's queues are locked.
void deliver_texture(void* user, int32_t number, TextureImage&& image) {
    if (!image.empty())
        static_cast<Renderer_c*>(user)->texture_cache.queue_upload(number, std::move(image));
}

void deliver_release(void* user, int32_t number, TextureImage&&) {
    static_cast<Renderer_c*>(user)->texture_cache.queue_release(number);
}

} // namespace

Game_c::Game_c(const GameServices& services_)
    : services(services_), jobs(services_.job_start_delay, texture_quality()), room_set(jobs, this),
      world_step(*services_.tasks) {
    game_srand(tick_count());
    level_table = make_level_table();
    // Nothing to resume before the first level: it would enter an empty world.
    menu.set_resume_available(false);
}

Game_c::~Game_c() {
    shutdown();
    discard_pending_queues();
}

void Game_c::start() {
    if (services.start_sound)
        sound.start();
    for (int32_t number : start_textures())
        request_texture(number);
    not_started = false;
    state = GameState::Start;
    target_state = GameState::Title;
}

void Game_c::shutdown() {
    sound.stop();
    jobs.stop();
}

void Game_c::request_texture(int32_t number) {
    const TextureRecipe* spec = find_texture(number);
    if (spec == nullptr || !services.generate_textures)
        return;
    jobs.request(deliver_texture, services.renderer, number, spec->generator, spec->width,
                 spec->height, false, spec->clamp_t);
}

void Game_c::release_texture(int32_t number) {
    jobs.request(deliver_release, services.renderer, number);
}

void Game_c::play_menu_song() {
    if (services.music != nullptr)
        services.music->play(menu_song());
}

const char* Game_c::music_status() const {
    return services.music != nullptr ? services.music->status_name() : "Stopped";
}

void Game_c::play_sound(int effect, float threshold, float strength) {
    SoundRequest request;
    request.begin(effect, threshold);
    request.add(strength);
    request.fire();
}

void Game_c::update(float dt) {
    Input_c& input = *services.input;
    Renderer_c& renderer = *services.renderer;
    reset_mutex_lock_count();
    reset_task_count();
    input.update();
    room_set.take_built_rooms();

    switch (state) {
    case GameState::Quit:
        running = false;
        break;
    case GameState::Menu:
        menu.update(*this, read_menu_keys(input));
        break;
    case GameState::Play:
        play_update(dt);
        break;
    case GameState::Title:
        title_update(*this, screen_time, dt, skip_requested(input));
        break;
    case GameState::Story:
        story_update(*this, story_time, dt, skip_requested(input));
        break;
    default:
        break;
    }

    // The view widens to its normal extent while the hero lives and closes in
    // on the scene over half a second after it dies.
    if (!debug) {
        bool hero_alive = hero_character != nullptr && hero_character->alive;
        view_zoom = hero_alive ? std::min(view_zoom + dt, 0.5f) : std::max(view_zoom - dt, 0.0f);
        renderer.zoom = view_zoom;
    }
    room_set.request_dispose();
    jobs.set_texture_quality(read_texture_quality());
    input.read_mouse(renderer.view_width(), renderer.view_height(), renderer.is_windowed(),
                     &mouse[0], &mouse[1]);

    if (fade.update(dt, state != target_state))
        apply_state_change();
}

void Game_c::apply_state_change() {
    if (state == target_state)
        return;
    if (state == GameState::Story)
        release_texture(STORY_TEXTURE);
    state = target_state;
    step_clock.accumulator = 0.0f;
    if (state == GameState::Play) {
        for (int32_t number : play_textures())
            request_texture(number);
        if (!resume) {
            start_level();
            camera_target[0] = camera_target[1] = 0.0f;
            services.renderer->zoom = 0.5f;
            level_time = 0.0f;
        }
        paused = false;
        resume = false;
    } else if (state == GameState::Story) {
        story_time = story_duration;
        request_texture(STORY_TEXTURE);
    } else if (state == GameState::Title) {
        screen_time = title_duration;
    }
}

void Game_c::draw() {
    Renderer_c& renderer = *services.renderer;
    switch (state) {
    case GameState::Menu:
        menu.draw(renderer, *this);
        break;
    case GameState::Play:
        play_draw();
        break;
    case GameState::Title:
        title_draw(renderer, screen_time, title_duration);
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

void Game_c::draw_veil() {
    if (!fade.veil_shown())
        return;
    Renderer_c& renderer = *services.renderer;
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

void Game_c::draw_cursor() {
    if (cursor_texture == -1)
        return;
    Renderer_c& renderer = *services.renderer;
    renderer.set_projection(false, false);
    renderer.set_texture(cursor_texture);
    float x = mouse[0] - cursor_hotspot[0], y = mouse[1] - cursor_hotspot[1];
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
