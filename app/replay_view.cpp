/*
 * Resizes the renderer to the frame's recorded view when it gives both sides and they differ.
 */
#include "app/replay_view.h"

#include "render/renderer.h"

void take_frame_view(Renderer_c& renderer, const ReplayFrameTiming& timing) {
    if (timing.view_width > 0 && timing.view_height > 0 &&
        (timing.view_width != renderer.pixel_width || timing.view_height != renderer.pixel_height))
        renderer.resize(timing.view_width, timing.view_height);
}
