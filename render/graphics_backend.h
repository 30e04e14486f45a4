// The narrow door through which the renderer reaches the graphics API. The game
// runs the OpenGL one (gl_backend.h); tests put a recorder in its place, so the
// batching and replay can be checked without a context. Every operation is for
// the main thread, which owns the GL context.
#pragma once

#include <cstddef> // texture_image.h assumes it

#include "render/projection.h"
#include "render/render_batch.h"
#include "texgen/texture_image.h"

class GraphicsBackend_c {
  public:
    virtual ~GraphicsBackend_c() = default;

    // Once, at the renderer's construction: clear values, depth function,
    // smooth shading, perspective-correction hint.
    virtual void set_clear_state() = 0;
    // Clears the frame and sets the fixed state every frame starts from:
    // blended, untextured, no culling, no depth test; filled or in outline.
    // The depth buffer is cleared only when the frame will test against it
    // (a perspective projection): the flat views never do, and clearing it
    // is a full-screen pass for a software rasteriser.
    virtual void begin_frame(bool fill_polygons, bool clear_depth) = 0;
    // Loads an orthographic projection (depth test off) and an identity model view.
    virtual void apply_ortho(const ProjectionExtents& extents) = 0;
    // Loads a perspective projection (depth test on) and an identity model view.
    virtual void apply_perspective(const PerspectiveParams& params) = 0;
    // Points the vertex arrays at one frame's vertices; they stay valid until
    // the replay ends.
    virtual void interleaved_arrays(const RenderVertex* vertices) = 0;
    virtual void draw_arrays(int mode, int first, int count) = 0;
    // Enables texturing with the given texture object (never 0).
    virtual void bind_texture(unsigned gl_name) = 0;
    virtual void disable_texture() = 0;
    // Whether what is drawn next blends over what lies below (every frame
    // starts blended).
    virtual void set_blending(bool blend) = 0;
    // How the bound texture is filtered where it is drawn smaller than its
    // texels: from its mipmaps, trilinear (as uploaded), or from the
    // full-size image alone, as where it is enlarged.
    virtual void set_mipmap_filter(bool mipmapped) = 0;
    // Waits until the driver has carried out every command (a debug switch).
    virtual void finish() {}
    // Draws into the window's drawable area of width x height pixels.
    virtual void set_viewport(int width, int height) {
        (void)width;
        (void)height;
    }

    // Builds `image` (pixels as BGRA) with all its mipmaps into texture
    // object `gl_name`, or into a new one when it is 0, and returns the object.
    // Wraps along s and t clamp where the image asks for it (otherwise they
    // stay as they were, repeat for a new object); filtering is linear,
    // trilinear when shrunk. Leaves texturing enabled or disabled as it found it.
    virtual unsigned upload_texture(unsigned gl_name, const TextureImage& image) = 0;
    // Unbinds and deletes the texture object (never 0).
    virtual void delete_texture(unsigned gl_name) = 0;
};
