// Building a figure's body, and the steps of its points: impulses, links,
// the standing spring, the head's turn and the propeller.
#include "actors/character_body.h"

#include <cfloat>
#include <cmath>

#include "actors/character_tuning.h"

namespace {
constexpr int32_t LINK_PASSES = 3;
constexpr float UPRIGHT_ANGLE = 0.7878981f;
constexpr float STANDING_SPRING = 0.15f;

// One row per chain, in drawing order: its first part and whether it takes
// the darker shade (the far limbs, which lie behind the body).
struct ChainLayout {
    int32_t first_part;
    int32_t limb;
    bool shaded;
};
} // namespace

// The head chain hangs from the head down to the torso's top, the torso below
// it, the legs spread from the hip, the far arm reaching forward and the near
// arm back.
void CharacterBody::build(PointMass* points, float x, float y, float size) {
    float u = size * 0.14f;
    float small = u * 0.53333f;
    float arm_step = u * 0.6666667f;
    // Torso and leg each three parts, plus half a part for the head.
    full_height = (3.0f + 3.0f + 0.5f) * u;
    height = full_height;
    float h = y - 6.5f * u; // the head chain's middle level
    float hip = h + 2.0f * u;

    for (int32_t j = 0; j < 3; ++j) {
        float fj = static_cast<float>(j);
        start(points[0 + j], Vec3(x, h - u + fj * u));
        start(points[3 + j], Vec3(x + fj * arm_step, h + fj * arm_step));
        start(points[6 + j], Vec3(x + fj * u, hip + fj * u));
        start(points[9 + j], Vec3(x, h + fj * u));
        start(points[12 + j], Vec3(x - fj * arm_step, h + fj * arm_step));
        start(points[15 + j], Vec3(x - fj * u, hip + fj * u));
    }

    static const ChainLayout layouts[CHARACTER_LIMB_COUNT] = {
        {PART_FAR_SHOULDER, LIMB_FAR_ARM, true}, {PART_FAR_HIP, LIMB_FAR_LEG, true},
        {PART_TORSO_TOP, LIMB_TORSO, false},     {PART_HEAD, LIMB_HEAD, false},
        {PART_NEAR_HIP, LIMB_NEAR_LEG, false},   {PART_NEAR_SHOULDER, LIMB_NEAR_ARM, false},
    };
    for (const ChainLayout& layout : layouts) {
        LimbChain& chain = limbs[layout.limb];
        chain.part_count = 3;
        chain.segment_count = 2;
        chain.draw_segments = layout.limb != LIMB_HEAD;
        for (int32_t j = 0; j < 3; ++j) {
            int32_t index = layout.first_part + j;
            chain.parts[j] = index;
            BodyPart& part = parts[index];
            part.point = &points[index];
            part.radius = small;
            part.colour = layout.shaded ? &shade : &colour;
            part.texture = TEXTURE_PART;
            part.damage = 0.0f;
            bool arm_or_leg = layout.limb != LIMB_TORSO && layout.limb != LIMB_HEAD;
            if (layout.limb == LIMB_HEAD)
                part.role = PART_ROLE_HEAD;
            else
                part.role = arm_or_leg && j == 2 ? PART_ROLE_END : PART_ROLE_SEGMENT;
        }
        for (int32_t j = 0; j < 2; ++j)
            chain.segments[j] =
                LimbSegment{layout.first_part + j, layout.first_part + j + 1, TEXTURE_LIMB};
    }
    parts[PART_HEAD].radius = u;
    parts[PART_HEAD].texture = TEXTURE_HEAD;
    parts[PART_HEAD].hat = &hat;
    for (Vec3& impulse : impulses)
        impulse = Vec3();
}

void CharacterBody::resize(float scale, Link* links, int32_t link_count) {
    for (int32_t i = 0; i < link_count; ++i)
        links[i].rest_length = scale * links[i].natural_length;
    height = scale * full_height;
}

void CharacterBody::add_impulse(int32_t part, const Vec3& v) {
    if (part >= 0 && part < CHARACTER_PART_COUNT)
        impulses[part] += v;
}

// Moving the previous position adds velocity; halving what is left makes a
// pending impulse act over the next frames, twice its value in total.
void CharacterBody::push_impulses(PointMass* points) {
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        points[i].previous_position -= impulses[i];
        impulses[i] *= 0.5f;
    }
}

void CharacterBody::verlet_step(PointMass* points, int32_t point_count, const Link* links,
                                int32_t link_count, float dt) {
    for (int32_t pass = 0; pass < LINK_PASSES; ++pass)
        for (int32_t i = 0; i < link_count; ++i)
            satisfy(links[i], points, dt);
    for (int32_t i = 0; i < point_count; ++i)
        integrate(points[i], dt);
    for (int32_t pass = 0; pass < LINK_PASSES; ++pass)
        for (int32_t i = 0; i < link_count; ++i)
            satisfy(links[i], points, dt);
}

void CharacterBody::lift_head(PointMass& head, float bottom) {
    float head_radius = parts[PART_HEAD].radius;
    float top = bottom - 0.99f * height;
    if (head.position.y + head_radius > top) {
        float deficit = top - head_radius - head.position.y;
        head.previous_position.y += -deficit * (3.0f / height) * STANDING_SPRING;
        spin_up_propeller();
    }
}

// With the neck straight below, the angle is the upright one.
void CharacterBody::turn_head(const PointMass* points) {
    Vec3 d = points[PART_HEAD].position - points[PART_NECK].position;
    parts[PART_HEAD].angle = UPRIGHT_ANGLE - (std::atan2(-1.0f, 0.0f) - std::atan2(d.y, d.x));
}

void CharacterBody::spin_up_propeller() {
    hat.spin += hat.spin_up_step;
    if (hat.spin > PROPELLER_SPIN_MAX)
        hat.spin = PROPELLER_SPIN_MAX;
}

void CharacterBody::turn_propeller(float dt) {
    hat.angle += dt * hat.spin * 60.0f;
    hat.spin *= PROPELLER_SPIN_DECAY;
    if (hat.spin < 0.0f)
        hat.spin = 0.0f;
    hat.phase += 2.0f * dt;
}

// A figure that stood last step keeps its markers.
void CharacterBody::clear_ground(const PointMass* points, bool limp) {
    if (limp || !on_ground) {
        const Vec3& far_hip = points[PART_FAR_HIP].position;
        foot_target = Vec3(far_hip.x, far_hip.y + 0.8f * parts[PART_HEAD].radius);
    }
    on_ground = false;
    ground_top = FLT_MAX;
}

void CharacterBody::stand_on(float top) {
    on_ground = true;
    if (top < ground_top)
        ground_top = top;
}

void CharacterBody::start_dive() {
    diving = HERO_DIVE_TIME;
}

void CharacterBody::tick_dive(float dt) {
    if (diving > 0.0f)
        diving -= dt;
}
