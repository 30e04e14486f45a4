/*
 * Checks Menu_c's behaviour through Menu_c::update, which takes the MenuKeys that read_menu_keys
 * makes from a ScriptedInput_c frame and either reports into a FakeHost_c (target state, level
 * index, resume, watched run, key bindings, cursor and song requests) or writes the process-wide
 * settings. The fixture resets those settings on entry and exit, and its press helper precedes
 * every frame with an all-up one, because a key still down from the frame before reads as held and
 * moves nothing. The menu has a main page, a settings page with a controls page under it, and a
 * Yes/No quit page; each page keeps its own selection, and the level selection row carries an
 * option list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_setting.h"
#include "data/level_titles.h"
#include "game/menu.h"
#include "game/settings.h"
#include "screen_fakes.h"

namespace {

// The menu writes process-wide settings; every test starts from the defaults.
struct MenuTest : ::testing::Test {
    // Records everything the menu asks of the game; several tests assign a fresh one per case so
    // one case's requests cannot satisfy the next.
    FakeHost_c host;
    ScriptedInput_c input;

    // Resetting in both the constructor and the destructor keeps a test's setting changes from
    // reaching the next test, whichever order they run in.
    MenuTest() { reset_settings(); }
    ~MenuTest() override { reset_settings(); }
    static void reset_settings() {
        // These defaults are what the cases below start from: quality 2 shows as "High", music at
        // 70 %, effects at 100 %.
        set_texture_quality(2);
        set_clouds_mode(CLOUDS_SCROLL_ONLY);
        set_ghosts_shown(true);
        set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
        set_music_volume(MUSIC_VOLUME_DEFAULT);
        set_effects_volume(VOLUME_PERCENT_MAX);
    }

    // One menu frame with the given keys pressed (after a frame, unseen by
    // the menu, where every key was up).
    void press(Menu_c& menu, std::initializer_list<int> codes) {
        // The all-up frame is read but not given to the menu; it turns a key pressed in two calls
        // in a row into two fresh presses instead of one press and a hold.
        input.frame({});
        menu.update(host, read_menu_keys(input.frame(codes)));
    }
    void press_times(Menu_c& menu, int code, int times) {
        for (int i = 0; i < times; ++i)
            press(menu, {code});
    }
    static std::string selected_text(const Menu_c& menu) {
        const MenuItem* item = menu.selected_item();
        return item != nullptr ? item->text : "<none>";
    }
    // Puts the cursor on the item called `text` of the current page.
    void select(Menu_c& menu, const std::string& text) {
        // The cursor wraps, so the Up presses only move the starting point; up to ten Down presses
        // then go round the page until the wanted item is selected, and the ASSERT fails if it
        // never is. A failed ASSERT returns from this helper only, and the calling test goes on.
        press_times(menu, KEY_UP, 10);
        for (int i = 0; i < 10 && selected_text(menu) != text; ++i)
            press(menu, {KEY_DOWN});
        ASSERT_EQ(selected_text(menu), text);
    }
    void open_settings(Menu_c& menu) {
        select(menu, "Settings");
        press(menu, {KEY_RETURN});
        ASSERT_EQ(menu.current_page(), MENU_SETTINGS_PAGE);
    }
};

// The main page has nine items: title, credits, two blank spacers, and five actions. The title is
// scaled 1.1 and the credits 0.8 and cannot be selected. The level list has the 20 levels, plus a
// first entry for a level file when the menu is built with true.
TEST_F(MenuTest, PagesAsBuilt) {
    Menu_c menu(false);
    std::vector<std::string> texts;
    for (const MenuItem& item : menu.items())
        texts.push_back(item.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Fezzle Fighter", MENU_CREDITS, "", "", "Start story mode",
                                        "Level selection", "Resume", "Settings", "Quit"}));
    EXPECT_FLOAT_EQ(menu.items()[0].scale, 1.1f);
    EXPECT_FLOAT_EQ(menu.items()[1].scale, 0.8f);
    EXPECT_FALSE(menu.items()[1].selectable);
    EXPECT_TRUE(menu.items()[6].selectable); // "Resume" is available at first
    EXPECT_EQ(menu.items()[5].options.size(), 20u);
    EXPECT_STREQ(menu.items()[5].options.front(), "01 - Kill n Escape");
    EXPECT_EQ(Menu_c(true).items()[5].options.size(), 21u);
}

// W and S act as Up and Down. The five selectable main items form a ring: one Up from the top
// reaches "Quit", and a fifth Down comes back to "Start story mode". With "Resume" unavailable,
// three Ups go Quit, Settings, Level selection.
TEST_F(MenuTest, CursorWrapsAroundThePage) {
    struct Case {
        const char* name;
        bool resume_available;
        std::vector<int> keys;
        const char* selected;
    };
    const Case cases[] = {
        {"at start", true, {}, "Start story mode"},
        {"up at the top goes to the bottom", true, {KEY_UP}, "Quit"},
        {"up twice from the top", true, {KEY_W, KEY_UP}, "Settings"},
        {"down once", true, {KEY_DOWN}, "Level selection"},
        {"down four times", true, {KEY_DOWN, KEY_S, KEY_DOWN, KEY_S}, "Quit"},
        {"a fifth down comes round to the top",
         true,
         {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN},
         "Start story mode"},
        {"down then up with W", true, {KEY_DOWN, KEY_DOWN, KEY_W}, "Level selection"},
        {"round the bottom past an unavailable Resume",
         false,
         {KEY_UP, KEY_UP, KEY_UP},
         "Level selection"},
    };
    // A fresh menu per case, so every key list starts from "Start story mode".
    for (const Case& c : cases) {
        Menu_c menu(false);
        menu.set_resume_available(c.resume_available);
        for (int key : c.keys)
            press(menu, {key});
        EXPECT_EQ(selected_text(menu), c.selected) << c.name;
    }
}

// "Resume" drops out of the cursor's path only while it is unavailable; once it is made available
// again, the next Down lands on it.
TEST_F(MenuTest, UnavailableResumeIsSkipped) {
    Menu_c menu(false);
    menu.set_resume_available(false);
    select(menu, "Level selection");
    press(menu, {KEY_DOWN});
    EXPECT_EQ(selected_text(menu), "Settings");
    press(menu, {KEY_UP});
    EXPECT_EQ(selected_text(menu), "Level selection");
    menu.set_resume_available(true);
    press(menu, {KEY_DOWN});
    EXPECT_EQ(selected_text(menu), "Resume");
}

// Disabling "Resume" under the cursor must not leave a way to activate it.
TEST_F(MenuTest, DisablingResumeUnderTheCursorMovesItOn) {
    // The cursor moves on to the next selectable item, so Return opens the settings page instead
    // of resuming: the host sees neither resume nor a target.
    Menu_c menu(false);
    select(menu, "Resume");
    menu.set_resume_available(false);
    EXPECT_EQ(selected_text(menu), "Settings");
    press(menu, {KEY_RETURN});
    EXPECT_FALSE(host.resume);
    EXPECT_EQ(host.target, GameState::None);
}

// With a level file the list starts at "00 - Load from file". "<" shows while an earlier option
// exists and ">" while a later one does, and only on the selected row. The list does not wrap: one
// Right plus 30 D presses stop at level 20. Level 20 has no best run, so "Resume" follows
// directly.
TEST_F(MenuTest, LevelListMarks) {
    Menu_c menu(true);
    select(menu, "Level selection");
    const int row = 5;
    EXPECT_EQ(menu.item_label(row), "Level selection:   00 - Load from file >");
    press(menu, {KEY_RIGHT});
    EXPECT_EQ(menu.item_label(row), "Level selection: < 01 - Kill n Escape >");
    press_times(menu, KEY_D, 30);
    EXPECT_EQ(menu.item_label(row), "Level selection: < 20 - Long fall of death  ");
    press(menu, {KEY_DOWN});
    EXPECT_EQ(menu.item_label(row), "Level selection:   20 - Long fall of death  ");
    EXPECT_EQ(menu.item_label(row + 1), "Resume");
}

// Without a level file option 0 is level 1, so 0 and 3 Rights start levels 1 and 4; with a file,
// option 0 is the file's level 0. Forty Rights stop at level 20 either way. Space activates like
// Return.
TEST_F(MenuTest, LevelChosenStartsThatLevel) {
    struct Case {
        bool level_file;
        int rights;
        int level_index;
    };
    const Case cases[] = {{false, 0, 1}, {false, 3, 4}, {false, 40, 20},
                          {true, 0, 0},  {true, 1, 1},  {true, 40, 20}};
    for (const Case& c : cases) {
        host = FakeHost_c();
        Menu_c menu(c.level_file);
        select(menu, "Level selection");
        press_times(menu, KEY_RIGHT, c.rights);
        press(menu, {KEY_SPACE});
        EXPECT_EQ(host.level_index, c.level_index) << c.level_file << " " << c.rights;
        EXPECT_EQ(host.target, GameState::Play);
        EXPECT_FALSE(host.resume);
    }
}

// "Watch best run" stands under the level selection only while it shows a
// level with a best run, plays that one, and leaves the items below where
// the cursor finds them.
TEST_F(MenuTest, WatchBestRunIsOfferedForALevelThatHasOne) {
    // Best runs are indexed by level number; only level 3 has one.
    Menu_c menu(false);
    std::vector<bool> kept(LEVEL_TITLE_COUNT, false);
    kept[3] = true;
    menu.set_best_runs(kept);
    select(menu, "Level selection");
    press(menu, {KEY_DOWN});
    // Level 1 is shown and has no best run, so no extra line is inserted and Down goes straight to
    // "Resume".
    EXPECT_EQ(selected_text(menu), "Resume"); // level 1 has none
    press(menu, {KEY_UP});
    press_times(menu, KEY_RIGHT, 2); // level 3
    press(menu, {KEY_DOWN});
    ASSERT_EQ(selected_text(menu), "Watch best run");
    press(menu, {KEY_RETURN});
    EXPECT_EQ(host.watched, 3);
    // Watching records the level in the host and sets no target.
    EXPECT_EQ(host.target, GameState::None); // the game starts the run itself
    // Another level takes the line away, and the cursor stays on its row.
    press(menu, {KEY_UP});
    press(menu, {KEY_RIGHT});
    press(menu, {KEY_DOWN});
    EXPECT_EQ(selected_text(menu), "Resume");
    menu.set_resume_available(true);
    // Back from play shows level 3 again, so the "Watch best run" line returns above "Resume"
    // while the cursor stays on "Resume".
    menu.back_from_play(3, true);
    EXPECT_EQ(selected_text(menu), "Resume");
    press(menu, {KEY_UP});
    EXPECT_EQ(selected_text(menu), "Watch best run");
}

// Story starts without resume, Resume goes to Play with resume, and Quit sets no target because it
// opens the quit page. None of them sets a level index, which stays -1 in the fresh host.
TEST_F(MenuTest, ActionsSetTheTarget) {
    struct Case {
        const char* item;
        GameState target;
        bool resume;
    };
    const Case cases[] = {{"Start story mode", GameState::Story, false},
                          {"Resume", GameState::Play, true},
                          {"Quit", GameState::None, false}}; // it asks first
    for (const Case& c : cases) {
        host = FakeHost_c();
        Menu_c menu(false);
        select(menu, c.item);
        press(menu, {KEY_RETURN});
        EXPECT_EQ(host.target, c.target) << c.item;
        EXPECT_EQ(host.resume, c.resume) << c.item;
        EXPECT_EQ(host.level_index, -1) << c.item;
    }
}

// Option lists do not wrap: a third Right on Sound stays on "Off", and Right from the last clouds
// option stays put. Sound's first option has value 0. Three Lefts stop texture quality at 0,
// "Low". Captureless lambdas turn the ghosts flag into an int so that every case can use the same
// function pointer.
TEST_F(MenuTest, SettingsFollowTheOptions) {
    struct Case {
        const char* item;
        std::vector<int> keys;
        const char* shown;
        int (*setting)();
        int value;
    };
    const Case cases[] = {
        {"Sound", {KEY_RIGHT, KEY_RIGHT}, "Off", sound_setting, SOUND_OFF},
        {"Sound", {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, "Off", sound_setting, SOUND_OFF},
        {"Sound", {KEY_RIGHT, KEY_LEFT, KEY_A}, "Music and sound effects", sound_setting, 0},
        {"Dynamic clouds", {KEY_LEFT}, "Change shapes", clouds_mode, CLOUDS_CHANGE_SHAPES},
        {"Dynamic clouds", {KEY_RIGHT}, "Scroll only", clouds_mode, CLOUDS_SCROLL_ONLY},
        {"Texture quality", {KEY_LEFT, KEY_LEFT, KEY_LEFT}, "Low", texture_quality, 0},
        {"Texture quality", {KEY_LEFT, KEY_RIGHT}, "High", texture_quality, 2},
        {"Best run ghosts", {KEY_LEFT}, "Off", [] { return ghosts_shown() ? 1 : 0; }, 0},
        {"Best run ghosts", {KEY_LEFT, KEY_RIGHT}, "On", [] { return ghosts_shown() ? 1 : 0; }, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults, because the previous case wrote the global settings.
        reset_settings();
        Menu_c menu(false);
        open_settings(menu);
        select(menu, c.item);
        for (int key : c.keys)
            press(menu, {key});
        // The text shown is the item's options entry at its current option index.
        EXPECT_STREQ(
            menu.selected_item()->options[static_cast<size_t>(menu.selected_item()->option)],
            c.shown)
            << c.item;
        EXPECT_EQ(c.setting(), c.value) << c.item;
    }
}

// The settings are changed before the menu is built, and the settings page shows them. Arrows
// appear only on the selected row: "Medium" is a middle option, so it has both.
TEST_F(MenuTest, SettingsPageShowsTheCurrentSettings) {
    set_texture_quality(1);
    set_clouds_mode(CLOUDS_CHANGE_SHAPES);
    set_sound_setting(SOUND_EFFECTS_ONLY);
    Menu_c menu(false);
    open_settings(menu);
    EXPECT_EQ(selected_text(menu), "Texture quality");
    EXPECT_EQ(menu.item_label(2), "Texture quality: < Medium >");
    EXPECT_EQ(menu.item_label(3), "Dynamic clouds:   Change shapes  ");
    EXPECT_EQ(menu.item_label(4), "Sound:   Sound effects only  ");
    EXPECT_EQ(menu.item_label(7), "Best run ghosts:   On  ");
}

// Return on texture quality steps the stored quality round from 2 to 0 and then to 1, while the
// label still shows "High".
TEST_F(MenuTest, ReturnOnTextureQualityStepsTheSettingOnly) {
    Menu_c menu(false);
    open_settings(menu);
    press(menu, {KEY_RETURN});
    EXPECT_EQ(texture_quality(), 0);
    EXPECT_EQ(menu.item_label(2), "Texture quality: < High  ");
    press(menu, {KEY_RETURN});
    EXPECT_EQ(texture_quality(), 1);
}

// Escape on the settings page returns to the main page with the cursor on "Settings". Back on the
// main page only moves the cursor to "Quit", and Escape on the quit page returns there. Reopened,
// the settings page still has "Dynamic clouds" selected, one Down below its first item, and its
// "Back" item returns to the main page as well.
TEST_F(MenuTest, BackReturnsToTheMainPageThenFindsQuit) {
    Menu_c menu(false);
    open_settings(menu);
    press(menu, {KEY_DOWN});
    press(menu, {KEY_ESCAPE});
    EXPECT_EQ(menu.current_page(), MENU_MAIN_PAGE);
    EXPECT_EQ(selected_text(menu), "Settings");
    EXPECT_EQ(host.target, GameState::None);

    press(menu, {KEY_BACKSPACE});
    EXPECT_EQ(selected_text(menu), "Quit");
    EXPECT_EQ(host.target, GameState::None);
    press(menu, {KEY_RETURN});
    EXPECT_EQ(menu.current_page(), MENU_QUIT_PAGE);
    press(menu, {KEY_ESCAPE});
    EXPECT_EQ(selected_text(menu), "Quit");
    EXPECT_EQ(host.target, GameState::None);

    // The settings page kept its own selection, and "Back" goes back too.
    press(menu, {KEY_UP});
    press(menu, {KEY_RETURN});
    EXPECT_EQ(selected_text(menu), "Dynamic clouds");
    select(menu, "Back");
    press(menu, {KEY_SPACE});
    EXPECT_EQ(menu.current_page(), MENU_MAIN_PAGE);
}

// Two frames give two song requests, one per update; the cursor texture is -1 after them.
TEST_F(MenuTest, EveryFrameHidesTheCursorAndAsksForTheMenuSong) {
    Menu_c menu(false);
    press(menu, {});
    press(menu, {});
    EXPECT_EQ(host.cursor_texture, -1);
    EXPECT_EQ(host.song_requests, 2);
}

// Moves of one frame act in a fixed order: back, activate, up, down, left, right.
TEST_F(MenuTest, MovesOfOneFrameActInOrder) {
    // Back acts before Up: Escape puts the cursor on "Quit", and Up then moves it to "Settings".
    Menu_c menu(false);
    press(menu, {KEY_UP, KEY_ESCAPE}); // back first puts the cursor on "Quit", then up
    EXPECT_EQ(selected_text(menu), "Settings");
    select(menu, "Level selection");
    press(menu, {KEY_RIGHT, KEY_RETURN}); // activate before the choice moves
    // Activation acts before Right, so level 1 starts rather than level 2.
    EXPECT_EQ(host.level_index, 1);

    Menu_c other(false);
    open_settings(other);
    // Back returns to the main page with "Settings" selected, and the activation in the same frame
    // opens the settings page again.
    press(other, {KEY_ESCAPE, KEY_RETURN}); // back to the main page, then "Settings" again
    EXPECT_EQ(other.current_page(), MENU_SETTINGS_PAGE);
}

// Pad buttons are given as {pad, code} pairs. Each key or button sets exactly its own move on the
// frame it goes down and nothing while it stays down.
TEST_F(MenuTest, KeysAndPadButtonsOfEachMove) {
    struct Case {
        int code;
        bool pad;
        bool MenuKeys::*move;
    };
    const Case cases[] = {
        {KEY_ESCAPE, false, &MenuKeys::back},
        {KEY_BACKSPACE, false, &MenuKeys::back},
        {PAD_BACK, true, &MenuKeys::back},
        {KEY_RETURN, false, &MenuKeys::activate},
        {KEY_SPACE, false, &MenuKeys::activate},
        {PAD_START, true, &MenuKeys::activate},
        {PAD_A, true, &MenuKeys::activate},
        {KEY_UP, false, &MenuKeys::up},
        {KEY_W, false, &MenuKeys::up},
        {PAD_DPAD_UP, true, &MenuKeys::up},
        {KEY_DOWN, false, &MenuKeys::down},
        {KEY_S, false, &MenuKeys::down},
        {PAD_DPAD_DOWN, true, &MenuKeys::down},
        {KEY_LEFT, false, &MenuKeys::left},
        {KEY_A, false, &MenuKeys::left},
        {PAD_DPAD_LEFT, true, &MenuKeys::left},
        {KEY_RIGHT, false, &MenuKeys::right},
        {KEY_D, false, &MenuKeys::right},
        {PAD_DPAD_RIGHT, true, &MenuKeys::right},
    };
    // All six moves, so each case can check that no other move is set.
    bool MenuKeys::*const all[] = {&MenuKeys::back, &MenuKeys::activate, &MenuKeys::up,
                                   &MenuKeys::down, &MenuKeys::left,     &MenuKeys::right};
    for (const Case& c : cases) {
        // A release frame first, so the next frame is a fresh press.
        input.frame({});
        // Pressed: the move acts, and no other.
        MenuKeys keys = c.pad ? read_menu_keys(input.frame({}, {{0, c.code}}))
                              : read_menu_keys(input.frame({c.code}));
        for (auto move : all)
            EXPECT_EQ(keys.*move, move == c.move) << c.code;
        // Still held in the next frame: nothing.
        MenuKeys held = c.pad ? read_menu_keys(input.frame({}, {{0, c.code}}))
                              : read_menu_keys(input.frame({c.code}));
        for (auto move : all)
            EXPECT_FALSE(held.*move) << c.code;
    }
    // The second pad does not steer the menu.
    input.frame({});
    // Buttons on pad 1 set no move; the cases above used pad 0.
    MenuKeys other = read_menu_keys(input.frame({}, {{1, PAD_START}, {1, PAD_DPAD_DOWN}}));
    EXPECT_FALSE(other.activate);
    EXPECT_FALSE(other.down);
}

// "Quit" asks first; only "Yes" ends the game. The question opens on "No".
TEST_F(MenuTest, QuitAsksBeforeQuitting) {
    // The quit page has two items and opens on "No". "Yes" lies one Up above it and, by wrapping,
    // one Down below it. "No", Escape and Backspace all return to the main page with "Quit"
    // selected. Only "Yes" sets Quit, and the page stays where it is.
    struct Case {
        const char* name;
        std::vector<int> keys; // after Return on "Quit"
        GameState target;
        int32_t page;
        const char* selected;
    };
    const Case cases[] = {
        {"the question", {}, GameState::None, MENU_QUIT_PAGE, "No"},
        {"No", {KEY_RETURN}, GameState::None, MENU_MAIN_PAGE, "Quit"},
        {"Escape", {KEY_ESCAPE}, GameState::None, MENU_MAIN_PAGE, "Quit"},
        {"Backspace", {KEY_BACKSPACE}, GameState::None, MENU_MAIN_PAGE, "Quit"},
        {"Yes above", {KEY_UP, KEY_RETURN}, GameState::Quit, MENU_QUIT_PAGE, "Yes"},
        {"Yes round the bottom", {KEY_DOWN, KEY_SPACE}, GameState::Quit, MENU_QUIT_PAGE, "Yes"},
        {"No, then asked again", {KEY_RETURN, KEY_RETURN}, GameState::None, MENU_QUIT_PAGE, "No"},
    };
    for (const Case& c : cases) {
        host = FakeHost_c();
        Menu_c menu(false);
        press(menu, {KEY_UP}); // the bottom item, one Up from the top
        ASSERT_EQ(selected_text(menu), "Quit");
        press(menu, {KEY_RETURN});
        for (int key : c.keys)
            press(menu, {key});
        EXPECT_EQ(host.target, c.target) << c.name;
        EXPECT_EQ(menu.current_page(), c.page) << c.name;
        EXPECT_EQ(selected_text(menu), c.selected) << c.name;
    }
    Menu_c menu(false);
    select(menu, "Quit");
    press(menu, {KEY_RETURN});
    // The quit page's first line is the question, with both answers in it.
    EXPECT_EQ(menu.item_label(0), "Quit? Yes / No");
}

// Back from a level, the selection shows the level played and, while the
// level can go on, the cursor waits on "Resume" on the main page.
TEST_F(MenuTest, BackFromPlayShowsTheLevelAndWaitsOnResume) {
    // An index past the last level shows level 20. With resume unavailable the cursor waits on
    // "Settings", so Return then opens the settings page and the host sees no resume.
    struct Case {
        const char* name;
        bool level_file;
        int32_t level_index;
        bool resume_available;
        const char* shown;
        const char* selected;
    };
    const Case cases[] = {
        {"level 3", false, 3, true, "03 - Chase", "Resume"},
        {"the file's level", true, 0, true, "00 - Load from file", "Resume"},
        {"level 1 with a file", true, 1, true, "01 - Kill n Escape", "Resume"},
        {"past the last level", false, 21, false, "20 - Long fall of death", "Settings"},
    };
    for (const Case& c : cases) {
        host = FakeHost_c();
        Menu_c menu(c.level_file);
        // Starting on the settings page shows that back_from_play always returns to the main page.
        open_settings(menu); // where the player may have gone before playing
        menu.back_from_play(c.level_index, c.resume_available);
        EXPECT_EQ(menu.current_page(), MENU_MAIN_PAGE) << c.name;
        EXPECT_EQ(selected_text(menu), c.selected) << c.name;
        const MenuItem& levels = menu.items()[5];
        EXPECT_STREQ(levels.options[static_cast<size_t>(levels.option)], c.shown) << c.name;
        press(menu, {KEY_RETURN});
        EXPECT_EQ(host.resume, c.resume_available) << c.name;
    }
}

// Volumes move in steps of 10 and are written at once: three Lefts take music from 70 to 40.
// Twelve Lefts on effects stop at 0, ten being enough, and one Right gives 10. Each volume changes
// only its own setting.
TEST_F(MenuTest, VolumesChangeInTenthsAndAreHeardAtOnce) {
    Menu_c menu(false);
    open_settings(menu);
    select(menu, "Music volume");
    EXPECT_EQ(menu.item_label(menu.selection()), "Music volume: < 70% >");
    press_times(menu, KEY_LEFT, 3);
    EXPECT_EQ(music_volume(), 40);
    EXPECT_EQ(effects_volume(), 100);
    select(menu, "Effects volume");
    press_times(menu, KEY_LEFT, 12); // stops at 0 %
    EXPECT_EQ(effects_volume(), 0);
    press(menu, {KEY_RIGHT});
    EXPECT_EQ(effects_volume(), 10);
}

// Records are indexed by level number, and -1 means no win. A won level is marked with "* ". The
// record line shows only while the cursor is on the level list: 42.35 s prints as "00:42.350".
TEST_F(MenuTest, WonLevelsAreMarkedAndTheChosenOnesBestTimeShown) {
    Menu_c menu(false);
    std::vector<float> best(LEVEL_TITLE_COUNT, -1.0f);
    best[2] = 42.35f;
    menu.set_level_records(best);
    select(menu, "Level selection");
    EXPECT_EQ(menu.item_label(menu.selection()), "Level selection:   01 - Kill n Escape >");
    EXPECT_EQ(menu.level_record_line(), "");
    press(menu, {KEY_RIGHT});
    EXPECT_EQ(menu.item_label(menu.selection()), "Level selection: < * 02 - Survive >");
    EXPECT_EQ(menu.level_record_line(), "Won - best time 00:42.350");
    press(menu, {KEY_DOWN}); // the cursor leaves the level list
    EXPECT_EQ(menu.level_record_line(), "");
}

// The base fixture resets the settings before the menu member is built, and the constructor then
// leaves the controls page selected for each test.
struct ControlsTest : MenuTest {
    Menu_c menu{false};

    ControlsTest() {
        open_settings(menu);
        select(menu, "Controls");
        press(menu, {KEY_RETURN});
    }
    // The controls page's lines below its title, as shown.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const MenuItem& item : menu.items())
            if (item.action == MenuAction::Rebind)
                texts.push_back(item.text);
        return texts;
    }
    void choose(const std::string& line) {
        select(menu, line);
        press(menu, {KEY_RETURN});
    }
};

// The default bindings, one line per play action, in order.
TEST_F(ControlsTest, ThePageShowsEveryActionWithItsControl) {
    ASSERT_EQ(menu.current_page(), MENU_CONTROLS_PAGE);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Move left: A", "Move right: D", "Move up: W",
                                                 "Move down: S", "Run: Shift",
                                                 "Slow motion: Control", "Limp: C", "Pause: P",
                                                 "Throw: MouseLeft", "Next weapon: MouseRight"}));
}

// rebinding() holds the waiting action's number, or -1 when nothing waits. While an action waits,
// a menu key such as Down becomes the binding instead of moving the cursor.
TEST_F(ControlsTest, TheNextKeyPressedBindsTheChosenAction) {
    choose("Move left: A");
    EXPECT_EQ(menu.rebinding(), static_cast<int32_t>(PlayAction::MoveLeft));
    EXPECT_EQ(selected_text(menu), "Move left: press a key (Escape cancels)");
    // While it waits, the menu's own keys are candidates too: Down binds, not moves.
    press(menu, {KEY_DOWN});
    EXPECT_EQ(host.bindings.code(PlayAction::MoveLeft), KEY_DOWN);
    EXPECT_EQ(selected_text(menu), "Move left: Down");
    EXPECT_EQ(menu.rebinding(), -1);
}

// D already belonged to "Move right", so the two actions swap: left takes D and right takes A.
TEST_F(ControlsTest, AKeyOfAnotherActionSwapsWithIt) {
    choose("Move left: A");
    press(menu, {KEY_D});
    EXPECT_EQ(host.bindings.code(PlayAction::MoveLeft), KEY_D);
    EXPECT_EQ(host.bindings.code(PlayAction::MoveRight), KEY_A);
    EXPECT_EQ(lines()[1], "Move right: A");
}

// The first Escape only cancels, leaving the bindings equal to the defaults; the second leaves the
// controls page for the settings page.
TEST_F(ControlsTest, EscapeCancelsAndStaysOnThePage) {
    choose("Pause: P");
    press(menu, {KEY_ESCAPE});
    EXPECT_EQ(menu.rebinding(), -1);
    EXPECT_EQ(host.bindings, KeyBindings{});
    EXPECT_EQ(menu.current_page(), MENU_CONTROLS_PAGE);
    EXPECT_EQ(selected_text(menu), "Pause: P");
    press(menu, {KEY_ESCAPE}); // now it leaves the page
    EXPECT_EQ(menu.current_page(), MENU_SETTINGS_PAGE);
}

// A frame with no key codes and only Shift held binds Pause to BIND_SHIFT, and Run, which had
// Shift, takes the P that Pause gave up. In the second frame the third argument carries
// MOUSE_MIDDLE, and Limp takes it.
TEST_F(ControlsTest, ModifiersAndMouseButtonsCanBeBound) {
    HeldModifiers shift;
    shift.shift = true;
    choose("Pause: P");
    input.frame({});
    menu.update(host, read_menu_keys(input.frame({}, {}, shift)));
    EXPECT_EQ(host.bindings.code(PlayAction::Pause), BIND_SHIFT);
    EXPECT_EQ(host.bindings.code(PlayAction::Run), KEY_P);
    choose("Limp: C");
    input.frame({});
    menu.update(host, read_menu_keys(input.frame({}, {}, {false, false, MOUSE_MIDDLE})));
    EXPECT_EQ(host.bindings.code(PlayAction::Limp), MOUSE_MIDDLE);
}

} // namespace
