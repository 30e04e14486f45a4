// A count of the thrown bodies alive in the live rooms: how many there are,
// how many no room's `spawned` list holds (the limit of 20 could never retire
// those), and the most any one room holds. The runner reports it and the
// long-play test checks it after every frame. Main thread, between steps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Room_c;

struct ThrownCensus {
    int32_t alive = 0;
    int32_t unlisted = 0;
    int32_t most_in_a_room = 0;
};

ThrownCensus count_thrown(const std::vector<std::shared_ptr<Room_c>>& rooms);
