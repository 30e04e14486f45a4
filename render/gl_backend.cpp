/*
 * Carries out the renderer's backend operations as OpenGL 1.1 and GLU calls on whichever context
 * is current, keeping no state of its own. begin_frame resets the fixed per-frame state, and the
 * two projection setters load a projection and then leave the model view matrix selected and
 * reset. glTexParameteri calls act on the currently bound texture, so set_mipmap_filter only has
 * meaning after bind_texture. draw_arrays reads the array that interleaved_arrays last pointed at.
 */
#include "render/gl_backend.h"

#include <GL/gl.h>
#include <GL/glu.h>

// GL errors are never queried: every call here is valid in a 1.1 context, and
// a failing driver would not be helped by knowing.

void GlBackend_c::set_clear_state() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void GlBackend_c::begin_frame(bool fill_polygons, bool clear_depth) {
    // Clearing depth is skipped unless the caller asks for it, so flat frames leave the depth
    // buffer untouched.
    glClear(clear_depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // With a source alpha of 1 this yields the source colour, which is why opaque draws may switch
    // blending off.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, fill_polygons ? GL_FILL : GL_LINE);
}

void GlBackend_c::apply_ortho(const ProjectionExtents& extents) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // gluOrtho2D takes its arguments in the order left, right, bottom, top, matching the struct.
    gluOrtho2D(extents.left, extents.right, extents.bottom, extents.top);
    glDisable(GL_DEPTH_TEST);
    // Switching back to the model view matrix means later matrix calls never alter the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlBackend_c::apply_perspective(const PerspectiveParams& params) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(params.fovy_degrees, params.aspect, params.z_near, params.z_far);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlBackend_c::interleaved_arrays(const RenderVertex* vertices) {
    // A stride of 0 means the vertices are tightly packed at the format's 24 bytes each.
    glInterleavedArrays(GL_T2F_C4UB_V3F, 0, vertices);
}

void GlBackend_c::draw_arrays(int mode, int first, int count) {
    glDrawArrays(static_cast<GLenum>(mode), first, count);
}

void GlBackend_c::bind_texture(unsigned gl_name) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, gl_name);
}

void GlBackend_c::set_blending(bool blend) {
    if (blend)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void GlBackend_c::set_mipmap_filter(bool mipmapped) {
    // Only the minification filter changes; magnification stays linear as set at upload.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

void GlBackend_c::set_viewport(int width, int height) {
    glViewport(0, 0, width, height);
}

void GlBackend_c::finish() {
    glFinish();
}

void GlBackend_c::disable_texture() {
    glDisable(GL_TEXTURE_2D);
}

unsigned GlBackend_c::upload_texture(unsigned gl_name, const TextureImage& image) {
    // The enable flag is recorded so that it can be restored after texture state is changed for
    // the upload.
    GLboolean was_enabled = glIsEnabled(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_2D);
    GLuint texture = gl_name;
    if (texture == 0)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Four bytes a pixel keep every row aligned for the default unpack
    // alignment; GLU rescales sizes that are not powers of two.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, image.width, image.height, GL_BGRA, GL_UNSIGNED_BYTE,
                      image.pixels.data());
    if (image.clamp_s)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    if (image.clamp_t)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Each upload resets the minification filter to trilinear, whatever set_mipmap_filter chose
    // earlier.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    if (!was_enabled)
        glDisable(GL_TEXTURE_2D);
    return texture;
}

void GlBackend_c::delete_texture(unsigned gl_name) {
    // Unbinding first leaves texture name 0 bound rather than a name that is about to be freed.
    glBindTexture(GL_TEXTURE_2D, 0);
    GLuint texture = gl_name;
    glDeleteTextures(1, &texture);
}
