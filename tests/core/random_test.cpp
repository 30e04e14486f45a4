/*
 * Checks the game's own generator: draws stay between 0 and GAME_RAND_MAX and reach near both
 * ends, game_rand100 stays within 0 to 100, one seed always replays one sequence, and four threads
 * may draw at once.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(GameRandom, StaysInFifteenBitsAndCoversTheRange) {
    game_srand(1234);
    int32_t low = GAME_RAND_MAX, high = 0;
    for (int i = 0; i < 100000; ++i) {
        int32_t r = game_rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, GAME_RAND_MAX);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // With 100000 draws from seed 1234, a minimum under 100 and a maximum within 100 of
    // GAME_RAND_MAX show that both ends of the range are reached.
    EXPECT_LT(low, 100);
    EXPECT_GT(high, GAME_RAND_MAX - 100);
}

TEST(GameRandom, Rand100IsAPercentage) {
    for (int i = 0; i < 10000; ++i) {
        int32_t r = game_rand100();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
    }
}

TEST(GameRandom, SameSeedSameSequence) {
    game_srand(99);
    std::vector<int32_t> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(game_rand());
    game_srand(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(game_rand(), first[i]);
}

TEST(GameRandom, ManyThreadsDrawWithoutRaces) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 10000; ++i)
                ASSERT_LE(game_rand(), GAME_RAND_MAX);
        });
    for (auto& t : threads)
        t.join();
}
