#include <gtest/gtest.h>

#include <cmath>

#include "core/mat2.h"
#include "physics/collision.h"
#include "physics/contacts.h"
#include "physics/separating_axis.h"
#include "test_bodies.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// One step as the game runs it: the bodies step, then the moving body's pair
// (the sweep itself finds whether they meet).
void step(RigidBody& body, RigidBody& ground) {
    step_body(body, DT);
    step_body(ground, DT);
    collide(body, ground, DT);
}

float lowest_y(const RigidBody& body) {
    float y = body.world_vertices[0].y;
    for (int i = 1; i < body.vertex_count; ++i)
        y = std::max(y, body.world_vertices[i].y);
    return y;
}
} // namespace

TEST(Collision, CrateReleasedAboveABlockComesToRestOnIt) {
    RigidBody block = block_body(0, 5, 10, 1); // top at y = 5
    RigidBody crate = crate_body(Vec3(5, 5 - 0.35f - 0.05f), 0.7f);
    for (int i = 0; i < 120; ++i)
        step(crate, block);
    // Resting contacts are resolved one pair after the other, so the crate
    // jitters by a few thousandths and creeps sideways (about 0.02 units a
    // second); it stays on the block.
    for (int i = 0; i < 600; ++i) { // ten simulated seconds
        step(crate, block);
        ASSERT_NEAR(lowest_y(crate), 5.0f, 0.03f) << "step " << i;
        ASSERT_NEAR(crate.position.x, 5.0f, 0.5f) << "step " << i;
        ASSERT_LT(std::fabs(crate.angle), 0.05f) << "step " << i;
    }
    EXPECT_LT(std::fabs(crate.velocity.y), 0.2f);
}

TEST(Collision, TwoStaticBodiesNeverCollide) {
    RigidBody a = block_body(0, 0, 2, 2);
    RigidBody b = block_body(1, 1, 2, 2);
    RigidBody m = mound_body(Vec3(1, 1), 2, 2);
    EXPECT_FALSE(collide(a, b, DT));
    EXPECT_FALSE(collide(m, a, DT));
    EXPECT_EQ(a.position.x, 1.0f);
    EXPECT_EQ(b.position.x, 2.0f);
}

TEST(Collision, FlatFaceGivesTwoContactsAndACornerOne) {
    RigidBody block = block_body(0, 5, 10, 1);
    struct Case {
        const char* name;
        float angle;
        float depth; // how far the lowest point lies inside the block
        int pairs;
    } cases[] = {
        {"dropped flat", 0.0f, 0.01f, 2},
        {"dropped on its corner", 0.7853982f, 0.01f, 1},
        {"slightly tilted", 0.3f, 0.01f, 1},
    };
    for (const Case& c : cases) {
        RigidBody crate = crate_body(Vec3(5, 0), 1.0f);
        set_angle(crate, c.angle);
        float half_height = 0.5f * (std::fabs(std::cos(c.angle)) + std::fabs(std::sin(c.angle)));
        crate.position = Vec3(5, 5 - half_height + c.depth);
        update_world_vertices(crate);
        SweepResult hit = find_collision(body_view(crate), body_view(block), DT);
        ASSERT_TRUE(hit.hit) << c.name;
        EXPECT_NEAR(hit.normal.x, 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f) << c.name; // from the block up to the crate
        EXPECT_NEAR(hit.time, -c.depth, 1e-4f) << c.name;
        ContactPairs pairs =
            find_contacts(body_view(crate), body_view(block), hit.normal, hit.time);
        EXPECT_EQ(pairs.count, c.pairs) << c.name;
        for (int i = 0; i < pairs.count; ++i) {
            EXPECT_NEAR(pairs.pairs[i].on_a.y, 5 + c.depth, 1e-4f) << c.name;
            EXPECT_NEAR(pairs.pairs[i].on_b.y, 5.0f, 1e-4f) << c.name;
        }
    }
}

TEST(Collision, ImpactWithinTheStepIsFoundAtItsTime) {
    RigidBody block = block_body(0, 5, 10, 1);
    RigidBody crate = crate_body(Vec3(5, 5 - 0.5f - 0.02f), 1.0f);
    crate.velocity = Vec3(0, 3);
    SweepResult hit = find_collision(body_view(crate), body_view(block), DT);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.time, 0.02f / 3.0f, 1e-4f);
    ContactPairs pairs = find_contacts(body_view(crate), body_view(block), hit.normal, hit.time);
    ASSERT_EQ(pairs.count, 2);
    EXPECT_NEAR(pairs.pairs[0].on_a.y, 5.0f, 1e-4f); // taken at the moment of impact
    EXPECT_TRUE(collide(crate, block, DT));
    // Rebounds (0.3 per contact pair, resolved one after the other).
    EXPECT_LT(crate.velocity.y, 0.0f);
    EXPECT_GT(crate.velocity.y, -1.5f);
}

TEST(Collision, FastBodyDoesNotPassThroughAThinBlock) {
    for (Vec3 v : {Vec3(0, 90), Vec3(40, 90)}) {
        RigidBody thin = block_body(0, 5, 10, 0.05f);
        // After its first update the crate is 0.4 above the block and moving
        // 1.5 units a step: far more than block and crate together.
        RigidBody crate = crate_body(Vec3(5, 5 - 0.1f - 0.4f - 1.5f), 0.2f);
        crate.velocity = v;
        for (int i = 0; i < 120; ++i) {
            step(crate, thin);
            ASSERT_LT(crate.position.y, 5.0f) << "step " << i << " vx " << v.x;
        }
    }
}

TEST(Collision, MovingBodiesPushEachOtherApart) {
    RigidBody left = crate_body(Vec3(0, 0), 1.0f);
    RigidBody right = crate_body(Vec3(0.95f, 0), 1.0f); // 0.05 overlap
    left.velocity = Vec3(1, 0);
    EXPECT_TRUE(collide(left, right, DT));
    EXPECT_LT(left.position.x, 0.0f);
    EXPECT_GT(right.position.x, 0.95f);
    EXPECT_GT(right.velocity.x, 0.0f);
    EXPECT_LT(left.velocity.x, right.velocity.x); // now separating
}

TEST(SeparatingAxis, FindMtdPicksTheSmallestPenetration) {
    Vec3 axes[2] = {Vec3(1, 0), Vec3(0, 1)};
    float values[2] = {-0.2f, -0.05f};
    MtdResult r = find_mtd(axes, values, 2);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.normal.y, 1.0f);
    EXPECT_FLOAT_EQ(r.time, -0.05f);

    // Values are in units of their axis: a doubled axis halves into depth.
    Vec3 scaled[2] = {Vec3(0, 2), Vec3(1, 0)};
    float scaled_values[2] = {-0.08f, -0.05f};
    r = find_mtd(scaled, scaled_values, 2);
    EXPECT_EQ(r.normal.y, 1.0f);
    EXPECT_FLOAT_EQ(r.time, -0.04f);

    // A future impact wins over any overlap: the latest meeting time.
    Vec3 future[3] = {Vec3(1, 0), Vec3(0, 3), Vec3(0, 1)};
    float future_values[3] = {-0.1f, 0.02f, 0.01f};
    r = find_mtd(future, future_values, 3);
    EXPECT_FLOAT_EQ(r.time, 0.02f);
    EXPECT_FLOAT_EQ(r.normal.y, 1.0f);
}

TEST(SeparatingAxis, IntervalsOverlapMeetOrStayApart) {
    Vec3 unit[2] = {Vec3(0, 0), Vec3(1, 0)}; // a segment 0..1 along x
    Mat2 same;
    struct Case {
        const char* name;
        float offset, speed;
        bool ok;
        float value;
    } cases[] = {
        {"overlapping", 0.5f, 0.0f, true, -0.5f},
        {"touching", 1.0f, 0.0f, true, 0.0f},
        {"apart, closing in time", 1.5f, -60.0f, true, 0.5f / 60.0f},
        {"apart, closing too slowly", 1.5f, -1.0f, false, 0.0f},
        {"apart, moving away", 1.5f, 60.0f, false, 0.0f},
        {"apart, standing", 1.5f, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        std::optional<float> v = interval_intersect(unit, 2, unit, 2, Vec3(1, 0), Vec3(c.offset, 0),
                                                    Vec3(c.speed, 0), same, DT);
        ASSERT_EQ(v.has_value(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_NEAR(*v, c.value, 1e-6f) << c.name;
        }
    }
}

TEST(Contacts, ProjectionClampsAndSurvivesAZeroSegment) {
    Vec3 a(0, 0), b(2, 0);
    EXPECT_FLOAT_EQ(project_point_on_segment(Vec3(1, 5), a, b).x, 1.0f);
    EXPECT_FLOAT_EQ(project_point_on_segment(Vec3(-3, 1), a, b).x, 0.0f);
    EXPECT_FLOAT_EQ(project_point_on_segment(Vec3(9, 1), a, b).x, 2.0f);
    Vec3 p = project_point_on_segment(Vec3(9, 1), a, a);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
}

TEST(Collision, SinglePointBodyAgainstABoxStaysFinite) {
    RigidBody block = block_body(0, 0, 2, 2);
    RigidBody dot_body = polygon_body(Vec3(1, 0.01f), 1.0f, 1, 1, 1);
    dot_body.velocity = Vec3(0, 1);
    collide(dot_body, block, DT);
    EXPECT_TRUE(std::isfinite(dot_body.position.y));
    EXPECT_TRUE(std::isfinite(dot_body.velocity.y));
    EXPECT_TRUE(std::isfinite(dot_body.angular_velocity));
}
