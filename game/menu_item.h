// One line of a menu page: a label, optionally a list of choices shown
// beside it, and what activating it does. Plain data owned by Menu_c.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class MenuAction : int32_t {
    None = 0,
    Resume = 1,
    Story = 2,
    Level = 3,
    Settings = 5,
    TextureQuality = 6,
    Clouds = 7,
    Sound = 8,
    Back = 9,
    Quit = 10,
    MusicVolume = 11,
    EffectsVolume = 12,
    Controls = 13,
    Rebind = 14,  // waits for the next control pressed and binds it
    AskQuit = 15, // opens the question before quitting
    Ghosts = 16,
    WatchBest = 17, // plays the best run of the level the selection shows
};

inline constexpr float MENU_TITLE_SCALE = 1.1f;
inline constexpr float MENU_CREDITS_SCALE = 0.8f;
inline constexpr float MENU_ITEM_SCALE = 1.0f;

struct MenuItem {
    std::string text;
    // Choices beside the label; static strings, not owned. Empty for a plain item.
    std::vector<const char*> options;
    int32_t option = -1; // the chosen one; -1 without options
    bool selectable = false;
    float scale = MENU_ITEM_SCALE;
    MenuAction action = MenuAction::None;
    int32_t play_action = -1; // the PlayAction a Rebind item shows and binds
};
