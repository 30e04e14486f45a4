// The novice bot: the play bot with a person's limits, the measure of whether
// a level is fair to someone who plays it for the first time. The play bot
// reacts at once, leads every throw and flies out of the way of single rocks;
// nobody new to the game does. This one plays as the play bot does, except:
// - it acts on what the game looked like 250 ms ago: every decision (keys,
//   buttons, where to point) reaches the devices 15 frames after it was made;
// - it points at where a guard is, with no leading and no allowance for the
//   drop, off by up to 0.5 units in a random direction (a new error for every
//   throw);
// - it throws at most once a second;
// - it never flies out of a single projectile's way and never goes limp on
//   purpose (it still keeps clear of bombs lying about);
// - it holds Control (slow motion) only while a standing guard is within 6
//   units.
// Its random numbers are its own, from the run's seed: the game's generator
// is left alone, so the world plays as it would for a person.
//
// Main thread, once per frame before the game's update.
#pragma once

#include "bots/play_bot.h"
#include "core/vec3.h"
#include "platform/input_codes.h"

#include <array>
#include <cstdint>

struct InputDeviceState;
class Game_c;

constexpr int NOVICE_REACTION_FRAMES = 15; // 250 ms at 60 frames a second
constexpr float NOVICE_AIM_ERROR = 0.5f;   // units, at the target
constexpr int NOVICE_THROW_FRAMES = 60;    // one throw a second at most
constexpr float NOVICE_SLOW_MOTION_REACH = 6.0f;

class NoviceBot_c {
  public:
    explicit NoviceBot_c(uint32_t seed);
    void drive(const Game_c& game, InputDeviceState& devices, int frame);

    // The play bot's way of playing with a person's limits.
    static PlayStyle style();

  private:
    struct Decision {
        std::array<uint8_t, INPUT_KEY_COUNT> keys{};
        bool shift = false;
        bool control = false;
        bool fire = false;
        bool next_weapon = false;
        bool aimed = false;
        Vec3 aim; // the world point aimed at, error included
    };

    float next_unit(); // 0 ... 1
    void new_aim_error();
    void point_at(const Game_c& game, const Vec3& world, InputDeviceState& devices) const;

    PlayBot_c play;
    std::array<Decision, NOVICE_REACTION_FRAMES + 1> decisions{};
    int decided = 0; // decisions made so far
    uint64_t random_state;
    int last_throw_frame = -NOVICE_THROW_FRAMES;
    int last_weapon_press = -1000;
    bool was_throwing = false;
};
