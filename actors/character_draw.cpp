// Drawing a figure: chain by chain, far limbs first, each part as a rotated
// sprite and each limb segment as a tapered strip; the head carries the hat,
// the propeller and, while stunned, a ring of scrolling stars. In the debug
// view the links, the standing markers and the box are drawn on top.
#include <cmath>

#include "actors/character.h"
#include "render/render_batch.h"
#include "render/renderer.h"

namespace {
constexpr uint32_t WHITE = 0xffffffffu;
constexpr uint32_t PREVIOUS_FOOT_COLOUR = 0xffff0000u;
constexpr uint32_t GROUND_CORNER_COLOUR = 0xff00ff00u;
// The sprite corners sit on the circle through the square's corners, at the
// game's own quarter turns (not exactly pi / 2), so sprites are very
// slightly skewed.
constexpr float CORNER_DISTANCE = 1.4142135f;
constexpr float CORNER_ANGLES[4] = {0.0f, 1.5757962f, 4.727389f, 3.1515925f};
constexpr float CORNER_UV[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
// Straight up from an upright head's angle.
constexpr float HAT_DIRECTION = 3.9394906f;
constexpr int32_t PROPELLER_FRAMES[8] = {33, 34, 35, 36, 37, 36, 35, 34};

void draw_sprite(Renderer_c& renderer, const Vec3& at, float radius, float angle, uint32_t colour,
                 int32_t texture, float u_shift = 0.0f) {
    renderer.set_texture(texture);
    for (int32_t k = 0; k < 4; ++k) {
        float a = angle + CORNER_ANGLES[k];
        Vec3 corner = at + Vec3(std::cos(a), std::sin(a)) * (radius * CORNER_DISTANCE);
        const float uv[2] = {CORNER_UV[k][0] + u_shift, CORNER_UV[k][1]};
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, k == 0, corner, colour, uv);
    }
}

// A strip from a to b, as wide as each end's part (times `widen`), in the
// parts' colours or, when `colour` is not 0, in that one.
void draw_segment(Renderer_c& renderer, const BodyPart& a, const BodyPart& b, int32_t texture,
                  float widen = 1.0f, uint32_t colour = 0) {
    const Vec3& pa = a.point->position;
    const Vec3& pb = b.point->position;
    Vec3 n = normalized(pb - pa);
    Vec3 side(n.y, -n.x);
    const uint32_t ca = colour != 0 ? colour : *a.colour, cb = colour != 0 ? colour : *b.colour;
    const float ra = a.radius * widen, rb = b.radius * widen;
    renderer.set_texture(texture);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, true, pa + side * ra, ca, CORNER_UV[0]);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, pa - side * ra, ca, CORNER_UV[1]);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, pb + side * rb, cb, CORNER_UV[2]);
    renderer.add_vertex(PRIM_TRIANGLE_STRIP, false, pb - side * rb, cb, CORNER_UV[3]);
}

void draw_cross(Renderer_c& renderer, const Vec3& at, float half, uint32_t colour) {
    renderer.add_line_vertex(true, at + Vec3(-half, 0.0f), colour);
    renderer.add_line_vertex(false, at + Vec3(half, 0.0f), colour);
    renderer.add_line_vertex(true, at + Vec3(0.0f, -half), colour);
    renderer.add_line_vertex(false, at + Vec3(0.0f, half), colour);
}
} // namespace

// The hero wears a dark outline that no guard has: found at a glance in a
// crowd of figures of the same shape, on sky and ground alike.
void Character_c::draw_outline(Renderer_c& renderer) {
    const BodyPart* parts = body_.parts;
    constexpr float WIDEN = 1.3f;
    constexpr uint32_t OUTLINE = 0xff3a1a10u; // deep navy
    for (const LimbChain& chain : body_.limbs) {
        for (int32_t j = 0; j < chain.part_count; ++j) {
            const BodyPart& part = parts[chain.parts[j]];
            draw_sprite(renderer, part.point->position, part.radius * WIDEN, part.angle, OUTLINE,
                        TEXTURE_PART);
        }
        if (chain.draw_segments)
            for (int32_t s = 0; s < chain.segment_count; ++s)
                draw_segment(renderer, parts[chain.segments[s].first],
                             parts[chain.segments[s].second], chain.segments[s].texture, WIDEN,
                             OUTLINE);
    }
}

void Character_c::draw(Renderer_c& renderer) {
    const BodyPart* parts = body_.parts;
    if (is_hero() && health_.alive())
        draw_outline(renderer);
    for (const LimbChain& chain : body_.limbs) {
        for (int32_t j = 0; j < chain.part_count; ++j) {
            const BodyPart& part = parts[chain.parts[j]];
            draw_sprite(renderer, part.point->position, part.radius, part.angle, *part.colour,
                        part.texture);
            if (part.hat)
                draw_hat(renderer);
        }
        if (chain.draw_segments)
            for (int32_t s = 0; s < chain.segment_count; ++s)
                draw_segment(renderer, parts[chain.segments[s].first],
                             parts[chain.segments[s].second], chain.segments[s].texture);
    }
    if (renderer.in_debug_mode())
        draw_debug(renderer);
}

void Character_c::draw_hat(Renderer_c& renderer) {
    const BodyPart& head = body_.parts[PART_HEAD];
    const Hat& hat = body_.hat;
    const Vec3& at = head.point->position;
    float q = HAT_DIRECTION + head.angle;
    Vec3 up(std::cos(q), std::sin(q));
    Vec3 spot = at + up * (head.radius * 0.5f);
    if (hat.shown) {
        draw_sprite(renderer, spot, head.radius, head.angle, WHITE, hat.texture);
        draw_sprite(renderer, spot, head.radius, head.angle, *head.colour, TEXTURE_HAT_BAND);
    }
    if (hat.propeller) {
        spot = at + up * (head.radius * (hat.shown ? 1.1f : 0.8f));
        // The angle only grows; fmod keeps the frame index defined however long
        // the propeller has turned.
        int32_t frame = static_cast<int32_t>(std::fmod(hat.angle, 8.0f)) & 7;
        draw_sprite(renderer, spot, head.radius, head.angle, *head.colour, PROPELLER_FRAMES[frame]);
    }
    if (hat.stunned)
        draw_sprite(renderer, spot, head.radius, head.angle, WHITE, TEXTURE_STUN_STARS, hat.phase);
}

void Character_c::draw_debug(Renderer_c& renderer) {
    renderer.set_texture(-1);
    for (int32_t i = 0; i < link_count; ++i)
        debug_draw(links[i], points.get(), renderer);
    const Vec3& head = points[PART_HEAD].position;
    Vec3 foot_level(head.x, head.y + body_.height);
    draw_cross(renderer, foot_level, 0.02f, WHITE);
    draw_cross(renderer, foot_level - Vec3(0.0f, body_.height * 0.5f), 0.02f, WHITE);
    draw_cross(renderer, body_.previous_foot_target, 0.04f, PREVIOUS_FOOT_COLOUR);
    draw_cross(renderer, body_.foot_target, 0.08f, WHITE);
    uint32_t bottom = body_.on_ground ? GROUND_CORNER_COLOUR : WHITE;
    renderer.add_line_vertex(true, bounds_min, WHITE);
    renderer.add_line_vertex(false, Vec3(bounds_max.x, bounds_min.y), WHITE);
    renderer.add_line_vertex(false, bounds_max, bottom);
    renderer.add_line_vertex(false, Vec3(bounds_min.x, bounds_max.y), bottom);
    renderer.add_line_vertex(false, bounds_min, WHITE);
}
