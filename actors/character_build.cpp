// Building a figure, and the small operations on it as a whole: its links,
// the box, the ground reset before the pairs, the room test, the snapshot.
#include <algorithm>

#include "actors/character.h"
#include "actors/object_id.h"
#include "core/colour.h"
#include "core/random.h"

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
    body_.colour = pack_colour(r, g, b, base[3]);
    body_.shade = pack_colour(r * 0.9f, g * 0.9f, b * 0.9f, base[3]);
    id_ = next_object_id();

    allocate_points(CHARACTER_PART_COUNT);
    body_.build(points.get(), x, y, size);
    build_links();

    const Vec3& far_hip = points[PART_FAR_HIP].position;
    body_.foot_target = Vec3(far_hip.x, far_hip.y + body_.height);
    body_.previous_foot_target = body_.foot_target;
    arm_.set_reach(length(points[PART_FAR_HAND].position - points[PART_FAR_SHOULDER].position));
    compute_bounds(0.0f);
}

Character_c::~Character_c() = default;

void Character_c::become_hero() {
    kind = KIND_HERO;
    health_.set_death_threshold(HERO_DEATH_THRESHOLD);
}

void Character_c::lie_limp() {
    health_.go_limp();
    body_.shows_stun = false;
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
    for (const LimbChain& chain : body_.limbs)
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
    const BodyPart* parts = body_.parts;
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
    if (h.y + body_.height > bounds_max.y)
        bounds_max.y = h.y + body_.height;
}

void Character_c::begin_step(float) {
    body_.clear_ground(points.get(), health_.limp());
}

bool Character_c::is_inside(const Box& room_bounds) const {
    return box_contains(room_bounds, points[PART_HEAD].position);
}

HeroSnapshot Character_c::snapshot() const {
    HeroSnapshot s;
    s.exists = true;
    s.alive = health_.alive();
    s.limp = health_.limp();
    s.height = body_.height;
    s.head = points[PART_HEAD].position;
    s.head_velocity = points[PART_HEAD].position - points[PART_HEAD].previous_position;
    s.id = static_cast<uint32_t>(id_);
    s.recovering = health_.recovering();
    return s;
}
