// One step of a figure, in the room's task. The order matters: the health
// scaling and pending impulses go in before the links are solved, the arm
// pulls its hand before the integration, and the box is refreshed last so
// the pairs of this step see where the figure now is.
#include "actors/character.h"

void Character_c::update(float dt) {
    body_.previous_foot_target = body_.foot_target;

    // Damage shrinks every link and the height, down to 70 % at the threshold.
    float health = health_.health_share();
    float scale = HEALTHY_SCALE_MIN + (1.0f - HEALTHY_SCALE_MIN) * health;
    body_.resize(scale, links.get(), link_count);

    health_.heal(body_.parts, CHARACTER_PART_COUNT, dt);
    body_.push_impulses(points.get());

    health_.tick(dt, is_hero() ? HERO_INVULNERABLE_TIME : 0.0f);
    body_.tick_dive(dt);
    if (health_.limp())
        arm_.drop_throw();

    // In the debug view the arm hangs free, so the links can be watched. The
    // view is the world's own, not the process's: a ghost's game made beside
    // the player's never sees the player's debug keys.
    const bool arm_hangs_free = world != nullptr && world->debug_mode();
    if (!arm_hangs_free && !health_.limp() && arm_.reaching())
        arm_and_throw(dt);

    CharacterBody::verlet_step(points.get(), point_count, links.get(), link_count, dt);

    mind_.tick(dt);

    // Standing: while something lies under the feet, the head is lifted toward
    // its standing level above the bottom of last step's box.
    if (body_.on_ground && health_.in_control())
        body_.lift_head(points[PART_HEAD], bounds_max.y);

    body_.turn_head(points.get());
    body_.turn_propeller(dt);

    guard_behaviour();

    health_.count_damage(body_.parts, CHARACTER_PART_COUNT);
    hero_death_check();

    if (body_.shows_stun)
        body_.hat.stunned = health_.limp() && health_.alive();
    if (!health_.alive()) {
        body_.hat.shown = false;
        body_.hat.propeller = false;
    }
    compute_bounds(dt);
}
