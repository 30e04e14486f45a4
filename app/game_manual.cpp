/*
 * Builds the game's manual from fixed text: `game_manual` puts together one ProgramManual from a
 * description and a list of sections. Each section builder returns a new ManualSection value and
 * shares no state, so they can be called in any order and from any thread. The build variant
 * changes three things: a closing sentence in the description, whether the "-t N" option is
 * listed, and whether the debug-keys section is included. The order of the sections comes only
 * from how `game_manual` appends them.
 */
#include "app/game_manual.h"

namespace {

// Text column for the options section. Options are short, so their descriptions can start further
// left than in the control sections.
constexpr int OPTION_COLUMN = 16;
// Shared by the keyboard, game pad and debug-key sections so their descriptions line up with each
// other.
constexpr int CONTROL_COLUMN = 25;

// The shared game text, with one sentence added for the Overlay and Single builds.
std::string description(BuildVariant variant) {
    const std::string game =
        "Fezzle Fighter, a 2D physics action game. You are a ninja in a propeller hat, the "
        "Fezzle: push yourself around, fend off guards with hands and feet, and throw rocks, "
        "shurikens and bombs at the mouse pointer. Each level has its objective: kill a "
        "number of guards and reach the exit, survive for a while, or reach the far exit of "
        "a chase in time.";
    // Release breaks out of the switch to the plain return below. An enum value outside these
    // three cases also gets the plain text.
    switch (variant) {
    case BuildVariant::Overlay:
        return game + "\nThis is the developer build, with the frame rate in the window title, "
                      "the frame profiler and the debug keys.";
    case BuildVariant::Single:
        return game + "\nThis build runs every task on the main thread (no worker threads).";
    case BuildVariant::Release:
        break;
    }
    return game;
}

// The first three options are always listed. "-t N" comes next only when the build has worker
// threads, and the remaining options follow it.
ManualSection options(BuildVariant variant) {
    ManualSection section{
        "Options", "The game's own options are matched without regard to case.", {}};
    section.entries = {
        {"-w", "play in a 715 x 450 window instead of full screen"},
        {"-tm", "medium texture quality"},
        {"-tl", "low texture quality"},
    };
    // The Single build runs everything on the main thread, so it has no worker-thread count to
    // offer.
    if (variant != BuildVariant::Single)
        section.entries.push_back({"-t N", "N worker threads, 1 to 32 (default: the processors "
                                           "this process may use, minus one, at least 1)"});
    // Kept in a separate list and appended after the optional "-t N". This keeps "-t N", when
    // present, between the texture options and "-l".
    const std::vector<ManualEntry> rest = {
        {"-l FILE", "load a level file; it appears as \"00 - Load from file\" in the level "
                    "selection"},
        {"-replay FILE", "play back a run recorded with the runner's --record FILE; the live "
                         "controls take over when it ends"},
        {"-bot NAME", "a bot plays the levels started from the menu in the player's place: "
                      "play (the runner's strongest) or novice; the menus stay the player's"},
        {"-record FILE", "record the first level started from the menu into FILE, a replay for "
                         "-replay and the runner's --replay"},
        {"-timedemo FILE", "play a recording as fast as frames come (each frame 1/60 s of game "
                           "time), then print frames, seconds, mean fps, the 1 % and 0.1 % lows, "
                           "the worst frame and the time per frame in update, draw, GL submission "
                           "and swap, and exit"},
        {"--json", "with -timedemo: the figures as one JSON object"},
        {"--frame-times FILE", "with -timedemo: every frame's times into FILE"},
        {"--max-fps N", "at most N frames a second when the display does not pace them itself; "
                        "0 for no cap (default: the display's rate)"},
        {"-h, --help", "print this help and exit"},
        {"--version", "print the version and exit"},
    };
    // Copies the entries in order onto the end, after the variant-dependent part.
    section.entries.insert(section.entries.end(), rest.begin(), rest.end());
    section.text_column = OPTION_COLUMN;
    return section;
}

ManualSection files() {
    ManualSection section{
        "Files",
        "The command line wins over the settings for one run. A damaged file never stops the "
        "game: what it cannot give takes its default, with one line on stderr.",
        {{"$XDG_CONFIG_HOME/fezzle-fighter/settings.ini",
          "the settings and the controls (~/.config/fezzle-fighter/settings.ini when "
          "XDG_CONFIG_HOME is unset); one \"key = value\" a line, # starts a comment"},
         {"$XDG_DATA_HOME/fezzle-fighter/progress.ini",
          "the won levels and their best times (~/.local/share/fezzle-fighter/progress.ini "
          "when XDG_DATA_HOME is unset)"}}};
    // The paths are long, so the description column is set narrower than for the options or
    // controls.
    section.text_column = 8;
    return section;
}

// These are the default bindings only. The entries are fixed text and do not read the current
// settings.
ManualSection keyboard() {
    ManualSection section{
        "Keyboard and mouse",
        "The controls below are the defaults: Settings, then Controls, rebinds them.",
        {{"W A S D, arrow keys", "push the hero up, left, down, right"},
         {"Shift", "run"},
         {"Control", "slow motion"},
         {"C or /", "go limp for a moment"},
         {"left mouse button", "throw the current weapon at the pointer"},
         {"right mouse button", "next weapon: rock, shuriken, bomb"},
         {"P", "pause"},
         {"Space", "after the end of a level: next level, or try again"},
         {"Escape", "back to the menu (\"Resume\" continues the level)"},
         {"Alt+Enter", "switch between full screen and window"},
         {"F2", "maximise or restore the window (with -w)"},
         {"in menus", "arrow keys or W and S to choose, Return or Space to activate, Escape or "
                      "Backspace to go back"}}};
    section.text_column = CONTROL_COLUMN;
    return section;
}

// An empty intro string, like the debug-key, environment and exit-status sections use.
ManualSection game_pad() {
    ManualSection section{"Game pad",
                          "",
                          {{"left stick, d-pad", "move (the d-pad also moves through menus)"},
                           {"right stick", "aim"},
                           {"right shoulder", "throw"},
                           {"X", "next weapon"},
                           {"left shoulder", "run"},
                           {"left trigger", "slow motion"},
                           {"Start", "pause; activate in menus"},
                           {"A", "activate in menus"},
                           {"Back", "back to the menu"}}};
    section.text_column = CONTROL_COLUMN;
    return section;
}

// Added by `game_manual` only for the Overlay build, so the other builds never list these keys.
ManualSection debug_keys() {
    ManualSection section{
        "Debug keys (this program only)",
        "",
        {{"F1", "debug mode: free camera (drag with the mouse), no level clock; there F7 "
                "toggles filled polygons, F8 textures, F9 waiting for the GPU every frame"},
         {"F3", "one step of 1/60 s, also while paused"},
         {"F4", "hold: slow time further"},
         {"F5", "every figure dies, the hero too; a dead hero comes back instead"},
         {"F6", "moving bodies against each other on or off"},
         {"R", "an explosion at the hero"}}};
    section.text_column = CONTROL_COLUMN;
    return section;
}

// The reference list of settings.ini, too long for "--help".
ManualSection settings_keys() {
    // The full list of control names is spelled out once, on move_left. The other binding keys
    // just say "a control name".
    const char* control = "a control name: A to Z, 0 to 9, F1 to F12, Return, Space, Left, "
                          "Up, Keypad0 to Keypad9, Shift, Control, MouseLeft, MouseRight, "
                          "MouseButton4 to MouseButton16 and the other keys by name; Escape "
                          "cannot be bound";
    ManualSection section{
        "Settings keys",
        "The entries of settings.ini and their defaults. An unknown key, a bad value or a line "
        "over 256 bytes keeps that entry's default; a file over 64 KiB or holding zero bytes "
        "gives all the defaults.",
        {{"texture_quality", "low, medium or high (default high)"},
         {"clouds", "change_shapes or scroll_only (default scroll_only)"},
         {"ghosts", "on or off: a level with a best run shows its ghost (default on)"},
         {"sound", "music_and_effects, effects_only or off (default music_and_effects)"},
         {"music_volume", "0 to 100 per cent (default 70)"},
         {"effects_volume", "0 to 100 per cent (default 100)"},
         {"screen", "full_screen or window (default full_screen)"},
         {"max_fps", "display (the display's refresh rate), 0 for no cap, or 1 to 1000 "
                     "(default display)"},
         {"move_left", std::string(control) + " (default A)"},
         {"move_right", "a control name (default D)"},
         {"move_up", "a control name (default W)"},
         {"move_down", "a control name (default S)"},
         {"run", "a control name (default Shift)"},
         {"slow_motion", "a control name (default Control)"},
         {"limp", "a control name (default C)"},
         {"pause", "a control name (default P)"},
         {"throw", "a control name (default MouseLeft)"},
         {"next_weapon", "a control name (default MouseRight)"}}};
    // No text_column is set here, so this section keeps whatever value ManualSection starts with.
    // The same holds for exit_status.
    section.manual_only = true;
    return section;
}

// Both text_column and manual_only are set here, with a column of 20 to fit the variable names.
ManualSection environment() {
    ManualSection section{
        "Environment",
        "",
        {{"FEZZLE_SOUNDFONT", "the General MIDI sound font for the music; empty plays without "
                              "music (default: the first of the distribution's usual fonts "
                              "that is installed)"},
         {"SDL_AUDIODRIVER", "the sound system, e.g. pulse or alsa"}}};
    section.text_column = 20;
    section.manual_only = true;
    return section;
}

// Describes the exit codes 0, 2 and 255.
ManualSection exit_status() {
    ManualSection section{"Exit status",
                          "",
                          {{"0", "the game was left, or --help or --version answered"},
                           {"2", "an option the game does not know; the usage goes to stderr"},
                           {"255", "no display or no OpenGL: the window could not be made"}}};
    section.manual_only = true;
    return section;
}

} // namespace

// `sections` starts empty in the initializer and is filled below in a fixed order: options, files,
// keyboard, game pad, debug keys (Overlay only), settings keys, environment, exit status.
ProgramManual game_manual(BuildVariant variant, const std::string& name) {
    ProgramManual manual{name,
                         "physics action game with a ninja in a propeller hat",
                         {"[options]"},
                         description(variant),
                         {}};
    manual.sections = {options(variant), files(), keyboard(), game_pad()};
    // Debug keys go after the game pad section and before the three sections that always close the
    // manual.
    if (variant == BuildVariant::Overlay)
        manual.sections.push_back(debug_keys());
    // Goes through a braced list of temporary sections and appends a copy of each, keeping their
    // order.
    for (const ManualSection& section : {settings_keys(), environment(), exit_status()})
        manual.sections.push_back(section);
    return manual;
}
