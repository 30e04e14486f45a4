// The overlay build's debug keys: free camera, single steps, slow time,
// explosions and the renderer's switches. Called once per Play update on the
// main thread, between task phases, so it may touch every room directly.
#include "game/play/play_session.h"

#include "game/game_services.h"

#include "actors/character.h"
#include "input/input.h"
#include "render/renderer.h"

namespace {

constexpr float DEBUG_BLAST_STRENGTH = 3.0f;

} // namespace

bool PlaySession_c::handle_debug_keys() {
    Input_c& input = *services.input;
    Renderer_c& renderer = *services.renderer;
    if (input.key_pressed(KEY_F1))
        debug_.debug = !debug_.debug;
    renderer.set_debug_mode(debug_.debug);

    if (debug_.debug) {
        if (input.key_pressed(KEY_F7))
            renderer.toggle_fill();
        if (input.key_pressed(KEY_F8))
            renderer.toggle_textures();
        if (input.key_pressed(KEY_F9))
            debug_.finish_gl = !debug_.finish_gl;
    }
    debug_.extra_slow = input.key_down(KEY_F4);

    if (input.key_pressed(KEY_F5)) {
        bool revived = false;
        if (hero_ != nullptr && !hero_->alive()) {
            // Back on its feet with the damage it died of: healing in its
            // next update takes it just below the death threshold.
            hero_->revive();
            revived = true;
        }
        for (const RoomHandle& room : room_set.rooms())
            for (const auto& actor : room->actors())
                if (actor->kind_code() == KIND_CHARACTER ||
                    (actor->kind_code() == KIND_HERO && !revived))
                    static_cast<Character_c&>(*actor).explode_kill();
    }
    if (input.key_pressed(KEY_F6))
        world_step.set_moving_pairs(!world_step.tests_moving_pairs());
    if (input.key_pressed(KEY_R) && hero_ != nullptr) {
        const Vec3& at = hero_->head_position();
        room_set.blast(BlastRecord{at.x, at.y, at.z, DEBUG_BLAST_STRENGTH});
    }

    bool left = input.mouse_button_down(MOUSE_LEFT);
    bool right = input.mouse_button_down(MOUSE_RIGHT);
    if (debug_.debug && (left || right)) {
        float dx = 0.0f, dy = 0.0f;
        input.mouse_motion(&dx, &dy);
        view_.debug_drag(dx, dy, right);
    }
    return input.key_pressed(KEY_F3);
}
