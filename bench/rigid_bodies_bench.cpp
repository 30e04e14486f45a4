// Rigid bodies against Box2D 2.4 and Chipmunk2D 7: one scene built three ways.
// A row of rooms, each with a ground block and ten 0.3 x 0.3 crates of
// density 1 dropped onto it in two staggered layers, stepped at 1/60 s on one
// thread. Gravity 5, friction 0.5, restitution 0.3 (Chipmunk multiplies the
// two shapes' values, so each shape gets the square root), no sleeping.
//
// Ours runs as the game runs it: real Room_c objects (built empty, then given
// the block and the crates), stepped by the play loop's world step (rooms,
// then the listed pairs, each touching pair of bodies collided once) through
// an inline task scheduler (no worker threads). The peers run once
// with one solver iteration (Box2D: 1 velocity and 1 position iteration) and
// once with their defaults (Box2D 8 and 3, Chipmunk 10).
//
// Every repetition builds the scene afresh, lets the piles settle for
// WARMUP_STEPS and times the next WINDOW_STEPS steps, one step per iteration.
// Counters: `bodies` (crates) and `touching` (pairs of bodies in contact at
// the end of the window), from which the report divides the time per step;
// ours also gives `pairs`, the pairs its last step listed.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <chipmunk/chipmunk.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/level_bodies.h"
#include "bench/bench_main.h"
#include "core/random.h"
#include "physics/collision.h"
#include "support/fake_world.h"
#include "tasks/task_manager.h"
#include "world/room.h"
#include "world/world_step.h"

namespace {

constexpr int CRATES_PER_ROOM = 10;
constexpr float CRATE = 0.3f;
constexpr float GRAVITY = 5.0f;
constexpr float FRICTION = 0.5f;
constexpr float RESTITUTION = 0.3f;
constexpr float DT = 1.0f / 60.0f;
constexpr int WARMUP_STEPS = 600;
constexpr int WINDOW_STEPS = 300;

// The ground block of room r: 14 x 1 units, its top at y = 8 (y grows downward).
constexpr float GROUND_LEFT = 1.0f;
constexpr float GROUND_TOP = 8.0f;
constexpr float GROUND_WIDTH = 14.0f;
constexpr float GROUND_HEIGHT = 1.0f;

float room_left(int room) {
    return ROOM_WIDTH * static_cast<float>(room);
}

// Five columns 0.35 apart, the upper layer shifted by half a crate so it
// lands across two crates of the lower one: small piles that settle.
Vec3 crate_centre(int room, int i) {
    int column = i % 5, layer = i / 5;
    float x = room_left(room) + 7.0f + 0.35f * static_cast<float>(column) +
              (layer % 2 != 0 ? 0.15f : 0.0f);
    float y = GROUND_TOP - 0.5f - 0.45f * static_cast<float>(layer);
    return Vec3(x, y);
}

// --- ours ---

class OurScene {
  public:
    explicit OurScene(int room_count) : tasks(0, 1024), world_step(tasks) {
        quiet_bench_world(world);
        game_srand(1);
        for (int r = 0; r < room_count; ++r) {
            auto room = std::make_shared<Room_c>(r, false, LevelText{}, &world);
            room->set_view(room->bounds().min, room->bounds().max); // visible, so active
            room->add_static(std::make_unique<Block_c>(room_left(r) + GROUND_LEFT, GROUND_TOP,
                                                       GROUND_WIDTH, GROUND_HEIGHT));
            for (int i = 0; i < CRATES_PER_ROOM; ++i)
                room->receive_actor(std::make_unique<Crate_c>(crate_centre(r, i), CRATE));
            rooms.push_back(std::move(room));
        }
    }

    // The play loop's world step: rooms, begin_step, pairs (world/world_step.h).
    void step() { world_step.move(rooms, DT); }

    // Unordered pairs of bodies that collide now (one more pair phase).
    int touching() {
        world_step.build_pairs(rooms);
        std::set<std::pair<Object_c*, Object_c*>> found;
        for (auto [o, p] : world_step.pairs()) {
            auto* a = dynamic_cast<RigidBody_c*>(o);
            auto* b = dynamic_cast<RigidBody_c*>(p);
            if (a && b && collide(*a, *b, DT))
                found.insert(o < p ? std::make_pair(o, p) : std::make_pair(p, o));
        }
        return static_cast<int>(found.size());
    }

    int pair_count() const { return static_cast<int>(world_step.pairs().size()); }

  private:
    FakeWorld_c world;
    TaskManager_c tasks;
    WorldStep_c world_step;
    std::vector<RoomHandle> rooms;
};

// --- Box2D ---

class Box2dScene {
  public:
    Box2dScene(int room_count, int velocity_iterations, int position_iterations)
        : world(b2Vec2(0.0f, GRAVITY)), velocity_iterations(velocity_iterations),
          position_iterations(position_iterations) {
        world.SetAllowSleeping(false);
        for (int r = 0; r < room_count; ++r) {
            b2BodyDef ground_def;
            ground_def.position.Set(room_left(r) + GROUND_LEFT + GROUND_WIDTH * 0.5f,
                                    GROUND_TOP + GROUND_HEIGHT * 0.5f);
            b2Body* ground = world.CreateBody(&ground_def);
            b2PolygonShape ground_box;
            ground_box.SetAsBox(GROUND_WIDTH * 0.5f, GROUND_HEIGHT * 0.5f);
            b2FixtureDef ground_fixture;
            ground_fixture.shape = &ground_box;
            ground_fixture.friction = FRICTION;
            ground_fixture.restitution = RESTITUTION;
            ground->CreateFixture(&ground_fixture);
            for (int i = 0; i < CRATES_PER_ROOM; ++i) {
                Vec3 c = crate_centre(r, i);
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position.Set(c.x, c.y);
                b2Body* body = world.CreateBody(&def);
                b2PolygonShape box;
                box.SetAsBox(CRATE * 0.5f, CRATE * 0.5f);
                b2FixtureDef fixture;
                fixture.shape = &box;
                fixture.density = 1.0f;
                fixture.friction = FRICTION;
                fixture.restitution = RESTITUTION;
                body->CreateFixture(&fixture);
            }
        }
    }
    void step() { world.Step(DT, velocity_iterations, position_iterations); }
    int touching() {
        int n = 0;
        for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext())
            n += c->IsTouching() ? 1 : 0;
        return n;
    }

  private:
    b2World world;
    int velocity_iterations;
    int position_iterations;
};

// --- Chipmunk2D ---

class ChipmunkScene {
  public:
    ChipmunkScene(int room_count, int iterations) : space(cpSpaceNew()) {
        cpSpaceSetGravity(space, cpv(0.0, GRAVITY));
        if (iterations > 0)
            cpSpaceSetIterations(space, iterations);
        const double friction = std::sqrt(FRICTION), elasticity = std::sqrt(RESTITUTION);
        cpBody* ground = cpSpaceGetStaticBody(space);
        for (int r = 0; r < room_count; ++r) {
            double left = room_left(r) + GROUND_LEFT;
            cpShape* g =
                cpSpaceAddShape(space, cpBoxShapeNew2(ground,
                                                      cpBBNew(left, GROUND_TOP, left + GROUND_WIDTH,
                                                              GROUND_TOP + GROUND_HEIGHT),
                                                      0.0));
            cpShapeSetFriction(g, friction);
            cpShapeSetElasticity(g, elasticity);
            shapes.push_back(g);
            for (int i = 0; i < CRATES_PER_ROOM; ++i) {
                Vec3 c = crate_centre(r, i);
                double mass = CRATE * CRATE * 1.0;
                cpBody* body =
                    cpSpaceAddBody(space, cpBodyNew(mass, cpMomentForBox(mass, CRATE, CRATE)));
                cpBodySetPosition(body, cpv(c.x, c.y));
                cpShape* shape = cpSpaceAddShape(space, cpBoxShapeNew(body, CRATE, CRATE, 0.0));
                cpShapeSetFriction(shape, friction);
                cpShapeSetElasticity(shape, elasticity);
                bodies.push_back(body);
                shapes.push_back(shape);
            }
        }
    }
    ~ChipmunkScene() {
        cpSpaceFree(space);
        for (cpShape* shape : shapes)
            cpShapeFree(shape);
        for (cpBody* body : bodies)
            cpBodyFree(body);
    }
    ChipmunkScene(const ChipmunkScene&) = delete;
    ChipmunkScene& operator=(const ChipmunkScene&) = delete;
    void step() { cpSpaceStep(space, DT); }
    int touching() {
        double n = 0.0;
        cpSpaceEachBody(
            space,
            [](cpBody* body, void* count) {
                cpBodyEachArbiter(
                    body,
                    [](cpBody*, cpArbiter* arbiter, void* c) {
                        CP_ARBITER_GET_BODIES(arbiter, a, b);
                        bool both_dynamic = cpBodyGetType(a) == CP_BODY_TYPE_DYNAMIC &&
                                            cpBodyGetType(b) == CP_BODY_TYPE_DYNAMIC;
                        *static_cast<double*>(c) += both_dynamic ? 0.5 : 1.0;
                    },
                    count);
            },
            &n);
        return static_cast<int>(n + 0.5);
    }

  private:
    cpSpace* space;
    std::vector<cpBody*> bodies;
    std::vector<cpShape*> shapes;
};

template <typename Scene> void run_window(benchmark::State& state, Scene& scene, int bodies) {
    for (int i = 0; i < WARMUP_STEPS; ++i)
        scene.step();
    for (auto _ : state)
        scene.step();
    state.counters["bodies"] = bodies;
    state.counters["touching"] = scene.touching();
}

void ours(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    OurScene scene(n / CRATES_PER_ROOM);
    run_window(state, scene, n);
    state.counters["pairs"] = scene.pair_count();
}

void box2d(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    bool defaults = state.range(1) != 0;
    Box2dScene scene(n / CRATES_PER_ROOM, defaults ? 8 : 1, defaults ? 3 : 1);
    run_window(state, scene, n);
}

void chipmunk(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    bool defaults = state.range(1) != 0;
    ChipmunkScene scene(n / CRATES_PER_ROOM, defaults ? 0 : 1);
    run_window(state, scene, n);
}

} // namespace

// range(1): 0 = one solver iteration, 1 = the library's defaults.
BENCHMARK(ours)
    ->ArgName("n")
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(WINDOW_STEPS)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(box2d)
    ->ArgNames({"n", "defaults"})
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->Iterations(WINDOW_STEPS)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(chipmunk)
    ->ArgNames({"n", "defaults"})
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->Iterations(WINDOW_STEPS)
    ->Unit(benchmark::kMicrosecond);

FEZZLE_BENCH_MAIN()
