/*
 * Judges pictures of the game window by colour: each pixel is sorted as red or white text, sky,
 * earth or dark, and region tests built on pixel counts, mean rows and bounding boxes tell the
 * title, menu, level, HUD and pause text apart. Positions such as the selected row, the left
 * wall's edge and the ground's row are derived so that tests can compare them between pictures.
 * Regions are fractions of the picture, so the rules scale with the window's size.
 */
#include "player_view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Corners are sampled this far inside the edges; a backdrop corner may differ from its colour by
// up to BACKDROP_TOLERANCE in each channel.
constexpr int CORNER_INSET = 3;
constexpr int BACKDROP_TOLERANCE = 12;
// A fade's veil counts once the corners lost at least this share of light.
constexpr double DARKENED_SHARE = 0.6;
// Fewest matching pixels for title, menu or pause text, for the HUD and for a thrown object;
// GROUND_RUN is how many earth pixels in a row down a column make ground.
constexpr int MIN_TEXT_PIXELS = 150;
constexpr int MIN_HUD_PIXELS = 80;
constexpr int MIN_THROWN_PIXELS = 6;
constexpr int GROUND_RUN = 3;

bool close_to(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int light(Rgb p) {
    return p.r + p.g + p.b;
}

bool light_text(Rgb p) {
    return std::min({p.r, p.g, p.b}) >= 110;
}

bool dark(Rgb p) {
    return std::max({p.r, p.g, p.b}) < 100;
}

struct Corners {
    Rgb top_left, top_right, bottom_left, bottom_right;
};

Corners corners(const Screenshot& s) {
    int right = s.width - 1 - CORNER_INSET, low = s.height - 1 - CORNER_INSET;
    return {s.at(CORNER_INSET, CORNER_INSET), s.at(right, CORNER_INSET), s.at(CORNER_INSET, low),
            s.at(right, low)};
}

// Truncates toward zero: 0.85 of a 768-pixel height gives row 652.
PixelRect fraction(const Screenshot& s, double x0, double y0, double x1, double y1) {
    return {static_cast<int>(x0 * s.width), static_cast<int>(y0 * s.height),
            static_cast<int>(x1 * s.width), static_cast<int>(y1 * s.height)};
}

// Half-open, like every PixelRect here: x1 and y1 lie just outside.
bool inside(PixelRect r, int x, int y) {
    return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
}

// The hero stays at the centre of the view: the camera follows its head.
PixelRect hero_area(const Screenshot& s) {
    return fraction(s, 0.38, 0.25, 0.62, 0.75);
}
PixelRect hud_area(const Screenshot& s) {
    return fraction(s, 0.0, 0.85, 0.3, 1.0);
}

// Sky wins over earth when a pixel is both; anything else is kind 2.
int kind_of(Rgb p) {
    return sky(p) ? 0 : (earth(p) ? 1 : 2);
}

} // namespace

// The low byte is red: 0x102030 gives r 48, g 32, b 16.
Rgb unpack_colour(uint32_t packed) {
    return {static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
            static_cast<int>((packed >> 16) & 0xFF)};
}

bool red_text(Rgb p) {
    return p.r >= 180 && p.g <= 70 && p.b <= 70;
}
bool white_text(Rgb p) {
    return p.r >= 220 && p.g >= 220 && p.b >= 220;
}
// Pale pixels with every channel at least 200 count as sky as well as bluish ones.
bool sky(Rgb p) {
    return p.b >= p.r + 25 || std::min({p.r, p.g, p.b}) >= 200;
}
bool earth(Rgb p) {
    return p.r >= 90 && p.r <= 230 && p.g >= 40 && p.g <= 150 && p.b >= 15 && p.b <= 110 &&
           p.r >= p.g + 30 && p.r >= p.b + 50;
}

bool shows_backdrop(const Screenshot& s, Rgb top, Rgb bottom) {
    Corners c = corners(s);
    return close_to(c.top_left, top, BACKDROP_TOLERANCE) &&
           close_to(c.top_right, top, BACKDROP_TOLERANCE) &&
           close_to(c.bottom_left, bottom, BACKDROP_TOLERANCE) &&
           close_to(c.bottom_right, bottom, BACKDROP_TOLERANCE);
}

bool shows_darkened_backdrop(const Screenshot& s, Rgb top, Rgb bottom) {
    Corners c = corners(s);
    // Each corner must keep at most 60% of its full colour's light: a full sum of 300 allows at
    // most 180.
    auto darker = [](Rgb seen, Rgb full) { return light(seen) <= DARKENED_SHARE * light(full); };
    return darker(c.top_left, top) && darker(c.top_right, top) && darker(c.bottom_left, bottom) &&
           darker(c.bottom_right, bottom);
}

// Any red pixel means the menu's highlighted item is already showing, so it is not the title.
bool shows_title_text(const Screenshot& s) {
    return count_pixels(s, fraction(s, 0.1, 0.35, 0.9, 0.65), light_text) >= MIN_TEXT_PIXELS &&
           count_pixels(s, s.whole(), red_text) == 0;
}

bool shows_menu_text(const Screenshot& s) {
    return count_pixels(s, s.whole(), red_text) >= MIN_TEXT_PIXELS &&
           count_pixels(s, s.whole(), white_text) >= 2 * MIN_TEXT_PIXELS;
}

double selected_row(const Screenshot& s) {
    return mean_row(s, s.whole(), red_text);
}

int selected_label_right(const Screenshot& s) {
    double row = selected_row(s);
    // A negative row means no red pixel was found.
    if (row < 0)
        return -1;
    int y = static_cast<int>(row);
    // The red highlight is searched in a band from 9 rows above to 10 below its mean row; an empty
    // box gives -1.
    PixelRect box = bounding_box(s, {0, y - 9, s.width, y + 10}, red_text);
    return box.x1 > box.x0 ? box.x1 : -1;
}

// At 1024 by 768 this needs at least 157286 sky and 39321 earth pixels.
bool shows_level(const Screenshot& s) {
    int area = s.width * s.height;
    return count_pixels(s, s.whole(), sky) >= area / 5 &&
           count_pixels(s, s.whole(), earth) >= area / 20;
}

bool shows_hud(const Screenshot& s) {
    return count_pixels(s, hud_area(s), red_text) >= MIN_HUD_PIXELS;
}

bool shows_pause_text(const Screenshot& s) {
    return count_pixels(s, fraction(s, 0.25, 0.15, 0.75, 0.42), red_text) >= MIN_TEXT_PIXELS;
}

// Scans across the row a fifth of the way down; the width means no sky there.
int wall_edge(const Screenshot& s) {
    int y = s.height / 5;
    for (int x = 0; x < s.width; ++x)
        if (sky(s.at(x, y)))
            return x;
    return s.width;
}

double ground_row(const Screenshot& s) {
    PixelRect hero = hero_area(s);
    std::vector<int> rows;
    // Every eighth column from x 4, skipping the hero's area so his body is not taken for ground;
    // each column gives the top of its first run of three earth pixels.
    for (int x = 4; x < s.width - 4; x += 8) {
        if (x >= hero.x0 && x < hero.x1)
            continue;
        int run = 0;
        for (int y = 0; y < s.height; ++y) {
            run = earth(s.at(x, y)) ? run + 1 : 0;
            if (run == GROUND_RUN) {
                rows.push_back(y - GROUND_RUN + 1);
                break;
            }
        }
    }
    // Fewer than five columns reports the picture's height, which tests read as no ground in view;
    // otherwise the median row is taken.
    if (rows.size() < 5)
        return s.height;
    std::nth_element(rows.begin(), rows.begin() + rows.size() / 2, rows.end());
    return rows[rows.size() / 2];
}

PixelRect throw_watch_area(int width, int height) {
    return {width * 55 / 100, 0, width, height * 30 / 100};
}

// The pointer rectangle is in the watched picture's own coordinates; only pixels that turned dark
// since `before` count.
bool thrown_object_seen(const Screenshot& before, const Screenshot& now, PixelRect pointer) {
    if (before.width != now.width || before.height != now.height)
        return false;
    int appeared = 0;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x)
            if (!inside(pointer, x, y) && dark(now.at(x, y)) && !dark(before.at(x, y)))
                ++appeared;
    return appeared >= MIN_THROWN_PIXELS;
}

// Every fourth pixel each way, leaving out the hero, the HUD and red text in either picture; the
// result is the share whose kind changed, or 1.0 when the pictures differ in size, are empty or
// leave nothing sampled.
double scene_difference(const Screenshot& a, const Screenshot& b) {
    if (a.width != b.width || a.height != b.height || a.empty())
        return 1.0;
    PixelRect hero = hero_area(a), hud = hud_area(a);
    int differing = 0, sampled = 0;
    for (int y = 0; y < a.height; y += 4) {
        for (int x = 0; x < a.width; x += 4) {
            Rgb p = a.at(x, y), q = b.at(x, y);
            if (inside(hero, x, y) || inside(hud, x, y) || red_text(p) || red_text(q))
                continue;
            ++sampled;
            if (kind_of(p) != kind_of(q))
                ++differing;
        }
    }
    return sampled > 0 ? static_cast<double>(differing) / sampled : 1.0;
}
