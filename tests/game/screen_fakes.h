// Stand-ins for the game object and the input, so the menu, title and story
// can be driven frame by frame in tests.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/menu_host.h"
#include "input/input.h"
#include "render/renderer.h"

class FakeHost_c final : public MenuHost_c {
  public:
    GameState target = GameState::None;
    int level_index = -1;
    int watched = -1;
    bool resume = false;
    int cursor_texture = 13;
    int song_requests = 0;
    const char* status = "music-menu";
    KeyBindings bindings;

    void set_target(GameState state) override { target = state; }
    void set_level_index(int index) override { level_index = index; }
    void set_resume(bool value) override { resume = value; }
    void set_cursor_texture(int number) override { cursor_texture = number; }
    void play_menu_song() override { ++song_requests; }
    const char* music_status() const override { return status; }
    KeyBindings& key_bindings() override { return bindings; }
    void watch_best_run(int index) override { watched = index; }
};

// Shift, Control and one mouse button held at a scripted poll (-1: none).
struct HeldModifiers {
    bool shift = false;
    bool control = false;
    int mouse_button = -1;
};

// The game's input driven frame by frame: each frame names the keys and the
// pad buttons held at its poll; presses and releases follow from the change.
class ScriptedInput_c {
  public:
    struct PadButton {
        int pad;
        int code;
    };

    ScriptedInput_c() {
        state.keyboard_present = true;
        state.pads[0].present = true;
        state.pads[1].present = true;
    }
    ScriptedInput_c(const ScriptedInput_c&) = delete;
    ScriptedInput_c& operator=(const ScriptedInput_c&) = delete;

    const Input_c& frame(std::initializer_list<int> keys,
                         std::initializer_list<PadButton> pad_buttons = {},
                         HeldModifiers modifiers = {}) {
        state.mouse.present = true;
        for (uint8_t& button : state.mouse.buttons)
            button = 0;
        if (modifiers.mouse_button >= 0)
            state.mouse.buttons[modifiers.mouse_button - FIRST_BUTTON_CODE] = 1;
        state.shift = modifiers.shift;
        state.control = modifiers.control;
        for (int code = FIRST_KEY_CODE; code <= LAST_KEY_CODE; ++code)
            state.set_key(code, false);
        for (InputDeviceControls& pad : state.pads)
            for (uint8_t& button : pad.buttons)
                button = 0;
        for (int code : keys)
            state.set_key(code, true);
        for (const PadButton& button : pad_buttons)
            state.pads[button.pad].buttons[button.code - FIRST_BUTTON_CODE] = 1;
        input.update();
        return input;
    }

  private:
    InputDeviceState state;
    Input_c input{&state};
};

// A line of text as the renderer batched it: consecutive glyphs of one colour
// and size on one baseline, read back from the font cells.
struct PrintedText {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f; // of one glyph
    float height = 0.0f;
    uint32_t colour = 0;
};

// Reads the texts back from a renderer drawing in outline, where every glyph
// is a command of its own.
inline std::vector<PrintedText> printed_texts(const Renderer_c& renderer) {
    std::vector<PrintedText> out;
    auto binds = renderer.binds();
    size_t bind = 0;
    int texture = -1;
    size_t first = 0;
    float pen = 0.0f;
    for (size_t c = 0; c < renderer.commands().size(); ++c) {
        while (bind < binds.size() && binds[bind].command <= static_cast<int32_t>(c))
            texture = binds[bind++].number;
        const RenderCommand& command = renderer.commands()[c];
        if (command.code == PRIM_TRIANGLE_STRIP && command.count == 4 && texture == FONT_TEXTURE) {
            const RenderVertex& v = renderer.vertices()[first];
            float width = renderer.vertices()[first + 1].x - v.x;
            float height = renderer.vertices()[first + 2].y - v.y;
            int column = static_cast<int>(v.s / GLYPH_CELL_S + 0.5f);
            int row = static_cast<int>((1.0f - v.t) / GLYPH_CELL_T + 0.5f);
            char shown = static_cast<char>(32 + column + 16 * row);
            bool joins = !out.empty() && out.back().y == v.y && out.back().colour == v.colour &&
                         out.back().height == height && std::abs(pen - v.x) < 1e-4f;
            if (!joins)
                out.push_back({"", v.x, v.y, width, height, v.colour});
            out.back().text += shown;
            pen = v.x + width * renderer.text_printer.advance;
        }
        first += static_cast<size_t>(command.code < PRIM_LIMIT ? command.count : 0);
    }
    return out;
}

// Makes `number` exist in the renderer's texture cache.
template <typename Backend> void make_texture(Renderer_c& renderer, Backend& backend, int number) {
    renderer.texture_cache.queue_upload(number, make_white_image(4, 4));
    renderer.texture_cache.service(backend);
}
