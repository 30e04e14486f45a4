// Friction between two bodies at one contact: the sliding impulse takes
// friction x the approach impulse off the tangent, and when the sliding is
// slow against the approach a second, frictionless impulse along the tangent
// turns the contact point's sliding round to half its size. The numbers are
// worked by hand for a unit crate (mass 1, inertia 7/24, as the game's
// polygon rule gives it) on a static block,
// y downward, the normal pointing up from the block.
#include "physics/collision.h"

#include "test_bodies.h"

#include <gtest/gtest.h>

namespace {

const Vec3 UP(0.0f, -1.0f);

struct Slide {
    const char* name;
    Vec3 velocity;
    Vec3 arm; // contact point from the crate's centre
    Vec3 expected_velocity;
    float expected_spin;
};

// The point's velocity along the floor, to the right.
float sliding(const RigidBody& crate, const Vec3& arm) {
    return crate.velocity.x + arm.y * crate.angular_velocity;
}

} // namespace

TEST(Friction, ImpulsesAtOneContactFollowTheRules) {
    const Slide cases[] = {
        // Contact under the centre, no turning: the approach -1 rebounds to
        // +0.3 (restitution), the sliding 4 loses 0.5 x 1.
        {"fast slide under the centre", {4.0f, 1.0f}, {0.0f, 0.0f}, {3.5f, -0.3f}, 0.0f},
        // At the corner the blow also turns the crate: i = 24/7, k = 1 +
        // 0.5^2 i = 13/7, j = -7/13, impulse (-7/26, -0.7), spin +0.738462.
        // Sliding 0.3 against an approach of 1 is slow (below friction 0.5),
        // so the static impulse follows: the point slides at 0.4 along +x,
        // k = 13/7, impulse (-0.323077, 0), spin -0.553846.
        {"slow slide at the corner", {0.3f, 1.0f}, {0.5f, 0.5f}, {-0.292308f, 0.3f}, 0.184615f},
        // Sliding 0.6 against an approach of 1 is not slow: one impulse only.
        {"fast slide at the corner", {0.6f, 1.0f}, {0.5f, 0.5f}, {0.330769f, 0.3f}, 0.738462f},
    };
    for (const Slide& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody crate = crate_body(Vec3(0.0f, 0.0f), 1.0f);
        RigidBody floor = block_body(-5.0f, 0.5f, 10.0f, 1.0f);
        ASSERT_FLOAT_EQ(crate.mass, 1.0f);
        ASSERT_NEAR(crate.inv_inertia, 24.0f / 7.0f, 1e-5f);
        crate.velocity = c.velocity;
        resolve_collision(UP, 0.0f, BODY_FRICTION, BODY_RESTITUTION, crate, crate.position + c.arm,
                          floor, crate.position + c.arm);
        EXPECT_NEAR(crate.velocity.x, c.expected_velocity.x, 1e-5f);
        EXPECT_NEAR(crate.velocity.y, c.expected_velocity.y, 1e-5f);
        EXPECT_NEAR(crate.angular_velocity, c.expected_spin, 1e-5f);
        EXPECT_EQ(floor.velocity.x, 0.0f);
        EXPECT_EQ(floor.angular_velocity, 0.0f);
    }
}

// The static impulse's own rule, seen at the contact point: sliding 0.4
// after the first impulse comes out as -0.2.
TEST(Friction, StaticImpulseTurnsTheSlidingRoundToHalf) {
    RigidBody crate = crate_body(Vec3(0.0f, 0.0f), 1.0f);
    RigidBody floor = block_body(-5.0f, 0.5f, 10.0f, 1.0f);
    const Vec3 arm(0.5f, 0.5f);
    crate.velocity = Vec3(0.3f, 1.0f);
    resolve_collision(UP, 0.0f, BODY_FRICTION, BODY_RESTITUTION, crate, crate.position + arm, floor,
                      crate.position + arm);
    EXPECT_NEAR(sliding(crate, arm), -0.2f, 1e-5f);
}
