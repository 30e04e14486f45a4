// Collision between two rigid bodies, one pass per pair and step: the swept
// separating-axis test (separating_axis.h) decides whether the polygons meet
// within the step or already overlap, contacts.h finds up to two contact
// pairs, overlapping bodies are pushed half-way apart per pair, and every pair
// gets one impulse with restitution and friction (plus one static-friction
// impulse along the tangent). Nothing carries over from one step to the next.
//
// Threads: `collide` runs in a pair task on a worker. It reads and writes both
// bodies (velocities, angular velocities, and positions on overlap) and takes
// no locks: the caller keeps two calls that share a body from running at the
// same time. Nothing is allocated.
#pragma once

#include "core/vec3.h"
#include "physics/contacts.h"

struct RigidBody;

constexpr float OVERLAP_SHARE = 0.5f; // of the overlap removed per pair and step
constexpr float BODY_RESTITUTION = 0.3f;
constexpr float BODY_FRICTION = 0.5f;
constexpr float STATIC_FRICTION_RESTITUTION = 0.5f;

// Tests a against b over dt seconds and resolves what it finds; true when a
// contact was found. Two static bodies never collide.
bool collide(RigidBody& a, RigidBody& b, float dt);

// Moves the bodies apart along the pair, each by its share of inverse mass.
// World vertices stay as they are until the next step refreshes them.
void resolve_overlap(RigidBody& a, RigidBody& b, const ContactPair& pair);

// One impulse at the contact points contact0 (on body0) and contact1 (on
// body1), with n the normal from body1 towards body0 and t the time of impact
// (> 0) or the overlap (<= 0). Approaching contacts rebound with
// `restitution`; friction opposes the sliding; when the sliding is slow
// against the approach (static friction) a second impulse along the tangent,
// with restitution 0.5 and no friction, follows once. Only bodies with inverse
// mass above 0 change.
void resolve_collision(const Vec3& n, float t, float friction, float restitution, RigidBody& body0,
                       const Vec3& contact0, RigidBody& body1, const Vec3& contact1);
