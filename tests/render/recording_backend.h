// A graphics backend that writes down what the renderer asks of it, so the
// batching and replay can be checked without a GL context.
#pragma once

#include <string>
#include <vector>

#include "render/graphics_backend.h"

class RecordingBackend_c final : public GraphicsBackend_c {
  public:
    std::vector<std::string> calls;
    std::vector<ProjectionExtents> orthos;
    std::vector<PerspectiveParams> perspectives;
    // The vertices of every draw call, copied while the array is still valid.
    std::vector<std::vector<RenderVertex>> drawn;
    // Every image uploaded, in order.
    std::vector<TextureImage> uploaded;
    std::vector<std::string> fill_calls;

    void set_clear_state() override { calls.push_back("clear state"); }
    void begin_frame(bool fill_polygons, bool clear_depth) override {
        calls.push_back(std::string(fill_polygons ? "begin filled" : "begin outline") +
                        (clear_depth ? " depth" : ""));
    }
    void apply_ortho(const ProjectionExtents& extents) override {
        calls.push_back("ortho");
        orthos.push_back(extents);
    }
    void apply_perspective(const PerspectiveParams& params) override {
        calls.push_back("perspective");
        perspectives.push_back(params);
    }
    void interleaved_arrays(const RenderVertex* vertices) override {
        calls.push_back("arrays");
        array = vertices;
    }
    void draw_arrays(int mode, int first, int count) override {
        calls.push_back("draw " + std::to_string(mode) + " " + std::to_string(first) + " " +
                        std::to_string(count));
        drawn.emplace_back(array + first, array + first + count);
    }
    void bind_texture(unsigned gl_name) override {
        calls.push_back("bind " + std::to_string(gl_name));
    }
    void disable_texture() override { calls.push_back("untextured"); }
    // The fill shortcuts, apart from the calls: each with the number of
    // draws made before it ("blend off @0" comes before the first draw).
    void set_blending(bool blend) override { fill_call(blend ? "blend on" : "blend off"); }
    void set_mipmap_filter(bool mipmapped) override {
        fill_call(mipmapped ? "mipmaps on" : "mipmaps off");
    }
    // Names are handed out from 1 upwards, as GL does.
    unsigned upload_texture(unsigned gl_name, const TextureImage& image) override {
        unsigned name = gl_name != 0 ? gl_name : ++last_name;
        calls.push_back("upload " + std::to_string(name));
        uploaded.push_back(image);
        return name;
    }
    void delete_texture(unsigned gl_name) override {
        calls.push_back("delete " + std::to_string(gl_name));
    }

    // Only the calls that start with `prefix`.
    std::vector<std::string> calls_of(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }
    void forget() {
        calls.clear();
        orthos.clear();
        perspectives.clear();
        drawn.clear();
        uploaded.clear();
        fill_calls.clear();
    }

  private:
    void fill_call(const char* what) {
        fill_calls.push_back(std::string(what) + " @" + std::to_string(drawn.size()));
    }
    const RenderVertex* array = nullptr;
    unsigned last_name = 0;
};
