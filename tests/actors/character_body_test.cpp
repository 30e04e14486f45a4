/*
 * Tests the figure Character_c builds from linked point masses: its starting layout and sizes, the
 * roles, textures and colours of its parts, the order of its links, shrinking under damage and
 * healing, pending impulses, stuns, the propeller hat, bounds, ground contact, and the order and
 * textures of what it draws. The support headers open up internals: points_of, body_of, health_of,
 * recount_damage, drop_links and set_kind_of read or change state that the public members do not
 * expose. Every figure comes from make_guard with a white base and no colour variation, so its
 * colours are fixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/character.h"
#include "core/colour.h"
#include "render/recording_backend.h"
#include "render/renderer.h"
#include "support/character_access.h"
#include "support/object_access.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
// A white base with zero variation makes the body colour plain 0xffffffff, which the colour checks
// compare against.
const ColourFloats WHITE_BASE = {1, 1, 1, 1};
const ColourFloats NO_VARIATION = {0, 0, 0, 0};

// The defaults place a size-1 figure at (8, 5), the layout that the numeric expectations below are
// worked from.
Character_c make_guard(float x = 8, float y = 5, float size = 1) {
    return Character_c(x, y, size, WHITE_BASE, NO_VARIATION);
}
} // namespace

TEST(CharacterBody, HeroAtEightFiveHasItsHeadAtThreePointNineFive) {
    Character_c hero = make_guard(8, 5, 1);
    EXPECT_EQ(hero.kind_code(), KIND_CHARACTER);
    EXPECT_FLOAT_EQ(points_of(hero)[PART_HEAD].position.x, 8.0f);
    // y grows downward: the head lies above the given point, and the feet, at 4.65, lie below it.
    EXPECT_NEAR(points_of(hero)[PART_HEAD].position.y, 3.95f, 1e-5f);
    EXPECT_FLOAT_EQ(hero.part(PART_HEAD).radius, 0.14f);
    for (int32_t i = 1; i < CHARACTER_PART_COUNT; ++i)
        EXPECT_NEAR(hero.part(i).radius, 0.074666f, 1e-5f) << i;
    EXPECT_NEAR(hero.height(), 0.91f, 1e-5f);
    EXPECT_EQ(point_count_of(hero), CHARACTER_PART_COUNT);
    EXPECT_EQ(hero.point_links().size(), static_cast<size_t>(CHARACTER_LINK_COUNT));
    // The figure starts a little above its feet point and settles onto it:
    // the feet hang 2.5 units of 0.14 higher, the standing level one unit.
    EXPECT_NEAR(points_of(hero)[PART_FAR_FOOT].position.y, 4.65f, 1e-5f);
    EXPECT_NEAR(points_of(hero)[PART_NEAR_FOOT].position.y, 4.65f, 1e-5f);
    // The near foot stands two head radii (0.28) to the left of the centre.
    EXPECT_NEAR(points_of(hero)[PART_NEAR_FOOT].position.x, 8.0f - 0.28f, 1e-5f);
    EXPECT_NEAR(hero.arm().reach(), 2 * 0.14f * 0.6666667f * std::sqrt(2.0f), 1e-5f);
    EXPECT_TRUE(hero.alive());
    EXPECT_FALSE(hero.limp());
    EXPECT_EQ(hero.death_threshold(), GUARD_DEATH_THRESHOLD);
    EXPECT_EQ(hero.part(PART_HEAD).hat, &hero.hat());
}

TEST(CharacterBody, PartsHaveTheirRolesTexturesAndColours) {
    Character_c c = make_guard();
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        // Parts 0 to 2 form the head, and 5, 8, 14 and 17 end their limbs; the rest are segments.
        // Parts 3 to 8 are the far limbs and point at the shade colour, not the body colour.
        int32_t expected_role = i < 3                                      ? PART_ROLE_HEAD
                                : (i == 5 || i == 8 || i == 14 || i == 17) ? PART_ROLE_END
                                                                           : PART_ROLE_SEGMENT;
        EXPECT_EQ(c.part(i).role, expected_role) << i;
        EXPECT_EQ(c.part(i).texture, i == 0 ? TEXTURE_HEAD : TEXTURE_PART) << i;
        bool far_limb = i >= 3 && i <= 8;
        EXPECT_EQ(c.part(i).colour, far_limb ? &c.body().shade : &c.body().colour) << i;
        EXPECT_EQ(c.part(i).point, &points_of(c)[i]) << i;
    }
    EXPECT_EQ(c.body().colour, 0xffffffffu);
    // The shade is the body colour scaled to 90 percent, with alpha kept at 1.
    EXPECT_EQ(c.body().shade, pack_colour(0.9f, 0.9f, 0.9f, 1.0f));
}

TEST(CharacterBody, LinksComeInTheirOrderAndModes) {
    Character_c c = make_guard();
    struct Expected {
        int32_t first, second, mode;
    } expected[CHARACTER_LINK_COUNT] = {
        {3, 4, 0},  {4, 5, 0},   {6, 7, 0},   {7, 8, 0},   {9, 10, 0},  {10, 11, 0}, {0, 1, 0},
        {1, 2, 0},  {15, 16, 0}, {16, 17, 0}, {12, 13, 0}, {13, 14, 0}, {3, 5, 1},   {12, 14, 1},
        {9, 11, 1}, {6, 8, 1},   {15, 17, 1}, {10, 7, 1},  {10, 16, 1}, {2, 9, 0},   {0, 10, 0},
        {3, 9, 0},  {12, 9, 0},  {6, 11, 0},  {15, 11, 0},
    };
    for (int32_t i = 0; i < CHARACTER_LINK_COUNT; ++i) {
        const Link& link = c.point_links()[i];
        EXPECT_EQ(link.first, expected[i].first) << i;
        EXPECT_EQ(link.second, expected[i].second) << i;
        EXPECT_EQ(link.mode, expected[i].mode) << i;
        // Each link's rest length must equal its current length, so a fresh figure starts with no
        // strain.
        EXPECT_FLOAT_EQ(link.rest_length, length(link, c.point_masses().data())) << i;
    }
    EXPECT_FALSE(c.body().limbs[LIMB_HEAD].draw_segments);
    EXPECT_TRUE(c.body().limbs[LIMB_NEAR_ARM].draw_segments);
}

TEST(CharacterBody, EveryCharacterTakesTheNextId) {
    Character_c a = make_guard();
    Character_c b = make_guard();
    EXPECT_GT(a.id(), 0);
    // Ids come from a counter shared by every character, so only the step of one between two new
    // figures is fixed, not the values themselves.
    EXPECT_EQ(b.id(), a.id() + 1);
}

TEST(CharacterBody, DamageShrinksLinksAndHeightDownToSeventyPercent) {
    struct Case {
        const char* name;
        float total_damage;
        // The scale falls linearly from 1 with no damage to 0.7 at a total of 50 (25 gives 0.85)
        // and stays at 0.7 beyond that.
        float scale;
    } cases[] = {
        {"healthy", 0, 1.0f},
        {"half way", 25, 0.85f},
        {"at the threshold", 50, 0.7f},
        {"past the threshold", 80, 0.7f},
    };
    for (const Case& c : cases) {
        Character_c guard = make_guard();
        body_of(guard).parts[PART_TORSO_MIDDLE].damage = c.total_damage;
        // recount_damage brings the total in line with the part damage set directly above; the
        // update then applies the scale.
        recount_damage(guard);
        guard.update(DT);
        EXPECT_NEAR(guard.height(), c.scale * guard.full_height(), 1e-6f) << c.name;
        for (size_t i = 0; i < guard.point_links().size(); ++i) {
            const Link& link = guard.point_links()[i];
            EXPECT_NEAR(link.rest_length, c.scale * link.natural_length, 1e-6f)
                << c.name << " link " << i;
        }
    }
}

TEST(CharacterBody, HealingWorksOnOnePartAtATimeInPartOrder) {
    Character_c guard = make_guard();
    body_of(guard).parts[3].damage = 10;
    body_of(guard).parts[7].damage = 5;
    // 100 steps of 1/60 s take part 3 from 10 to 5, a rate of 3 per second, while part 7 waits its
    // turn.
    for (int i = 0; i < 100; ++i)
        guard.update(DT);
    EXPECT_NEAR(guard.part(3).damage, 5.0f, 1e-3f);
    EXPECT_EQ(guard.part(7).damage, 5.0f);
    EXPECT_NEAR(guard.total_damage(), 10.0f, 1e-3f);
    for (int i = 0; i < 110; ++i)
        guard.update(DT);
    EXPECT_EQ(guard.part(3).damage, 0.0f);
    EXPECT_LT(guard.part(7).damage, 5.0f);
    EXPECT_GT(guard.part(7).damage, 4.4f);

    Character_c stunned = make_guard();
    body_of(stunned).parts[3].damage = 10;
    health_of(stunned).go_limp();
    stunned.update(DT);
    EXPECT_EQ(stunned.part(3).damage, 10.0f) << "a limp figure does not heal";
}

// Pushing every part alike keeps the links at rest, so the twin without the
// impulse shows exactly what the impulse adds.
TEST(CharacterBody, PendingImpulseActsTwiceOverTheFollowingUpdates) {
    Character_c pushed = make_guard();
    Character_c twin = make_guard();
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
        pushed.add_impulse(i, Vec3(1, 0, 0));
    const float drag = 1.0f - 10.0f * DT * DT; // Verlet drag on one step
    std::vector<float> offsets;
    for (int step = 0; step < 12; ++step) {
        pushed.update(DT);
        twin.update(DT);
        offsets.push_back(points_of(pushed)[PART_HEAD].position.x -
                          points_of(twin)[PART_HEAD].position.x);
    }
    // The stored impulse halves at each update (1, then 0.5, and so on), so the steps add up to
    // twice the impulse, and 2^-12 is left after 12 updates.
    EXPECT_NEAR(offsets[0], 1.0f * drag, 1e-3f);
    EXPECT_NEAR(offsets[1] - offsets[0], (drag + 0.5f) * drag, 1e-4f);
    EXPECT_NEAR(offsets[11] - offsets[10], 2.0f, 0.1f) << "the speed settles at twice the impulse";
    EXPECT_NEAR(pushed.body().impulses[0].x, std::ldexp(1.0f, -12), 1e-7f);
    pushed.add_impulse(-1, Vec3(1, 0, 0)); // out of range: ignored
    pushed.add_impulse(CHARACTER_PART_COUNT, Vec3(1, 0, 0));
}

// The hero is down for half a guard's time and stands up to two seconds'
// grace: one hit does not lead straight to the next.
TEST(CharacterBody, OnlyTheHeroIsInvulnerableAfterAStun) {
    struct Case {
        const char* name;
        int32_t kind;
        int steps_down;
        float invulnerable_after;
    } cases[] = {
        {"hero", KIND_HERO, 90, 2.0f},
        {"guard", KIND_CHARACTER, 180, 0.0f},
    };
    for (const Case& c : cases) {
        Character_c figure = make_guard();
        set_kind_of(figure, c.kind);
        ASSERT_TRUE(figure.stun()) << c.name;
        EXPECT_TRUE(figure.limp());
        int steps = 0;
        while (figure.limp() && steps < 1000) {
            figure.update(DT);
            ++steps;
        }
        EXPECT_NEAR(steps, c.steps_down, 1) << c.name;
        EXPECT_FLOAT_EQ(figure.health().invulnerable_timer(), c.invulnerable_after) << c.name;
        // The hero's grace period makes a second stun fail at once, while a guard can be stunned
        // again.
        EXPECT_EQ(figure.stun(), c.kind != KIND_HERO) << c.name << ": stunned again at once";
    }
}

TEST(CharacterBody, FigureKilledWhileStunnedStaysLimpWhenTheStunRunsOut) {
    Character_c guard = make_guard();
    ASSERT_TRUE(guard.stun());
    guard.explode_kill();
    // 240 steps outlast the guard's 180-step stun; a dead figure must still not stand up, and its
    // hat and propeller stay hidden.
    for (int i = 0; i < 240; ++i)
        guard.update(DT);
    EXPECT_FALSE(guard.alive());
    EXPECT_TRUE(guard.limp());
    EXPECT_FALSE(guard.hat().shown);
    EXPECT_FALSE(guard.hat().propeller);
}

TEST(CharacterBody, PropellerSpinIsCappedAtTwoAndDecaysFourPercent) {
    Character_c hero = make_guard();
    hero.move_right(false);
    // The first push sets the spin to 1.5757962; the second would pass 2 and is capped there.
    EXPECT_FLOAT_EQ(hero.hat().spin, 1.5757962f);
    hero.move_right(false);
    EXPECT_FLOAT_EQ(hero.hat().spin, 2.0f);
    hero.update(DT);
    // Each update turns the hat by spin * 60 * dt, then takes 4 percent off the spin.
    EXPECT_FLOAT_EQ(hero.hat().angle, DT * 2.0f * 60.0f);
    EXPECT_FLOAT_EQ(hero.hat().spin, 2.0f * 0.96f);
    hero.update(DT);
    EXPECT_FLOAT_EQ(hero.hat().spin, 2.0f * 0.96f * 0.96f);
}

TEST(CharacterBody, BoundsReachDownToTheStandingFootLevel) {
    Character_c guard = make_guard(8, 5, 1);
    // The box runs from the head at 3.95, less its 0.14 radius, down to the standing foot level at
    // 3.95 plus the height.
    EXPECT_NEAR(guard.box().min.y, 3.95f - 0.14f, 1e-5f);
    EXPECT_NEAR(guard.box().max.y, 3.95f + guard.height(), 1e-5f) << "the standing foot level";
    EXPECT_NEAR(guard.box().min.x, 8.0f - 0.28f - 0.074666f, 1e-5f);
    // Stretch a leg down: the part reaches further than the foot level.
    points_of(guard)[PART_NEAR_FOOT].position.y = 6.0f;
    guard.compute_bounds(DT);
    EXPECT_NEAR(guard.box().max.y, 6.0f + 0.074666f, 1e-5f);
    // Containment follows the head point (8, 3.95): a room ending exactly there holds the figure,
    // and one ending at x 7.9 does not, though the parts reach past both.
    EXPECT_TRUE(guard.is_inside(Box{Vec3(0, 0), Vec3(8, 3.95f)}));
    EXPECT_FALSE(guard.is_inside(Box{Vec3(0, 0), Vec3(7.9f, 10)}));
}

TEST(CharacterBody, BeginStepClearsTheGroundContact) {
    Character_c guard = make_guard();
    body_of(guard).on_ground = true;
    body_of(guard).ground_top = 1;
    body_of(guard).foot_target = Vec3(-1, -1);
    guard.begin_step(DT);
    EXPECT_FALSE(guard.body().on_ground);
    EXPECT_GT(guard.body().ground_top, 1e30f);
    EXPECT_EQ(guard.body().foot_target.x, -1.0f) << "a standing figure keeps its marker";
    // The first call cleared on_ground, so this one no longer treats the figure as standing and
    // moves the foot target to 0.8 head radii below the far hip.
    guard.begin_step(DT);
    const Vec3& hip = points_of(guard)[PART_FAR_HIP].position;
    EXPECT_FLOAT_EQ(guard.body().foot_target.y, hip.y + 0.8f * 0.14f);
}

TEST(CharacterBody, HeadAngleFollowsTheNeck) {
    struct Case {
        const char* name;
        float dx, dy; // head relative to the neck
        float angle;
    } cases[] = {
        {"upright", 0, -1, 0.7878981f},
        {"lying to the right", 1, 0, 0.7878981f + 1.5707964f},
        {"on the spot", 0, 0, 0.7878981f + 1.5707964f},
    };
    for (const Case& c : cases) {
        Character_c guard = make_guard();
        // Weightless and without links, the head keeps where it is put.
        drop_links(guard);
        for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
            points_of(guard)[i].previous_dt = 0;
        Vec3 neck = points_of(guard)[PART_NECK].position;
        points_of(guard)[PART_HEAD].position = neck + Vec3(c.dx, c.dy);
        points_of(guard)[PART_HEAD].previous_position = points_of(guard)[PART_HEAD].position;
        points_of(guard)[PART_HEAD].previous_dt = 0;
        guard.update(0.0f);
        EXPECT_NEAR(guard.part(PART_HEAD).angle, c.angle, 1e-4f) << c.name;
    }
}

namespace {
// The texture each primitive was drawn with, in order.
std::vector<int32_t> primitive_textures(const Renderer_c& r, int32_t mode) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < r.commands().size(); ++i) {
        if (r.commands()[i].code != mode)
            continue;
        // A primitive takes the texture of the last bind recorded at or before its command, or -1
        // when there is none.
        int32_t texture = -1;
        for (const TextureBind& bind : r.binds())
            if (bind.command <= static_cast<int32_t>(i))
                texture = bind.number;
        out.push_back(texture);
    }
    return out;
}
} // namespace

TEST(CharacterDraw, ChainsDrawFarLimbsFirstAndTheHatOnTheHead) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    renderer.fill_polygons = false; // keeps every strip its own primitive
    Character_c guard = make_guard();
    guard.draw(renderer);
    // Three five-strip limb chains come first, then six strips for the body and head, then two
    // more chains.
    std::vector<int32_t> limb = {12, 12, 12, 16, 16};
    std::vector<int32_t> expected;
    for (int chain = 0; chain < 3; ++chain)
        expected.insert(expected.end(), limb.begin(), limb.end());
    expected.insert(expected.end(), {14, 31, 30, 33, 12, 12});
    for (int chain = 0; chain < 2; ++chain)
        expected.insert(expected.end(), limb.begin(), limb.end());
    EXPECT_EQ(primitive_textures(renderer, PRIM_TRIANGLE_STRIP), expected);
    // Every recorded command is a four-vertex strip.
    for (const RenderCommand& c : renderer.commands())
        EXPECT_EQ(c.count, 4);
}

TEST(CharacterDraw, PropellerFramesRunForthAndBack) {
    struct Case {
        float angle;
        int32_t texture;
    } cases[] = {{0, 33}, {1.5f, 34}, {4.9f, 37}, {5, 36}, {7.99f, 34}, {8, 33}, {12.5f, 37}};
    for (const Case& c : cases) {
        RecordingBackend_c backend;
        Renderer_c renderer(backend, false);
        renderer.fill_polygons = false;
        Character_c guard = make_guard();
        body_of(guard).hat.angle = c.angle;
        body_of(guard).hat.shown = false;
        guard.draw(renderer);
        std::vector<int32_t> textures = primitive_textures(renderer, PRIM_TRIANGLE_STRIP);
        // With the hat hidden there are 29 strips, and the propeller is the 17th.
        ASSERT_EQ(textures.size(), 29u);
        EXPECT_EQ(textures[16], c.texture) << c.angle;
    }
}

TEST(CharacterDraw, StunnedHeadShowsScrollingStarsAndDebugViewAddsLines) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    renderer.fill_polygons = false;
    Character_c guard = make_guard();
    body_of(guard).hat.stunned = true;
    body_of(guard).hat.phase = 0.25f;
    renderer.set_debug_mode(true);
    guard.draw(renderer);
    std::vector<int32_t> strips = primitive_textures(renderer, PRIM_TRIANGLE_STRIP);
    // Stun stars and the debug view give 32 strips, with the stars at index 19; with four vertices
    // per strip, the stars' vertices start at 19 * 4.
    ASSERT_EQ(strips.size(), 32u);
    EXPECT_EQ(strips[19], TEXTURE_STUN_STARS);
    // The stars' four vertices: u shifted by the phase.
    const RenderVertex* stars = &renderer.vertices()[19 * 4];
    EXPECT_FLOAT_EQ(stars[0].s, 0.25f);
    EXPECT_FLOAT_EQ(stars[1].s, 1.25f);
    EXPECT_EQ(stars[0].colour, 0xffffffffu);
    // 25 links, 4 crosses of two lines each, the box outline.
    std::vector<int32_t> lines = primitive_textures(renderer, PRIM_LINE_STRIP);
    EXPECT_EQ(lines.size(), 25u + 8u + 1u);
}
