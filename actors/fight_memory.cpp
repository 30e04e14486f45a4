/*
 * Lists the slot sizes and counts a fight needs, once at full counts and once divided by the spare
 * share, and hands the lists to the pooled memory to reserve or to keep free.
 */
#include "actors/fight_memory.h"

#include <vector>

#include "actors/bomb.h"
#include "actors/hit_sparks.h"
#include "actors/thrown_body.h"
#include "core/pooled_memory.h"

namespace {

// The division is integer: with share 4, 512 thrown bodies give 128 and 4 explosions give 1.
std::vector<SlotNeed> needs_for(std::size_t share) {
    std::vector<SlotNeed> needs = {{sizeof(ThrownBody_c), FIGHT_THROWN_BODIES / share},
                                   {sizeof(Bomb_c), FIGHT_BOMBS / share}};
    add_hit_sparks_needs(needs, FIGHT_HIT_SPARKS / share);
    add_explosion_needs(needs, FIGHT_EXPLOSIONS / share);
    return needs;
}

// Listed once, at the first level start, so the check between steps
// allocates nothing.
struct FightNeeds {
    std::vector<SlotNeed> all = needs_for(1);
    std::vector<SlotNeed> spare = needs_for(FIGHT_SPARE_SHARE);
};

const FightNeeds& fight_needs() {
    static const FightNeeds needs;
    return needs;
}

} // namespace

void reserve_fight_memory() {
    pooled_memory().reserve(fight_needs().all);
}

void keep_fight_memory_spare() {
    pooled_memory().keep_free(fight_needs().spare);
}
