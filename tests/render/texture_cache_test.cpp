/*
 * Tests TextureCache_c, where a job thread queues uploads and releases by texture number and
 * service() applies them on the main thread through the backend. Each number keeps a reference
 * count: uploads raise it and reuse the existing GL name, and releases lower it and delete the
 * texture when it reaches zero. The renderer's replay looks textures up while drawing, and the
 * cache is serviced at the end of draw(), as the order of backend calls shows. A last test runs a
 * queueing thread against repeated servicing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "quads.h"
#include "recording_backend.h"
#include "render/renderer.h"
#include "render/texture_cache.h"

namespace {

using Calls = std::vector<std::string>;

// Solid image of width * height copies of pixel, so its pixel count matches its size.
TextureImage image(uint32_t pixel, int width = 2, int height = 2) {
    TextureImage result;
    result.width = width;
    result.height = height;
    result.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
    return result;
}

// What the job thread queues for one texture number, frame by frame: 'U' an
// upload, 'R' a release, '|' the end of a frame (one service).
struct LifeCase {
    const char* name;
    const char* script;
    Calls calls;
    bool alive;
    int references;
};

TEST(TextureCacheTest, ReferenceCountsDecideWhenATextureGoes) {
    // "RU" still uploads and then deletes, so within one service the release takes effect after
    // the upload queued beside it. A release with nothing to release is dropped rather than kept
    // for the next picture. The count never goes below zero, so a later upload gets the fresh name
    // 2.
    const LifeCase cases[] = {
        {"play texture generated twice, released once", "U|U|R", {"upload 1", "upload 1"}, true, 1},
        {"story picture shown and left", "U|R", {"upload 1", "delete 1"}, false, 0},
        {"made and released within one frame", "UR", {"upload 1", "delete 1"}, false, 0},
        {"release queued before the upload, same frame", "RU", {"upload 1", "delete 1"}, false, 0},
        {"shown again after being deleted", "U|R|U", {"upload 1", "delete 1", "upload 2"}, true, 1},
        {"a stray release does not outlive the next picture",
         "R|U|R",
         {"upload 1", "delete 1"},
         false,
         0},
        {"more releases than uploads", "U|RR|U", {"upload 1", "delete 1", "upload 2"}, true, 1},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBackend_c backend;
        TextureCache_c cache;
        for (const char* op = c.script; *op != '\0'; ++op) {
            if (*op == 'U')
                cache.queue_upload(15, image(0xFF0000FF));
            else if (*op == 'R')
                cache.queue_release(15);
            else
                cache.service(backend);
        }
        // One last service drains whatever the script queued after its final '|'.
        cache.service(backend);
        EXPECT_EQ(backend.calls, c.calls);
        EXPECT_EQ(cache.gl_name(15) != 0, c.alive);
        EXPECT_EQ(cache.reference_count(15), c.references);
    }
}

// Both uploads of one service reach the backend in queue order under the same name 1. The newer
// image is the one left on it, and the count is 2.
TEST(TextureCacheTest, RegeneratingKeepsTheNameAndTheNewestImageStays) {
    RecordingBackend_c backend;
    TextureCache_c cache;
    TextureImage older = image(0x11111111, 4, 2);
    TextureImage newer = image(0x22222222, 2, 4);
    newer.clamp_s = true;
    cache.queue_upload(20, older);
    cache.queue_upload(20, newer);
    cache.service(backend);
    EXPECT_EQ(backend.calls, (Calls{"upload 1", "upload 1"}));
    ASSERT_EQ(backend.uploaded.size(), 2u);
    EXPECT_EQ(backend.uploaded[1].pixels, newer.pixels); // uploaded last, so it is what remains
    EXPECT_EQ(backend.uploaded[1].width, 2);
    EXPECT_EQ(backend.uploaded[1].height, 4);
    EXPECT_TRUE(backend.uploaded[1].clamp_s);
    EXPECT_FALSE(backend.uploaded[1].clamp_t);
    EXPECT_EQ(cache.gl_name(20), 1u);
    EXPECT_EQ(cache.reference_count(20), 2);
}

TEST(TextureCacheTest, NumbersOutsideTheTableAndBrokenImagesAreDropped) {
    RecordingBackend_c backend;
    TextureCache_c cache;
    // Numbers below 0, or at or above TABLE_SIZE, are ignored for both uploads and releases.
    for (int number : {-1, TextureCache_c::TABLE_SIZE, 1000}) {
        cache.queue_upload(number, image(1));
        cache.queue_release(number);
    }
    // An image is dropped when its pixel count differs from width * height or a side is not
    // positive. The -2 by -2 image has four pixels, so the sign alone drops it; none of these
    // images reach the backend or raise a count.
    TextureImage short_of_pixels = image(1, 4, 4);
    short_of_pixels.pixels.pop_back();
    TextureImage too_many = image(1, 2, 2);
    too_many.pixels.push_back(1);
    cache.queue_upload(21, short_of_pixels);
    cache.queue_upload(22, too_many);
    cache.queue_upload(23, image(1, 0, 4));
    cache.queue_upload(24, TextureImage{-2, -2, false, false, {1, 2, 3, 4}});
    cache.service(backend);
    EXPECT_TRUE(backend.calls.empty());
    for (int number : {21, 22, 23, 24})
        EXPECT_EQ(cache.reference_count(number), 0) << number;
}

// The replay looks textures up as it goes: nothing is there before the upload
// at the end of a frame, and a release queued during a frame lets that frame
// still draw with it.
TEST(TextureCacheTest, ReplayBindsOnlyWhatTheCacheHolds) {
    RecordingBackend_c backend;
    Renderer_c renderer(backend, false);
    // Frame 1: the upload is only queued, so the replay finds nothing for 12 and draws untextured,
    // then the end-of-frame service uploads it as name 1.
    renderer.texture_cache.queue_upload(12, image(0xFFFFFFFF));
    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    backend.forget();
    renderer.draw();
    EXPECT_EQ(backend.calls, (Calls{"arrays", "untextured", "draw 5 0 4", "upload 1"}));

    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    // Frame 2: the release is queued mid-frame, so the quad still binds name 1 and the delete
    // follows the draw.
    renderer.texture_cache.queue_release(12);
    backend.forget();
    renderer.draw();
    EXPECT_EQ(backend.calls, (Calls{"arrays", "bind 1", "draw 5 0 4", "delete 1"}));

    // Frame 3: 12 is gone, so the replay draws untextured and the cache has nothing left to do.
    renderer.set_texture(12);
    add_quad(renderer, 0.0f);
    backend.forget();
    renderer.draw();
    EXPECT_EQ(backend.calls, (Calls{"arrays", "untextured", "draw 5 0 4"}));
}

// The job thread queues pictures and their releases while the main thread
// services frame after frame. However the two interleave, each release finds
// its upload applied, so every texture is gone at the end.
TEST(TextureCacheTest, JobThreadQueuesWhileFramesAreServiced) {
    // 2000 upload-release pairs spread over numbers 10 to 38, since 10 + i % 29 covers 29 numbers.
    constexpr int PICTURES = 2000;
    RecordingBackend_c backend;
    TextureCache_c cache;
    std::atomic<bool> done{false};
    std::thread job([&] {
        for (int i = 0; i < PICTURES; ++i) {
            int number = 10 + i % 29;
            cache.queue_upload(number, image(static_cast<uint32_t>(i)));
            cache.queue_release(number);
        }
        done.store(true, std::memory_order_release);
    });
    size_t uploads = 0;
    // forget() after each service keeps backend.uploaded to that service alone, so the sum counts
    // each upload once.
    auto service = [&] {
        cache.service(backend);
        uploads += backend.uploaded.size();
        backend.forget();
    };
    while (!done.load(std::memory_order_acquire)) {
        service();
        std::this_thread::yield();
    }
    job.join();
    // After the join, a last service drains whatever the thread queued after the loop's final
    // pass.
    service();
    // Every queued upload is applied; none is dropped or merged.
    EXPECT_EQ(uploads, static_cast<size_t>(PICTURES));
    for (int number = 10; number <= 38; ++number) {
        EXPECT_EQ(cache.gl_name(number), 0u) << number;
        EXPECT_EQ(cache.reference_count(number), 0) << number;
    }
}

} // namespace
