// Renderer_c is the one way anything reaches the graphics API. While a frame is
// drawn, the game, menus, HUD and profiler only append vertices, primitive
// commands, projection switches and texture selections to its batches; nothing
// is sent yet. After the game has drawn, the frame code calls begin_frame, draw
// and end_frame: draw replays the whole frame through one interleaved vertex
// array and one draw call per primitive (consecutive triangle strips are joined
// through degenerate triangles), then lets the texture cache apply the uploads
// and releases the job thread has queued. Text goes through the renderer's
// text printer, which turns strings into glyph quads in the same batches.
//
// Data flows one way: drawing code -> batches -> backend. The renderer owns its
// batches, the texture cache and the text printer. Threads: every operation is
// for the main thread, which owns the GL context, except the texture cache's
// queue operations (any thread); batching is not locked, so worker tasks never
// draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/vec3.h"
#include "render/graphics_backend.h"
#include "render/render_batch.h"
#include "render/text_printer.h"
#include "render/texture_cache.h"
#include "render/view_rect.h"

class Renderer_c {
  public:
    // Sets the backend's clear state, so the GL context must exist already.
    // Only the overlay build has the profile marks.
    Renderer_c(GraphicsBackend_c& backend, bool overlay_build);
    Renderer_c(const Renderer_c&) = delete;
    Renderer_c& operator=(const Renderer_c&) = delete;

    TextureCache_c texture_cache;
    // Callers set the text colour here; the size through set_text_size.
    TextPrinter_c text_printer;

    // What was batched since the last end_frame (the HUD's statistics).
    int32_t poly_count = 0;
    int32_t primitive_count = 0; // every command, special ones included
    int32_t texture_count = 0;
    int32_t degenerate_count = 0;

    // Entries a batch array grows by when full; arrays never shrink, so after
    // the first frames batching allocates nothing.
    static constexpr int32_t grow_step = 10000;

    bool fill_polygons = true;    // false: everything in outline
    bool textures_enabled = true; // false: every later selection records "none"

    int32_t pixel_width = 1; // client size in pixels
    int32_t pixel_height = 1;

    // --- view and frame ---

    void set_view_defaults();
    void set_windowed(bool windowed);
    bool is_windowed() const { return windowed; }
    // The new client size in pixels. A size with no area (a minimised
    // window) is ignored: the view keeps its last shape.
    void resize(int width, int height);
    float view_width() const { return view_w; }
    float view_height() const { return view_h; }
    void toggle_fill() { fill_polygons = !fill_polygons; }
    void toggle_textures() { textures_enabled = !textures_enabled; }
    ViewSize view_size() const { return ViewSize{view_w, view_h}; }
    // The camera's view for the camera projections of what is batched from
    // now on: the Play screen hands in its own (game/play/play_view.h) when it
    // draws. Kept until the next call, so a frame without a camera projection
    // (the menus) needs none.
    void set_view(const ViewRect& view) { camera_view = view; }
    const ViewRect& view() const { return camera_view; }
    // The game's debug mode, for the drawing code's outlines and boxes.
    void set_debug_mode(bool on) { debug_mode = on; }
    // The overlay build's debug view: what is drawn adds outlines and boxes.
    bool in_debug_mode() const { return debug_mode; }

    // Clears and sets the fixed state every frame starts from, in screen space.
    void begin_frame();
    // Replays the batches, empties them and services the texture cache.
    void draw();
    // Zeroes the statistics.
    void end_frame();

    // The frame's picture: begin_frame and draw, unless the batches and the
    // view are exactly those of the picture drawn last and no texture has
    // changed since (an idle menu). Then nothing reaches the backend, the
    // batches are emptied and the cache serviced, and it returns false: the
    // picture on the screen is still this frame's, so there is nothing new to
    // swap. At least every REDRAW_FRAMES frames it draws anyway, so that a
    // picture the window system lost comes back.
    bool present();
    // The next present draws whatever it is given (a new window or size).
    void forget_last_picture() { last_picture.valid = false; }
    static constexpr int32_t REDRAW_FRAMES = 30;

    // --- batching ---

    // Texture for the primitives that follow; -1 for none.
    void set_texture(int number);
    // `begin` opens a new primitive of `mode` (triangle strip or fan);
    // otherwise the vertex extends the last primitive and `mode` is ignored.
    void add_vertex(int mode, bool begin, const Vec3& position, uint32_t colour,
                    const float texcoord[2]);
    // The same for line strips, with texture coordinates (0, 0).
    void add_line_vertex(bool begin, const Vec3& position, uint32_t colour);
    // Perspective if `perspective`, else the camera's view if `camera`, else
    // screen space.
    void set_projection(bool perspective, bool camera);
    // Lets the profiler see when the replay reaches this point; overlay build
    // only, elsewhere it records nothing.
    void profile_mark(int lane, int colour);

    // Whether the profile marks are recorded (the overlay build).
    bool is_overlay_build() const { return overlay_build; }

    // --- text ---

    // Size of one glyph in the current projection's units; the height is also
    // the line distance of print_lines.
    void set_text_size(float width, float height);
    // One line, drawn literally, with the top-left corner of its first glyph
    // at (x, y) in the current projection. A null text draws nothing.
    void print(float x, float y, const char* text);
    // printf-style; one line per newline, each a text height below the last.
    // Formatted texts are cut after 8189 characters; trailing blanks draw
    // nothing.
    void print_lines(float x, float y, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    // The frame batched so far (read-only; the text printer and tests look).
    std::span<const RenderVertex> vertices() const { return vertex_list; }
    std::span<const RenderCommand> commands() const { return command_list; }
    std::span<const TextureBind> binds() const { return bind_list; }

  private:
    template <typename T> static void append(std::vector<T>& list, const T& entry);
    void append_command(int32_t code, int32_t count);
    void append_vertex(const RenderVertex& vertex);
    bool can_extend() const;
    bool joins_last_strip(int mode) const;
    void replay();
    void apply_bind(const TextureBind& bind);
    void execute(const RenderCommand& command, int32_t& first);
    void prepare_fill(const RenderCommand& command, int32_t first);
    void apply_screen_projection();
    void apply_camera_projection();
    void use_ortho(const ProjectionExtents& extents);

    // What decides a frame's picture besides its batches.
    struct ViewState {
        float view_w, view_h;
        ViewRect camera;
        int32_t pixel_width, pixel_height;
        bool fill_polygons;
        uint32_t texture_changes;
        bool operator==(const ViewState&) const = default;
    };
    ViewState view_state() const;
    bool repeats_last_picture() const;
    void keep_picture();

    // The batches and view of the picture present() drew last.
    struct Picture {
        bool valid = false;
        int32_t repeats = 0;
        ViewState view{};
        std::vector<TextureBind> binds;
        std::vector<RenderCommand> commands;
        std::vector<RenderVertex> vertices;
    };
    Picture last_picture;

    GraphicsBackend_c& backend;
    const bool overlay_build;
    bool debug_mode = false;

    std::vector<TextureBind> bind_list;
    std::vector<RenderCommand> command_list;
    std::vector<RenderVertex> vertex_list;

    // The backend's state during a replay, for the fill shortcuts: blending,
    // the texture bound (-1: none) and the projection's pixels per unit (0:
    // perspective, where no shortcut is taken).
    struct FillState {
        bool blending = true;
        int32_t texture = -1;
        float pixels_per_unit_x = 0.0f;
        float pixels_per_unit_y = 0.0f;
    };
    FillState fill;

    bool windowed = false;
    ViewRect camera_view;
    RenderVertex last_vertex{}; // the last vertex given to add_vertex
    float view_w = VIEW_BASE_WIDTH;
    float view_h = VIEW_BASE_HEIGHT;
};
