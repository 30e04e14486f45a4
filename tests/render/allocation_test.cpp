// Once the batches have grown to a frame's size, batching and replaying the
// same frame again allocates nothing.
#include "quads.h"
#include "render/null_backend.h"
#include "render/renderer.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

namespace {

// Enough quads to pass the growth step several times over.
void batch_frame(Renderer_c& renderer, int quads) {
    renderer.set_projection(false, true);
    for (int i = 0; i < quads; ++i) {
        renderer.set_texture(10 + i % 3);
        add_quad(renderer, static_cast<float>(i));
    }
    renderer.set_projection(false, false);
    add_line(renderer, 5);
}

TEST(AllocationTest, SteadyFramesAllocateNothing) {
    NullBackend_c backend;
    Renderer_c renderer(backend, true);
    batch_frame(renderer, 9000);
    ASSERT_GT(renderer.vertices().size(), 3u * Renderer_c::grow_step);
    renderer.begin_frame();
    renderer.draw();
    renderer.end_frame();

    start_counting_allocations();
    for (int quads : {9000, 100, 9000}) {
        batch_frame(renderer, quads);
        renderer.begin_frame();
        renderer.draw();
        renderer.end_frame();
    }
    EXPECT_EQ(stop_counting_allocations(), 0);
}

} // namespace
