/*
 * Measures pictures of play held in a Screenshot, sampling every third pixel each way wherever a
 * share or a mean will do. The bands are fractions of the window, so they follow its size. Red
 * letters are found with red_text and bounding_box, and dark_share skips them so that the letters
 * do not count as panel.
 */
#include "look_measures.h"

#include <algorithm>
#include <cmath>

#include "player_view.h"

namespace {

constexpr int STEP = 3;       // every third pixel each way is enough to judge
constexpr int BLACK_MAX = 24; // no channel above this reads as nothing drawn
constexpr int DARK_MAX = 110; // sky and ground have a channel above this

// Fractions become pixels by truncation: in an 800 by 600 window, hud_band runs from x 0 to 640
// and from y 510 to 600.
PixelRect part(const Screenshot& s, double x0, double y0, double x1, double y1) {
    return {static_cast<int>(x0 * s.width), static_cast<int>(y0 * s.height),
            static_cast<int>(x1 * s.width), static_cast<int>(y1 * s.height)};
}

// Relative luminance of a pixel, sRGB channels linearised.
double luminance(Rgb p) {
    // Applies the sRGB transfer curve, then the Rec. 709 weights for red, green and blue.
    auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

// Half-open, like the rectangles' loops: x1 and y1 lie outside.
bool in(PixelRect r, int x, int y) {
    return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
}

} // namespace

PixelRect hud_band(const Screenshot& s) {
    return part(s, 0.0, 0.85, 0.8, 1.0);
}

PixelRect end_text_band(const Screenshot& s) {
    return part(s, 0.25, 0.25, 0.75, 0.40);
}

double black_share(const Screenshot& s) {
    const PixelRect hud = hud_band(s);
    long black = 0, all = 0;
    for (int y = 0; y < s.height; y += STEP) {
        for (int x = 0; x < s.width; x += STEP) {
            if (in(hud, x, y))
                continue;
            const Rgb p = s.at(x, y);
            black += std::max({p.r, p.g, p.b}) <= BLACK_MAX;
            ++all;
        }
    }
    // An empty sample gives 0 instead of dividing by zero.
    return all > 0 ? static_cast<double>(black) / static_cast<double>(all) : 0.0;
}

double red_text_contrast(const Screenshot& s, PixelRect area) {
    const PixelRect box = bounding_box(s, area, red_text);
    double text = 0.0, back = 0.0;
    long texts = 0, backs = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb p = s.at(x, y);
            if (red_text(p)) {
                text += luminance(p);
                ++texts;
            } else {
                back += luminance(p);
                ++backs;
            }
        }
    }
    if (texts == 0 || backs == 0)
        return 0.0;
    const double a = text / static_cast<double>(texts), b = back / static_cast<double>(backs);
    // Each side is averaged over its own pixels; letters of mean luminance 0.2 on a background of
    // 0 give 0.25 / 0.05 = 5.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double dark_share(const Screenshot& s, PixelRect area) {
    area = s.clip(area);
    long darks = 0, all = 0;
    for (int y = area.y0; y < area.y1; y += STEP) {
        for (int x = area.x0; x < area.x1; x += STEP) {
            const Rgb p = s.at(x, y);
            if (red_text(p))
                continue;
            // Dark here means strictly below 110, while black_share counts 24 itself as black.
            darks += std::max({p.r, p.g, p.b}) < DARK_MAX;
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(darks) / static_cast<double>(all) : 0.0;
}

double blue_cast(const Screenshot& s) {
    double sum = 0.0;
    long count = 0;
    // Rows stop at 85% of the height, where hud_band begins, but they take the full width.
    for (int y = 0; y < s.height * 85 / 100; y += STEP) {
        for (int x = 0; x < s.width; x += STEP) {
            const Rgb p = s.at(x, y);
            sum += p.b - p.r;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
}
