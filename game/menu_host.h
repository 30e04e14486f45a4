// What the menu, title and story screens need from the game object. Game_c
// implements it; the screens never see the rest of the game, so they can be
// built and tested on their own. Main thread only, like every screen update.
#pragma once

#include "game/game_state.h"
#include "input/key_bindings.h"

class MenuHost_c {
  public:
    // The screen to fade to next (the game switches at full black).
    virtual void set_target(GameState state) = 0;
    // The level the next entry into Play starts: 0 is the "-l" file, 1 ... 20
    // the built-in levels.
    virtual void set_level_index(int level_index) = 0;
    // Set: the next entry into Play continues the level instead of starting it.
    virtual void set_resume(bool resume) = 0;
    // The mouse cursor sprite's texture, -1 for none.
    virtual void set_cursor_texture(int number) = 0;
    // Plays the menu song; a song that already plays keeps playing.
    virtual void play_menu_song() = 0;
    // What the overlay build prints after "Music: " (the song's name, or
    // "Stopped").
    virtual const char* music_status() const = 0;
    // Plays the best run of `level_index` (as set_level_index numbers it).
    virtual void watch_best_run(int level_index) { (void)level_index; }
    // The play actions' controls, which the controls page rebinds.
    virtual KeyBindings& key_bindings() = 0;

  protected:
    ~MenuHost_c() = default;
};
