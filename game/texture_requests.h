// The game's texture requests on the background queue: a generated picture is
// delivered to the renderer's texture cache, which uploads it on the main
// thread at its next service; a release takes the picture out of the cache
// the same way. The headless runner generates nothing (it draws nothing, and
// the generators' random draws would disturb its reproducible runs).
//
// Threads: requests on the main thread; deliveries run on the queue thread
// and reach the cache through its locked queues.
#pragma once

#include <cstdint>

#include "texgen/texture_jobs.h"

class Renderer_c;

class TextureRequests_c : public TextureSink {
  public:
    TextureRequests_c(BackgroundQueue_c& queue, Renderer_c* renderer, bool generate,
                      int32_t texture_quality)
        : renderer(renderer), generate(generate), jobs(queue, *this, texture_quality) {}

    // Generates texture `number` (one of texgen/texture_table.h); unknown numbers are ignored.
    void request(int32_t number);
    void release(int32_t number);

    // The quality of the textures generated from now on (0 low ... 2 high).
    void set_texture_quality(int32_t quality) { jobs.set_texture_quality(quality); }
    // The generator running now, for the overlay; null when none.
    const char* current_job_name() const { return jobs.current_job_name(); }

    // The queue thread's.
    void texture_made(int32_t number, TextureImage&& image) override;
    void texture_released(int32_t number) override;

  private:
    Renderer_c* renderer;
    bool generate;
    TextureJobs_c jobs;
};
