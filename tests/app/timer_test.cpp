/*
 * Checks that elapsed_ms grows by at least the time slept and drops back toward zero after reset.
 */
#include "app/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Timer, MeasuresFromTheLastReset) {
    Timer_c timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(timer.elapsed_ms(), 19.0);
    timer.reset();
    EXPECT_LT(timer.elapsed_ms(), 19.0);
}
