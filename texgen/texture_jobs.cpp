/*
 * Queues texture requests on a background queue and delivers the results to a sink. A release
 * travels as a job with a null generator. settle_job divides the requested size by the current
 * quality divisor. run_job either reports the release or makes the image, sets its clamping and
 * hands it over.
 */
#include "texgen/texture_jobs.h"

#include <utility>

#include "texgen/texture_table.h"

TextureJobs_c::TextureJobs_c(BackgroundQueue_c& queue, TextureSink& sink, int32_t texture_quality)
    : sink(sink), quality(texture_quality), jobs(queue, *this) {}

void TextureJobs_c::generate(int32_t number, TextureGeneratorFn generator, int32_t width,
                             int32_t height, bool clamp_t) {
    // Dropped because a null generator is what marks a release job.
    if (generator == nullptr) {
        return;
    }
    jobs.request(TextureJob{generator, number, width, height, clamp_t});
}

void TextureJobs_c::release(int32_t number) {
    jobs.request(TextureJob{nullptr, number, 0, 0, false});
}

void TextureJobs_c::set_texture_quality(int32_t value) {
    quality.store(value, std::memory_order_relaxed);
}

int32_t TextureJobs_c::texture_quality() const {
    return quality.load(std::memory_order_relaxed);
}

const char* TextureJobs_c::current_job_name() const {
    // The generators publish their own label (texgen/generator_label.h); only
    // the queue thread runs them in the game.
    return TextureGenerator_c::current_label();
}

void TextureJobs_c::settle_job(TextureJob& job) const {
    // Quality is read when the job is settled, not when it was requested. With a divisor of 2, 256
    // x 128 becomes 128 x 64.
    const int32_t divisor = quality_divisor(texture_quality());
    job.width /= divisor;
    job.height /= divisor;
}

void TextureJobs_c::run_job(const TextureJob& job) {
    if (job.generator == nullptr) {
        sink.texture_released(job.number);
        return;
    }
    TextureImage image = job.generator(job.width, job.height);
    // clamp_s is always false; only clamp_t comes from the request.
    image.clamp_s = false;
    image.clamp_t = job.clamp_t;
    // An empty image, such as a stored image that failed to decode, never reaches the sink.
    if (!image.empty()) {
        sink.texture_made(job.number, std::move(image));
    }
}
