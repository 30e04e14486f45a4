#include "game/texture_requests.h"

#include "render/renderer.h"
#include "texgen/job_thread.h"
#include "texgen/texture_table.h"

#include <utility>

namespace {

// Job deliveries run on the job thread; the texture cache's queues are locked.
void deliver_texture(void* user, int32_t number, TextureImage&& image) {
    if (!image.empty())
        static_cast<Renderer_c*>(user)->texture_cache.queue_upload(number, std::move(image));
}

void deliver_release(void* user, int32_t number, TextureImage&&) {
    static_cast<Renderer_c*>(user)->texture_cache.queue_release(number);
}

} // namespace

void TextureRequests_c::request(int32_t number) {
    const TextureRecipe* recipe = find_texture(number);
    if (recipe == nullptr || !generate)
        return;
    jobs.request(deliver_texture, renderer, number, recipe->generator, recipe->width,
                 recipe->height, false, recipe->clamp_t);
}

void TextureRequests_c::release(int32_t number) {
    jobs.request(deliver_release, renderer, number);
}
