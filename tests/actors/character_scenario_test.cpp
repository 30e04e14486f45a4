// Whole figures run for seconds on the ground, stepped the way the game steps
// a room: every object's update, then begin_step, then the touching pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "support/fake_world.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
const ColourFloats GUARD_BASE = {0.7f, 0.7f, 0.7f, 1.0f};
const ColourFloats GUARD_VARIATION = {0.2f, 0.2f, 0.2f, 0.0f};

// One figure on one ground block.
struct Scene {
    FakeWorld_c world;
    Block_c ground{-20.0f, 5.0f, 40.0f, 2.0f}; // top edge at y = 5
    std::unique_ptr<Character_c> figure;

    explicit Scene(int32_t kind) {
        figure = std::make_unique<Character_c>(0.0f, 5.0f, 1.0f, GUARD_BASE, GUARD_VARIATION);
        figure->kind = kind;
        figure->world = &world;
        ground.world = &world;
    }
    void step() {
        figure->update(DT);
        ground.update(DT);
        figure->begin_step(DT);
        if (figure->overlaps(ground))
            figure->interact(ground, DT);
        world.clear_queues();
    }
    const Vec3& head() const { return figure->points[PART_HEAD].position; }
    // The lowest of the feet.
    float feet() const {
        return std::max(figure->points[PART_FAR_FOOT].position.y,
                        figure->points[PART_NEAR_FOOT].position.y);
    }
};
} // namespace

TEST(CharacterScenario, GuardOnABlockStaysUprightForTenSeconds) {
    Scene scene(KIND_CHARACTER);
    for (int i = 0; i < 600; ++i) {
        scene.step();
        ASSERT_TRUE(scene.figure->alive) << i;
        ASSERT_FALSE(scene.figure->limp) << i;
        // Upright all the time: the head over the torso, well above the feet.
        ASSERT_LT(scene.head().y, scene.figure->points[PART_TORSO_BOTTOM].position.y) << i;
        ASSERT_LT(scene.head().y, scene.feet() - 0.5f * scene.figure->height) << i;
        ASSERT_LT(std::fabs(scene.head().x), 0.5f) << i;
        if (i < 120)
            continue; // the first hop of settling onto the block
        // The feet rest on the block's top, neither sinking in nor leaving it
        // by more than a bob; the head keeps near its upright angle.
        ASSERT_GT(scene.feet(), 4.7f) << i;
        ASSERT_LT(scene.feet(), 5.0f) << i;
        ASSERT_NEAR(scene.figure->parts[PART_HEAD].angle, 0.7878981f, 0.8f) << i;
    }
}

TEST(CharacterScenario, HeroPushedRightWithTheFastFlagMovesRight) {
    Scene scene(KIND_HERO);
    for (int i = 0; i < 60; ++i)
        scene.step();
    float start_head = scene.head().x;
    float start_torso = scene.figure->points[PART_TORSO_MIDDLE].position.x;
    for (int i = 0; i < 120; ++i) {
        scene.figure->move_right(true);
        scene.step();
    }
    EXPECT_GT(scene.head().x - start_head, 1.0f);
    EXPECT_GT(scene.figure->points[PART_TORSO_MIDDLE].position.x - start_torso, 1.0f);
    EXPECT_EQ(scene.figure->facing, 1.0f);
    EXPECT_LT(scene.head().y, 5.0f) << "still on top of the ground";
    EXPECT_TRUE(scene.figure->alive);
}
