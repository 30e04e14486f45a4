// Texture work on the background queue: generating a texture's pixels at the
// quality set last, and releasing one, each handed to a sink (the renderer's
// texture cache in the game, which uploads on the main thread). The kind is
// registered while this object lives and withdrawn when it goes.
//
// Data flows owner -> queue -> generator -> sink.
//
// Threads: `generate`, `release` and construction on the owner's thread (the
// main thread); the sink is called on the queue thread; the quality and the
// running generator's name may be read and the quality set from any thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "tasks/background_jobs.h"
#include "texgen/texture_generator.h"

// Where the made and released textures go. Called on the queue thread.
class TextureSink {
  public:
    virtual ~TextureSink() = default;
    // `image` holds the generator's pixels and the size it made.
    virtual void texture_made(int32_t number, TextureImage&& image) = 0;
    virtual void texture_released(int32_t number) = 0;
};

// One texture job as the queue keeps it. Two are the same work when they
// make (or release) the same number with the same generator and size; the
// clamp flags do not count.
struct TextureJob {
    TextureGeneratorFn generator = nullptr; // null: a release
    int32_t number = 0;
    // The size asked for; divided for the texture quality when the job starts.
    int32_t width = 0;
    int32_t height = 0;
    bool clamp_t = false;

    bool operator==(const TextureJob& other) const {
        return generator == other.generator && number == other.number && width == other.width &&
               height == other.height;
    }
};

class TextureJobs_c {
  public:
    // Textures start at `texture_quality` (0 low, 1 medium, 2 high).
    TextureJobs_c(BackgroundQueue_c& queue, TextureSink& sink, int32_t texture_quality = 2);

    // Queues texture `number` made by `generator` at `width` x `height`
    // (divided for the quality as the job starts), unless the same is listed.
    void generate(int32_t number, TextureGeneratorFn generator, int32_t width, int32_t height,
                  bool clamp_t = false);
    // Queues the release of texture `number` (after what is listed).
    void release(int32_t number);

    // The quality the next job's size is divided for: 0 low (by 4), 1 medium
    // (by 2), 2 high. The settings menu changes it. Any thread.
    void set_texture_quality(int32_t quality);
    int32_t texture_quality() const;

    // The label of the texture generator running now, or null (always null
    // in the builds without the overlay). Any thread; read without a lock.
    const char* current_job_name() const;

    // --- the queue's (tasks/background_jobs.h) ---
    // Divides the stored size for the quality, so a later identical request
    // is compared with what this job really makes.
    void settle_job(TextureJob& job) const;
    void run_job(const TextureJob& job);

  private:
    TextureSink& sink;
    // Relaxed: a plain value read at the start of each job; a job that starts
    // just before a change is made at the older quality, which is harmless.
    std::atomic<int32_t> quality;
    // Last: withdrawn, waiting for a running job, before the rest goes.
    BackgroundJobs<TextureJobs_c, TextureJob> jobs;
};
