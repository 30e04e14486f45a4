/*
 * Tests KeyBindings, which holds one input code for each PlayAction, and the name lookup that lets
 * the settings file store codes. Rebinding moves an action to a new code. When another action
 * already holds that code, the two actions swap codes; a refused code leaves the table unchanged.
 * The names of all bindable controls must be unique and read back to their codes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "input/key_bindings.h"

namespace {

TEST(KeyBindings, RebindingAFreeKeyMovesOnlyThatAction) {
    KeyBindings keys;
    ASSERT_TRUE(keys.rebind(PlayAction::MoveLeft, KEY_J));
    KeyBindings expected;
    // codes is indexed by the action's enum value, so the expected table differs from the defaults
    // in that one slot.
    expected.codes[static_cast<size_t>(PlayAction::MoveLeft)] = KEY_J;
    EXPECT_EQ(keys, expected);
}

TEST(KeyBindings, AKeyUsedByAnotherActionSwapsWithIt) {
    struct Case {
        const char* name;
        PlayAction action;
        InputCode code;
        PlayAction other;
    };
    const Case cases[] = {
        {"left takes right's D", PlayAction::MoveLeft, KEY_D, PlayAction::MoveRight},
        {"throw takes the right button", PlayAction::Throw, MOUSE_RIGHT, PlayAction::NextWeapon},
        {"pause takes Shift", PlayAction::Pause, BIND_SHIFT, PlayAction::Run},
    };
    for (const Case& c : cases) {
        KeyBindings keys;
        // The old code is kept to check that the other action received it in the swap.
        InputCode old_code = keys.code(c.action);
        ASSERT_TRUE(keys.rebind(c.action, c.code)) << c.name;
        EXPECT_EQ(keys.code(c.action), c.code) << c.name;
        EXPECT_EQ(keys.code(c.other), old_code) << c.name;
    }
}

TEST(KeyBindings, RebindingToItsOwnKeyChangesNothing) {
    KeyBindings keys;
    ASSERT_TRUE(keys.rebind(PlayAction::Run, BIND_SHIFT));
    EXPECT_EQ(keys, KeyBindings{});
}

TEST(KeyBindings, UnbindableControlsAreRefused) {
    // Refused codes are Escape, 0 and 9 below the button codes, and the one just past
    // BIND_CONTROL.
    for (InputCode code : {KEY_ESCAPE, InputCode{0}, InputCode{9}, BIND_CONTROL + 1}) {
        KeyBindings keys;
        EXPECT_FALSE(keys.rebind(PlayAction::Pause, code)) << code;
        EXPECT_EQ(keys, KeyBindings{}) << code;
    }
}

TEST(KeyBindings, DefaultsAreTheClassicControls) {
    KeyBindings keys;
    std::string names;
    for (InputCode code : keys.codes)
        names += std::string(input_code_name(code)) + " ";
    // The names follow the order of codes, that is the order of the actions.
    EXPECT_EQ(names, "A D W S Shift Control C P MouseLeft MouseRight ");
}

// Every bindable control has one name, and the name leads back to it, so
// whatever the controls page binds the settings file can keep.
TEST(KeyBindings, EveryBindableControlHasAUniqueNameThatReadsBack) {
    std::set<std::string> seen;
    // The loop runs to 200, past every code the tests use, and keeps only the bindable ones.
    for (InputCode code = 0; code < 200; ++code) {
        if (!is_bindable(code))
            continue;
        std::string name = input_code_name(code);
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(input_code_from_name(name), code) << name;
    }
    // Every button and every key, less Escape, plus Shift and Control.
    EXPECT_EQ(seen.size(), size_t{INPUT_BUTTON_COUNT + INPUT_KEY_COUNT - 1 + 2});
    // "pageup" reads back as Page Up, while the prefix "Page" and the empty name both give -1.
    EXPECT_EQ(input_code_from_name("pageup"), KEY_PAGE_UP);
    EXPECT_EQ(input_code_from_name("Page"), -1);
    EXPECT_EQ(input_code_from_name(""), -1);
}

} // namespace
