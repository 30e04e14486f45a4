// A figure meeting the world: bodies it stands on, bumps into or is hit by,
// the exit, and other figures' hands and feet. Runs in pair tasks that share
// neither object with another running task, so both may be written here (a
// static body only read); nothing else is touched except through the world
// (sounds, sparks, kills, the exit).
#include "actors/body_object.h"
#include "actors/character.h"
#include "actors/hit_sparks.h"
#include "actors/point_mass.h"
#include "physics/circle_contact.h"
#include "physics/segment_test.h"

namespace {
constexpr float CONTACT_SHARE = 0.8f; // of a part's radius that collides
constexpr float MOVABLE_PUSH_OUT = 0.16000001f;
constexpr float PRESS_FORCE = -100.0f;
constexpr float PROJECTILE_BOUNCE = -0.1f;
constexpr float PROJECTILE_SPIN_KEEP = 0.95f;
constexpr float PASSED_NUDGE = 0.5f; // of its radius, a part a body went by moves along its way

// Whether segments p0-p1 and q0-q1 cross, both fractions within 0 ... 1.
// Parallel or zero-length segments never cross.
bool segments_cross(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1) {
    Vec3 r = p1 - p0;
    Vec3 s = q1 - q0;
    float denominator = perp_dot(r, s);
    if (denominator == 0.0f)
        return false;
    Vec3 qp = q0 - p0;
    float t = perp_dot(qp, s) / denominator;
    float u = perp_dot(qp, r) / denominator;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}
} // namespace

void Character_c::interact(Object_c& other, float dt) {
    switch (other.kind_code()) {
    case KIND_MOVABLE_BODY:
    case KIND_STATIC_BODY:
        if (RigidBody_c* body = other.as_body())
            body_contact(*body, dt);
        break;
    case KIND_EXIT:
        if (is_hero() && health_.alive() && world)
            world->hero_reached_exit();
        break;
    case KIND_HERO:
    case KIND_CHARACTER:
        if (auto* character = dynamic_cast<Character_c*>(&other); character && character != this)
            character_contact(*character);
        break;
    default:
        break;
    }
}

void Character_c::body_contact(RigidBody_c& body, float dt) {
    // A thrown body passes through its thrower while the owner stamp lasts.
    if (body.owner == id_)
        return;

    // A fast body can pass between two points in one step: the nearer end of
    // a limb segment its path crosses is struck. It is nudged along the
    // body's way by half its radius, never to where the body now is: a
    // shuriken covers more than a unit per step, and the part would be flung
    // ahead of it by more than a figure's height.
    bool passed[CHARACTER_PART_COUNT] = {};
    if (!is_static(body)) {
        Vec3 previous = body.position - body.velocity * dt;
        Vec3 ahead = normalized(body.velocity);
        for (const LimbChain& chain : body_.limbs) {
            for (int32_t s = 0; s < chain.segment_count; ++s) {
                int32_t a = chain.segments[s].first;
                int32_t b = chain.segments[s].second;
                Vec3& pa = points[a].position;
                Vec3& pb = points[b].position;
                if (!segments_cross(previous, body.position, pa, pb))
                    continue;
                bool first_nearer =
                    length_squared(pa - body.position) < length_squared(pb - body.position);
                int32_t end = first_nearer ? a : b;
                if (!passed[end])
                    points[end].position += ahead * (body_.parts[end].radius * PASSED_NUDGE);
                passed[end] = true;
            }
        }
    }

    // The middle of the parts still outside the body tells a part found
    // inside it which side the figure is on. With every part inside, the
    // body's own centre stands in, and the nearest edge of all is taken.
    Vec3 middle;
    int32_t outside = 0;
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        if (!contains_point(body, points[i].position)) {
            middle += points[i].position;
            ++outside;
        }
    }
    middle = outside > 0 ? middle * (1.0f / static_cast<float>(outside)) : body.position;
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i)
        part_contact(i, body, middle, passed[i], dt);

    // Standing: something lies between the head and the standing foot level.
    const Vec3& head = points[PART_HEAD].position;
    if (segment_test(body, head, head + Vec3(0.0f, body_.height), 1.0f).hit)
        body_.stand_on(body.box().min.y);
}

void Character_c::part_contact(int32_t i, RigidBody_c& body, const Vec3& middle, bool passed,
                               float dt) {
    BodyPart& part = body_.parts[i];
    Vec3& p = points[i].position;
    const Vec3 q = points[i].previous_position;
    float radius = part.radius;
    bool movable = !is_static(body);

    // The point's own step entered the body: put it back where it entered.
    // The cast runs along the step, from where the point was to where it is.
    const BodyView view = body_view(body);
    p = stop_at_entry(view, q, p);

    // The body's step passed right by the point: the part is struck where the
    // body went by and nudged along its way (as a crossed limb is, above).
    Vec3 ahead = normalized(body.velocity);
    Vec3 body_previous = body.position - body.velocity * dt;
    if (!passed && path_passes_within(body_previous, body.position, p, radius)) {
        p += ahead * (radius * PASSED_NUDGE);
        passed = true;
    }

    // The face the part touches. A point already inside (pulled in by its
    // links before the step, or resting a rounding error behind the face it
    // was put on) leaves by the nearest edge on the figure's side, at a
    // negative distance, so the push below carries it out and the usual reach
    // beyond.
    CircleContact contact = circle_contact(view, p, CONTACT_SHARE * radius, middle);
    Vec3 n2 = contact.normal;
    Vec3 surface = contact.surface;
    float distance = contact.distance;
    if (!contact.touching) {
        if (!passed)
            return;
        // Passed by this step: touched at the body's path, pushed along it.
        distance = 0.0f;
        n2 = ahead;
        surface = p;
    }

    // A hard hit: against ground the point's own speed counts, against a
    // movable body the body's.
    Vec3 v = movable ? body.velocity : p - q;
    float speed2 = length_squared(v);
    const float height = body_.height;
    bool hard = movable ? speed2 > height * 100.0f : hits_ground_hard(v, n2, dt);
    if (hard) {
        if (i == PART_HEAD || movable) {
            if (!health_.limp()) {
                if (world)
                    world->play_sound(SOUND_IMPACT, SOUND_THRESHOLD, SOUND_STRENGTH);
                if (death_check(body.thrown_by_hero)) {
                    if (body.thrown_by_hero && !is_hero() && world)
                        world->add_kills(1);
                } else if (stun()) {
                    part.damage += HIT_DAMAGE;
                }
            }
        }
        body_.impulses[i] += body.velocity * dt;
        hit_effect(i);
    }

    float pen = CONTACT_SHARE * radius - distance;
    if (!movable) {
        Vec3 push = n2 * pen;
        if (length_squared(push) > height * 0.01f)
            hit_effect(i);
        p += push;
        return;
    }
    p += n2 * (pen * MOVABLE_PUSH_OUT);
    if (body.projectile) {
        // A fast projectile bounces back off the figure.
        if (height * 10.0f < speed2) {
            body.velocity *= PROJECTILE_BOUNCE;
            body.angular_velocity *= PROJECTILE_SPIN_KEEP;
        }
    } else {
        add_force_at(body, n2 * (pen * PRESS_FORCE), surface);
    }
}

// Every part of this figure against every part of the other. A hand or foot
// striking a part that is not one pushes it hard and stuns a head; equal
// parts only push each other apart. Blows add no damage.
void Character_c::character_contact(Character_c& other) {
    BodyPart* parts = body_.parts;
    BodyPart* other_parts = other.body_.parts;
    Vec3* impulses = body_.impulses;
    Vec3* other_impulses = other.body_.impulses;
    const float height = body_.height;
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        for (int32_t j = 0; j < CHARACTER_PART_COUNT; ++j) {
            Vec3& pi = points[i].position;
            Vec3& pj = other.points[j].position;
            Vec3 d = pi - pj;
            float dist = length(d);
            float reach = (parts[i].radius + other_parts[j].radius) * CONTACT_SHARE;
            // Two parts on the same spot give no direction to part along.
            if (!(reach > dist) || !(dist > 0.0f))
                continue;
            Vec3 n = d * (1.0f / dist);
            float pen = (dist - reach) * 0.5f; // negative
            float strong = pen * (1.0f / height) * BLOW_STRONG;
            float weak = pen * (1.0f / height) * BLOW_WEAK;
            if (!health_.limp() && !other.health_.limp()) {
                bool mine_strikes = parts[i].role == PART_ROLE_END;
                bool theirs_strikes = other_parts[j].role == PART_ROLE_END;
                if (mine_strikes && !theirs_strikes) {
                    impulses[i] += n * -weak;
                    other_impulses[j] += n * strong;
                    if (j == PART_HEAD)
                        other.stun();
                    other.hit_effect(j);
                } else if (theirs_strikes && !mine_strikes) {
                    impulses[i] += n * -strong;
                    other_impulses[j] += n * weak;
                    if (i == PART_HEAD)
                        stun();
                    hit_effect(i);
                }
            }
            pi -= n * pen;
            pj += n * pen;
        }
    }
}

// A guard's point hurts on ground when its step is longer than sqrt(0.1 x
// height) (33 units/s for a figure 3 high), whichever way it goes. The
// hero runs, flies and dives faster than that, so for him only a fall
// counts: a step into a face looking up, as fast as a free fall of
// HERO_FALL_HURT_HEIGHTS gives, while he is not diving on purpose.
bool Character_c::hits_ground_hard(const Vec3& step, const Vec3& normal, float dt) const {
    if (!is_hero())
        return length_squared(step) > body_.height * 0.1f;
    constexpr float UPWARD_FACE = -0.7f; // y grows downward
    if (normal.y > UPWARD_FACE || body_.diving > 0.0f)
        return false;
    float into = -dot(step, normal);
    if (into <= 0.0f)
        return false;
    float fall_speed2 = 2.0f * POINT_GRAVITY * HERO_FALL_HURT_HEIGHTS * body_.full_height;
    return into * into > fall_speed2 * dt * dt;
}

void Character_c::die() {
    body_.parts[PART_HEAD].damage = health_.death_threshold();
    health_.die();
}

bool Character_c::death_check(bool thrown_by_hero) {
    health_.count_damage(body_.parts, CHARACTER_PART_COUNT);
    if (!is_hero() && !thrown_by_hero)
        return false;
    if (!health_.alive() || health_.total_damage() < health_.death_threshold())
        return false;
    if (health_.hurtable())
        die();
    return true;
}

void Character_c::explode_kill() {
    if (health_.hurtable())
        die();
}

void Character_c::hero_death_check() {
    if (is_hero() && health_.alive() && health_.hurtable() && health_.at_death_threshold())
        die();
}

void Character_c::hit_effect(int32_t part) {
    if (!world || part < 0 || part >= CHARACTER_PART_COUNT)
        return;
    world->play_sound(SOUND_HIT, SOUND_THRESHOLD, SOUND_STRENGTH);
    auto* sparks = new HitSparks_c();
    sparks->init_from_part(body_.parts[part], body_.height, body_.colour);
    sparks->attach_to(world);
    world->queue_static_object(sparks);
}
