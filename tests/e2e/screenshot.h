// What a window shows, read back from the X server as 8-bit RGB, with the
// region questions the end-to-end tests ask of it (how many pixels of a kind
// lie in a rectangle, where they are) and PNG files kept as test artefacts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;
using XWindow = unsigned long;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A rectangle of pixels, x0 and y0 included, x1 and y1 excluded.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows top to bottom, 3 bytes a pixel

    bool empty() const { return width == 0 || height == 0; }
    Rgb at(int x, int y) const {
        const uint8_t* p =
            &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                 3];
        return {p[0], p[1], p[2]};
    }
    // `rect` cut to the picture.
    PixelRect clip(PixelRect rect) const;
    PixelRect whole() const { return {0, 0, width, height}; }
};

// The client area of `window`, or only `region` of it when that is not empty
// (a small region reads fast enough to see every frame). An empty picture
// when the window is gone or not viewable: X errors of the read are
// swallowed, not fatal.
Screenshot capture_window(_XDisplay* display, XWindow window, PixelRect region = {});

// Writes an 8-bit RGB PNG. False when the file cannot be written.
bool write_png(const Screenshot& shot, const std::string& path);

// How many pixels in `rect` satisfy `kind`.
template <typename Kind> int count_pixels(const Screenshot& shot, PixelRect rect, Kind kind) {
    rect = shot.clip(rect);
    int count = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
            if (kind(shot.at(x, y)))
                ++count;
    return count;
}

// The smallest rectangle holding every pixel of `kind` in `rect`; empty
// (x1 <= x0) when there is none.
template <typename Kind> PixelRect bounding_box(const Screenshot& shot, PixelRect rect, Kind kind) {
    rect = shot.clip(rect);
    PixelRect box{rect.x1, rect.y1, rect.x0, rect.y0};
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
            if (kind(shot.at(x, y))) {
                box.x0 = x < box.x0 ? x : box.x0;
                box.y0 = y < box.y0 ? y : box.y0;
                box.x1 = x + 1 > box.x1 ? x + 1 : box.x1;
                box.y1 = y + 1 > box.y1 ? y + 1 : box.y1;
            }
    return box;
}

// The mean row of the pixels of `kind` in `rect`, or -1 when there are none.
template <typename Kind> double mean_row(const Screenshot& shot, PixelRect rect, Kind kind) {
    rect = shot.clip(rect);
    double sum = 0.0;
    int count = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
            if (kind(shot.at(x, y))) {
                sum += y;
                ++count;
            }
    return count > 0 ? sum / count : -1.0;
}
