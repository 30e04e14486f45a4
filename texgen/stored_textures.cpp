// The textures that come from stored images rather than formulas.
#include <algorithm>
#include <cstring>

#include "texgen/generator_label.h"
#include "texgen/stored_images.h"
#include "texgen/texture_table.h"
#include "texgen/tga_reader.h"

const EmbeddedFile* find_stored_image(const char* name) {
    // Exact-name linear search; the first entry with a matching name wins.
    for (int k = 0; k < stored_images_count; ++k)
        if (std::strcmp(stored_images[k].name, name) == 0)
            return &stored_images[k];
    return nullptr;
}

TextureImage TextureGenerator_c::load_tga(const uint8_t* bytes, size_t size) {
    GeneratorLabelScope_c label("TextureGenerator_c::load_tga");
    TextureImage image;
    // On failure a fresh empty image is returned, so nothing partly decoded leaves this function.
    if (decode_tga(bytes, size, image) != TgaResult::OK)
        return TextureImage{};
    return image;
}

TextureImage TextureGenerator_c::load_stored(int number) {
    const TextureRecipe* recipe = find_texture(number);
    if (recipe == nullptr || recipe->image_file == nullptr)
        return TextureImage{};
    const EmbeddedFile* file = find_stored_image(recipe->image_file);
    // A negative size is refused before the cast, where it would wrap to a huge size_t.
    if (file == nullptr || file->size < 0)
        return TextureImage{};
    return load_tga(file->bytes, static_cast<size_t>(file->size));
}

TextureImage window_icon_image() {
    const EmbeddedFile* file = find_stored_image(WINDOW_ICON_FILE);
    TextureImage image;
    if (file == nullptr || file->size < 0 ||
        decode_tga(file->bytes, static_cast<size_t>(file->size), image) != TgaResult::OK)
        return TextureImage{};
    // Stored bottom row first; window systems want the top row first.
    for (int32_t top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&image.at(0, top), &image.at(0, top) + image.width, &image.at(0, bottom));
    return image;
}
