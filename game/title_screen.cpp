#include "game/title_screen.h"

#include <algorithm>
#include <cmath>

#include "core/colour.h"
#include "core/vec3.h"
#include "game/menu_backdrop.h"
#include "render/renderer.h"

const char* const TITLE_WEB_ADDRESS = "www.fezzlefighter.example";
const char* const TITLE_TEXT = "Fezzle Fighter";

namespace {

constexpr float ADDRESS_DROP = 1.6f;
constexpr float MAX_ALPHA = 0.7f;
constexpr float ADDRESS_ALPHA = 0.6f;

} // namespace

// The title slides right from 0.25 W to 0.35 W and grows from 0.8 to 1.2
// high while the time runs out; the address drifts from 0.3 W to where it
// stands centred under the title. Both stop there once the time is out, for
// the fade to the menu, so the last picture shows them lined up.
TitleLayout title_layout(float t, float duration, float w, float h) {
    TitleLayout layout;
    float share = std::clamp(t / duration, 0.0f, 1.0f);
    layout.y = (h - TITLE_TEXT_SIZE) * 0.5f;
    float title_rest = 0.35f * w;
    layout.title_x = title_rest + share * (0.25f * w - title_rest);
    layout.alpha = std::clamp((std::sin(t - 0.5f) + 1.0f) * 0.5f, 0.0f, MAX_ALPHA);
    layout.title_width = TITLE_TEXT_SIZE;
    layout.title_height = (1.0f - (t - duration) * 0.1f) * TITLE_TEXT_SIZE;
    float address_rest = title_rest + 0.5f * (printed_extent(TITLE_TEXT, TITLE_TEXT_SIZE) -
                                              printed_extent(TITLE_WEB_ADDRESS, ADDRESS_TEXT_SIZE));
    layout.address_x = address_rest + share * (0.3f * w - address_rest);
    return layout;
}

bool title_update(MenuHost_c& host, float& countdown, float dt, bool skip) {
    host.set_cursor_texture(-1);
    countdown -= dt;
    if (countdown < 0.0f || skip) {
        host.set_target(GameState::Menu);
        return true;
    }
    return false;
}

void title_draw(Renderer_c& renderer, float countdown, float title_duration) {
    draw_menu_backdrop(renderer);
    if (renderer.texture_cache.gl_name(FONT_TEXTURE) == 0)
        return;
    TitleLayout layout =
        title_layout(countdown, title_duration, renderer.view_width(), renderer.view_height());
    renderer.set_text_size(layout.title_width, layout.title_height);
    renderer.text_printer.set_colour(pack_colour(1.0f, 1.0f, 1.0f, layout.alpha));
    renderer.print(layout.title_x, layout.y, TITLE_TEXT);

    renderer.set_text_size(ADDRESS_TEXT_SIZE, ADDRESS_TEXT_SIZE);
    renderer.text_printer.set_colour(pack_colour(1.0f, 1.0f, 1.0f, ADDRESS_ALPHA * layout.alpha));
    renderer.print(layout.address_x, layout.y + ADDRESS_DROP, TITLE_WEB_ADDRESS);
}
