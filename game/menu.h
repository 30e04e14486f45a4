// The menu: the screen between the title and play. It owns two pages of items
// (the main page and the settings page), the selected item of each and the
// history of pages opened, all kept across visits so that coming back from
// play shows the page and the item last chosen.
//
// Data flows in from the menu controls of a frame (MenuKeys) and out to the
// game through MenuHost_c (the next screen, the level to start, resume) and to
// the process-wide settings (texture quality, clouds, sound), which take
// effect where they are read. The menu draws itself into the renderer's
// batches. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/menu_host.h"
#include "game/menu_item.h"
#include "game/menu_keys.h"

class Renderer_c;

inline constexpr int32_t MENU_MAIN_PAGE = 0;
inline constexpr int32_t MENU_SETTINGS_PAGE = 1;
inline constexpr int32_t MENU_CONTROLS_PAGE = 2;
inline constexpr int32_t MENU_QUIT_PAGE = 3;

// The line under the title on the main page.
extern const char* const MENU_CREDITS;

class Menu_c {
  public:
    // Builds both pages; reads the level file's presence and the current
    // settings, so it is made after the command line was read. The level
    // selection offers "00 - Load from file" only when a level file was read.
    explicit Menu_c(bool level_file_read);

    // One frame of the menu: hides the cursor, asks for the menu song, then
    // acts on back, activate, up, down, left and right in that order. While
    // a control is being rebound, the frame's first bindable control binds
    // it instead (swapping with the action that had it) and Escape cancels.
    void update(MenuHost_c& host, const MenuKeys& keys);
    // The backdrop and the current page; nothing but the backdrop until the
    // font exists. The overlay build adds the music line.
    void draw(Renderer_c& renderer, const MenuHost_c& host) const;

    // Enables or disables "Resume". Disabling it while the cursor rests on it
    // moves the cursor on, so it never rests on an item it cannot activate.
    void set_resume_available(bool available);
    // The player left a level for the menu: the level selection shows
    // `level_index` (the level played, as the game numbers it), and when the
    // level can go on the main page opens with the cursor on "Resume", so
    // that a stray Return continues rather than starts something anew.
    void back_from_play(int32_t level_index, bool resume_available);

    // The best clock of each level, indexed like the titles (0 the level
    // file, 1 ... 20 the built-in levels); negative for a level not won.
    // Won levels get a "* " before their title in the level selection.
    void set_level_records(std::span<const float> best_seconds);
    // Which levels have a best run, indexed like the titles: the main page
    // offers "Watch best run" under the level selection for those.
    void set_best_runs(std::vector<bool> kept);
    // The level the selection shows, as the game numbers it.
    int32_t shown_level() const;
    // The line under the main page for the level the selection shows:
    // "Won - best time 00:42.350", or "" when it was not won or the cursor
    // is elsewhere.
    std::string level_record_line() const;
    // The same into `buffer` (cut to fit), for drawing without allocating; "" for none.
    const char* format_level_record(std::span<char> buffer) const;

    // A line for the player under the main page's items (a replay that could
    // not be played, say), until the next item is activated. Empty: none.
    void set_notice(std::string text) { notice = std::move(text); }
    const std::string& current_notice() const { return notice; }
    void move_selection(int32_t step);
    void change_option(int32_t step);
    void activate(MenuHost_c& host);
    void go_back();
    // The play action waiting for its new control, or -1.
    int32_t rebinding() const { return rebinding_action; }

    // --- read by the game and by tests ---
    int32_t current_page() const { return page; }
    int32_t selection() const { return selections[static_cast<size_t>(page)]; }
    std::span<const MenuItem> items() const { return pages[static_cast<size_t>(page)]; }
    // The selected item of the current page, or nullptr.
    const MenuItem* selected_item() const;
    // What item `index` of the current page shows: its text, or for an item
    // with options the text, the marks and the chosen option.
    std::string item_label(int32_t index) const;
    // The same into `buffer` (cut to fit, always terminated), for drawing
    // without allocating. Returns buffer.
    static const char* format_label(const MenuItem& item, bool selected, std::span<char> buffer);
    // The chosen option of an item with options, between its marks
    // ("< High >"); "" for an item without options. Returns buffer.
    static const char* format_value(const MenuItem& item, bool selected, std::span<char> buffer);

  private:
    using Page = std::vector<MenuItem>;

    void build_main_page(bool level_file_read);
    void build_settings_page();
    void build_controls_page();
    void build_quit_page();
    void refresh_watch_item();
    // The controls page's lines show `bindings`, or the wait for a new control.
    void show_bindings(const KeyBindings& bindings);
    void rebind_step(MenuHost_c& host, const MenuKeys& keys);
    MenuItem* selected();
    // move_selection on any page.
    void walk(int32_t page_index, int32_t step);
    static bool has_selectable(const Page& items);

    int32_t page = MENU_MAIN_PAGE;
    std::vector<int32_t> history;    // pages to go back to, last on top
    std::vector<int32_t> selections; // per page; -1 when it has nothing selectable
    std::vector<Page> pages;
    int32_t resume_item = -1;    // index of "Resume" on the main page
    std::vector<bool> best_runs; // by level index
    bool level_file = false;
    std::string notice;
    std::vector<std::string> level_titles; // the level list's titles with their marks
    std::vector<float> level_best;         // by level index; negative: not won
    int32_t rebinding_action = -1;
    KeyBindings shown;        // what the controls page's lines show
    bool shown_valid = false; // false: the lines must be rebuilt
};
