// What a draw asks of a software rasteriser's fill, read from its vertices
// before it is sent: whether it covers what lies below completely (blending
// can be left off), and whether its texture is ever drawn smaller than its
// texels (only then do mipmaps take part). Both shortcuts draw exactly the
// pixels the full path would; they only spare the rasteriser the work.
#pragma once

#include <cstdint>
#include <span>

#include "render/render_batch.h"

// Every vertex fully opaque. With an opaque texture (or none), blending a
// source of alpha 1 over anything gives the source.
bool vertices_opaque(std::span<const RenderVertex> vertices);

// Pixels per world unit of the projection in use, and texels of the bound
// texture along s and t.
struct TextureScale {
    float pixels_per_unit_x = 0.0f;
    float pixels_per_unit_y = 0.0f;
    float texels_s = 0.0f;
    float texels_t = 0.0f;
};

// Whether any triangle of the primitive (a strip or a fan; the zero-area
// joins between strips count for nothing) maps more than MAGNIFIED_TEXELS
// texels onto a pixel along either screen axis. Anything else - line strips,
// an unknown scale - counts as shrinking, so it keeps the mipmaps.
bool texture_shrinks(int32_t mode, std::span<const RenderVertex> vertices,
                     const TextureScale& scale);

// Below this many texels a pixel the texture is enlarged, where filtering
// reads only the full-size image. GL switches at 1; the margin keeps the
// rasteriser's own rounding of the level of detail on the enlarged side.
constexpr float MAGNIFIED_TEXELS = 0.75f;
