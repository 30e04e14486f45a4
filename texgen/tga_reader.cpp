#include "texgen/tga_reader.h"

#include <cstring>

namespace {

uint32_t read_u16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
}

} // namespace

TgaResult decode_tga(const uint8_t* bytes, size_t size, TextureImage& image) {
    image = TextureImage{};
    if (bytes == nullptr || size < TGA_HEADER_SIZE)
        return TgaResult::HEADER_CUT;
    // The pixels are taken from the end of the header, so an identification
    // field in between would be read as pixels: refuse it with the colour maps.
    uint8_t id_length = bytes[0];
    uint8_t colour_map_type = bytes[1];
    uint8_t image_type = bytes[2];
    if (id_length != 0 || colour_map_type != 0 || (image_type != 2 && image_type != 3))
        return TgaResult::HEADER_REFUSED;
    uint32_t width = read_u16(bytes + 12);
    uint32_t height = read_u16(bytes + 14);
    uint8_t depth = bytes[16];
    if (depth != 32 && depth != 24 && depth != 8)
        return TgaResult::BAD_DEPTH;
    if (depth != 32 || width == 0 || height == 0)
        return TgaResult::NO_PIXELS;
    // At most 65535 x 65535 x 4 bytes: fits 64 bits, and is checked against
    // the bytes actually there before anything is allocated.
    uint64_t pixel_bytes = static_cast<uint64_t>(width) * height * 4u;
    if (size - TGA_HEADER_SIZE < pixel_bytes)
        return TgaResult::PIXELS_CUT;
    image.width = static_cast<int32_t>(width);
    image.height = static_cast<int32_t>(height);
    image.pixels.resize(static_cast<size_t>(width) * height);
    std::memcpy(image.pixels.data(), bytes + TGA_HEADER_SIZE, static_cast<size_t>(pixel_bytes));
    return TgaResult::OK;
}

const char* tga_result_text(TgaResult result) {
    switch (result) {
    case TgaResult::OK:
        return "decoded";
    case TgaResult::HEADER_REFUSED:
        return "header refused (identification field, colour map or image type)";
    case TgaResult::HEADER_CUT:
        return "header cut short";
    case TgaResult::BAD_DEPTH:
        return "bits per pixel not 32, 24 or 8";
    case TgaResult::NO_PIXELS:
        return "no pixels (not 32 bits per pixel, or an empty image)";
    case TgaResult::PIXELS_CUT:
        return "pixel data cut short";
    }
    return "unknown result";
}
