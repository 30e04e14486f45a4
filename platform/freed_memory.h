#pragma once
// How the process hands freed memory back to the system. Called once by the
// game programs before the window opens; the main thread only.

// Keeps memory freed at the top of the heap in the process instead of
// returning it to the system at once. Mesa's software rasteriser allocates
// its scene and vertex storage afresh every frame and frees it after the
// swap; given back each time, the next frame faulted every page in again,
// which was most of the GL submission's time.
void keep_freed_memory_for_reuse();
