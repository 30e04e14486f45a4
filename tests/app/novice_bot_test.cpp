// The novice bot keeps to a person's limits: it acts a reaction time after it
// decides, throws at most once a second, never goes limp on purpose and holds
// Control only with a standing guard close by. A play bot of the novice's
// style, run beside it on the same game, shows what it decided and when.
#include "actors/character.h"
#include "app/headless/headless_game.h"
#include "bots/novice_bot.h"
#include "platform/input_codes.h"
#include "support/object_access.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
    std::vector<uint8_t> keys;
    bool shift = false;
    bool control = false;
    bool fire = false;
    bool guard_near = false; // a standing guard within the slow-motion reach
};

Frame read(const InputDeviceState& devices) {
    Frame f;
    f.keys.assign(devices.keys, devices.keys + INPUT_KEY_COUNT);
    f.shift = devices.shift;
    f.control = devices.control;
    f.fire = devices.mouse.buttons[MOUSE_LEFT - FIRST_BUTTON_CODE] != 0;
    return f;
}

bool standing_guard_within(const Game_c& game, float reach) {
    const Character_c* hero = game.session().hero_character();
    if (hero == nullptr)
        return false;
    Vec3 me = points_of(*hero)[PART_TORSO_MIDDLE].position;
    for (const RoomHandle& room : game.session().rooms().rooms())
        for (const auto& object : room->actors()) {
            if (object->kind_code() != KIND_CHARACTER)
                continue;
            const auto& g = static_cast<const Character_c&>(*object);
            if (g.alive() && !g.limp() &&
                length(points_of(g)[PART_TORSO_MIDDLE].position - me) < reach)
                return true;
        }
    return false;
}

} // namespace

TEST(NoviceBot, ActsAReactionTimeAfterItDecidesAndThrowsAtMostOnceASecond) {
    const int frames = 60 * 40;
    HeadlessGame_c headless(1, 0, 3);
    const Game_c& game = *headless.game;
    PlayBot_c twin(NoviceBot_c::style());
    std::vector<Frame> decided, acted;
    std::vector<int> throw_starts;
    bool throwing = false;
    for (int frame = 0; frame < frames; ++frame) {
        InputDeviceState scratch = headless.devices;
        std::fill(std::begin(scratch.keys), std::end(scratch.keys), 0);
        std::fill(std::begin(scratch.mouse.buttons), std::end(scratch.mouse.buttons), 0);
        scratch.shift = scratch.control = false;
        twin.drive(game, scratch, frame);
        decided.push_back(read(scratch));
        decided.back().guard_near = standing_guard_within(game, NOVICE_SLOW_MOTION_REACH);

        headless.update(SimBot::Novice);
        headless.finish_frame();
        acted.push_back(read(headless.devices));
        const Character_c* hero = game.session().hero_character();
        bool now = hero != nullptr && hero->arm().throw_timer() > 0.0f;
        if (now && !throwing)
            throw_starts.push_back(frame);
        throwing = now;
        if (hero != nullptr && !hero->alive())
            break;
    }
    ASSERT_GT(acted.size(), 600u);

    int moving_frames = 0;
    for (size_t f = 0; f < acted.size(); ++f) {
        const Frame& now = acted[f];
        EXPECT_EQ(now.keys[KEY_C - FIRST_KEY_CODE], 0)
            << "frame " << f << ": never limp on purpose";
        if (f < NOVICE_REACTION_FRAMES) {
            EXPECT_EQ(now.keys, std::vector<uint8_t>(INPUT_KEY_COUNT, 0)) << "frame " << f;
            EXPECT_FALSE(now.fire || now.control || now.shift) << "frame " << f;
            continue;
        }
        const Frame& then = decided[f - NOVICE_REACTION_FRAMES];
        ASSERT_EQ(now.keys, then.keys) << "frame " << f << ": the keys decided 15 frames before";
        EXPECT_EQ(now.shift, then.shift) << "frame " << f;
        EXPECT_EQ(now.control, then.control) << "frame " << f;
        // Control only with a standing guard within reach when it decided.
        if (now.control)
            EXPECT_TRUE(then.guard_near) << "frame " << f;
        for (uint8_t k : now.keys)
            moving_frames += k;
    }
    EXPECT_GT(moving_frames, 300) << "it played";

    ASSERT_GE(throw_starts.size(), 3u) << "it threw";
    for (size_t i = 1; i < throw_starts.size(); ++i)
        EXPECT_GE(throw_starts[i] - throw_starts[i - 1], NOVICE_THROW_FRAMES)
            << "throws " << i - 1 << " and " << i;
}
