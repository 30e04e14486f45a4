// The room tests' world and a thrown body's stand-in; the level texts they
// build come from the shared fixtures (support/level_fixtures.h).
#pragma once

#include "actors/object.h"
#include "core/vec3.h"
#include "support/fake_world.h"
#include "support/level_fixtures.h"

// The rooms' world in these tests: the player never acts, so guards wait.
class TestWorld_c : public FakeWorld_c {
  public:
    TestWorld_c() { acted = false; }
};

// A thrown body's stand-in that counts its updates and its deletion.
class Probe_c : public Object_c {
  public:
    Probe_c(const Vec3& at, int* deletions) : anchor(at), deletions(deletions) {
        kind = KIND_MOVABLE_BODY;
    }
    ~Probe_c() override { ++*deletions; }
    void draw(Renderer_c&) override {}
    void update(float) override { ++updates; }
    bool is_inside(const Box& bounds) const override { return box_contains(bounds, anchor); }
    Vec3 anchor;
    int updates = 0;
    int* deletions;
};
