/*
 * Records what actors hand to the world: objects, blasts and sounds go into vectors under one
 * mutex, and when `record` is false they are dropped.
 */
#include "support/fake_world.h"

#include "actors/character.h"

void FakeWorld_c::queue_moving_object(Object_c* object) {
    // Ownership is taken before the lock; the guard is destroyed first, so an unrecorded object is
    // deleted after the lock is released.
    std::unique_ptr<Object_c> owned(object);
    std::lock_guard<std::mutex> guard(lock);
    if (record)
        moving.push_back(std::move(owned));
}

void FakeWorld_c::queue_static_object(Object_c* object) {
    std::unique_ptr<Object_c> owned(object);
    std::lock_guard<std::mutex> guard(lock);
    if (record)
        statics.push_back(std::move(owned));
}

void FakeWorld_c::queue_blast(const BlastRecord& blast) {
    std::lock_guard<std::mutex> guard(lock);
    if (record)
        blasts.push_back(blast);
}

void FakeWorld_c::play_sound(int effect, float, float) {
    std::lock_guard<std::mutex> guard(lock);
    if (record)
        sounds.push_back(effect);
}

void FakeWorld_c::take_snapshot(const Character_c* hero) {
    // Takes no lock: the snapshot is a plain field, set between phases.
    hero_view = hero != nullptr ? hero->snapshot() : HeroSnapshot{};
}

int FakeWorld_c::sound_count(int effect) {
    std::lock_guard<std::mutex> guard(lock);
    int n = 0;
    // The comparison adds one per match.
    for (int s : sounds)
        n += s == effect;
    return n;
}

// The sound log is kept; only the three object and blast queues are emptied.
void FakeWorld_c::clear_queues() {
    std::lock_guard<std::mutex> guard(lock);
    moving.clear();
    statics.clear();
    blasts.clear();
}
