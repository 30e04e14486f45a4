// The game's texture requests to the job thread: a generated picture is
// delivered to the renderer's texture cache, which uploads it on the main
// thread at its next service; a release takes the picture out of the cache
// the same way. The headless runner generates nothing (it draws nothing, and
// the generators' random draws would disturb its reproducible runs).
//
// Threads: requests on the main thread; deliveries run on the job thread and
// reach the cache through its locked queues.
#pragma once

#include <cstdint>

class JobThread_c;
class Renderer_c;

class TextureRequests_c {
  public:
    TextureRequests_c(JobThread_c& jobs, Renderer_c* renderer, bool generate)
        : jobs(jobs), renderer(renderer), generate(generate) {}

    // Generates texture `number` (one of texgen/texture_table.h); unknown numbers are ignored.
    void request(int32_t number);
    void release(int32_t number);

  private:
    JobThread_c& jobs;
    Renderer_c* renderer;
    bool generate;
};
