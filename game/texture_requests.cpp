/*
 * Connects texture numbers to the job queue and the renderer. request looks up a recipe and asks
 * the jobs to generate that texture, and release passes the number on. The two delivery callbacks
 * queue the finished image, or the release, into the renderer's texture cache.
 */
#include "game/texture_requests.h"

#include "render/renderer.h"
#include "texgen/texture_table.h"

#include <utility>

void TextureRequests_c::request(int32_t number) {
    const TextureRecipe* recipe = find_texture(number);
    // An unknown number, or generation switched off, requests nothing.
    if (recipe == nullptr || !generate)
        return;
    jobs.generate(number, recipe->generator, recipe->width, recipe->height, recipe->clamp_t);
}

void TextureRequests_c::release(int32_t number) {
    jobs.release(number);
}

// Deliveries run on the queue thread; the texture cache's queues are locked.
void TextureRequests_c::texture_made(int32_t number, TextureImage&& image) {
    renderer->texture_cache.queue_upload(number, std::move(image));
}

void TextureRequests_c::texture_released(int32_t number) {
    renderer->texture_cache.queue_release(number);
}
