// The player bot: plays a level to win it with what a player has, the keys,
// the mouse and slow motion. Each frame it looks at the game as the screen
// shows it (the map, the figures, bodies in flight) and sets the input
// devices; it never writes the game.
//
// What it does, by objective: on a kill level it hunts the nearest guard it
// can reach, keeps a throw's distance, lobs bombs at guards on the ground and
// shurikens at the rest (leading them and allowing for the drop), strikes
// with hands and feet when a guard comes close, and flies to the exit once it
// opens; on a chase level it runs for the exit; on a survive level it hides
// where the fewest guards can throw at it. Everywhere it flies out of the
// path of a rock coming at it, keeps clear of its own bombs, and holds
// Control (slow motion) while guards are near.
//
// Main thread, once per frame before the game's update.
#pragma once

#include "bots/bot_map.h"
#include "core/vec3.h"

#include <cstdint>
#include <vector>

struct InputDeviceState;
class Character_c;
class Game_c;

// What the bot allows itself. The defaults are the play bot's; the novice
// bot (novice_bot.h) plays with a person's.
struct PlayStyle {
    bool lead_throws = true;       // aim where a moving guard will be, lifted for the drop
    bool dodge_projectiles = true; // fly out of the path of a rock coming at it
    bool relax = true;             // go limp as a rock lands, on survive levels
    bool slow_motion_dodging = true;
    float slow_motion_reach = 10.0f; // Control while a standing guard is this near
};

class PlayBot_c {
  public:
    PlayBot_c() = default;
    explicit PlayBot_c(const PlayStyle& style) : style(style) {}
    void drive(const Game_c& game, InputDeviceState& devices, int frame);

    // Whether the last drive pointed the mouse, and at which world point
    // (the target itself; the pointer may lie nearer along the same line).
    bool aimed() const { return aimed_; }
    const Vec3& aim_point() const { return aim_point_; }
    // Added to every throw's target from now on: a hand's error.
    void set_aim_offset(const Vec3& offset) { aim_offset = offset; }
    // Hunts on when the exit opens instead of leaving (the soak's long play).
    void keep_off_exit(bool on) { stay = on; }

  private:
    struct Guard {
        const Character_c* figure;
        Vec3 head;
        Vec3 middle; // torso middle
        Vec3 velocity;
        bool limp;
        bool seen; // a clear line from the hero's shoulder
        float distance;
    };
    struct GivenUp {
        int32_t id;
        float until; // level time
    };
    struct Seen {
        int32_t id;
        Vec3 middle;
        Vec3 velocity;
    };

    void start_level(const Game_c& game);
    void look(const Game_c& game, const Character_c& hero);
    void fly_toward(const Vec3& goal, const Character_c& hero, bool fast,
                    InputDeviceState& devices);
    bool dodge(const Game_c& game, const Character_c& hero, InputDeviceState& devices);
    void hunt(const Character_c& hero, InputDeviceState& devices);
    void pass_over_guards(const Character_c& hero, InputDeviceState& devices);
    void hide(const Character_c& hero, InputDeviceState& devices, int frame);
    void throw_at(const Guard& target, const Character_c& hero, InputDeviceState& devices);
    void aim(const Game_c& game, const Vec3& world, InputDeviceState& devices);
    void choose_weapon(int32_t wanted, const Character_c& hero, InputDeviceState& devices);
    bool guard_within(const Vec3& at, float reach) const;
    bool needs_rest(const Character_c& hero);
    bool stuck(const Vec3& at);
    void leave(const Character_c& hero, InputDeviceState& devices);
    bool given_up(int32_t id) const;
    Vec3 path_step(const Vec3& from, int32_t goal_column, int32_t goal_row);

    const void* level_bytes = nullptr;
    int32_t level_index = -1;
    const Character_c* hero_seen = nullptr;
    BotMap_c map;
    std::vector<int32_t> to_goal;
    std::vector<int32_t> from_hero; // the same, from the hero's cell
    int32_t frames_since_map = 0;
    int32_t goal_column = -1;
    int32_t goal_row = -1;
    std::vector<Guard> guards;
    std::vector<Seen> last_seen;
    std::vector<Seen> seen_now;
    Vec3 hide_at;
    bool hiding_chosen = false;
    Vec3 last_hero;
    Vec3 hero_velocity; // per second of frames
    bool weapon_pressed = false;
    std::vector<GivenUp> given_up_ids;
    int32_t hunted_id = -1;
    int32_t hunted_kills = 0;
    float hunted_since = 0.0f;
    int32_t live_bombs = 0;  // bombs in the rooms in view, counted by dodge()
    std::vector<Vec3> bombs; // where they are
    const Game_c* game_seen = nullptr;
    PlayStyle style;
    bool aimed_ = false;
    Vec3 aim_point_;
    Vec3 aim_offset;
    bool stay = false;
    Vec3 start_point;     // the hero's when the level began
    bool resting = false; // hurt: hiding until healed
    Vec3 stuck_from;      // where a long flight stood at `stuck_since`
    float stuck_since = -1e9f;
    float unstick_until = -1e9f;
};
