#include "world/thrown_census.h"

#include <algorithm>

#include "world/room.h"

ThrownCensus count_thrown(const std::vector<std::shared_ptr<Room_c>>& rooms) {
    ThrownCensus census;
    for (const std::shared_ptr<Room_c>& room : rooms) {
        int32_t in_room = 0;
        const std::vector<Object_c*>& spawned = room->spawned();
        for (const auto& actor : room->actors()) {
            if (actor->throw_rank() == 0 || actor->is_finished())
                continue;
            ++in_room;
            // A room's `spawned` entries are its own actors: that list is the
            // only one that can hold this body.
            if (std::find(spawned.begin(), spawned.end(), actor.get()) == spawned.end())
                ++census.unlisted;
        }
        census.alive += in_room;
        census.most_in_a_room = std::max(census.most_in_a_room, in_room);
    }
    return census;
}
