#include "game/title_screen.h"

#include <algorithm>
#include <cmath>

#include "core/colour.h"
#include "core/vec3.h"
#include "game/menu_backdrop.h"
#include "render/renderer.h"

const char* const TITLE_WEB_ADDRESS = "www.fezzlefighter.example";

namespace {

constexpr float TITLE_TEXT_SIZE = 0.8f;
constexpr float ADDRESS_TEXT_SIZE = 0.32f;
constexpr float ADDRESS_DROP = 1.6f;
constexpr float MAX_ALPHA = 0.7f;
constexpr float ADDRESS_ALPHA = 0.6f;

} // namespace

// The title slides right from 0.25 W to 0.35 W and grows from 0.8 to 1.2
// high while the time runs out; the address drifts left from 0.3 W to 0.25 W.
TitleLayout title_layout(float t, float duration, float w, float h) {
    TitleLayout layout;
    float share = t / duration;
    layout.y = (h - TITLE_TEXT_SIZE) * 0.5f;
    layout.title_x = 0.35f * w + share * (0.25f * w - 0.35f * w);
    layout.alpha = std::clamp((std::sin(t - 0.5f) + 1.0f) * 0.5f, 0.0f, MAX_ALPHA);
    layout.title_width = TITLE_TEXT_SIZE;
    layout.title_height = (1.0f - (t - duration) * 0.1f) * TITLE_TEXT_SIZE;
    layout.address_x = 0.25f * w - share * 0.5f * (0.25f * w - 0.35f * w);
    return layout;
}

bool title_update(MenuHost_c& host, float& screen_time, float dt, bool skip) {
    host.set_cursor_texture(-1);
    screen_time -= dt;
    if (screen_time < 0.0f || skip) {
        host.set_target(GameState::Menu);
        return true;
    }
    return false;
}

void title_draw(Renderer_c& renderer, float screen_time, float title_duration) {
    draw_menu_backdrop(renderer);
    if (renderer.texture_cache.gl_name(FONT_TEXTURE) == 0)
        return;
    TitleLayout layout =
        title_layout(screen_time, title_duration, renderer.view_width(), renderer.view_height());
    renderer.set_text_size(layout.title_width, layout.title_height);
    renderer.text_printer.set_colour(pack_colour(1.0f, 1.0f, 1.0f, layout.alpha));
    renderer.print(layout.title_x, layout.y, "Fezzle Fighter");

    renderer.set_text_size(ADDRESS_TEXT_SIZE, ADDRESS_TEXT_SIZE);
    renderer.text_printer.set_colour(pack_colour(1.0f, 1.0f, 1.0f, ADDRESS_ALPHA * layout.alpha));
    renderer.print(layout.address_x, layout.y + ADDRESS_DROP, TITLE_WEB_ADDRESS);
}
