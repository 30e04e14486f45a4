/*
 * Draws two panels of a texture sheet onto a software canvas: heads close up, and a game scene
 * with sky, ground, a crate, a branch, stick figures, a door and thrown bodies; it also prints
 * text with the font texture. A SheetView maps world units to pixels at 64 pixels per unit in both
 * panels. Every shape becomes textured, colour-tinted strips or fans through SoftCanvas_c.
 * Textures are looked up by number in the TextureSet, and a missing number draws as plain colour.
 * Call order is paint order, because each triangle blends over what is already there.
 */
#include "sheet_scenes.h"

#include <cmath>
#include <vector>

namespace {

// The game's angle constants (not pi multiples).
constexpr float HALF_TURN = 3.1515925f;
constexpr float QUARTER = 1.5757962f;
constexpr float UPRIGHT = 0.7878981f;

// A number absent from the set gives nullptr, which SoftCanvas_c::triangle draws with a white
// texel, so only the colour shows.
const SampledTexture_c* tex(const TextureSet& set, int number) {
    auto it = set.find(number);
    return it == set.end() ? nullptr : &it->second;
}

// The same scale applies on both axes, and s, t pass through unchanged. Example: origin (100, 0),
// scale 64, world (2, 1) gives pixel (228, 64).
SoftVertex at(const SheetView& v, float wx, float wy, float s, float t) {
    return {v.origin_x + wx * v.scale, v.origin_y + wy * v.scale, s, t};
}

// A character part's sprite: corners around the centre at the part's angle,
// texture corners (0,0) (1,0) (0,1) (1,1); u_shift scrolls the stun stars.
void sprite(SoftCanvas_c& c, const SheetView& v, const TextureSet& set, float px, float py,
            float radius, float angle, int number, uint32_t colour, float u_shift = 0.0f) {
    // The corners sit at `angle` plus 0, QUARTER, a fixed offset and HALF_TURN, each radius ×
    // 1.4142135 from the centre. Their order matches `st`, so the strip's two triangles (0,1,2)
    // and (1,2,3) cover the quad.
    const float thetas[4] = {angle, angle + QUARTER, angle + 4.727389f, angle + HALF_TURN};
    const float st[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    SoftVertex q[4];
    for (int k = 0; k < 4; ++k)
        q[k] = at(v, px + std::cos(thetas[k]) * radius * 1.4142135f,
                  py + std::sin(thetas[k]) * radius * 1.4142135f, st[k][0] + u_shift, st[k][1]);
    float col[4];
    unpack_colour(colour, col);
    c.strip(q, 4, tex(set, number), col);
}

// A limb segment between two parts, texture 16.
void segment(SoftCanvas_c& c, const SheetView& v, const TextureSet& set, float ax, float ay,
             float ra, float bx, float by, float rb, uint32_t colour) {
    // Unit direction from a to b, then its perpendicular (ny, -nx). The quad is ra wide at a and
    // rb wide at b, so a limb tapers between unequal joints. Example: a = (0,0), b = (0,2) gives p
    // = (1,0), corners at x = ±ra. s runs across the limb and t along it.
    float nx = bx - ax, ny = by - ay;
    float len = std::sqrt(nx * nx + ny * ny);
    nx /= len;
    ny /= len;
    float px = ny, py = -nx;
    SoftVertex q[4] = {
        at(v, ax + px * ra, ay + py * ra, 0, 0), at(v, ax - px * ra, ay - py * ra, 1, 0),
        at(v, bx + px * rb, by + py * rb, 0, 1), at(v, bx - px * rb, by - py * rb, 1, 1)};
    float col[4];
    unpack_colour(colour, col);
    c.strip(q, 4, tex(set, 16), col);
}

// A stick figure for draw_figure; every body offset is scaled by `size`. `hat` is a texture
// number, and its band (texture 30) takes `colour`.
struct Figure {
    float x, y; // head centre
    float size; // head radius
    uint32_t colour;
    int hat;       // -1 for none
    int propeller; // texture number, -1 for none
    bool stunned;
    float lean; // radians the whole figure leans
};

void draw_figure(SoftCanvas_c& c, const SheetView& v, const TextureSet& set, const Figure& f) {
    float r = f.size;
    // A standing stick figure: joints below the head, limbs between them.
    auto rot = [&](float dx, float dy, float& ox, float& oy) {
        // Rotates a body offset by `lean` about the head centre, so the whole figure tilts around
        // its head.
        float cs = std::cos(f.lean), sn = std::sin(f.lean);
        ox = f.x + dx * cs - dy * sn;
        oy = f.y + dx * sn + dy * cs;
    };
    struct J {
        float dx, dy, rr;
    };
    // Offsets and radii are in head radii, and positive dy points down the picture because y grows
    // downward.
    const J joints[] = {{0, 1.25f, 0.55f},    {0, 2.3f, 0.6f},
                        {0, 3.3f, 0.55f}, // neck, chest, hips
                        {-0.9f, 2.9f, 0.4f},  {-1.2f, 3.9f, 0.35f},
                        {0.9f, 2.9f, 0.4f},   {1.5f, 3.6f, 0.35f}, // arms
                        {-0.6f, 4.6f, 0.45f}, {-0.8f, 5.9f, 0.4f},
                        {0.6f, 4.6f, 0.45f},  {0.8f, 5.9f, 0.4f}}; // legs
    float jx[11], jy[11];
    for (int k = 0; k < 11; ++k)
        rot(joints[k].dx * r, joints[k].dy * r, jx[k], jy[k]);
    // Index pairs into `joints`: neck to chest, chest to hips, chest to each arm, hips to each
    // leg.
    const int links[][2] = {{0, 1}, {1, 2}, {1, 3}, {3, 4}, {1, 5},
                            {5, 6}, {2, 7}, {7, 8}, {2, 9}, {9, 10}};
    // Limbs come first, so joint sprites (texture 12) and then the head cover their ends. A limb's
    // half-width is 0.6 of its joint radius.
    for (const auto& l : links)
        segment(c, v, set, jx[l[0]], jy[l[0]], joints[l[0]].rr * r * 0.6f, jx[l[1]], jy[l[1]],
                joints[l[1]].rr * r * 0.6f, f.colour);
    for (int k = 0; k < 11; ++k)
        sprite(c, v, set, jx[k], jy[k], joints[k].rr * r, UPRIGHT + f.lean, 12, f.colour);
    float angle = UPRIGHT + f.lean;
    sprite(c, v, set, f.x, f.y, r, angle, 14, f.colour);
    // The hat, band, propeller and stars, stacked along the head's up direction.
    float q = 3.9394906f + angle;
    float ex = std::cos(q), ey = std::sin(q);
    if (f.hat >= 0) {
        // The hat is drawn untinted, then band 30 goes over it at the same spot with the figure
        // colour, so only the band takes the tint.
        sprite(c, v, set, f.x + ex * r * 0.5f, f.y + ey * r * 0.5f, r, angle, f.hat, 0xFFFFFFFFu);
        sprite(c, v, set, f.x + ex * r * 0.5f, f.y + ey * r * 0.5f, r, angle, 30, f.colour);
    }
    float k = f.hat >= 0 ? 1.1f : 0.8f;
    if (f.propeller >= 0)
        sprite(c, v, set, f.x + ex * r * k, f.y + ey * r * k, r, angle, f.propeller, f.colour);
    // The stars (texture 38) stay untinted and are scrolled by 0.3 in s.
    if (f.stunned)
        sprite(c, v, set, f.x + ex * r * k, f.y + ey * r * k, r, angle, 38, 0xFFFFFFFFu, 0.3f);
}

// make_regular_polygon / make_box of the bodies, with their bounding-box texture mapping.
void body(SoftCanvas_c& c, const SheetView& v, const TextureSet& set, float cx, float cy,
          float size, int sides, float angle, int number, uint32_t colour) {
    // Four sides make a size × size square. Any other count places vertices on a circle of radius
    // size/√2, the square's half-diagonal, starting at HALF_TURN/sides and stepping a fixed
    // constant divided by sides.
    std::vector<float> lx, ly;
    if (sides == 4) {
        lx = {-size / 2, size / 2, size / 2, -size / 2};
        ly = {-size / 2, -size / 2, size / 2, size / 2};
    } else {
        float theta = HALF_TURN / static_cast<float>(sides);
        for (int k = 0; k < sides; ++k) {
            lx.push_back(std::cos(theta) * size / std::sqrt(2.0f));
            ly.push_back(std::sin(theta) * size / std::sqrt(2.0f));
            theta += 6.303185f / static_cast<float>(sides);
        }
    }
    // The texture maps the bounding box of the unrotated vertices to 0…1, so it turns with the
    // body. For the square, -size/2 gives s = 0 and size/2 gives 1.
    float minx = lx[0], maxx = lx[0], miny = ly[0], maxy = ly[0];
    for (size_t k = 0; k < lx.size(); ++k) {
        minx = std::min(minx, lx[k]);
        maxx = std::max(maxx, lx[k]);
        miny = std::min(miny, ly[k]);
        maxy = std::max(maxy, ly[k]);
    }
    std::vector<SoftVertex> fan;
    float cs = std::cos(angle), sn = std::sin(angle);
    for (size_t k = 0; k < lx.size(); ++k)
        fan.push_back(at(v, cx + lx[k] * cs - ly[k] * sn, cy + lx[k] * sn + ly[k] * cs,
                         (lx[k] - minx) / (maxx - minx), (ly[k] - miny) / (maxy - miny)));
    float col[4];
    unpack_colour(colour, col);
    // A fan from vertex 0 covers the shape because both vertex layouts go around a convex outline.
    c.fan(fan.data(), static_cast<int>(fan.size()), tex(set, number), col);
}

// A strip from (x, y) to (x + w, y + h), h may be negative, as the level builder makes them.
void strip(SoftCanvas_c& c, const SheetView& v, const TextureSet& set, float x, float y, float w,
           float h, int number, uint32_t colour) {
    // s runs 0 to 5 along the width, so a texture that repeats in s shows five times. A negative h
    // puts the strip above y.
    SoftVertex q[4] = {at(v, x, y, 0, 0), at(v, x, y + h, 0, 1), at(v, x + w, y + h, 5, 1),
                       at(v, x + w, y, 5, 0)};
    float col[4];
    unpack_colour(colour, col);
    c.fan(q, 4, tex(set, number), col);
}

void ground_block(SoftCanvas_c& c, const SheetView& v, const TextureSet& set, float x, float y,
                  float cw, float ch, int cells) {
    // s runs 0 to `cells`, so the texture repeats once per cell. The block body is tinted with a
    // fixed packed colour.
    SoftVertex q[4] = {at(v, x, y, 0, 0), at(v, x + cw * cells, y, static_cast<float>(cells), 0),
                       at(v, x + cw * cells, y + ch, static_cast<float>(cells), 1),
                       at(v, x, y + ch, 0, 1)};
    float col[4];
    unpack_colour(0xff4c77ceu, col);
    c.fan(q, 4, tex(set, 21), col);
    // Each cell gets two bands of height 0.1 ch. Texture 23 fills the band just inside the block's
    // top edge, from y + 0.1 ch up to y. Texture 22 then fills the band just above the edge.
    for (int k = 0; k < cells; ++k) {
        float bx = x + cw * static_cast<float>(k);
        strip(c, v, set, bx, y + 0.1f * ch, cw, -0.1f * ch, 23, 0x600000ffu);
        strip(c, v, set, bx, y, cw, -0.1f * ch, 22, 0xffffffffu);
    }
}

// The colours random_colour gives thrown bodies on screen, halfway through their range.
constexpr uint32_t ROCK_COLOUR = 0xff264799u; // red 0x99, green 0x47, blue 0x26
constexpr uint32_t SHURIKEN_COLOUR = 0xff0d0d19u;
constexpr uint32_t BOMB_COLOUR = 0xff0dbf0du;

} // namespace

// Heads stack from y down: the head (texture 14), then the hat 0.5 r above it, the band 30 over
// the hat, and the propeller 1.1 r above. Upright heads use plain vertical offsets because their
// direction needs no rotation.
void draw_heads_panel(SoftCanvas_c& c, const TextureSet& set, int x, int y, int width, int height) {
    // The gradient takes 0xRRGGBB colours, unlike the packed colours the sprites take.
    c.gradient(x, y, width, height, 0x5a8fd8, 0x9cc4ec);
    SheetView v{static_cast<float>(x), static_cast<float>(y), 64.0f};
    const float r = 0.8f;
    const float hy = 2.05f;
    // The hero through the five propeller frames, then a guard, a stunned big red guard
    // and a hatless head (its propeller sits lower).
    for (int k = 0; k < 5; ++k) {
        // Heads sit 2.05 units apart from 1.2, i.e. pixel x + 76.8 + 131.2 k. Propeller textures
        // run 33 to 37.
        float hx = 1.2f + k * 2.05f;
        float angle = UPRIGHT;
        sprite(c, v, set, hx, hy, r, angle, 14, 0xffffffffu);
        sprite(c, v, set, hx, hy - r * 0.5f, r, angle, 31, 0xffffffffu);
        sprite(c, v, set, hx, hy - r * 0.5f, r, angle, 30, 0xffffffffu);
        sprite(c, v, set, hx, hy - r * 1.1f, r, angle, 33 + k, 0xffffffffu);
    }
    const float gx = 11.6f;
    // The guard has hat 32 and propeller 34, and its head and band are tinted with a grey colour.
    sprite(c, v, set, gx, hy, r, UPRIGHT, 14, 0xffb4b4b4u);
    sprite(c, v, set, gx, hy - r * 0.5f, r, UPRIGHT, 32, 0xffffffffu);
    sprite(c, v, set, gx, hy - r * 0.5f, r, UPRIGHT, 30, 0xffb4b4b4u);
    sprite(c, v, set, gx, hy - r * 1.1f, r, UPRIGHT, 34, 0xffb4b4b4u);
    const float bx = 14.0f;
    sprite(c, v, set, bx, hy, r, UPRIGHT - 0.2f, 14, 0xff3030e0u);
    // The tilted head uses the same direction vector as draw_figure, so hat, propeller and stars
    // follow the 0.2 tilt.
    float q = 3.9394906f + UPRIGHT - 0.2f;
    float ex = std::cos(q), ey = std::sin(q);
    sprite(c, v, set, bx + ex * r * 0.5f, hy + ey * r * 0.5f, r, UPRIGHT - 0.2f, 32, 0xffffffffu);
    sprite(c, v, set, bx + ex * r * 0.5f, hy + ey * r * 0.5f, r, UPRIGHT - 0.2f, 30, 0xff3030e0u);
    sprite(c, v, set, bx + ex * r * 1.1f, hy + ey * r * 1.1f, r, UPRIGHT - 0.2f, 36, 0xff3030e0u);
    sprite(c, v, set, bx + ex * r * 1.1f, hy + ey * r * 1.1f, r, UPRIGHT - 0.2f, 38, 0xffffffffu,
           0.3f);
    const float nx = 16.6f;
    sprite(c, v, set, nx, hy, r, UPRIGHT, 14, 0xffffffffu);
    // A hatless head puts its propeller 0.8 r up, the same spacing draw_figure uses when there is
    // no hat.
    sprite(c, v, set, nx, hy - r * 0.8f, r, UPRIGHT, 33, 0xffffffffu);
}

void print_text(SoftCanvas_c& canvas, const TextureSet& textures, float x, float y, float size,
                const char* text, uint32_t colour) {
    // Font texture 18 holds 16 glyphs per row in 4 rows, and x, y, size are pixels with no
    // SheetView.
    const SampledTexture_c* font = tex(textures, 18);
    float col[4];
    unpack_colour(colour, col);
    float pen = x;
    for (const char* p = text; *p; ++p) {
        int code = static_cast<unsigned char>(*p);
        int g = -1;
        // Lower case maps onto the capitals, e.g. 'a' (97) gives 33, the same as 'A' (65 - 32).
        // Bytes outside 32…95 and a…z are skipped without moving the pen.
        if (code >= 'a' && code <= 'z')
            g = code - 64;
        else if (code >= 32 && code <= 95)
            g = code - 32;
        if (g < 0)
            continue;
        // Example: 'A' gives g = 33, so s0 = 1 × 0.0625 and t0 = 1 - 2 × 0.25 = 0.5. The glyph's t
        // runs from t0 down to t0 - 0.25 going down the screen.
        float s0 = static_cast<float>(g % 16) * 0.0625f;
        float t0 = 1.0f - static_cast<float>(g / 16) * 0.25f;
        SoftVertex q[4] = {{pen, y, s0, t0},
                           {pen + size, y, s0 + 0.0625f, t0},
                           {pen, y + size, s0, t0 - 0.25f},
                           {pen + size, y + size, s0 + 0.0625f, t0 - 0.25f}};
        canvas.strip(q, 4, font, col);
        // The pen moves half a quad, so neighbouring glyph quads overlap.
        pen += 0.5f * size;
    }
}

void draw_game_panel(SoftCanvas_c& c, const TextureSet& set, int x, int y, int width, int height) {
    // Sky and clouds as a room's backdrop draws them.
    c.gradient(x, y, width, height, 0x5a8fd8, 0xcfe4f5);
    SheetView v{static_cast<float>(x), static_cast<float>(y), 64.0f};
    // The panel size in world units, so the sky covers the whole panel.
    float room_w = static_cast<float>(width) / v.scale;
    float room_h = static_cast<float>(height) / v.scale;
    // Sky texture 20 is drawn white with s up to 1.6 and t up to 0.6, so its alpha decides how
    // much of the gradient shows through.
    SoftVertex sky[4] = {at(v, 0, 0, 0, 0), at(v, room_w, 0, 1.6f, 0), at(v, 0, room_h, 0, 0.6f),
                         at(v, room_w, room_h, 1.6f, 0.6f)};
    const float white[4] = {1, 1, 1, 1};
    c.strip(sky, 4, tex(set, 20), white);

    // Ground: cells of a level with 5 x 3 cells per room.
    const float cw = 3.2f, ch = 3.333f;
    // The first block covers x 0.4 to 13.2 (4 × 3.2) with its top at y 4.0. The second block
    // covers x 13.6 to 16.8 with its top at y 4.6.
    ground_block(c, v, set, 0.4f, 4.0f, cw, ch, 4);
    ground_block(c, v, set, 13.6f, 4.6f, cw, ch, 1);
    // A crate sitting on the ground and a tree branch.
    body(c, v, set, 11.2f, 4.0f - 1.12f, 2.24f, 4, 0.0f, 19, 0xffffffffu);
    {
        // The trunk is a 0.32-wide quad (texture 11) from the ground at y 4.0 up to y 1.6, leaning
        // slightly. Two green-tinted joint sprites sit at its top.
        SoftVertex q[4] = {at(v, 2.0f + 0.16f, 4.0f, 0, 0), at(v, 2.0f - 0.16f, 4.0f, 1, 0),
                           at(v, 2.15f + 0.16f, 1.6f, 0, 1), at(v, 2.15f - 0.16f, 1.6f, 1, 1)};
        float col[4];
        unpack_colour(0xff3070a0u, col);
        c.strip(q, 4, tex(set, 11), col);
        sprite(c, v, set, 2.15f, 1.45f, 0.45f, 0.3f, 12, 0xff30b040u);
        sprite(c, v, set, 2.55f, 1.9f, 0.35f, 1.1f, 12, 0xff30c050u);
    }

    // Characters standing on the ground: the hero, a guard, a stunned big red guard.
    const float head = 0.36f;
    // The lowest joints are 5.9 head radii below the head centre and have radius 0.4, so y =
    // ground - 6.3 × head puts the feet on the ground line. The big red guard scales both numbers
    // by 1.2 on the second block.
    draw_figure(c, v, set, {4.2f, 4.0f - 6.3f * head, head, 0xffffffffu, 31, 33, false, 0.0f});
    draw_figure(c, v, set, {7.0f, 4.0f - 6.3f * head, head, 0xffb4b4b4u, 32, 35, false, 0.05f});
    draw_figure(c, v, set,
                {14.8f, 4.6f - 6.3f * head * 1.2f, head * 1.2f, 0xff3030e0u, 32, 37, true, -0.1f});

    // The exit door with its knob.
    {
        float dx = 16.6f, dy = 2.4f, dw = 1.6f, dh = 2.2f;
        // t runs along the door's width and s along its height, so the door texture appears
        // turned.
        SoftVertex q[4] = {at(v, dx, dy, 0, 0), at(v, dx + dw, dy, 0, 1), at(v, dx, dy + dh, 1, 0),
                           at(v, dx + dw, dy + dh, 1, 1)};
        float col[4];
        unpack_colour(0xff2050a0u, col);
        c.strip(q, 4, tex(set, 17), col);
        // The knob is a white joint sprite at a fifth of the width and half the height, with
        // radius 0.16.
        sprite(c, v, set, dx + dw * 0.2f, dy + dh * 0.5f, dw * 0.1f, UPRIGHT, 12, 0xffffffffu);
    }

    // Thrown bodies, large enough to see, each at rest and turned.
    const float by = 5.6f;
    // Each kind is drawn twice, the second copy shifted 1.5 units and turned 0.6 rad. The kinds
    // are a pentagon rock (texture 24), a square shuriken (26) and a hexagon bomb (28).
    for (int k = 0; k < 2; ++k) {
        float a = k * 0.6f;
        float bx = 2.0f + k * 1.5f;
        body(c, v, set, bx, by, 1.0f, 5, a, 24, ROCK_COLOUR);
        body(c, v, set, bx + 3.2f, by, 1.0f, 4, a, 26, SHURIKEN_COLOUR);
        body(c, v, set, bx + 6.4f, by, 1.0f, 6, a, 28, BOMB_COLOUR);
    }
    // ... and at the size the game throws them (a tenth of a character's height).
    body(c, v, set, 11.6f, 6.8f, 0.22f, 5, 0.0f, 24, ROCK_COLOUR);
    body(c, v, set, 12.1f, 6.8f, 0.22f, 4, 0.4f, 26, SHURIKEN_COLOUR);
    body(c, v, set, 12.6f, 6.8f, 0.22f, 6, 0.0f, 28, BOMB_COLOUR);
}
