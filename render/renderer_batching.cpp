// Recording a frame into the renderer's batches. Nothing here touches the
// backend; draw() replays what was recorded.
#include "render/renderer.h"

// Grows by a fixed step rather than letting the vector double: the arrays
// settle at a frame's size plus at most one step and then never reallocate.
template <typename T> void Renderer_c::append(std::vector<T>& list, const T& entry) {
    if (list.size() >= list.capacity())
        list.reserve(list.size() + static_cast<size_t>(grow_step));
    list.push_back(entry);
}

void Renderer_c::append_command(int32_t code, int32_t count) {
    RenderCommand command;
    command.code = code;
    command.count = count;
    append(command_list, command);
    ++primitive_count;
}

void Renderer_c::append_vertex(const RenderVertex& vertex) {
    append(vertex_list, vertex);
}

// A vertex can only extend a primitive. Extending with nothing open (no
// command yet, or a projection switch last) would either read a command that
// is not there or hang vertices on a command that draws none, shifting every
// later primitive onto the wrong vertices; such a vertex opens a primitive.
bool Renderer_c::can_extend() const {
    return !command_list.empty() && command_list.back().code < PRIM_LIMIT;
}

// Strips with nothing between them (no texture selection, no other command)
// become one draw call. Never in outline, where the bridging triangles would
// show as lines; fans and line strips are never joined.
bool Renderer_c::joins_last_strip(int mode) const {
    if (!fill_polygons || mode != PRIM_TRIANGLE_STRIP)
        return false;
    if (command_list.empty() || vertex_list.empty())
        return false;
    if (!bind_list.empty() && bind_list.back().command == static_cast<int32_t>(command_list.size()))
        return false;
    const RenderCommand& last = command_list.back();
    return last.code == PRIM_TRIANGLE_STRIP && last.count >= 1;
}

void Renderer_c::set_texture(int number) {
    int32_t effective = textures_enabled ? number : -1;
    if (!bind_list.empty() && bind_list.back().number == effective)
        return;
    append(bind_list, TextureBind{effective, static_cast<int32_t>(command_list.size())});
    if (effective >= 0)
        ++texture_count;
}

void Renderer_c::add_vertex(int mode, bool begin, const Vec3& position, uint32_t colour,
                            const float texcoord[2]) {
    RenderVertex vertex{texcoord[0], texcoord[1], colour, position.x, position.y, position.z};
    if (!begin && !can_extend())
        begin = true;
    if (!begin) {
        append_vertex(vertex);
        RenderCommand& last = command_list.back();
        ++last.count;
        if (last.count > 2) // each vertex after the second adds a triangle
            ++poly_count;
    } else if (joins_last_strip(mode)) {
        // The strip's last vertex once and the new one twice give zero-area
        // triangles bridging the two strips; culling is off, so the winding
        // flip they cause does not matter.
        append_vertex(last_vertex);
        append_vertex(vertex);
        append_vertex(vertex);
        command_list.back().count += 3;
        degenerate_count += 2;
    } else {
        append_vertex(vertex);
        append_command(mode, 1);
    }
    last_vertex = vertex;
}

// Line strips are never joined, so they leave last_vertex, the bridge point of
// triangle strips, alone.
void Renderer_c::add_line_vertex(bool begin, const Vec3& position, uint32_t colour) {
    RenderVertex vertex{0.0f, 0.0f, colour, position.x, position.y, position.z};
    append_vertex(vertex);
    if (begin || !can_extend()) {
        append_command(PRIM_LINE_STRIP, 1);
        return;
    }
    RenderCommand& last = command_list.back();
    ++last.count;
    if (last.count > 2)
        ++poly_count;
}

void Renderer_c::set_projection(bool perspective, bool camera) {
    if (perspective)
        append_command(CMD_PERSPECTIVE, 0);
    else if (camera)
        append_command(CMD_CAMERA_ORTHO, 0);
    else
        append_command(CMD_SCREEN_ORTHO, 0);
}

// The release builds have no profiler, so they record nothing.
void Renderer_c::profile_mark(int lane, int colour) {
    if (!overlay_build)
        return;
    append_command(CMD_PROFILE_MARK, 0);
    RenderCommand& mark = command_list.back();
    mark.a1 = float_argument(static_cast<float>(lane));
    mark.a2 = colour;
}
