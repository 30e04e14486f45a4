#include <gtest/gtest.h>

#include "app/settings_keeper.h"

namespace {

// "-w" and "-tl" decide one run; the file keeps the player's own choice
// until the player changes it in the game.
TEST(SettingsKeeper, CommandLineChoicesAreNotSavedUntilThePlayerChangesThem) {
    SavedSettings file;
    file.full_screen = true;
    file.texture_quality = 1;
    file.sound = 1;
    SavedSettings run = file; // started with -w -tl
    run.full_screen = false;
    run.texture_quality = 0;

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

} // namespace
