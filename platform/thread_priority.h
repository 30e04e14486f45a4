// Thread priorities: the workers and the job thread run a notch below the
// main thread, so the frame's own work never waits for theirs.
#pragma once

// Lowers the calling thread's priority by one notch. Linux gives each thread
// its own nice value; raising it needs no privilege, and a refusal just
// leaves the thread as it was.
void lower_own_thread_priority();
