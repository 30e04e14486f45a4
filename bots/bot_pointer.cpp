#include "bots/bot_pointer.h"

#include "platform/input_devices.h"
#include "render/renderer.h"

void point_toward(const Renderer_c& renderer, const Vec3& from, const Vec3& world,
                  InputDeviceState& devices) {
    constexpr float REACH = 4.0f; // units from the shoulder the pointer is kept within
    Vec3 d = world - from;
    float distance = length(d);
    put_pointer_over(renderer, distance > REACH ? from + d * (REACH / distance) : world, devices);
}

void put_pointer_over(const Renderer_c& renderer, const Vec3& world, InputDeviceState& devices) {
    Vec3 view = renderer.pointer_over_world(world);
    devices.cursor.x = static_cast<int32_t>(view.x / renderer.view_width() *
                                            static_cast<float>(devices.cursor.client_width));
    devices.cursor.y = static_cast<int32_t>(view.y / renderer.view_height() *
                                            static_cast<float>(devices.cursor.client_height));
}
