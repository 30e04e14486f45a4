#include "world/thrown_census.h"

#include <algorithm>

#include "world/room.h"

ThrownCensus count_thrown(const std::vector<std::shared_ptr<Room_c>>& rooms) {
    ThrownCensus census;
    for (const std::shared_ptr<Room_c>& room : rooms) {
        int32_t in_room = 0;
        for (const auto& actor : room->actors) {
            if (actor->throw_number == 0 || actor->finished)
                continue;
            ++in_room;
            // A room's `spawned` entries are its own actors: that list is the
            // only one that can hold this body.
            if (std::find(room->spawned.begin(), room->spawned.end(), actor.get()) ==
                room->spawned.end())
                ++census.unlisted;
        }
        census.alive += in_room;
        census.most_in_a_room = std::max(census.most_in_a_room, in_room);
    }
    return census;
}
