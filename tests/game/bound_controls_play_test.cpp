// The hero answers to the controls the player bound, and only to them (the
// arrow keys and the pad keep their fixed roles beside them).
#include "actors/character.h"
#include "file_level_game.h"

#include <gtest/gtest.h>

namespace {

const char* const FLAT_LEVEL = "16 3\n"
                               "D\n"
                               "       H        \n"
                               "                \n"
                               "XXXXXXXXXXXXXXXX\n";

struct Held {
    bool shift = false;
    InputCode key = -1;
};

// How far the hero's head moves across in half a second with `held` down.
float drift_with(const KeyBindings& bindings, Held held) {
    FileLevelGame_c t(FLAT_LEVEL);
    t.game->key_bindings() = bindings;
    t.frames(30); // he lands and settles
    const Character_c* hero = t.game->session().hero_character();
    EXPECT_NE(hero, nullptr);
    if (hero == nullptr)
        return 0.0f;
    float start = hero->head_position().x;
    if (held.key >= 0)
        t.headless->devices.set_key(held.key, true);
    t.headless->devices.shift = held.shift;
    t.frames(30);
    return hero->head_position().x - start;
}

TEST(BoundControls, TheHeroMovesOnTheBoundKeyOnly) {
    KeyBindings moved;
    moved.rebind(PlayAction::MoveRight, KEY_J);
    KeyBindings on_shift;
    on_shift.rebind(PlayAction::MoveRight, BIND_SHIFT); // run takes D
    const struct {
        const char* name;
        KeyBindings bindings;
        Held held;
        bool moves_right;
    } cases[] = {
        {"D by default", KeyBindings{}, {false, KEY_D}, true},
        {"J once bound", moved, {false, KEY_J}, true},
        {"D no longer", moved, {false, KEY_D}, false},
        {"Shift once bound", on_shift, {true, -1}, true},
        {"the arrow key always", moved, {false, KEY_RIGHT}, true},
    };
    for (const auto& c : cases) {
        float drift = drift_with(c.bindings, c.held);
        if (c.moves_right)
            EXPECT_GT(drift, 1.0f) << c.name;
        else
            EXPECT_LT(std::abs(drift), 0.5f) << c.name;
    }
}

TEST(BoundControls, PauseFollowsItsBinding) {
    FileLevelGame_c t(FLAT_LEVEL);
    t.game->key_bindings().rebind(PlayAction::Pause, KEY_K);
    t.frames(2);
    t.headless->devices.set_key(KEY_P, true);
    t.frames(1);
    EXPECT_FALSE(t.game->session().paused());
    t.headless->devices.set_key(KEY_K, true);
    t.frames(1);
    EXPECT_TRUE(t.game->session().paused());
}

// The weapon button changes the weapon once per press however long it is
// held; a hero of a new start has his own first press.
TEST(BoundControls, TheWeaponChangesOncePerPress) {
    FileLevelGame_c t(FLAT_LEVEL);
    t.game->key_bindings().rebind(PlayAction::NextWeapon, KEY_J);
    t.frames(2);
    auto weapon = [&] { return t.game->session().hero_character()->weapon(); };
    ASSERT_EQ(weapon(), WEAPON_ROCK);
    t.headless->devices.set_key(KEY_J, true);
    for (int frame = 0; frame < 10; ++frame) {
        t.frames(1);
        EXPECT_EQ(weapon(), WEAPON_SHURIKEN) << "held: one change, frame " << frame;
    }
    t.headless->devices.set_key(KEY_J, false);
    t.frames(1);
    t.headless->devices.set_key(KEY_J, true);
    t.frames(1);
    EXPECT_EQ(weapon(), WEAPON_BOMB) << "pressed again";

    t.game->session().restart_level();
    t.frames(3);
    EXPECT_EQ(weapon(), WEAPON_SHURIKEN) << "held through the restart: the new hero's first press";
}

} // namespace
