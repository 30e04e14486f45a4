// Ten minutes of level time keep the world as lean as its first: on level 19
// the play bot fights on (the hero kept alive, the exit left shut) for 36000
// steps inline, and after every frame no room holds more than 20 thrown
// bodies and every one of them is on a room's list, where the limit of 20
// can retire it.
#include "app/headless/headless_game.h"
#include "world/room.h"
#include "world/thrown_census.h"

#include <gtest/gtest.h>

namespace {

TEST(LongPlay, EveryThrownBodyIsListedAndNoRoomHoldsMoreThanTwenty) {
    HeadlessGame_c headless(19, 0, 1);
    headless.play_on(true);
    int64_t steps = 0;
    int32_t most_alive = 0;
    int32_t frames_failed = 0;
    while (steps < 36000 && frames_failed < 10) {
        steps += headless.update(SimBot::Play);
        headless.finish_frame();
        const ThrownCensus census = count_thrown(headless.game->session().rooms().rooms());
        most_alive = std::max(most_alive, census.alive);
        if (census.most_in_a_room > ROOM_SPAWNED_LIMIT || census.unlisted > 0) {
            ++frames_failed;
            ADD_FAILURE() << "after " << steps << " steps: " << census.unlisted
                          << " thrown bodies unlisted, " << census.most_in_a_room << " in one room";
        }
    }
    EXPECT_EQ(steps, 36000);
    // The fight did throw: more bodies were alive at once than one room keeps.
    EXPECT_GT(most_alive, ROOM_SPAWNED_LIMIT);
}

} // namespace
