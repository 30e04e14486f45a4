/*
 * Turns a world point into a cursor position in client-area pixels, optionally pulling the point
 * in to a fixed reach from an origin first.
 */
#include "bots/bot_pointer.h"

#include "game/game.h"
#include "platform/input_devices.h"
#include "render/renderer.h"

void point_toward(const Game_c& game, const Vec3& from, const Vec3& world,
                  InputDeviceState& devices) {
    constexpr float REACH = 4.0f; // units from the shoulder the pointer is kept within
    Vec3 d = world - from;
    float distance = length(d);
    // With REACH 4, a target 10 units away goes to from + d * 0.4, four units along the same line.
    put_pointer_over(game, distance > REACH ? from + d * (REACH / distance) : world, devices);
}

void put_pointer_over(const Game_c& game, const Vec3& world, InputDeviceState& devices) {
    const ViewSize screen = game.services().renderer->view_size();
    Vec3 view = pointer_over_world(game.session().view().shown(), screen, world);
    // The view position is scaled from the renderer's size to the client size, so the cursor lands
    // over the point even when the two differ.
    devices.cursor.x = static_cast<int32_t>(view.x / screen.width *
                                            static_cast<float>(devices.cursor.client_width));
    devices.cursor.y = static_cast<int32_t>(view.y / screen.height *
                                            static_cast<float>(devices.cursor.client_height));
}
