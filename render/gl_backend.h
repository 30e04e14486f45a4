// The graphics backend the game runs: OpenGL 1.1 with GLU, in the context the
// application shell made current on the main thread. Holds no state of its own.
#pragma once

#include "render/graphics_backend.h"

class GlBackend_c final : public GraphicsBackend_c {
  public:
    void set_clear_state() override;
    void begin_frame(bool fill_polygons, bool clear_depth) override;
    void apply_ortho(const ProjectionExtents& extents) override;
    void apply_perspective(const PerspectiveParams& params) override;
    void interleaved_arrays(const RenderVertex* vertices) override;
    void draw_arrays(int mode, int first, int count) override;
    void bind_texture(unsigned gl_name) override;
    void disable_texture() override;
    void finish() override;
    void set_viewport(int width, int height) override;
    void set_blending(bool blend) override;
    void set_mipmap_filter(bool mipmapped) override;
    unsigned upload_texture(unsigned gl_name, const TextureImage& image) override;
    void delete_texture(unsigned gl_name) override;
};
