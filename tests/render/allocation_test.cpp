// Once the batches have grown to a frame's size, batching and replaying the
// same frame again allocates nothing. Counts every allocation of this test
// program through a replaced operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "quads.h"
#include "recording_backend.h"
#include "render/renderer.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A backend that keeps nothing, so only the renderer can allocate.
class NullBackend_c final : public GraphicsBackend_c {
  public:
    void set_clear_state() override {}
    void begin_frame(bool) override {}
    void apply_ortho(const ProjectionExtents&) override {}
    void apply_perspective(const PerspectiveParams&) override {}
    void interleaved_arrays(const RenderVertex*) override {}
    void draw_arrays(int, int, int) override {}
    void bind_texture(unsigned) override {}
    void disable_texture() override {}
    unsigned upload_texture(unsigned, const TextureImage&) override { return 1; }
    void delete_texture(unsigned) override {}
};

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

    long before = allocations.load();
    for (int quads : {9000, 100, 9000}) {
        batch_frame(renderer, quads);
        renderer.begin_frame();
        renderer.draw();
        renderer.end_frame();
    }
    EXPECT_EQ(allocations.load(), before);
}

} // namespace
