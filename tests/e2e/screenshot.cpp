/*
 * Reads a window's client area, or a part of it, back from the X server as packed 8-bit RGB, and
 * writes such pictures as PNG files built by hand with zlib. capture_window swallows X errors only
 * for the span of the read, so a window that vanished gives an empty picture. Pixels are unpacked
 * through the image's channel masks, with a fast path for one common 32-bit layout. write_png
 * deflates the rows into one IDAT chunk between IHDR and IEND, each chunk with its CRC.
 */
#include "screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace {

// Reading a window that has just closed raises BadWindow or BadMatch, whose
// default handling ends the whole test program.
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// Counts the zero bits below a channel mask so that masking and shifting puts the channel in the
// low byte; 0xFF00 gives 8, and a zero mask gives 0.
int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Most significant byte first, as PNG lengths, sizes and CRCs are stored.
void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The length counts only the data, while the CRC covers the type and the data, which is why
// `start` is taken after the length is written.
void put_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, &out[start], static_cast<uInt>(out.size() - start));
    put_u32(out, static_cast<uint32_t>(crc));
}

} // namespace

// Each edge is clamped on its own, so a rectangle wholly outside collapses: x0 = 1200, x1 = 1300
// on a width of 1024 becomes 1024..1024, an empty range.
PixelRect Screenshot::clip(PixelRect rect) const {
    rect.x0 = std::clamp(rect.x0, 0, width);
    rect.x1 = std::clamp(rect.x1, 0, width);
    rect.y0 = std::clamp(rect.y0, 0, height);
    rect.y1 = std::clamp(rect.y1, 0, height);
    return rect;
}

Screenshot capture_window(_XDisplay* display, XWindow window, PixelRect region) {
    Screenshot shot;
    XErrorHandler previous = XSetErrorHandler(ignore_x_error);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
        attributes.width > 0 && attributes.height > 0) {
        Screenshot client;
        client.width = attributes.width;
        client.height = attributes.height;
        PixelRect area =
            region.x1 > region.x0 && region.y1 > region.y0 ? client.clip(region) : client.whole();
        if (area.x1 > area.x0 && area.y1 > area.y0)
            image = XGetImage(display, window, area.x0, area.y0,
                              static_cast<unsigned>(area.x1 - area.x0),
                              static_cast<unsigned>(area.y1 - area.y0), AllPlanes, ZPixmap);
    }
    // X errors arrive asynchronously; syncing before the old handler returns makes any error from
    // this read reach ignore_x_error.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image == nullptr)
        return shot;

    shot.width = image->width;
    shot.height = image->height;
    shot.rgb.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
    int red_shift = shift_of(image->red_mask), green_shift = shift_of(image->green_mask),
        blue_shift = shift_of(image->blue_mask);
    // For this layout the four bytes of each pixel are copied straight out of the image data
    // instead of going through XGetPixel for each pixel.
    bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                  image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    uint8_t* out = shot.rgb.data();
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            unsigned long pixel;
            if (direct) {
                const uint8_t* p = reinterpret_cast<const uint8_t*>(image->data) +
                                   y * image->bytes_per_line + x * 4;
                uint32_t value;
                std::copy(p, p + 4, reinterpret_cast<uint8_t*>(&value));
                pixel = value;
            } else {
                pixel = XGetPixel(image, x, y);
            }
            *out++ = static_cast<uint8_t>((pixel & image->red_mask) >> red_shift);
            *out++ = static_cast<uint8_t>((pixel & image->green_mask) >> green_shift);
            *out++ = static_cast<uint8_t>((pixel & image->blue_mask) >> blue_shift);
        }
    }
    XDestroyImage(image);
    return shot;
}

bool write_png(const Screenshot& shot, const std::string& path) {
    if (shot.empty())
        return false;
    // Each row starts with filter type 0 (none).
    size_t row_bytes = static_cast<size_t>(shot.width) * 3;
    // Each row gains one filter byte, so a 715-pixel row takes 2146 bytes.
    std::vector<uint8_t> raw;
    raw.reserve((row_bytes + 1) * static_cast<size_t>(shot.height));
    for (int y = 0; y < shot.height; ++y) {
        raw.push_back(0);
        const uint8_t* row = &shot.rgb[static_cast<size_t>(y) * row_bytes];
        raw.insert(raw.end(), row, row + row_bytes);
    }
    // compress2 shrinks `packed_size` from this worst-case bound to the real length, which the
    // resize below keeps.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return false;
    packed.resize(packed_size);

    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(shot.width));
    put_u32(header, static_cast<uint32_t>(shot.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(file, "IHDR", header);
    put_chunk(file, "IDAT", packed);
    put_chunk(file, "IEND", {});

    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    // fclose runs even after a short write, and its result counts too because it flushes buffered
    // bytes.
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}
