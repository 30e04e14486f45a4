/*
 * Aims the bot's cursor at a world point: the renderer's view position of the point is scaled from
 * view units to the cursor's client pixels.
 */
#include "app/headless/bot_pointer.h"

#include "platform/input_devices.h"
#include "render/renderer.h"

void put_pointer_over(const Renderer_c& renderer, const Vec3& world, InputDeviceState& devices) {
    Vec3 view = renderer.pointer_over_world(world);
    // Each axis is a fraction of the view scaled to the client size and truncated toward zero.
    devices.cursor.x = static_cast<int32_t>(view.x / renderer.view_width() *
                                            static_cast<float>(devices.cursor.client_width));
    devices.cursor.y = static_cast<int32_t>(view.y / renderer.view_height() *
                                            static_cast<float>(devices.cursor.client_height));
}
