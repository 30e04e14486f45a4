#include <gtest/gtest.h>

#include "app/game_services_options.h"
#include "app/settings_keeper.h"
#include "app/user_settings.h"
#include "game/settings.h"

namespace {

// "-w" and "-tl" decide one run; the file keeps the player's own choice
// until the player changes it in the game.
TEST(SettingsKeeper, CommandLineChoicesAreNotSavedUntilThePlayerChangesThem) {
    SavedSettings file;
    file.full_screen = true;
    file.texture_quality = 1;
    file.sound = 1;
    file.max_fps = 30;
    SavedSettings run = file; // started with -w -tl --max-fps 0
    run.full_screen = false;
    run.texture_quality = 0;
    run.max_fps = 0;

    SettingsKeeper_c keeper;
    keeper.start(file, run);
    EXPECT_EQ(keeper.to_keep(run), file);
    EXPECT_FALSE(keeper.take_if_changed(keeper.to_keep(run)));

    SavedSettings now = run;
    now.sound = 2; // a change of the player's own is kept
    SavedSettings expected = file;
    expected.sound = 2;
    EXPECT_EQ(keeper.to_keep(now), expected);

    now.full_screen = true; // Alt+Enter, and back: the player's choice from now on
    keeper.to_keep(now);
    now.full_screen = false;
    expected.full_screen = false;
    EXPECT_EQ(keeper.to_keep(now), expected);
    EXPECT_TRUE(keeper.take_if_changed(expected));
    EXPECT_FALSE(keeper.take_if_changed(expected));
}

// Alt+Enter makes a new game from the options: it must start with what the
// player chose in the menu, not with the command line's texture quality.
TEST(SettingsAcrossWindows, TheMenusChoicesReachTheNextWindowsGame) {
    AppOptions options;
    options.texture_quality = 2;
    set_texture_quality(0); // chosen on the settings page
    KeyBindings keys;
    keys.rebind(PlayAction::MoveLeft, KEY_J);
    carry_settings_into_options(options, keys);
    GameServices services;
    fill_from_options(services, options);
    EXPECT_EQ(services.texture_quality, 0);
    EXPECT_EQ(services.key_bindings, keys);
    set_texture_quality(2);
}

} // namespace
