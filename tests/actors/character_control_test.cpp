/*
 * Tests the figure's controls and its throwing, plus guard behaviour driven by a hero snapshot in
 * the world. Figures made with a null world only move, while figures attached to a FakeWorld_c
 * queue their thrown bodies into world.moving, where the tests find them. Guard tests step a guard
 * in a world beside an identical twin with no world. The difference between their heads is then
 * the drift caused by the world's hero view, level flags and screen view alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "actors/body_object.h"
#include "actors/bomb.h"
#include "actors/character.h"
#include "physics/rigid_body.h"
#include "support/character_access.h"
#include "support/fake_world.h"
#include "support/object_access.h"
#include "world/level_text.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
const ColourFloats WHITE_BASE = {1, 1, 1, 1};
const ColourFloats NO_VARIATION = {0, 0, 0, 0};

// Unlike the combat helper, this never calls become_hero, and `world` may be null for figures that
// only move.
std::unique_ptr<Character_c> make_figure(FakeWorld_c* world, int32_t kind = KIND_CHARACTER) {
    auto c = std::make_unique<Character_c>(0, 5, 1, WHITE_BASE, NO_VARIATION);
    set_kind_of(*c, kind);
    c->attach_to(world);
    return c;
}

// Checks every point the figure has (point_count_of), not only the named parts, for NaN or
// infinity on both axes.
bool all_finite(const Character_c& c) {
    for (int32_t i = 0; i < point_count_of(c); ++i)
        if (!std::isfinite(points_of(c)[i].position.x) ||
            !std::isfinite(points_of(c)[i].position.y))
            return false;
    return true;
}
} // namespace

// Slow and fast side and down moves shift the head by a share of the height h: 0.0166 h slow and
// 0.05 h fast, so "left fast" gives -0.05 × 0.91 = -0.0455. Up moves use fixed amounts, -0.09 and
// -0.3. A limp figure still turns to face the move but does not move.
TEST(CharacterControl, MovesPushTheHeadByAShareOfTheHeight) {
    const float h = 0.91f;
    struct Case {
        const char* name;
        void (Character_c::*move)(bool);
        bool fast, limp;
        float dx, dy, facing;
    } cases[] = {
        {"left", &Character_c::move_left, false, false, -0.0166f * h, 0, -1},
        {"left fast", &Character_c::move_left, true, false, -0.05f * h, 0, -1},
        {"right", &Character_c::move_right, false, false, 0.0166f * h, 0, 1},
        {"right fast", &Character_c::move_right, true, false, 0.05f * h, 0, 1},
        {"up", &Character_c::move_up, false, false, 0, -0.09f, 1},
        {"up fast", &Character_c::move_up, true, false, 0, -0.3f, 1},
        {"down", &Character_c::move_down, false, false, 0, 0.0166f * h, 1},
        {"down fast", &Character_c::move_down, true, false, 0, 0.05f * h, 1},
        {"limp: left only turns", &Character_c::move_left, true, true, 0, 0, -1},
        {"limp: up does nothing", &Character_c::move_up, true, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        auto figure = make_figure(nullptr);
        if (c.limp)
            health_of(*figure).go_limp();
        Vec3 before = points_of(*figure)[PART_HEAD].position;
        ((*figure).*c.move)(c.fast);
        Vec3 moved = points_of(*figure)[PART_HEAD].position - before;
        EXPECT_NEAR(moved.x, c.dx, 1e-6f) << c.name;
        EXPECT_NEAR(moved.y, c.dy, 1e-6f) << c.name;
        EXPECT_EQ(figure->body().facing, c.facing) << c.name;
        // The hat spin is set by any move of a figure that is up and stays 0 when it is limp.
        EXPECT_EQ(figure->hat().spin, c.limp ? 0.0f : 1.5757962f) << c.name;
    }
}

// Relax is asked for every step for 600 steps (10 s). The limp share must be above 0.1 but at most
// RELAX_TIME / (RELAX_TIME + RELAX_REST) plus 0.02, so the rest after each relax has to come
// between relaxes.
TEST(CharacterControl, RelaxHeldDownIsAMomentNotAShield) {
    // Limp, the hero takes no hits and guards hold their fire: a relax held
    // (or tapped) without pause must leave him up most of the time, and
    // getting up from it gives no grace as getting up from a blow does.
    auto hero = make_figure(nullptr, KIND_HERO);
    int limp_steps = 0;
    const int steps = 600;
    for (int i = 0; i < steps; ++i) {
        hero->relax(true);
        limp_steps += hero->limp() ? 1 : 0;
        // The grace timer must never go positive during the relax loop, so ending a relax grants
        // no invulnerability.
        EXPECT_LE(hero->health().invulnerable_timer(), 0.0f) << "step " << i;
        hero->update(DT);
    }
    float limp_share = static_cast<float>(limp_steps) / steps;
    EXPECT_GT(limp_share, 0.1f) << "the relax still works";
    EXPECT_LE(limp_share, RELAX_TIME / (RELAX_TIME + RELAX_REST) + 0.02f);

    auto stunned = make_figure(nullptr, KIND_HERO);
    stunned->stun();
    // The stun is expected to be over within 181 steps, about three seconds at DT.
    for (int i = 0; i < 181 && stunned->limp(); ++i)
        stunned->update(DT);
    EXPECT_FALSE(stunned->limp());
    EXPECT_GT(stunned->health().invulnerable_timer(), 0.0f) << "up from a blow: a moment's grace";
}

TEST(CharacterControl, RelaxGoesLimpForHalfASecondUnlessStunned) {
    auto hero = make_figure(nullptr, KIND_HERO);
    hero->relax(false);
    EXPECT_FALSE(hero->limp());
    hero->relax(true);
    EXPECT_TRUE(hero->limp());
    // A relax sets the stun timer to exactly RELAX_TIME. After 31 steps, just over half a second,
    // the figure must be up again.
    EXPECT_EQ(hero->health().stun_timer(), RELAX_TIME);
    for (int i = 0; i < 31; ++i)
        hero->update(DT);
    EXPECT_FALSE(hero->limp());

    auto stunned = make_figure(nullptr);
    stunned->stun();
    // Relaxing while stunned must leave the stun timer at STUN_TIME, neither shortening it to
    // RELAX_TIME nor restarting it.
    stunned->relax(true);
    EXPECT_EQ(stunned->health().stun_timer(), STUN_TIME);
}

// next_weapon cycles weapons 0, 1, 2 and back to 0, with icons 25, 27 and 29.
TEST(CharacterControl, WeaponsCycleRockShurikenBomb) {
    auto hero = make_figure(nullptr, KIND_HERO);
    int32_t weapons[4], icons[4];
    for (int i = 0; i < 4; ++i) {
        weapons[i] = hero->weapon();
        icons[i] = hero->weapon_icon();
        hero->next_weapon();
    }
    EXPECT_EQ(std::vector<int32_t>(weapons, weapons + 4), (std::vector<int32_t>{0, 1, 2, 0}));
    EXPECT_EQ(std::vector<int32_t>(icons, icons + 4), (std::vector<int32_t>{25, 27, 29, 25}));
    // An index out of range is accepted, but it gives icon -1, and next_weapon from -3 is expected
    // to land on WEAPON_ROCK.
    hero->choose_weapon(7);
    EXPECT_EQ(hero->weapon_icon(), -1);
    hero->choose_weapon(-3);
    hero->next_weapon();
    EXPECT_EQ(hero->weapon(), WEAPON_ROCK);
}

// In the debug view the arm hangs free, but only in the world that is in it:
// the same throw in another world (a ghost's game beside the player's) goes.
TEST(CharacterThrow, OnlyAWorldInTheDebugViewLetsTheArmHangFree) {
    // The same held aim and 60 steps must queue one thrown body in a normal world and none when
    // world.debug is set.
    for (bool debug : {false, true}) {
        FakeWorld_c world;
        world.debug = debug;
        auto hero = make_figure(&world, KIND_HERO);
        hero->choose_weapon(WEAPON_ROCK);
        hero->aim_at(5, 3, true);
        for (int step = 0; step < 60; ++step)
            hero->update(DT);
        EXPECT_EQ(world.moving.size(), debug ? 0u : 1u) << (debug ? "debug view" : "play");
    }
}

// The throw timer runs about 30 steps (0.5 s) in every case, even when nothing can be thrown; only
// the queued body differs. Rocks are expected to have 5 vertices, shurikens 4 and bombs 6, and
// only the bomb is a Bomb_c.
TEST(CharacterThrow, ReleaseQueuesTheWeaponAtTheHandTowardTheAim) {
    struct Case {
        const char* name;
        int32_t kind, weapon;
        bool can_throw;
        int32_t vertices; // 0: nothing thrown
        bool bomb;
    } cases[] = {
        {"hero's rock", KIND_HERO, WEAPON_ROCK, true, 5, false},
        {"hero's shuriken", KIND_HERO, WEAPON_SHURIKEN, true, 4, false},
        {"hero's bomb", KIND_HERO, WEAPON_BOMB, true, 6, true},
        {"guard's rock", KIND_CHARACTER, WEAPON_ROCK, true, 5, false},
        {"survive level: no throws", KIND_HERO, WEAPON_ROCK, false, 0, false},
        {"no such weapon", KIND_HERO, 7, true, 0, false},
    };
    for (const Case& c : cases) {
        FakeWorld_c world;
        auto figure = make_figure(&world, c.kind);
        figure->choose_weapon(c.weapon);
        if (!c.can_throw)
            figure->disarm();
        figure->aim_at(5, 3, true);
        int steps = 0;
        // The loop is capped at 100 steps so a timer that never ends fails the step count instead
        // of hanging the test.
        while (figure->arm().throw_timer() > 0 && steps < 100) {
            figure->update(DT);
            ++steps;
        }
        EXPECT_NEAR(steps, 30, 1) << c.name;
        if (c.vertices == 0) {
            EXPECT_TRUE(world.moving.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(world.moving.size(), 1u) << c.name;
        auto* body = dynamic_cast<RigidBody_c*>(world.moving[0].get());
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->vertex_count, c.vertices) << c.name;
        EXPECT_EQ(dynamic_cast<Bomb_c*>(body) != nullptr, c.bomb) << c.name;
        EXPECT_TRUE(body->projectile) << c.name;
        EXPECT_EQ(body->thrown_by_hero, c.kind == KIND_HERO) << c.name;
        EXPECT_EQ(body->owner, figure->id()) << c.name;
        EXPECT_EQ(body->world_context(), &world) << c.name;
        // Made at the hand, which the swing and the links move on in the same step.
        EXPECT_LT(length(body->position - points_of(*figure)[PART_NEAR_HAND].position), 0.15f)
            << c.name;
        // Size a tenth of the height: across its box at any angle, 0.7 to 1.5 of that.
        float across = body->box().max.x - body->box().min.x;
        EXPECT_GT(across, 0.07f * figure->height()) << c.name;
        EXPECT_LT(across, 0.15f * figure->height()) << c.name;
        // Launched up and to the right, toward (5, 3), fast enough to hurt a
        // figure of the thrower's size (the body-contact speed test).
        EXPECT_GT(body->velocity.x, 0.0f) << c.name;
        EXPECT_LT(body->velocity.y, 0.0f) << c.name;
        // The squared speed must exceed 100 × height; for a figure of height 0.91 that is a speed
        // above about 9.5.
        EXPECT_GT(length_squared(body->velocity), figure->height() * 100.0f) << c.name;
    }
}

// Two heroes aim at (5, 4), to their right; only one is told to throw. After one step the throwing
// hand must be further left, pulled back from the target.
TEST(CharacterThrow, WindUpPullsTheHandAwayFromTheTarget) {
    auto throwing = make_figure(nullptr, KIND_HERO);
    auto aiming = make_figure(nullptr, KIND_HERO);
    throwing->aim_at(5, 4, true);
    aiming->aim_at(5, 4, false);
    throwing->update(DT);
    aiming->update(DT);
    EXPECT_LT(points_of(*throwing)[PART_NEAR_HAND].position.x,
              points_of(*aiming)[PART_NEAR_HAND].position.x);
    // The aim hold starts at 1 and loses DT each step when not throwing.
    EXPECT_NEAR(aiming->arm().aim_hold(), 1.0f - DT, 1e-6f);
}

// Fire is held for 70 steps. With each throw taking about 30 steps, releases fall near steps 30
// and 60; a third would need about 90, so exactly two bodies means a new throw waits for the last
// to end.
TEST(CharacterThrow, HeldFireStartsAThrowOnlyAfterTheLastEnds) {
    FakeWorld_c world;
    auto hero = make_figure(&world, KIND_HERO);
    for (int i = 0; i < 70; ++i) {
        hero->aim_at(5, 3, true);
        hero->update(DT);
    }
    EXPECT_EQ(world.moving.size(), 2u);
}

// The aim is kept on the shoulder itself by calling follow_aim on its current position each step,
// so the hand-to-target direction has no length. Every point must stay finite, and the one body is
// still queued, with no force on it.
TEST(CharacterThrow, AimOnTheShoulderLeavesTheArmHanging) {
    FakeWorld_c world;
    auto hero = make_figure(&world, KIND_HERO);
    hero->aim_at(0, 0, true);
    for (int i = 0; i < 31 && world.moving.empty(); ++i) {
        const Vec3& shoulder = points_of(*hero)[PART_NEAR_SHOULDER].position;
        hero->follow_aim(shoulder.x, shoulder.y);
        hero->update(DT);
        ASSERT_TRUE(all_finite(*hero)) << i;
    }
    ASSERT_EQ(world.moving.size(), 1u);
    auto* body = dynamic_cast<RigidBody_c*>(world.moving[0].get());
    EXPECT_EQ(body->force.x, 0.0f) << "dropped, not thrown";
    EXPECT_EQ(body->force.y, 0.0f) << "dropped, not thrown";
}

namespace {
// Gives a live hero snapshot at (x, y) with height 0.91. Fields not set here keep their defaults,
// so recovering starts from the default value.
HeroSnapshot hero_at(float x, float y, bool alive = true, bool limp = false) {
    HeroSnapshot s;
    s.exists = true;
    s.alive = alive;
    s.limp = limp;
    s.height = 0.91f;
    s.head = Vec3(x, y);
    return s;
}
} // namespace

// The head offset against the worldless twin must be 0.003 toward the hero for a calm guard. An
// aggressive guard instead moves 0.15 on x, plus 0.15 on y only when the hero is lower (y 8 below
// the guard's 5, as y grows downward). No drift is expected before the player acts, with passive
// guards, with no hero, with a stunned hero, or for the hero himself.
TEST(GuardBehaviour, GuardsDriftTowardTheHeroOnceThePlayerActs) {
    struct Case {
        const char* name;
        HeroSnapshot hero;
        bool acted;
        int32_t flags;
        bool aggressive;
        int32_t kind;
        float dx, dy;
    } cases[] = {
        {"hero to the right", hero_at(10, 4), true, 0, false, KIND_CHARACTER, 0.003f, 0},
        {"hero to the left", hero_at(-10, 4), true, 0, false, KIND_CHARACTER, -0.003f, 0},
        {"chasing, hero below", hero_at(10, 8), true, 0, true, KIND_CHARACTER, 0.15f, 0.15f},
        {"chasing, hero above", hero_at(10, 0), true, 0, true, KIND_CHARACTER, 0.15f, 0},
        {"before the player acts", hero_at(10, 4), false, 0, false, KIND_CHARACTER, 0, 0},
        {"passive guards", hero_at(10, 4), true, LEVEL_FLAG_PASSIVE_GUARDS, false, KIND_CHARACTER,
         0, 0},
        {"no hero", HeroSnapshot{}, true, 0, false, KIND_CHARACTER, 0, 0},
        {"stunned hero", hero_at(10, 4, true, true), true, 0, false, KIND_CHARACTER, 0, 0},
        {"the hero himself", hero_at(10, 4), true, 0, false, KIND_HERO, 0, 0},
    };
    for (const Case& c : cases) {
        FakeWorld_c world;
        world.hero_view = c.hero;
        world.acted = c.acted;
        world.flags = c.flags;
        auto guard = make_figure(&world, c.kind);
        if (c.aggressive)
            guard->make_aggressive();
        auto twin = make_figure(nullptr, c.kind);
        guard->update(DT);
        twin->update(DT);
        Vec3 moved = points_of(*guard)[PART_HEAD].position - points_of(*twin)[PART_HEAD].position;
        EXPECT_NEAR(moved.x, c.dx, 1e-5f) << c.name;
        EXPECT_NEAR(moved.y, c.dy, 1e-5f) << c.name;
        // Drifting and throwing are expected to go together: any case with a drift also starts a
        // 0.5 s throw.
        bool acts = c.dx != 0;
        EXPECT_EQ(guard->arm().throw_timer(), acts ? 0.5f : 0.0f) << c.name;
        if (acts) {
            EXPECT_EQ(guard->arm().aim_hold(), 1.0f) << c.name;
            Vec3 aim = guard->arm().aim_target() - points_of(*guard)[PART_NEAR_SHOULDER].position;
            // The aim target is placed 5 heights from the shoulder (5 × 0.91 = 4.55) on the hero's
            // side.
            EXPECT_NEAR(length(aim), 5 * 0.91f, 1e-4f) << c.name;
            EXPECT_EQ(aim.x > 0, c.dx > 0) << c.name;
        }
    }
}

TEST(GuardBehaviour, GuardsCelebrateADeadHeroInsteadOfThrowing) {
    FakeWorld_c world;
    world.hero_view = hero_at(10, 4, false, true);
    auto guard = make_figure(&world);
    auto twin = make_figure(nullptr);
    float lowest_offset = 0;
    for (int i = 0; i < 60; ++i) {
        guard->update(DT);
        twin->update(DT);
        lowest_offset = std::min(lowest_offset, points_of(*guard)[PART_HEAD].position.y -
                                                    points_of(*twin)[PART_HEAD].position.y);
    }
    EXPECT_LT(lowest_offset, -0.01f) << "hops";
    EXPECT_LT(points_of(*guard)[PART_NEAR_HAND].position.y,
              points_of(*twin)[PART_NEAR_HAND].position.y);
    EXPECT_EQ(guard->arm().throw_timer(), 0.0f);
    EXPECT_TRUE(world.moving.empty());
}

// A guard throws only from the player's screen (its head at most half a unit
// beyond an edge) and never at a hero in his grace after a knock-down: the
// first rock comes from a guard the player can see, and a knocked-down
// hero gets up to a moment of his own.
TEST(GuardBehaviour, GuardsHoldTheirFireOffScreenAndAtAHeroInHisGrace) {
    // The screen is built around the guard's head: the left edge 20 to the left, the right edge
    // view_right from the head, and the top and bottom at view_top and view_bottom from it. A
    // view_right of -0.4 puts the head 0.4 past the right edge, within the half unit, so the guard
    // still throws; -1 puts it past the limit.
    struct Case {
        const char* name;
        bool view_known;
        float view_right; // the screen's right edge, less the guard's head x
        // The screen's top and bottom edges, less the guard's head y (y grows downward).
        float view_top, view_bottom;
        bool recovering;
        bool throws;
    } cases[] = {
        {"on the screen", true, 5.0f, -5.0f, 5.0f, false, true},
        {"head just beyond the edge", true, -0.4f, -5.0f, 5.0f, false, true},
        {"off the screen", true, -1.0f, -5.0f, 5.0f, false, false},
        {"far off the screen", true, -20.0f, -5.0f, 5.0f, false, false},
        {"above the screen", true, 5.0f, 1.0f, 10.0f, false, false},
        {"below the screen", true, 5.0f, -10.0f, -1.0f, false, false},
        {"head just above the top", true, 5.0f, 0.4f, 10.0f, false, true},
        {"hero in his grace", true, 5.0f, -5.0f, 5.0f, true, false},
        {"no screen (a test world)", false, -20.0f, -5.0f, 5.0f, false, true},
    };
    for (const Case& c : cases) {
        FakeWorld_c world;
        world.hero_view = hero_at(-3, 4);
        // recovering is set on the snapshot directly, so the guard must hold fire on that flag
        // alone while the hero stands in full view.
        world.hero_view.recovering = c.recovering;
        auto guard = make_figure(&world);
        Vec3 head = guard->head_position();
        // With view.known false, the same guard 20 units past the edge must throw, so the screen
        // limit applies only when a view is known.
        world.view.known = c.view_known;
        world.view.min = Vec3(head.x - 20.0f, head.y + c.view_top);
        world.view.max = Vec3(head.x + c.view_right, head.y + c.view_bottom);
        for (int i = 0; i < 3; ++i)
            guard->update(DT);
        EXPECT_EQ(guard->arm().throw_timer() > 0.0f, c.throws) << c.name;
    }
}

// What guards read of the hero: in his grace only while up and alive.
TEST(GuardBehaviour, TheHeroIsRecoveringOnlyWhileUpInHisGrace) {
    // recovering is false at the start, stays false while the hero is limp from the stun, turns
    // true once he is up, and is false again after 121 more steps, about two seconds.
    auto hero = make_figure(nullptr, KIND_HERO);
    EXPECT_FALSE(hero->snapshot().recovering);
    // stun is expected to return true when it takes effect.
    ASSERT_TRUE(hero->stun());
    EXPECT_FALSE(hero->snapshot().recovering) << "down, not yet up";
    // The loop relies on the stun ending; it has no step cap.
    while (hero->limp())
        hero->update(DT);
    EXPECT_TRUE(hero->snapshot().recovering);
    for (int i = 0; i < 121; ++i)
        hero->update(DT);
    EXPECT_FALSE(hero->snapshot().recovering) << "the grace is over";
}
