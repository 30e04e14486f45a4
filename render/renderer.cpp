// The renderer's view, frame, replay and text forwarding; the batching
// operations are in renderer_batching.cpp.
#include "render/renderer.h"

#include <cassert>
#include <cstdarg>

#include "core/profile_marks.h"
#include "render/fill_shortcuts.h"

#include <cmath>

Renderer_c::Renderer_c(GraphicsBackend_c& backend_, bool overlay_build_)
    : backend(backend_), overlay_build(overlay_build_) {
    backend.set_clear_state();
}

void Renderer_c::set_view_defaults() {
    view_w = VIEW_BASE_WIDTH;
    view_h = VIEW_BASE_HEIGHT;
    pixel_width = 1;
    pixel_height = 1;
}

void Renderer_c::set_windowed(bool windowed_) {
    windowed = windowed_;
}

void Renderer_c::resize(int width, int height) {
    // A minimised window reports no area; dividing by it would leave an
    // infinite view behind for when the window comes back.
    if (width <= 0 || height <= 0)
        return;
    forget_last_picture();
    pixel_width = width;
    pixel_height = height;
    ViewSize view = fit_view(width, height);
    view_w = view.width;
    view_h = view.height;
}

void Renderer_c::begin_frame() {
    bool perspective = false;
    for (const RenderCommand& command : command_list)
        perspective = perspective || command.code == CMD_PERSPECTIVE;
    backend.begin_frame(fill_polygons, perspective);
    fill = FillState{};
    apply_screen_projection();
}

void Renderer_c::draw() {
    replay();
    bind_list.clear(); // clear() keeps the capacity: the arrays never shrink
    command_list.clear();
    vertex_list.clear();
    texture_cache.service(backend);
}

void Renderer_c::end_frame() {
    poly_count = 0;
    primitive_count = 0;
    texture_count = 0;
    degenerate_count = 0;
}

// Commands recorded without any vertex are dropped with the frame: there is
// nothing for a projection switch to act on.
void Renderer_c::replay() {
    if (vertex_list.empty())
        return;
    backend.interleaved_arrays(vertex_list.data());
    // Selections are applied lazily, just before the first command they cover;
    // several at one position are all applied and the last one wins.
    size_t b = 0;
    int32_t first = 0;
    for (size_t i = 0; i < command_list.size(); ++i) {
        while (b < bind_list.size() && static_cast<size_t>(bind_list[b].command) <= i) {
            apply_bind(bind_list[b]);
            ++b;
        }
        execute(command_list[i], first);
    }
}

// The GL texture is looked up only now, so a texture still being generated
// draws untextured.
void Renderer_c::apply_bind(const TextureBind& bind) {
    unsigned name = bind.number >= 0 ? texture_cache.gl_name(bind.number) : 0;
    fill.texture = name != 0 ? bind.number : -1;
    if (name != 0)
        backend.bind_texture(name);
    else
        backend.disable_texture();
}

void Renderer_c::execute(const RenderCommand& command, int32_t& first) {
    if (command.code < PRIM_LIMIT) {
        assert(first + command.count <= static_cast<int32_t>(vertex_list.size()));
        prepare_fill(command, first);
        backend.draw_arrays(command.code, first, command.count);
        first += command.count;
        return;
    }
    switch (command.code) {
    case CMD_PERSPECTIVE:
        backend.apply_perspective(perspective_projection(view_w, view_h));
        fill.pixels_per_unit_x = 0.0f;
        fill.pixels_per_unit_y = 0.0f;
        break;
    case CMD_SCREEN_ORTHO:
        apply_screen_projection();
        break;
    case CMD_CAMERA_ORTHO:
        apply_camera_projection();
        break;
    case CMD_PROFILE_MARK:
        ProfileMarks::mark(static_cast<int>(argument_float(command.a1)),
                           static_cast<uint32_t>(command.a2));
        break;
    default:
        break;
    }
}

void Renderer_c::apply_screen_projection() {
    use_ortho(screen_projection(view_w, view_h));
}

void Renderer_c::apply_camera_projection() {
    use_ortho(view_extents(camera_view, view_size()));
}

void Renderer_c::use_ortho(const ProjectionExtents& extents) {
    backend.apply_ortho(extents);
    fill.pixels_per_unit_x =
        static_cast<float>(pixel_width) / std::fabs(extents.right - extents.left);
    fill.pixels_per_unit_y =
        static_cast<float>(pixel_height) / std::fabs(extents.top - extents.bottom);
}

// A software rasteriser spends most of a frame filling: what is drawn opaque
// is drawn without blending, and a texture only ever enlarged is filtered
// without its mipmaps. Either way the pixels are the same. Outlines (the
// debug view) always take the full path.
void Renderer_c::prepare_fill(const RenderCommand& command, int32_t first) {
    const std::span<const RenderVertex> drawn(vertex_list.data() + first,
                                              static_cast<size_t>(command.count));
    TextureCache_c::Look* look = texture_cache.look(fill.texture);
    const bool opaque = fill_polygons && (fill.texture < 0 || (look != nullptr && look->opaque)) &&
                        vertices_opaque(drawn);
    if (opaque == fill.blending) {
        fill.blending = !opaque;
        backend.set_blending(fill.blending);
    }
    if (look == nullptr)
        return;
    const TextureScale scale{fill.pixels_per_unit_x, fill.pixels_per_unit_y, look->texels_s,
                             look->texels_t};
    const bool mipmapped = !fill_polygons || texture_shrinks(command.code, drawn, scale);
    if (mipmapped != look->mipmapped) {
        look->mipmapped = mipmapped;
        backend.set_mipmap_filter(mipmapped);
    }
}

void Renderer_c::set_text_size(float width, float height) {
    text_printer.set_size(width, height);
}

void Renderer_c::print(float x, float y, const char* text) {
    if (text == nullptr)
        return;
    text_printer.print(*this, x, y, text);
}

void Renderer_c::print_lines(float x, float y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    text_printer.print_lines(*this, x, y, format, args);
    va_end(args);
}
