/*
 * Starts a hit's spark emitter at the struck part, sized and coloured for the character, and
 * reports the pooled memory such emitters take.
 */
#include "actors/hit_sparks.h"

namespace {
constexpr float SPARK_INTERVAL = 0.02f;
constexpr int32_t SPARK_BURST = 5;
constexpr int32_t SPARK_BURSTS = 2;
constexpr float SPARK_LIFE = 0.7f;
// A character of height 2 gets sparks of size 0.06.
constexpr float SPARK_SIZE_PER_HEIGHT = 0.03f;
constexpr float SPARK_STEP_SHARE = 0.1f;
} // namespace

HitSparks_c::~HitSparks_c() = default;

void add_hit_sparks_needs(std::vector<SlotNeed>& needs, std::size_t count) {
    // It gets the same burst size and count that init uses, so the reserve covers each emitter's
    // particles.
    add_emitter_needs(needs, sizeof(HitSparks_c), SPARK_BURST, SPARK_BURSTS, count);
}

void HitSparks_c::init_from_part(const BodyPart& part, float height, uint32_t colour_) {
    Vec3 at;
    Vec3 moved;
    if (part.point) {
        at = part.point->position;
        moved = (part.point->position - part.point->previous_position) * SPARK_STEP_SHARE;
    }
    init(at, moved, SPARK_INTERVAL, SPARK_BURST, SPARK_BURSTS, SPARK_LIFE,
         height * SPARK_SIZE_PER_HEIGHT, PARTICLE_TEXTURE, colour_);
}
