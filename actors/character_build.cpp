// Building a figure, and the small operations on its whole body: the box,
// the ground reset before the pairs, the room test.
#include <algorithm>
#include <cfloat>

#include "actors/character.h"
#include "actors/object_id.h"
#include "core/colour.h"
#include "core/random.h"

namespace {
// One row per chain, in drawing order: its first part and whether it takes
// the darker shade (the far limbs, which lie behind the body).
struct ChainLayout {
    int32_t first_part;
    int32_t limb;
    bool shaded;
};
} // namespace

Character_c::Character_c(float x, float y, float size, const ColourFloats& base,
                         const ColourFloats& variation) {
    kind = KIND_CHARACTER;
    acts_on_kinds = kind_bit(KIND_MOVABLE_BODY) | kind_bit(KIND_STATIC_BODY) | kind_bit(KIND_EXIT) |
                    kind_bit(KIND_HERO) | kind_bit(KIND_CHARACTER);
    // One random t for all three channels, in hundredths (1.0 only at the
    // generator's maximum).
    float t = static_cast<float>(game_rand100()) / 100.0f;
    float r = base[0] + t * variation[0];
    float g = base[1] + t * variation[1];
    float b = base[2] + t * variation[2];
    colour = pack_colour(r, g, b, base[3]);
    shade = pack_colour(r * 0.9f, g * 0.9f, b * 0.9f, base[3]);
    id = next_object_id();

    build_parts(x, y, size);
    build_links();

    const Vec3& far_hip = points[PART_FAR_HIP].position;
    foot_target = Vec3(far_hip.x, far_hip.y + height);
    previous_foot_target = foot_target;
    arm_reach = length(points[PART_FAR_HAND].position - points[PART_FAR_SHOULDER].position);
    weapon = WEAPON_ROCK;

    hat = std::make_unique<Hat>();
    parts[PART_HEAD].hat = hat.get();
    compute_bounds(0.0f);
}

Character_c::~Character_c() = default;

// The figure stands with its feet at (x, y): the head chain hangs from the
// head down to the torso's top, the torso below it, the legs spread from the
// hip, the far arm reaching forward and the near arm back.
void Character_c::build_parts(float x, float y, float size) {
    float u = size * 0.14f;
    float small = u * 0.53333f;
    float arm_step = u * 0.6666667f;
    // Torso and leg each three parts, plus half a part for the head.
    full_height = (3.0f + 3.0f + 0.5f) * u;
    height = full_height;
    float h = y - 6.5f * u; // the head chain's middle level
    float hip = h + 2.0f * u;

    allocate_points(CHARACTER_PART_COUNT);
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
    for (Vec3& impulse : impulses)
        impulse = Vec3();
}

// Stiff segments along every chain, soft braces across each chain's bend and
// from the belly to the knees, and stiff struts that hold head, shoulders and
// hips on the torso. The order is the solving order.
void Character_c::build_links() {
    allocate_links(CHARACTER_LINK_COUNT);
    int32_t n = 0;
    auto add = [&](int32_t a, int32_t b, int32_t mode) {
        make_link(links[n], a, b, points.get());
        links[n].mode = mode;
        ++n;
    };
    for (const LimbChain& chain : limbs)
        for (int32_t s = 0; s < chain.segment_count; ++s)
            add(chain.segments[s].first, chain.segments[s].second, LINK_STIFF);
    for (int32_t first :
         {PART_FAR_SHOULDER, PART_NEAR_SHOULDER, PART_TORSO_TOP, PART_FAR_HIP, PART_NEAR_HIP})
        add(first, first + 2, LINK_SOFT);
    add(PART_TORSO_MIDDLE, PART_FAR_HIP + 1, LINK_SOFT);
    add(PART_TORSO_MIDDLE, PART_NEAR_HIP + 1, LINK_SOFT);
    add(2, PART_TORSO_TOP, LINK_STIFF);
    add(PART_HEAD, PART_TORSO_MIDDLE, LINK_STIFF);
    add(PART_FAR_SHOULDER, PART_TORSO_TOP, LINK_STIFF);
    add(PART_NEAR_SHOULDER, PART_TORSO_TOP, LINK_STIFF);
    add(PART_FAR_HIP, PART_TORSO_BOTTOM, LINK_STIFF);
    add(PART_NEAR_HIP, PART_TORSO_BOTTOM, LINK_STIFF);
}

// The box holds every part where it is and where it was a step ago: a part
// flung several units in one step (a fast rock drags the part it hits along)
// must still be paired with the wall its step crossed, or the crossing is
// never seen and the figure passes through.
void Character_c::compute_bounds(float) {
    const BodyPart& head = parts[PART_HEAD];
    const Vec3& h = head.point->position;
    bounds_min = Vec3(h.x - head.radius, h.y - head.radius, 0.0f);
    bounds_max = Vec3(h.x + head.radius, h.y + head.radius, 0.0f);
    for (int32_t i = 0; i < CHARACTER_PART_COUNT; ++i) {
        float r = parts[i].radius;
        for (const Vec3* p : {&parts[i].point->position, &parts[i].point->previous_position}) {
            bounds_min.x = std::min(bounds_min.x, p->x - r);
            bounds_min.y = std::min(bounds_min.y, p->y - r);
            bounds_max.x = std::max(bounds_max.x, p->x + r);
            bounds_max.y = std::max(bounds_max.y, p->y + r);
        }
    }
    // The box reaches down to the standing foot level, so the pairs find the
    // ground under a figure whose legs are folded.
    if (h.y + height > bounds_max.y)
        bounds_max.y = h.y + height;
}

// A figure that stood last step clears its contact and keeps its markers;
// one that did not also moves the foot marker to just under its hip.
void Character_c::begin_step(float) {
    if (limp || !on_ground) {
        const Vec3& far_hip = points[PART_FAR_HIP].position;
        foot_target = Vec3(far_hip.x, far_hip.y + 0.8f * parts[PART_HEAD].radius);
    }
    on_ground = false;
    ground_top = FLT_MAX;
}

bool Character_c::is_inside(const Box& room_bounds) const {
    return box_contains(room_bounds, points[PART_HEAD].position);
}

HeroSnapshot Character_c::snapshot() const {
    HeroSnapshot s;
    s.exists = true;
    s.alive = alive;
    s.limp = limp;
    s.height = height;
    s.head = points[PART_HEAD].position;
    s.head_velocity = points[PART_HEAD].position - points[PART_HEAD].previous_position;
    s.id = static_cast<uint32_t>(id);
    s.recovering = alive && !limp && invulnerable_timer > 0.0f;
    return s;
}
