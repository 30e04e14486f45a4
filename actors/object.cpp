/*
 * Decides box overlap on a 1/10000 grid, seeds each object's random source from its creator's,
 * redirects draws during update and interact, and moves points and bounds; the base's other
 * virtuals do nothing.
 */
#include "actors/object.h"

#include <algorithm>

namespace {
// The 1/10000 grid: minimum corners round up past a hair of 0.01 cells,
// maximum corners down below 0.99, so edges that merely touch stay apart.
// Worked in double and clamped, so huge or non-finite coordinates stay
// defined (a NaN corner lands at the far negative end).
constexpr double GRID = 10000.0;
constexpr double GRID_LIMIT = 1.0e15;

int64_t grid_cell(float c, double bias) {
    double v = static_cast<double>(c) * GRID + bias;
    // Written as !(v > -GRID_LIMIT) so that a NaN also fails and is clamped, which keeps the cast
    // to int64_t within range.
    if (!(v > -GRID_LIMIT))
        v = -GRID_LIMIT;
    if (v > GRID_LIMIT)
        v = GRID_LIMIT;
    return static_cast<int64_t>(v); // truncation toward zero
}
int64_t grid_min(float c) {
    return grid_cell(c, 0.01);
}
int64_t grid_max(float c) {
    return grid_cell(c, 0.99);
}
} // namespace

bool boxes_meet_on_grid(const Vec3& a_min, const Vec3& a_max, const Vec3& b_min,
                        const Vec3& b_max) {
    int64_t left = std::max(grid_min(a_min.x), grid_min(b_min.x));
    int64_t right = std::min(grid_max(a_max.x), grid_max(b_max.x));
    int64_t top = std::max(grid_min(a_min.y), grid_min(b_min.y));
    int64_t bottom = std::min(grid_max(a_max.y), grid_max(b_max.y));
    // For x: a_max.x = 1.0 gives 10000.99 -> 10000 and b_min.x = 1.0 gives 10000.01 -> 10000, so
    // left < right fails and touching boxes stay apart; with b_min.x = 0.9999 it gives 9999 and
    // they meet.
    return left < right && top < bottom;
}

Object_c::Object_c() {
    static_assert(OBJECT_SEED_DRAWS == 2, "the seed below takes two draws");
    uint32_t first = static_cast<uint32_t>(game_rand());
    uint32_t second = static_cast<uint32_t>(game_rand());
    random.seed(mix_seed(game_seed(), first, second));
}

void Object_c::update(float) {}

void Object_c::interact(Object_c&, float) {}
void Object_c::begin_step(float) {}
bool Object_c::is_inside(const Box&) const {
    return false;
}
void Object_c::update_drawing_own(float dt) {
    RandomScope draws(random);
    update(dt);
}

void Object_c::interact_drawing_own(Object_c& other, float dt) {
    RandomScope draws(random);
    interact(other, dt);
}

void Object_c::undo_last_move() {
    for (int32_t i = 0; i < point_count; ++i)
        start(points[i], points[i].previous_position);
}

void Object_c::hold_between(float left, float right) {
    for (int32_t i = 0; i < point_count; ++i) {
        PointMass& p = points[i];
        float x = p.position.x < left ? left : (p.position.x > right ? right : p.position.x);
        // Only a point that was moved has its previous x set too, so no sideways step remains
        // between the two; untouched points keep their motion.
        if (x != p.position.x) {
            p.position.x = x;
            p.previous_position.x = x;
        }
    }
}

void Object_c::compute_bounds(float) {
    // With no points the box stays as the constructor or caller set it.
    if (point_count <= 0)
        return;
    bounds_min = points[0].position;
    bounds_max = points[0].position;
    for (int32_t i = 1; i < point_count; ++i) {
        const Vec3& p = points[i].position;
        if (p.x < bounds_min.x)
            bounds_min.x = p.x;
        if (p.y < bounds_min.y)
            bounds_min.y = p.y;
        if (p.x > bounds_max.x)
            bounds_max.x = p.x;
        if (p.y > bounds_max.y)
            bounds_max.y = p.y;
    }
}

void Object_c::allocate_points(int32_t count) {
    // A count of zero or less leaves no array and a count of 0, so loops over the points do
    // nothing.
    points = count > 0 ? std::make_unique<PointMass[]>(count) : nullptr;
    point_count = count > 0 ? count : 0;
}

void Object_c::allocate_links(int32_t count) {
    links = count > 0 ? std::make_unique<Link[]>(count) : nullptr;
    link_count = count > 0 ? count : 0;
}
