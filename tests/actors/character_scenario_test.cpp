// Whole figures run for seconds on the ground, stepped the way the game steps
// a room: every object's update, then begin_step, then the touching pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/character.h"
#include "actors/level_bodies.h"
#include "support/fake_world.h"
#include "support/object_access.h"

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
        set_kind_of(*figure, kind);
        figure->attach_to(&world);
        ground.attach_to(&world);
    }
    void step() {
        figure->update(DT);
        ground.update(DT);
        figure->begin_step(DT);
        if (figure->overlaps(ground))
            figure->interact(ground, DT);
        world.clear_queues();
    }
    const Vec3& head() const { return points_of(*figure)[PART_HEAD].position; }
    // The lowest of the feet.
    float feet() const {
        return std::max(points_of(*figure)[PART_FAR_FOOT].position.y,
                        points_of(*figure)[PART_NEAR_FOOT].position.y);
    }
};
} // namespace

TEST(CharacterScenario, GuardOnABlockStaysUprightForTenSeconds) {
    Scene scene(KIND_CHARACTER);
    for (int i = 0; i < 600; ++i) {
        scene.step();
        ASSERT_TRUE(scene.figure->alive()) << i;
        ASSERT_FALSE(scene.figure->limp()) << i;
        // Upright all the time: the head over the torso, well above the feet.
        ASSERT_LT(scene.head().y, points_of(*scene.figure)[PART_TORSO_BOTTOM].position.y) << i;
        ASSERT_LT(scene.head().y, scene.feet() - 0.5f * scene.figure->height()) << i;
        ASSERT_LT(std::fabs(scene.head().x), 0.5f) << i;
        if (i < 120)
            continue; // the first hop of settling onto the block
        // The feet rest on the block's top, neither sinking in nor leaving it
        // by more than a bob; the head keeps near its upright angle.
        ASSERT_GT(scene.feet(), 4.7f) << i;
        ASSERT_LT(scene.feet(), 5.0f) << i;
        ASSERT_NEAR(scene.figure->part(PART_HEAD).angle, 0.7878981f, 0.8f) << i;
    }
}

TEST(CharacterScenario, HeroPushedRightWithTheFastFlagMovesRight) {
    Scene scene(KIND_HERO);
    for (int i = 0; i < 60; ++i)
        scene.step();
    float start_head = scene.head().x;
    float start_torso = points_of(*scene.figure)[PART_TORSO_MIDDLE].position.x;
    for (int i = 0; i < 120; ++i) {
        scene.figure->move_right(true);
        scene.step();
    }
    EXPECT_GT(scene.head().x - start_head, 1.0f);
    EXPECT_GT(points_of(*scene.figure)[PART_TORSO_MIDDLE].position.x - start_torso, 1.0f);
    EXPECT_EQ(scene.figure->body().facing, 1.0f);
    EXPECT_LT(scene.head().y, 5.0f) << "still on top of the ground";
    EXPECT_TRUE(scene.figure->alive());
}

namespace {
// How far the head leans from straight over the hips, in degrees.
float lean_degrees(const Character_c& c) {
    Vec3 d = points_of(c)[PART_HEAD].position - points_of(c)[PART_TORSO_BOTTOM].position;
    return std::atan2(std::fabs(d.x), -d.y) * 57.29578f;
}
} // namespace

// Let go of the keys after a run, or shoved or tripped on flat ground, the
// hero stands upright again within a second and stays up: the player can
// tell that lying down is not what running is for.
TEST(CharacterScenario, HeroIsBackOnHisFeetWithinASecondOfARunOrAPush) {
    const struct {
        const char* name;
        int run_steps;
        Vec3 head_shove; // added to the head chain's velocity
        Vec3 feet_shove; // added to the legs'
        Vec3 body_shove; // added to every other part's
    } cases[] = {
        {"a third of a second's run", 20, {}, {}, {}},
        {"a second's run", 60, {}, {}, {}},
        {"two seconds' run", 120, {}, {}, {}},
        {"shoved at the head", 0, {0.25f, 0.0f}, {}, {}},
        {"tripped", 0, {}, {0.25f, 0.0f}, {-0.1f, 0.0f}},
    };
    const float size = 10.0f / 3.0f; // the tutorial's cells
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWorld_c world;
        Block_c ground{-20.0f, 5.0f, 400.0f, 2.0f};
        ground.attach_to(&world);
        Character_c hero(0.0f, 5.0f, size, GUARD_BASE, GUARD_VARIATION);
        set_kind_of(hero, KIND_HERO);
        hero.attach_to(&world);
        auto step = [&] {
            hero.update(DT);
            ground.update(DT);
            hero.begin_step(DT);
            if (hero.overlaps(ground))
                hero.interact(ground, DT);
            world.clear_queues();
        };
        for (int i = 0; i < 60; ++i)
            step();
        for (int i = 0; i < c.run_steps; ++i) {
            hero.move_right(true);
            step();
        }
        for (int32_t p = 0; p < CHARACTER_PART_COUNT; ++p) {
            bool head = p <= 2;
            bool leg = (p >= PART_FAR_HIP && p <= PART_FAR_FOOT) || p >= PART_NEAR_HIP;
            hero.add_impulse(p, head ? c.head_shove : leg ? c.feet_shove : c.body_shove);
        }
        // The first step from which he stays upright for half a second.
        int up_from = -1, up_steps = 0;
        for (int i = 0; i < 180 && up_steps < 30; ++i) {
            step();
            bool upright = !hero.limp() && lean_degrees(hero) < 45.0f;
            up_steps = upright ? up_steps + 1 : 0;
            if (up_steps == 1)
                up_from = i;
        }
        ASSERT_EQ(up_steps, 30) << "never stayed up";
        EXPECT_LE(up_from, 60) << "up after " << up_from << " steps";
        EXPECT_FALSE(hero.limp()) << "a run or a shove on flat ground knocks nobody down";
    }
}
