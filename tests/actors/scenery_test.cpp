/*
 * Tests the scenery and effect actors by reading their fields after init and update, and by
 * drawing them into a Renderer_c over a RecordingBackend_c whose commands, binds and vertices are
 * then compared. Hit sparks and particle emitters are checked for bursts, drag, fading and sprite
 * corners. Trees are checked for random depth, sway and bands, and signs, strips and exits for
 * geometry, texture coordinates and colours. Trees take their randomness from game_rand, so each
 * tree test calls game_srand just before building one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "actors/exit.h"
#include "actors/hit_sparks.h"
#include "actors/particle_emitter.h"
#include "actors/sign.h"
#include "actors/strip.h"
#include "actors/tree.h"
#include "core/random.h"
#include "render/recording_backend.h"
#include "render/renderer.h"
#include "support/fake_world.h"

namespace {
constexpr float SPACING = 0.02f; // the sparks' burst interval
// A step shorter than the interval, so an update sends at most one burst.
constexpr float DT = 1.0f / 60.0f;

// One batched primitive as its code and vertex count; the defaulted == lets whole vectors of them
// be compared with EXPECT_EQ.
struct Prim {
    int code;
    int count;
    bool operator==(const Prim&) const = default;
};

// Primitives as batched; outline mode keeps strips apart, so each quad shows.
std::vector<Prim> primitives(const Renderer_c& r) {
    std::vector<Prim> out;
    for (const RenderCommand& c : r.commands())
        out.push_back({c.code, c.count});
    return out;
}

// backend is declared before renderer, so it is constructed first and the renderer gets a live
// backend. Turning fill_polygons off gives the outline mode that primitives relies on.
struct Drawing {
    RecordingBackend_c backend;
    Renderer_c renderer{backend, false};
    Drawing() { renderer.fill_polygons = false; }
};

// Checks only x and y, to 1e-5; the sign test also feeds it hand-built vertices to compare box
// corners.
void expect_at(const RenderVertex& v, float x, float y, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-5f) << what;
    EXPECT_NEAR(v.y, y, 1e-5f) << what;
}

// The first seed whose first draw is rand()'s maximum.
uint32_t seed_for_max_rand() {
    // Searches upward from 1 with no bound, reseeding the generator each time. It skips
    // OBJECT_SEED_DRAWS draws and tests the next, so callers reseed with the returned seed before
    // building.
    for (uint32_t seed = 1;; ++seed) {
        game_srand(seed);
        for (int32_t i = 0; i < OBJECT_SEED_DRAWS; ++i)
            game_rand();
        if (game_rand() == GAME_RAND_MAX) {
            return seed;
        }
    }
}

// Counts every node, the root included, and each one whose has_leaf is set, recursing through
// child_count children.
void count_branches(const TreeBranch& b, int& branches, int& leaves) {
    ++branches;
    leaves += b.has_leaf ? 1 : 0;
    for (int32_t i = 0; i < b.child_count; ++i)
        count_branches(b.children[i], branches, leaves);
}

} // namespace

TEST(HitSparks, StartAtThePartMovingAgainstATenthOfItsStep) {
    PointMass point;
    point.previous_position = Vec3(1.0f, 2.0f);
    point.position = Vec3(1.5f, 1.0f);
    BodyPart part;
    part.point = &point;
    HitSparks_c sparks;
    EXPECT_EQ(sparks.kind_code(), KIND_NONE);
    // The direction is a tenth of the part's last step, position − previous_position: (0.5, −1)
    // gives (0.05, −0.1).
    sparks.init_from_part(part, 2.0f, 0xff112233u);
    EXPECT_EQ(sparks.kind_code(), KIND_PARTICLES);
    EXPECT_EQ(sparks.position.x, 1.5f);
    EXPECT_FLOAT_EQ(sparks.direction.x, 0.05f);
    EXPECT_FLOAT_EQ(sparks.direction.y, -0.1f);
    EXPECT_FLOAT_EQ(sparks.particle_size, 0.06f);
    EXPECT_FLOAT_EQ(sparks.particle_life, 0.7f);
    EXPECT_FLOAT_EQ(sparks.interval, 0.02f);
    EXPECT_EQ(sparks.texture, 12);
    EXPECT_EQ(sparks.colour, 0xff112233u);
    // A position on the box's max edge counts as inside: x = 1.5 passes against max 1.5 and fails
    // against 1.4.
    EXPECT_TRUE(sparks.is_inside(Box{Vec3(0, 0), Vec3(1.5f, 1.0f)})); // inclusive
    EXPECT_FALSE(sparks.is_inside(Box{Vec3(0, 0), Vec3(1.4f, 1.0f)}));
}

TEST(HitSparks, EmitFiveTwoOneNoneAndFinishAtTheBurstAfterTheLastDeath) {
    PointMass point;
    BodyPart part;
    part.point = &point;
    HitSparks_c sparks;
    sparks.init_from_part(part, 1.0f, 0xffffffffu);

    std::vector<size_t> emitted;
    float time = 0.0f;
    int bursts = 0;
    // Before each update the loop predicts from timer and bursts_left whether a burst fires and
    // whether at most one burst is left, and counts the living particles. The cap of 100 steps
    // stops a never-finishing effect from hanging the test.
    for (int step = 0; step < 100 && !sparks.is_finished(); ++step) {
        bool bursts_now = sparks.timer - DT <= 0.0f;
        bool halving = sparks.bursts_left <= 1;
        size_t living = 0;
        for (const Particle& p : sparks.particles)
            living += p.life > 0.0f ? 1 : 0;
        sparks.update(DT);
        time += DT;
        if (bursts_now && bursts++ < 5)
            emitted.push_back(sparks.particles.size() - living);
        EXPECT_EQ(sparks.is_finished(), bursts_now && halving && living == 0)
            << "at " << time << " s";
    }
    // The burst size halves with integer division, 5, 2, 1, 0, and stays at 0 while the last
    // particles die.
    EXPECT_EQ(emitted, (std::vector<size_t>{5, 2, 1, 0, 0}));
    EXPECT_EQ(sparks.particle_count(), 0);
    ASSERT_TRUE(sparks.is_finished());
    EXPECT_TRUE(sparks.particles.empty());
    EXPECT_GE(time, 0.6f);
    EXPECT_LE(time, 0.9f);
}

TEST(ParticleEmitter, ZeroDirectionStartsParticlesAtRest) {
    struct Case {
        const char* name;
        Vec3 direction;
        float moved_x;
    } cases[] = {
        {"explosion glow", Vec3(0, 0, 0), 0.0f},
        // Moves against the direction; the drag takes a little of each step.
        {"pointing right", Vec3(0.5f, 0, 0), -0.5f * (1.0f - 10.0f / 3600.0f)},
    };
    const float dt = DT;
    for (const Case& c : cases) {
        ParticleEmitter_c emitter;
        emitter.init(Vec3(2, 3), c.direction, SPACING, 4, 2, 1.0f, 0.1f, 12, 0xffffffffu);
        emitter.update(dt);
        ASSERT_EQ(emitter.particles.size(), 4u) << c.name;
        for (const Particle& p : emitter.particles) {
            // With zero direction, only gravity moves a particle in its first step, by
            // POINT_GRAVITY·dt² in y. Pointing right, it moves 0.5 against the direction, less the
            // drag's share.
            EXPECT_NEAR(p.point.position.x - 2.0f, c.moved_x, 1e-5f) << c.name;
            if (length(c.direction) == 0.0f) {
                EXPECT_NEAR(p.point.position.y - 3.0f, POINT_GRAVITY * dt * dt, 1e-6f) << c.name;
            }
            // Life is expected within 0.1 + dt of the 1.0 given to init.
            EXPECT_NEAR(p.life, 1.0f, 0.1f + dt) << c.name;
        }
    }
}

TEST(ParticleEmitter, AlphaFallsOverTheLastFifthOfASecond) {
    struct Case {
        const char* name;
        float life_left;
        float alpha_share;
    } cases[] = {
        {"not fading yet", 0.3f, 1.0f},
        {"0.1 s left: half", 0.1f, 0.5f},
        {"0.05 s left: a quarter", 0.05f, 0.25f},
        {"dead", -0.01f, 0.0f},
    };
    for (uint32_t colour : {0xff3366ccu, 0x303f65ffu, 0x1000ffffu}) {
        for (const Case& c : cases) {
            ParticleEmitter_c emitter;
            emitter.init(Vec3(), Vec3(), SPACING, 1, 5, 1.0f, 0.1f, 12, colour);
            emitter.update(DT);
            emitter.timer = 100.0f; // no further bursts
            ASSERT_EQ(emitter.particles.size(), 1u);
            Particle& p = emitter.particles.front();
            // Setting life to life_left + SPACING and updating by SPACING brings it to exactly
            // life_left before alpha is computed.
            p.life = c.life_left + SPACING;
            emitter.update(SPACING);
            float alpha = static_cast<float>(colour >> 24);
            // Alpha falls linearly over the last 0.2 s: with 0.1 s left, 0xff becomes about 127,
            // and a quarter of 0x30 is 12. The tolerance of 1 covers rounding, and the low 24
            // colour bits must not change.
            EXPECT_NEAR(static_cast<float>(p.colour >> 24), alpha * c.alpha_share, 1.0f)
                << c.name << " " << std::hex << colour;
            EXPECT_EQ(p.colour & 0xffffffu, colour & 0xffffffu) << c.name;
        }
    }
}

TEST(ParticleEmitter, ZeroIntervalAndSpentBurstCountsStayBounded) {
    ParticleEmitter_c emitter;
    // An interval of 0 still sends one burst of 3 per update, so two updates give 6 particles, not
    // more.
    emitter.init(Vec3(), Vec3(), 0.0f, 3, 10, 1.0f, 0.1f, 12, 0xffffffffu);
    emitter.update(SPACING);
    emitter.update(SPACING);
    EXPECT_EQ(emitter.particles.size(), 6u);

    // Every later burst counts down again; the count must not run away.
    ParticleEmitter_c spent;
    // INT32_MIN bursts counts as at most one left, so the first burst already halves. 8 gives 4,
    // then 2, 1 and 0: seven particles, all outliving the 0.2 s of ten updates. bursts_left must
    // end at 0.
    spent.init(Vec3(), Vec3(), SPACING, 8, INT32_MIN, 1.0f, 0.1f, 12, 0xffffffffu);
    for (int i = 0; i < 10; ++i)
        spent.update(SPACING);
    EXPECT_EQ(spent.bursts_left, 0);
    EXPECT_EQ(spent.particles.size(), 4u + 2u + 1u); // halving from the start
}

TEST(ParticleEmitter, DrawsEachParticleAsATurnedSprite) {
    ParticleEmitter_c emitter;
    emitter.init(Vec3(1, 1), Vec3(), SPACING, 2, 2, 1.0f, 0.25f, 12, 0x80ff0000u);
    emitter.update(DT);
    Drawing d;
    emitter.draw(d.renderer);
    // Two particles give two 4-vertex strips; they share texture 12, so it is bound once.
    EXPECT_EQ(primitives(d.renderer),
              (std::vector<Prim>{{PRIM_TRIANGLE_STRIP, 4}, {PRIM_TRIANGLE_STRIP, 4}}));
    ASSERT_EQ(d.renderer.binds().size(), 1u);
    EXPECT_EQ(d.renderer.binds()[0].number, 12);
    auto v = d.renderer.vertices();
    const Particle& first = emitter.particles.front();
    float a = first.sprite.angle;
    // Each corner lies half a diagonal from the centre, 0.25 × √2 for a sprite 0.5 across, turned
    // by the sprite's angle. v[1] holds texture corner (1, 0).
    float reach = 0.25f * 1.4142135f;
    const Vec3& c = first.point.position;
    expect_at(v[0], c.x + std::cos(a) * reach, c.y + std::sin(a) * reach, "first corner");
    expect_at(v[3], c.x + std::cos(a + 3.1515925f) * reach, c.y + std::sin(a + 3.1515925f) * reach,
              "last corner");
    EXPECT_EQ(v[0].colour, 0x80ff0000u);
    EXPECT_EQ(v[1].s, 1.0f);
    EXPECT_EQ(v[1].t, 0.0f);
}

TEST(ParticleEmitter, EffectsOfDifferentRoomsUpdateOnTheirOwnThreads) {
    std::vector<std::thread> rooms;
    std::vector<int> finished(4, 0);
    for (int i = 0; i < 4; ++i) {
        // Each thread builds its own effect and tree and writes only its own element of finished;
        // joining before the check makes those writes visible.
        rooms.emplace_back([i, &finished] {
            HitSparks_c sparks;
            PointMass point;
            BodyPart part;
            part.point = &point;
            sparks.init_from_part(part, 1.0f, 0xffffffffu);
            Tree_c tree(0, 0, 1, 1, 2);
            for (int step = 0; step < 100 && !sparks.is_finished(); ++step) {
                sparks.update(DT);
                tree.update(DT);
            }
            finished[i] = sparks.is_finished() ? 1 : 0;
        });
    }
    for (std::thread& t : rooms)
        t.join();
    EXPECT_EQ(finished, (std::vector<int>{1, 1, 1, 1}));
}

TEST(Tree, BranchAndLeafCountsFollowTheTextureQuality) {
    struct Case {
        const char* name;
        int32_t quality;
        int32_t min_depth;
        int32_t max_depth;
    } cases[] = {
        {"low", 0, 2, 3},
        {"medium", 1, 2, 3},
        {"high", 2, 4, 6},
    };
    for (const Case& c : cases) {
        std::set<int32_t> depths;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            game_srand(seed * 0x9E3779B1u); // seeds far apart: near ones start alike
            Tree_c tree(0, 0, 1, 1, c.quality);
            int branches = 0, leaves = 0;
            count_branches(tree.root, branches, leaves);
            // Every tree is full and ternary, so depth d has 3^(d−1) leaves and (3^d − 1)/2
            // branches. For example, depth 3 gives 9 leaves and 1 + 3 + 9 = 13 branches.
            int full = static_cast<int>(std::pow(3, tree.depth - 1));
            EXPECT_EQ(leaves, full) << c.name;
            EXPECT_EQ(branches, (3 * full - 1) / 2) << c.name;
            depths.insert(tree.depth);
        }
        // Over the 60 seeds, the smallest and largest depths seen must match the quality's range
        // exactly.
        EXPECT_EQ(*depths.begin(), c.min_depth) << c.name;
        EXPECT_EQ(*depths.rbegin(), c.max_depth) << c.name;
    }
}

TEST(Tree, OneLevelMoreOnlyWhenRandReturnsItsMaximum) {
    // With this seed the tree grows one level past its quality's range. Quality 0 reaches depth 4,
    // with 27 leaves and 1 + 3 + 9 + 27 = 40 branches; quality 2 reaches depth 7, with 729 and
    // 1093.
    uint32_t seed = seed_for_max_rand();
    struct Case {
        int32_t quality;
        int32_t depth;
        int branches;
        int leaves;
    } cases[] = {{0, 4, 40, 27}, {2, 7, 1093, 729}};
    for (const Case& c : cases) {
        game_srand(seed);
        Tree_c tree(0, 0, 1, 1, c.quality);
        int branches = 0, leaves = 0;
        count_branches(tree.root, branches, leaves);
        EXPECT_EQ(tree.depth, c.depth) << "quality " << c.quality;
        EXPECT_EQ(branches, c.branches) << "quality " << c.quality;
        EXPECT_EQ(leaves, c.leaves) << "quality " << c.quality;
    }
}

TEST(Tree, StandsOnTheCellBelowAndSwaysAllButTheTrunk) {
    game_srand(5);
    Tree_c tree(4, 2, 2, 1, 0);
    EXPECT_EQ(tree.kind_code(), KIND_TREE);
    // The base sits at (x + width / 2, y + height): (4 + 2/2, 2 + 1) = (5, 3).
    EXPECT_EQ(tree.base.x, 5.0f);
    EXPECT_EQ(tree.base.y, 3.0f);
    // The box has zero size, so the tree overlaps nothing and lies inside no box, not even the 16
    // × 10 one around it.
    EXPECT_EQ(length(tree.box().max - tree.box().min), 0.0f); // overlaps nothing
    EXPECT_FALSE(tree.is_inside(Box{Vec3(0, 0), Vec3(16, 10)}));
    EXPECT_NEAR(tree.root.length, 0.7f, 0.071f);
    float child_phase = tree.root.children[0].phase;
    const TreeBranch& tip =
        tree.root.children[0].children ? tree.root.children[0].children[0] : tree.root.children[0];
    float leaf_phase = tip.leaf_phase;
    // Half a second advances every phase but the trunk's by 0.25, half the elapsed time; the
    // trunk's phase stays 0.
    tree.update(0.5f);
    EXPECT_EQ(tree.root.phase, 0.0f);
    EXPECT_FLOAT_EQ(tree.root.children[0].phase, child_phase + 0.25f);
    EXPECT_FLOAT_EQ(tip.leaf_phase, leaf_phase + 0.25f);
    EXPECT_TRUE(tip.has_leaf);
}

TEST(Tree, DrawsABandPerBranchAndPerLeaf) {
    game_srand(11);
    Tree_c tree(0, 0, 1, 1, 1);
    tree.update(0.1f); // the trunk's phase becomes 0
    int branches = 0, leaves = 0;
    count_branches(tree.root, branches, leaves);
    Drawing d;
    tree.draw(d.renderer);
    auto prims = primitives(d.renderer);
    // One 4-vertex strip per branch and one per leaf.
    ASSERT_EQ(prims.size(), static_cast<size_t>(branches + leaves));
    for (const Prim& p : prims)
        EXPECT_EQ(p, (Prim{PRIM_TRIANGLE_STRIP, 4}));
    // The trunk: a band 0.32 wide from the base straight along its angle.
    auto v = d.renderer.vertices();
    // The trunk's two bottom vertices straddle the base (0.5, 1) with the 0.32 width across the
    // trunk's angle, so their x difference is 0.32 × sin(angle).
    EXPECT_NEAR(v[0].x - v[1].x, 0.32f * std::sin(tree.root.angle), 1e-5f);
    EXPECT_NEAR((v[0].x + v[1].x) * 0.5f, 0.5f, 1e-5f);
    EXPECT_NEAR((v[0].y + v[1].y) * 0.5f, 1.0f, 1e-5f);
    EXPECT_EQ(v[0].colour, tree.root.colour);
    EXPECT_EQ(d.renderer.binds()[0].number, BRANCH_TEXTURE);
}

TEST(Sign, TwoLineMessageHangsDownOneCharacterHeightPerLine) {
    Sign_c sign(2.0f, 3.0f, 0.5f, std::string("GO\nRIGHT"));
    EXPECT_EQ(sign.kind_code(), KIND_SIGN);
    // A vertex is built only to compare box corners through expect_at; the box spans x 2 to 6 and
    // y 2.5 to 3.
    expect_at(RenderVertex{0, 0, 0, sign.box().min.x, sign.box().min.y, 0}, 2.0f, 2.5f, "min");
    expect_at(RenderVertex{0, 0, 0, sign.box().max.x, sign.box().max.y, 0}, 6.0f, 3.0f, "max");

    Drawing d;
    sign.draw(d.renderer);
    auto prims = primitives(d.renderer);
    // One quad per glyph and none for the newline: 2 for GO and 5 for RIGHT.
    ASSERT_EQ(prims.size(), 7u); // two glyphs, then five
    auto v = d.renderer.vertices();
    // Glyphs step by the printer's advance scaled by the sign's 0.5 size. The second line restarts
    // at x = 2, 0.5 lower, and v[11], R's last vertex, lies 0.5 across and down from R's start.
    float advance = d.renderer.text_printer.advance * 0.5f;
    expect_at(v[0], 2.0f, 3.0f, "G");
    expect_at(v[4], 2.0f + advance, 3.0f, "O");
    expect_at(v[8], 2.0f, 3.5f, "R, a line lower");
    expect_at(v[11], 2.0f + 0.5f, 4.0f, "R's far corner");
    for (const RenderVertex& vertex : v)
        EXPECT_EQ(vertex.colour, SIGN_COLOUR);
}

TEST(Sign, TextIsCopiedAndPrintedLiterally) {
    std::string message = "100%s";
    Sign_c sign(0.0f, 1.0f, 1.0f, message.c_str());
    // Changing the source string after construction must leave the sign's text unchanged.
    message[0] = 'X';
    EXPECT_EQ(sign.text, "100%s");
    Drawing d;
    sign.draw(d.renderer);
    // "%s" is drawn as two glyphs, five quads in all, not read as a format.
    EXPECT_EQ(primitives(d.renderer).size(), 5u);

    Sign_c none(0.0f, 1.0f, 1.0f, static_cast<const char*>(nullptr));
    // A null text gives an empty box and draws nothing.
    EXPECT_EQ(none.box().max.x, 0.0f);
    Drawing empty;
    none.draw(empty.renderer);
    EXPECT_TRUE(primitives(empty.renderer).empty());
}

TEST(Strip, IsOneFanWithItsTextureCoordinates) {
    // The corners show the argument order: origin (1, 2), width 3, height 0.5, texture 23, s over
    // 0..5, t over 0..1, then the colour.
    Strip_c strip(1.0f, 2.0f, 3.0f, 0.5f, 23, 0.0f, 5.0f, 0.0f, 1.0f, 0x600000ffu);
    EXPECT_EQ(strip.kind_code(), KIND_STRIP);
    Drawing d;
    strip.draw(d.renderer);
    EXPECT_EQ(primitives(d.renderer), (std::vector<Prim>{{PRIM_TRIANGLE_FAN, 4}}));
    EXPECT_EQ(d.renderer.binds()[0].number, 23);
    auto v = d.renderer.vertices();
    struct Corner {
        float x, y, s, t;
    } corners[] = {{1, 2, 0, 0}, {1, 2.5f, 0, 1}, {4, 2.5f, 5, 1}, {4, 2, 5, 0}};
    for (int i = 0; i < 4; ++i) {
        expect_at(v[i], corners[i].x, corners[i].y, "corner");
        EXPECT_EQ(v[i].s, corners[i].s);
        EXPECT_EQ(v[i].t, corners[i].t);
        EXPECT_EQ(v[i].colour, 0x600000ffu);
    }
}

TEST(Strip, ANegativeHeightReachesUpAndOverlapsNothing) {
    Strip_c grass(0.0f, 2.0f, 4.0f, -0.1f, 22, 0.0f, 5.0f, 0.0f, 1.0f, 0xffffffffu);
    Exit_c around(-1.0f, 1.0f, 6.0f, 2.0f);
    // The exit covers the grass's x range and its y from 1.9 to 2, yet neither overlaps the other.
    EXPECT_FALSE(grass.overlaps(around));
    EXPECT_FALSE(around.overlaps(grass));
    Drawing d;
    grass.draw(d.renderer);
    // v[1] ends the height edge at y = 2 − 0.1 = 1.9, still with t = 1.
    expect_at(d.renderer.vertices()[1], 0.0f, 1.9f, "v bottom lies above the edge");
    EXPECT_EQ(d.renderer.vertices()[1].t, 1.0f);
}

TEST(Exit, DoorShowsGreenWhenOpenAndRedOtherwise) {
    FakeWorld_c world;
    struct Case {
        const char* name;
        bool has_world;
        bool open;
        uint32_t colour;
    } cases[] = {
        {"no world", false, false, EXIT_CLOSED_COLOUR},
        {"shut", true, false, EXIT_CLOSED_COLOUR},
        {"open", true, true, EXIT_OPEN_COLOUR},
    };
    for (const Case& c : cases) {
        Exit_c door(2.0f, 4.0f, 1.0f, 2.0f);
        EXPECT_EQ(door.kind_code(), KIND_EXIT);
        door.attach_to(c.has_world ? &world : nullptr);
        // open_exit is set after attaching, so draw must read the world's state when it runs; with
        // no world the door counts as closed.
        world.open_exit = c.open;
        Drawing d;
        door.draw(d.renderer);
        EXPECT_EQ(primitives(d.renderer),
                  (std::vector<Prim>{{PRIM_TRIANGLE_STRIP, 4}, {PRIM_TRIANGLE_STRIP, 4}}))
            << c.name;
        auto v = d.renderer.vertices();
        EXPECT_EQ(v[0].colour, c.colour) << c.name;
        expect_at(v[1], 3.0f, 4.0f, "top-right");
        EXPECT_EQ(v[1].s, 0.0f);
        EXPECT_EQ(v[1].t, 1.0f);
        // The knob: 0.2 across, 0.3 door widths left of the centre.
        expect_at(v[4], 2.1f, 4.9f, "knob top-left");
        // The knob centre (2.2, 5.0) is the door centre (2.5, 5) less 0.3 × width 1, with 0.1 to
        // either side.
        expect_at(v[7], 2.3f, 5.1f, "knob bottom-right");
        EXPECT_EQ(v[4].colour, 0xffffffffu);
        auto binds = d.renderer.binds();
        // Door texture, then knob texture, each bound once.
        ASSERT_EQ(binds.size(), 2u);
        EXPECT_EQ(binds[0].number, EXIT_TEXTURE);
        EXPECT_EQ(binds[1].number, EXIT_KNOB_TEXTURE);
    }
}

TEST(Exit, DebugViewOutlinesTheDoor) {
    Exit_c door(0.0f, 0.0f, 1.0f, 2.0f);
    Drawing d;
    d.renderer.set_debug_mode(true);
    door.draw(d.renderer);
    auto prims = primitives(d.renderer);
    // Debug mode adds a third primitive, a 5-vertex line strip. After the 8 quad vertices, v[10]
    // is its third vertex, at the door's far corner (1, 2).
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_EQ(prims[2], (Prim{PRIM_LINE_STRIP, 5}));
    expect_at(d.renderer.vertices()[10], 1.0f, 2.0f, "outline reaches the far corner");
}
