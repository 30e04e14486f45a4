// A graphics backend that draws nothing: the headless runner's, where there is
// no window and no GL context. Texture uploads hand out names so the cache
// behaves as in the game.
#pragma once

#include "render/graphics_backend.h"

class NullBackend_c final : public GraphicsBackend_c {
  public:
    void set_clear_state() override {}
    void begin_frame(bool, bool) override {}
    void apply_ortho(const ProjectionExtents&) override {}
    void apply_perspective(const PerspectiveParams&) override {}
    void interleaved_arrays(const RenderVertex*) override {}
    void draw_arrays(int, int, int) override {}
    void bind_texture(unsigned) override {}
    void disable_texture() override {}
    void set_blending(bool) override {}
    void set_mipmap_filter(bool) override {}
    unsigned upload_texture(unsigned gl_name, const TextureImage&) override {
        return gl_name != 0 ? gl_name : ++last_name;
    }
    void delete_texture(unsigned) override {}

  private:
    unsigned last_name = 0;
};
