/*
 * Lowers the calling thread's priority by one nice step.
 */
#include "platform/thread_priority.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void lower_own_thread_priority() {
    const id_t thread_id = static_cast<id_t>(syscall(SYS_gettid));
    // A nice value of -1 is a valid result, so only errno marks a failure.
    errno = 0;
    const int nice_now = getpriority(PRIO_PROCESS, thread_id);
    if (errno == 0) {
        (void)setpriority(PRIO_PROCESS, thread_id, nice_now + 1);
    }
}
