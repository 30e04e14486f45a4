/*
 * Draws the menu's current page as text and formats item labels both for drawing and for the
 * tests' item_label. Items run down from ITEMS_TOP, each line as tall as its own scaled size, and
 * the values of items with options line up in one column measured from the page's labels. Under
 * the items come the notice, on the main page only, and the chosen level's record; the overlay
 * build adds a music status line at the bottom of the view.
 */
#include <algorithm>
#include <cstdio>

#include "game/menu.h"
#include "game/menu_backdrop.h"
#include "render/renderer.h"

namespace {

constexpr float ITEMS_TOP = 2.5f;
constexpr float ITEMS_LEFT = 0.3f; // of the view width
constexpr float ITEM_SIZE = 0.5f;  // times the item's scale
constexpr float CURSOR_OFFSET = 0.5f;
constexpr uint32_t DIM_COLOUR = 0xb2b2b280;
constexpr uint32_t SELECTED_COLOUR = 0xff0000ff;
constexpr uint32_t PLAIN_COLOUR = 0xffffffff;
constexpr uint32_t MUSIC_COLOUR = 0xffff00ff;
constexpr uint32_t NOTICE_COLOUR = 0xff4040ff;

// Long enough for any label the pages hold.
constexpr size_t LABEL_SIZE = 128;

// An item with no options, or with an option of -1, prints as plain text.
bool shows_value(const MenuItem& item) {
    return item.option >= 0 && item.option < static_cast<int32_t>(item.options.size());
}

// Where the values of a page's items with options start: one column after the
// longest of their labels, so that the values line up under each other.
float value_column(std::span<const MenuItem> list) {
    float column = 0.0f;
    for (const MenuItem& item : list)
        if (shows_value(item))
            column = std::max(column, printed_width(item.text, item.scale * ITEM_SIZE) +
                                          printed_width(": ", item.scale * ITEM_SIZE));
    return column;
}

} // namespace

// The marks tell which way Left and Right can still move the choice, and only
// on the selected item.
const char* Menu_c::format_value(const MenuItem& item, bool selected, std::span<char> buffer) {
    if (buffer.empty())
        return "";
    buffer[0] = '\0';
    if (!shows_value(item))
        return buffer.data();
    int32_t count = static_cast<int32_t>(item.options.size());
    // Selected on option 0 of three names the value reads "  Low >"; unselected, both marks are
    // spaces, so the width does not change.
    char left = selected && item.option > 0 ? '<' : ' ';
    char right = selected && item.option < count - 1 ? '>' : ' ';
    std::snprintf(buffer.data(), buffer.size(), "%c %s %c", left,
                  item.options[static_cast<size_t>(item.option)], right);
    return buffer.data();
}

const char* Menu_c::format_label(const MenuItem& item, bool selected, std::span<char> buffer) {
    if (buffer.empty())
        return "";
    if (!shows_value(item)) {
        std::snprintf(buffer.data(), buffer.size(), "%s", item.text.c_str());
        return buffer.data();
    }
    // format_value writes into its own buffer, because `buffer` is the outer snprintf's output.
    char value[LABEL_SIZE];
    std::snprintf(buffer.data(), buffer.size(), "%s: %s", item.text.c_str(),
                  format_value(item, selected, value));
    return buffer.data();
}

std::string Menu_c::item_label(int32_t index) const {
    std::span<const MenuItem> list = items();
    if (index < 0 || index >= static_cast<int32_t>(list.size()))
        return {};
    char buffer[LABEL_SIZE];
    // Passes whether this is the current selection, so that the marks match what draw shows.
    return format_label(list[static_cast<size_t>(index)], index == selection(), buffer);
}

void Menu_c::draw(Renderer_c& renderer, const MenuHost_c& host) const {
    draw_menu_backdrop(renderer);
    // Until the font texture has a GL name, only the backdrop is drawn.
    if (renderer.texture_cache.gl_name(FONT_TEXTURE) == 0)
        return;

    float x = ITEMS_LEFT * renderer.view_width();
    float y = ITEMS_TOP;
    std::span<const MenuItem> list = items();
    // Computed once for the page, so every value on it starts at the same x.
    const float column = value_column(list);
    char buffer[LABEL_SIZE];
    for (size_t i = 0; i < list.size(); ++i) {
        const MenuItem& item = list[i];
        bool chosen = static_cast<int32_t>(i) == selection();
        float size = item.scale * ITEM_SIZE;
        renderer.set_text_size(size, size);
        // Unselectable lines are dimmed even when the cursor rests on them; otherwise the selected
        // line takes the selected colour.
        uint32_t colour = !item.selectable ? DIM_COLOUR : (chosen ? SELECTED_COLOUR : PLAIN_COLOUR);
        renderer.text_printer.set_colour(colour);
        if (shows_value(item)) {
            std::snprintf(buffer, sizeof buffer, "%s: ", item.text.c_str());
            // The label is printed before format_value writes the value into the same buffer.
            renderer.print(x, y, buffer);
            renderer.print(x + column, y, format_value(item, chosen, buffer));
        } else {
            renderer.print(x, y, format_label(item, chosen, buffer));
        }
        if (chosen) {
            renderer.text_printer.set_colour(SELECTED_COLOUR);
            renderer.print(x - CURSOR_OFFSET, y, ">");
        }
        // y advances by each item's own size, so a title at a larger scale pushes the lines below
        // it further down.
        y += size;
    }
    if (!notice.empty() && page == MENU_MAIN_PAGE) {
        renderer.set_text_size(ITEM_SIZE * 0.6f, ITEM_SIZE * 0.6f);
        renderer.text_printer.set_colour(NOTICE_COLOUR);
        renderer.print(x, y + ITEM_SIZE * 0.5f, notice.c_str());
        y += ITEM_SIZE * 0.6f;
    }
    // The chosen level's record, below the items rather than after its
    // title, where it would run off the screen.
    char record[64];
    if (format_level_record(record)[0] != '\0') {
        renderer.set_text_size(ITEM_SIZE * 0.6f, ITEM_SIZE * 0.6f);
        renderer.text_printer.set_colour(PLAIN_COLOUR);
        renderer.print(x, y + ITEM_SIZE * 0.5f, record);
    }

    if (renderer.is_overlay_build()) {
        renderer.set_text_size(ITEM_SIZE, ITEM_SIZE);
        renderer.text_printer.set_colour(MUSIC_COLOUR);
        // A null music status shows as "Stopped".
        renderer.print_lines(0.0f, renderer.view_height() - ITEM_SIZE, "Music: %s",
                             host.music_status() != nullptr ? host.music_status() : "Stopped");
    }
}
