/*
 * Builds the menu's four pages of items at construction, then drives them from each frame's
 * MenuKeys. update passes the keys on to going back, activating, moving the cursor and changing an
 * option, and sends the results to MenuHost_c and to the settings setters. Each page keeps its own
 * cursor in `selections`, parallel to `pages`, and `history` stacks the pages opened so that Back
 * retraces them. The main page grows and shrinks as "Watch best run" comes and goes, so
 * `resume_item` and the main cursor are shifted with it. The controls page's lines are rebuilt
 * from the bindings only when these differ from the ones last shown.
 */
#include "game/menu.h"

#include "audio/sound_setting.h"
#include "data/level_titles.h"
#include "game/number_format.h"
#include "game/settings.h"

#include <algorithm>
#include <cstdio>

const char* const MENU_CREDITS = "Code, art and music by the Fezzle team";

namespace {

const char* const QUALITY_NAMES[] = {"Low", "Medium", "High"};
const char* const CLOUDS_NAMES[] = {"Change shapes", "Scroll only"};
const char* const GHOSTS_NAMES[] = {"Off", "On"};
const char* const SOUND_NAMES[] = {"Music and sound effects", "Sound effects only", "Off"};
// Volumes in steps of a tenth; option n is n * 10 per cent.
const char* const VOLUME_NAMES[] = {"0%",  "10%", "20%", "30%", "40%", "50%",
                                    "60%", "70%", "80%", "90%", "100%"};
// Converts between a volume in per cent and an option index: option 7 sets 70, and a stored 75
// divides down to option 7.
constexpr int32_t VOLUME_STEP = 10;

// A line made only of text and scale; entry builds on it to make a line with an action that the
// cursor can rest on.
MenuItem label(const char* text, float scale = MENU_ITEM_SCALE) {
    MenuItem item;
    item.text = text;
    item.scale = scale;
    return item;
}

MenuItem entry(const char* text, MenuAction action) {
    MenuItem item = label(text);
    item.selectable = true;
    item.action = action;
    return item;
}

// Copies the option names into the item and clamps `chosen` into their range, so a setting read
// out of range still shows a real option: with three names, 5 shows as option 2 and -1 as option
// 0.
MenuItem choice(const char* text, MenuAction action, std::span<const char* const> names,
                int32_t chosen) {
    MenuItem item = entry(text, action);
    item.options.assign(names.begin(), names.end());
    int32_t last = static_cast<int32_t>(item.options.size()) - 1;
    item.option = chosen < 0 ? 0 : (chosen > last ? last : chosen);
    return item;
}

// Index of the first selectable item, or -1 when there is none; a page's cursor of -1 makes walk
// and selected do nothing there.
int32_t first_selectable(const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].selectable)
            return static_cast<int32_t>(i);
    return -1;
}

// Looks items up by action rather than by position, because the main page's positions shift when
// the watch item is inserted or removed.
int32_t item_with_action(const std::vector<MenuItem>& items, MenuAction action) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].action == action)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace

// Pages are pushed in the order main, settings, controls, quit, so their indices match the
// MENU_*_PAGE constants; selections then gets one starting cursor per page.
Menu_c::Menu_c(bool level_file_read) : level_file(level_file_read) {
    build_main_page(level_file_read);
    build_settings_page();
    build_controls_page();
    build_quit_page();
    for (const Page& items : pages)
        selections.push_back(first_selectable(items));
}

void Menu_c::build_main_page(bool level_file_read) {
    Page items;
    items.push_back(label("Fezzle Fighter", MENU_TITLE_SCALE));
    items.push_back(label(MENU_CREDITS, MENU_CREDITS_SCALE));
    // Two blank, unselectable rows between the credits and the first entry.
    items.push_back(label(""));
    items.push_back(label(""));
    items.push_back(entry("Start story mode", MenuAction::Story));
    // Entry 0 of the titles is the level file, offered only when one was read.
    std::span<const char* const> titles(LEVEL_TITLES);
    items.push_back(choice("Level selection", MenuAction::Level,
                           level_file_read ? titles : titles.subspan(1), 0));
    // Taken before the push, this is the index "Resume" gets; refresh_watch_item keeps it current
    // as the page changes.
    resume_item = static_cast<int32_t>(items.size());
    items.push_back(entry("Resume", MenuAction::Resume));
    items.push_back(entry("Settings", MenuAction::Settings));
    items.push_back(entry("Quit", MenuAction::AskQuit));
    pages.push_back(std::move(items));
}

void Menu_c::build_quit_page() {
    Page items;
    items.push_back(label("Quit? Yes / No", MENU_TITLE_SCALE));
    items.push_back(label(""));
    items.push_back(entry("Yes", MenuAction::Quit));
    items.push_back(entry("No", MenuAction::Back));
    pages.push_back(std::move(items));
}

void Menu_c::set_level_records(std::span<const float> best_seconds) {
    level_best.assign(best_seconds.begin(), best_seconds.end());
    // Without a level file the rebuilt titles start at level 1, so that level_titles[i] lines up
    // with option i as choice built it.
    const int32_t first = level_file ? 0 : 1;
    for (MenuItem& item : pages[MENU_MAIN_PAGE]) {
        if (item.action != MenuAction::Level)
            continue;
        // Built whole before the options point into it: no later growth moves them.
        level_titles.clear();
        for (int32_t level = first; level < LEVEL_TITLE_COUNT; ++level) {
            size_t index = static_cast<size_t>(level);
            // A level past the end of the stored clocks counts as not won.
            bool won = index < level_best.size() && level_best[index] >= 0.0f;
            level_titles.push_back((won ? "* " : "") + std::string(LEVEL_TITLES[index]));
        }
        // The bound on options.size() keeps the copy within the list that choice built.
        for (size_t i = 0; i < level_titles.size() && i < item.options.size(); ++i)
            item.options[i] = level_titles[i].c_str();
    }
}

std::string Menu_c::level_record_line() const {
    char buffer[64];
    return format_level_record(buffer);
}

// Writes only when the main page's cursor is on the level choice and the level it shows has a
// non-negative clock. The option maps back to a level index as in activate: without a level file,
// option 0 is level 1.
const char* Menu_c::format_level_record(std::span<char> buffer) const {
    if (buffer.empty())
        return "";
    buffer[0] = '\0';
    const MenuItem* item = page == MENU_MAIN_PAGE ? selected_item() : nullptr;
    if (item == nullptr || item->action != MenuAction::Level)
        return buffer.data();
    size_t level = static_cast<size_t>(item->option + (level_file ? 0 : 1));
    if (level >= level_best.size() || level_best[level] < 0.0f)
        return buffer.data();
    char clock[32];
    format_level_clock(level_best[level], clock, sizeof clock);
    // snprintf cuts the line to buffer.size() and always terminates it.
    std::snprintf(buffer.data(), buffer.size(), "Won - best time %s", clock);
    return buffer.data();
}

void Menu_c::build_settings_page() {
    Page items;
    items.push_back(label("Settings", MENU_TITLE_SCALE));
    items.push_back(label(""));
    items.push_back(
        choice("Texture quality", MenuAction::TextureQuality, QUALITY_NAMES, texture_quality()));
    items.push_back(choice("Dynamic clouds", MenuAction::Clouds, CLOUDS_NAMES, clouds_mode()));
    items.push_back(choice("Sound", MenuAction::Sound, SOUND_NAMES, sound_setting()));
    // A volume the file gave between two steps shows the step below it.
    items.push_back(choice("Music volume", MenuAction::MusicVolume, VOLUME_NAMES,
                           music_volume() / VOLUME_STEP));
    items.push_back(choice("Effects volume", MenuAction::EffectsVolume, VOLUME_NAMES,
                           effects_volume() / VOLUME_STEP));
    // The ghost setting is a bool, shown as option 1 for on and 0 for off.
    items.push_back(
        choice("Best run ghosts", MenuAction::Ghosts, GHOSTS_NAMES, ghosts_shown() ? 1 : 0));
    items.push_back(entry("Controls", MenuAction::Controls));
    items.push_back(entry("Back", MenuAction::Back));
    pages.push_back(std::move(items));
}

void Menu_c::build_controls_page() {
    Page items;
    items.push_back(label("Controls", MENU_TITLE_SCALE));
    items.push_back(label(""));
    // One Rebind entry per play action, in PlayAction order; play_action records which action each
    // line rebinds, because show_bindings replaces the lines' text.
    for (int32_t action = 0; action < PLAY_ACTION_COUNT; ++action) {
        MenuItem item =
            entry(play_action_label(static_cast<PlayAction>(action)), MenuAction::Rebind);
        item.play_action = action;
        items.push_back(std::move(item));
    }
    items.push_back(entry("Back", MenuAction::Back));
    pages.push_back(std::move(items));
}

// Rebuilt only when the bindings or the wait change, so an idle menu
// allocates nothing.
void Menu_c::show_bindings(const KeyBindings& bindings) {
    // Every rebind that starts, ends or is cancelled clears shown_valid, so the waiting line
    // appears and goes even when the bindings themselves did not change.
    if (shown_valid && shown == bindings)
        return;
    for (MenuItem& item : pages[MENU_CONTROLS_PAGE]) {
        if (item.action != MenuAction::Rebind)
            continue;
        auto action = static_cast<PlayAction>(item.play_action);
        item.text = std::string(play_action_label(action)) + ": " +
                    (item.play_action == rebinding_action
                         ? std::string("press a key (Escape cancels)")
                         : std::string(input_code_name(bindings.code(action))));
    }
    shown = bindings;
    shown_valid = true;
}

// A frame with neither Escape nor a bindable key returns early and leaves the lines alone; either
// outcome ends the wait and marks the lines stale.
void Menu_c::rebind_step(MenuHost_c& host, const MenuKeys& keys) {
    if (keys.escape) {
        rebinding_action = -1;
    } else if (keys.bindable >= 0) {
        host.key_bindings().rebind(static_cast<PlayAction>(rebinding_action), keys.bindable);
        rebinding_action = -1;
    } else {
        return;
    }
    shown_valid = false;
}

void Menu_c::update(MenuHost_c& host, const MenuKeys& keys) {
    host.set_cursor_texture(-1);
    host.play_menu_song();
    // Waiting for a new control: every key is a candidate, none moves the cursor.
    if (rebinding_action >= 0) {
        rebind_step(host, keys);
        show_bindings(host.key_bindings());
        return;
    }
    // Keys are handled in this fixed order within one frame, so Back and Activate in the same
    // frame activate an item on the page that Back led to.
    if (keys.back)
        go_back();
    if (keys.activate)
        activate(host);
    if (keys.up)
        move_selection(-1);
    if (keys.down)
        move_selection(+1);
    if (keys.left)
        change_option(-1);
    if (keys.right)
        change_option(+1);
    // Called every frame, but rebuilds the lines only when the bindings or the wait changed.
    show_bindings(host.key_bindings());
}

bool Menu_c::has_selectable(const Page& items) {
    return first_selectable(items) >= 0;
}

// The cursor wraps around the page, so the last item is one Up from the first.
void Menu_c::move_selection(int32_t step) {
    walk(page, step);
}

// Steps one item at a time whatever the size of `step`, skipping unselectable items; adding
// `count` before the modulo keeps the index non-negative, so on a ten-item page Up from 0 lands on
// 9.
void Menu_c::walk(int32_t page_index, int32_t step) {
    int32_t& chosen = selections[static_cast<size_t>(page_index)];
    const Page& items = pages[static_cast<size_t>(page_index)];
    // Without a selectable item the walk below would never end.
    if (chosen < 0 || step == 0 || !has_selectable(items))
        return;
    int32_t count = static_cast<int32_t>(items.size());
    step = step < 0 ? -1 : 1;
    do {
        chosen = (chosen + step + count) % count;
    } while (!items[static_cast<size_t>(chosen)].selectable);
}

// Clamps rather than wraps: Right on the last option leaves it there but still passes it to the
// setter again.
void Menu_c::change_option(int32_t step) {
    MenuItem* item = selected();
    if (item == nullptr || item->options.empty())
        return;
    int32_t last = static_cast<int32_t>(item->options.size()) - 1;
    int32_t option = item->option + step;
    item->option = option < 0 ? 0 : (option > last ? last : option);
    // The chosen option goes to its setting at once; volumes multiply back by VOLUME_STEP, so
    // option 4 sets 40.
    switch (item->action) {
    case MenuAction::TextureQuality:
        set_texture_quality(item->option);
        break;
    case MenuAction::Clouds:
        set_clouds_mode(item->option);
        break;
    case MenuAction::Ghosts:
        set_ghosts_shown(item->option == 1);
        break;
    case MenuAction::Sound:
        set_sound_setting(item->option);
        break;
    case MenuAction::MusicVolume:
        set_music_volume(item->option * VOLUME_STEP);
        break;
    case MenuAction::EffectsVolume:
        set_effects_volume(item->option * VOLUME_STEP);
        break;
    case MenuAction::Level:
        // Another level may or may not have a best run, so the watch item may need to be added or
        // removed.
        refresh_watch_item();
        break;
    default:
        break;
    }
}

void Menu_c::set_best_runs(std::vector<bool> kept) {
    best_runs = std::move(kept);
    refresh_watch_item();
}

// The option plus one without a level file, so option 0 means level 1; -1 when the page has no
// level choice.
int32_t Menu_c::shown_level() const {
    const Page& main = pages[MENU_MAIN_PAGE];
    const int32_t list = item_with_action(main, MenuAction::Level);
    if (list < 0)
        return -1;
    return main[static_cast<size_t>(list)].option + (level_file ? 0 : 1);
}

// "Watch best run" stands under the level selection only while the level it
// shows has a best run: the items below move down a line for it, and back.
void Menu_c::refresh_watch_item() {
    // Acts only when "the shown level has a kept run" differs from "the item right under the level
    // choice is the watch item". Example: the level choice at 5 and Resume at 6; inserting the
    // watch item at 6 moves Resume to 7, and erasing it moves Resume back to 6 and a cursor that
    // rested on it up to the level choice.
    Page& main = pages[MENU_MAIN_PAGE];
    const int32_t list = item_with_action(main, MenuAction::Level);
    if (list < 0)
        return;
    const int32_t level = shown_level();
    const bool kept = level >= 0 && static_cast<size_t>(level) < best_runs.size() &&
                      best_runs[static_cast<size_t>(level)];
    const int32_t at = list + 1;
    const bool shown = static_cast<size_t>(at) < main.size() &&
                       main[static_cast<size_t>(at)].action == MenuAction::WatchBest;
    if (kept == shown)
        return;
    int32_t& chosen = selections[MENU_MAIN_PAGE];
    if (kept) {
        main.insert(main.begin() + at, entry("Watch best run", MenuAction::WatchBest));
        chosen += chosen >= at ? 1 : 0;
        resume_item += resume_item >= at ? 1 : 0;
        return;
    }
    main.erase(main.begin() + at);
    chosen = chosen == at ? list : chosen - (chosen > at ? 1 : 0);
    resume_item -= resume_item > at ? 1 : 0;
}

void Menu_c::activate(MenuHost_c& host) {
    // The notice is cleared even when nothing turns out to be activated.
    notice.clear();
    MenuItem* item = selected();
    // An item that cannot be selected cannot be activated either, even if the
    // cursor was left on it.
    if (item == nullptr || !item->selectable)
        return;
    switch (item->action) {
    case MenuAction::Resume:
        host.set_resume(true);
        host.set_target(GameState::Play);
        break;
    case MenuAction::Story:
        host.set_target(GameState::Story);
        break;
    case MenuAction::Level:
        // Without a level file the list starts at level 1.
        host.set_level_index(item->option + (level_file ? 0 : 1));
        host.set_target(GameState::Play);
        break;
    case MenuAction::WatchBest:
        host.watch_best_run(shown_level());
        break;
    case MenuAction::Settings:
        if (pages.size() >= 2) {
            history.push_back(page);
            page = MENU_SETTINGS_PAGE;
        }
        break;
    case MenuAction::TextureQuality:
        // Steps the setting itself; the choice shown stays until Left or Right.
        set_texture_quality((texture_quality() + 1) % TEXTURE_QUALITY_COUNT);
        break;
    case MenuAction::Controls:
        // Pushing the current page lets go_back return to it.
        history.push_back(page);
        page = MENU_CONTROLS_PAGE;
        break;
    case MenuAction::Rebind:
        // From the next frame update sends the keys to rebind_step instead; clearing shown_valid
        // makes the line show the wait.
        rebinding_action = item->play_action;
        shown_valid = false;
        break;
    case MenuAction::Back:
        go_back();
        break;
    case MenuAction::AskQuit:
        history.push_back(page);
        page = MENU_QUIT_PAGE;
        // The question always opens on "No": a Return pressed twice by
        // mistake must not end the game.
        selections[MENU_QUIT_PAGE] = item_with_action(pages[MENU_QUIT_PAGE], MenuAction::Back);
        break;
    case MenuAction::Quit:
        host.set_target(GameState::Quit);
        break;
    default:
        break;
    }
}

// Back on the main page does not quit; it only puts the cursor on "Quit".
void Menu_c::go_back() {
    if (!history.empty()) {
        page = history.back();
        history.pop_back();
        return;
    }
    // With an empty history only the cursor moves; on a page without an AskQuit item nothing
    // happens.
    int32_t quit = item_with_action(pages[static_cast<size_t>(page)], MenuAction::AskQuit);
    if (quit >= 0)
        selections[static_cast<size_t>(page)] = quit;
}

void Menu_c::set_resume_available(bool available) {
    // Does nothing until build_main_page has recorded Resume's index.
    if (resume_item < 0)
        return;
    pages[MENU_MAIN_PAGE][static_cast<size_t>(resume_item)].selectable = available;
    int32_t chosen = selections[MENU_MAIN_PAGE];
    if (!available && chosen == resume_item)
        walk(MENU_MAIN_PAGE, +1);
}

void Menu_c::back_from_play(int32_t level_index, bool resume_available) {
    Page& main = pages[MENU_MAIN_PAGE];
    int32_t list = item_with_action(main, MenuAction::Level);
    if (list >= 0) {
        MenuItem& levels = main[static_cast<size_t>(list)];
        // After the last level the index runs one past the list: show the last.
        int32_t last = static_cast<int32_t>(levels.options.size()) - 1;
        // Without a level file level 3 is option 2, and an index past the end of the list clamps
        // to the last option.
        levels.option = std::clamp(level_index - (level_file ? 0 : 1), 0, last);
    }
    // Done before the Resume handling, since inserting or removing the watch item can move
    // resume_item.
    refresh_watch_item();
    set_resume_available(resume_available);
    page = MENU_MAIN_PAGE;
    // Clearing the history means that Back right after play does not lead into the pages opened
    // before it.
    history.clear();
    if (resume_available)
        selections[MENU_MAIN_PAGE] = resume_item;
}

// Null when the current page has nothing selectable (a cursor of -1).
MenuItem* Menu_c::selected() {
    int32_t chosen = selections[static_cast<size_t>(page)];
    if (chosen < 0)
        return nullptr;
    return &pages[static_cast<size_t>(page)][static_cast<size_t>(chosen)];
}

const MenuItem* Menu_c::selected_item() const {
    // The const lookup reuses the non-const one and only reads through it.
    return const_cast<Menu_c*>(this)->selected();
}
