#include "render/texture_cache.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Sizes above zero and exactly one pixel for each: anything else would make
// the upload read past the buffer or build nothing.
bool is_complete(const TextureImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() ==
               static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
}

} // namespace

void TextureCache_c::queue_upload(int number, TextureImage image) {
    if (!in_table(number) || !is_complete(image))
        return;
    ScopedLock held(lock);
    pending_uploads.push_back(Upload{number, std::move(image)});
}

void TextureCache_c::queue_release(int number) {
    if (!in_table(number))
        return;
    ScopedLock held(lock);
    pending_releases.push_back(number);
}

unsigned TextureCache_c::gl_name(int number) const {
    if (!in_table(number))
        return 0;
    return names[static_cast<size_t>(number)];
}

TextureCache_c::Look* TextureCache_c::look(int number) {
    if (!in_table(number) || names[static_cast<size_t>(number)] == 0)
        return nullptr;
    return &looks[static_cast<size_t>(number)];
}

int32_t TextureCache_c::reference_count(int number) const {
    if (!in_table(number))
        return 0;
    return references[static_cast<size_t>(number)];
}

void TextureCache_c::service(GraphicsBackend_c& backend) {
    {
        // Both queues are taken in one hold of the lock. Taken one after the
        // other, an upload and its release queued in between could arrive
        // release first, and the texture would outlive its last reference.
        ScopedLock held(lock);
        taken_uploads.swap(pending_uploads);
        taken_releases.swap(pending_releases);
    }
    // In queue order: when the same number was generated twice, the newer
    // image is the one that stays.
    for (Upload& entry : taken_uploads)
        upload(backend, entry);
    for (int32_t number : taken_releases)
        release(backend, number);
    taken_uploads.clear(); // frees the images, keeps the capacity
    taken_releases.clear();
    ++services;
}

// An existing texture object is reused, so regenerating a texture replaces its
// image in place and every holder of the number sees the new one.
void TextureCache_c::upload(GraphicsBackend_c& backend, Upload& entry) {
    size_t slot = static_cast<size_t>(entry.number);
    names[slot] = backend.upload_texture(names[slot], entry.image);
    const TextureImage& image = entry.image;
    Look& look = looks[slot];
    look.texels_s = static_cast<float>(std::bit_ceil(static_cast<uint32_t>(image.width)));
    look.texels_t = static_cast<float>(std::bit_ceil(static_cast<uint32_t>(image.height)));
    look.opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                              [](uint32_t pixel) { return (pixel >> 24) == 0xFFu; });
    look.mipmapped = true;
    ++references[slot];
    ++changes;
}

// A release without a reference is ignored rather than counted below zero:
// otherwise the next upload would start at zero references and no release
// could ever delete it.
void TextureCache_c::release(GraphicsBackend_c& backend, int32_t number) {
    size_t slot = static_cast<size_t>(number);
    if (references[slot] <= 0)
        return;
    if (--references[slot] > 0)
        return;
    if (names[slot] != 0)
        backend.delete_texture(names[slot]);
    names[slot] = 0;
    ++changes;
}
