// Drawing a frame's picture only when it differs from the one on the screen.
// A software rasteriser spends most of an idle menu's frame filling the same
// pixels again; comparing the batches costs a few microseconds.
#include "render/renderer.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Plain data compared byte for byte: every member is a 32-bit word, so there
// is no padding to differ.
template <typename T> bool same(std::span<const T> a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

} // namespace

Renderer_c::ViewState Renderer_c::view_state() const {
    return ViewState{view_w,
                     view_h,
                     camera_view,
                     pixel_width,
                     pixel_height,
                     fill_polygons,
                     texture_cache.change_count()};
}

bool Renderer_c::repeats_last_picture() const {
    return last_picture.valid && last_picture.repeats < REDRAW_FRAMES - 1 &&
           last_picture.view == view_state() && same(binds(), last_picture.binds) &&
           same(commands(), last_picture.commands) && same(vertices(), last_picture.vertices);
}

// assign() reuses the kept vectors' capacity: after the first frames this
// allocates nothing.
void Renderer_c::keep_picture() {
    last_picture.valid = true;
    last_picture.repeats = 0;
    last_picture.view = view_state();
    last_picture.binds.assign(bind_list.begin(), bind_list.end());
    last_picture.commands.assign(command_list.begin(), command_list.end());
    last_picture.vertices.assign(vertex_list.begin(), vertex_list.end());
}

bool Renderer_c::present() {
    if (repeats_last_picture()) {
        ++last_picture.repeats;
        bind_list.clear();
        command_list.clear();
        vertex_list.clear();
        texture_cache.service(backend);
        return false;
    }
    keep_picture();
    begin_frame();
    draw();
    return true;
}
