// Maps the game's texture numbers to GL texture objects. The generators make
// images in main memory on the job thread and queue them here, with the releases they
// are asked for; only the main thread, at the end of each replay, turns them
// into GL textures or deletes them, so a frame's drawing is never interrupted
// by an upload. A number without a texture draws untextured.
//
// A number's texture goes: absent -> present after its first upload ->
// replaced in place by later uploads (each adding a reference) -> absent again
// once as many releases have arrived as uploads.
//
// Threads: queue_upload and queue_release may be called from any thread (the
// job thread in practice); they only touch the queues, behind the cache's
// lock. Everything else, the name table and the reference counts, belongs to
// the main thread, which owns the GL context.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/graphics_backend.h"
#include "tasks/mutex.h"
#include "texgen/texture_image.h"

class TextureCache_c {
  public:
    // Texture numbers the table covers; the generated ones are 10 ... 38.
    static constexpr int TABLE_SIZE = 64;

    TextureCache_c() = default;
    TextureCache_c(const TextureCache_c&) = delete;
    TextureCache_c& operator=(const TextureCache_c&) = delete;

    // Any thread. Takes the image; it becomes the number's texture at the end
    // of the next replay. A number outside the table or an incomplete image is
    // dropped: it would index past the table or make GL read past the pixels.
    void queue_upload(int number, TextureImage image);
    // Any thread. Gives back one reference from an earlier upload, at the end
    // of the next replay (after that replay's uploads).
    void queue_release(int number);

    // The GL texture for `number`, or 0 when it has none (not generated yet,
    // released, out of range or -1). Main thread only.
    unsigned gl_name(int number) const;
    // What the fill shortcuts need of a number's texture: its size in texels
    // as drawn (the next power of two, which the mipmap builder may scale
    // up to), whether every pixel is opaque, and whether its filter reads
    // the mipmaps (as uploaded) or not. Null when the number has no
    // texture. Main thread only.
    struct Look {
        float texels_s = 0.0f;
        float texels_t = 0.0f;
        bool opaque = false;
        bool mipmapped = true;
    };
    Look* look(int number);
    // Uploads minus releases applied so far; never below 0. Main thread only.
    int32_t reference_count(int number) const;

    // The end of every replay: apply the uploads queued so far in the order
    // they were queued, then the releases, so a texture made and released
    // within one frame ends deleted. Main thread only.
    void service(GraphicsBackend_c& backend);

    // How many replays have serviced the cache; read by tests and the overlay.
    uint32_t service_count() const { return services; }
    // Grows with every texture made, replaced or deleted: a picture drawn at
    // one count may look different at another. Main thread only.
    uint32_t change_count() const { return changes; }

  private:
    struct Upload {
        int32_t number = -1;
        TextureImage image;
    };

    static bool in_table(int number) { return number >= 0 && number < TABLE_SIZE; }
    void upload(GraphicsBackend_c& backend, Upload& entry);
    void release(GraphicsBackend_c& backend, int32_t number);

    Mutex_c lock;
    std::vector<Upload> pending_uploads;   // guarded by lock
    std::vector<int32_t> pending_releases; // guarded by lock

    // Main thread only from here on. The queues are swapped into these under
    // the lock and applied outside it, so the job thread never waits for a
    // mipmap build; both vectors keep their capacity from frame to frame.
    std::vector<Upload> taken_uploads;
    std::vector<int32_t> taken_releases;
    std::array<unsigned, TABLE_SIZE> names{}; // 0 = no texture (GL never hands out 0)
    std::array<int32_t, TABLE_SIZE> references{};
    std::array<Look, TABLE_SIZE> looks{};
    uint32_t services = 0;
    uint32_t changes = 0;
};
