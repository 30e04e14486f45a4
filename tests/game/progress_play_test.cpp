// A won level enters the progress: the level selection marks it with its
// best time and the win screen says when the time is a new best.
#include "file_level_game.h"
#include "game/progress_store.h"
#include "screen_fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

const char* const LEVEL = "16 3\n"
                          "D\n"
                          "       H        \n"
                          "                \n"
                          "XXXXXXXXXXXXXXXX\n";

void win_in(FileLevelGame_c& t, float seconds) {
    t.game->session().set_level_time(seconds);
    t.game->session().set_won(true);
    t.frames(1);
}

TEST(ProgressPlay, WinsRecordTheBestTimeAndTheMenuShowsIt) {
    FileLevelGame_c t(LEVEL);
    t.game->show_play_screen();
    t.frames(2);
    const std::string key = Progress_c::level_key(0, t.game->services().file_level);
    EXPECT_FALSE(t.game->progress().won(key));

    win_in(t, 20.0f);
    EXPECT_TRUE(t.game->new_best_time());
    EXPECT_FLOAT_EQ(t.game->progress().best_time(key), 20.0f);
    // Staying on the win screen records nothing more.
    t.game->session().set_level_time(5.0f);
    t.frames(3);
    EXPECT_FLOAT_EQ(t.game->progress().best_time(key), 20.0f);

    t.game->session().set_won(false); // the level starts again
    t.frames(1);
    win_in(t, 25.0f);
    EXPECT_FALSE(t.game->new_best_time());
    EXPECT_FLOAT_EQ(t.game->progress().best_time(key), 20.0f);

    t.game->session().set_won(false);
    t.frames(1);
    win_in(t, 12.5f);
    EXPECT_TRUE(t.game->new_best_time());

    const MenuItem* levels = nullptr;
    for (const MenuItem& item : t.game->menu().items())
        if (item.action == MenuAction::Level)
            levels = &item;
    ASSERT_NE(levels, nullptr);
    EXPECT_STREQ(levels->options[0], "* 00 - Load from file");
    EXPECT_STREQ(levels->options[1], "01 - Kill n Escape");
    // The selection rests on "Start story mode": no record line yet.
    EXPECT_EQ(t.game->menu().level_record_line(), "");
}

// The file reaches the disk at a new best and is read by the next store.
TEST(ProgressPlay, TheProgressFileOutlivesTheGame) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "fezzle-progress-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/fezzle-fighter/progress.ini";
    {
        ProgressStore_c store(path);
        EXPECT_TRUE(store.record_win("level_04", 33.0f));
        EXPECT_FALSE(store.record_win("level_04", 34.0f));
    }
    ProgressStore_c again(path);
    EXPECT_FLOAT_EQ(again.records().best_time("level_04"), 33.0f);
    std::filesystem::remove_all(folder);
}

} // namespace
