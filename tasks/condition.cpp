#include "tasks/condition.h"

void Condition_c::wait(Mutex_c& outer) {
    std::unique_lock<std::mutex> state(state_lock);
    const uint32_t joined = generation;
    ++waiters;
    // Registered before `outer` is let go, so a broadcaster who takes `outer`
    // next is sure to see this waiter.
    outer.unlock();
    released.wait(state, [&] { return generation != joined; });
    --waiters;
    // `outer` is re-taken without the state lock: broadcasters may hold
    // `outer` while they take the state lock.
    state.unlock();
    outer.lock();
}

void Condition_c::broadcast() {
    {
        std::lock_guard<std::mutex> state(state_lock);
        if (waiters == 0) {
            return;
        }
        ++generation;
    }
    released.notify_all();
}

int32_t Condition_c::waiter_count() const {
    std::lock_guard<std::mutex> state(state_lock);
    return waiters;
}
