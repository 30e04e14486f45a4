/*
 * Implements a CPU rasteriser. SampledTexture_c turns a TextureImage into float RGBA and builds
 * box-filtered half-size levels down to 1×1; sample() reads one level bilinearly, repeating or
 * clamping per axis. SoftCanvas_c keeps a float RGB picture. fill_rect, checkerboard and gradient
 * write 0xRRGGBB colours straight into it. strip and fan split vertex lists into triangles, which
 * triangle() rasterises with barycentric weights, one mip level per triangle and alpha blending.
 * rgb_bytes converts the result to 8-bit bytes. unpack_colour reads packed colours with red in the
 * low byte, unlike the fill calls.
 */
#include "soft_canvas.h"

#include <algorithm>
#include <cmath>

SampledTexture_c::SampledTexture_c(const TextureImage& image)
    : clamp_s(image.clamp_s), clamp_t(image.clamp_t) {
    Level base{image.width, image.height, {}};
    // The picture is row-major with 4 floats per texel, each byte scaled to 0…1.
    base.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (size_t k = 0; k < image.pixels.size(); ++k) {
        uint32_t p = image.pixels[k];
        base.rgba[k * 4 + 0] = static_cast<float>(pixel_red(p)) / 255.0f;
        base.rgba[k * 4 + 1] = static_cast<float>(pixel_green(p)) / 255.0f;
        base.rgba[k * 4 + 2] = static_cast<float>(pixel_blue(p)) / 255.0f;
        base.rgba[k * 4 + 3] = static_cast<float>(pixel_alpha(p)) / 255.0f;
    }
    mips.push_back(std::move(base));
    // Box-filtered halvings, as a mipmap builder makes them.
    while (mips.back().width > 1 || mips.back().height > 1) {
        const Level& up = mips.back();
        Level down{std::max(1, up.width / 2), std::max(1, up.height / 2), {}};
        down.rgba.assign(static_cast<size_t>(down.width) * down.height * 4, 0.0f);
        for (int y = 0; y < down.height; ++y)
            for (int x = 0; x < down.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    float sum = 0.0f;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // On an odd side the last row or column is reused instead of reading
                            // past the level.
                            int sx = std::min(up.width - 1, x * 2 + dx);
                            int sy = std::min(up.height - 1, y * 2 + dy);
                            sum += up.rgba[(static_cast<size_t>(sy) * up.width + sx) * 4 + c];
                        }
                    down.rgba[(static_cast<size_t>(y) * down.width + x) * 4 + c] = sum * 0.25f;
                }
        mips.push_back(std::move(down));
    }
}

void SampledTexture_c::sample(float s, float t, int level, float out[4]) const {
    // The requested level is clamped into the chain, so a large level from triangle() reads the
    // 1×1 level.
    const Level& l = mips[std::clamp(level, 0, levels() - 1)];
    auto wrap = [](int i, int n, bool clamp) {
        if (clamp)
            return std::clamp(i, 0, n - 1);
        // In repeat mode a negative index wraps up, e.g. -1 with n = 4 gives -1 % 4 = -1, then 3.
        i %= n;
        return i < 0 ? i + n : i;
    };
    // GL_CLAMP lets the border blend in; clamping the coordinate is close enough here.
    if (clamp_s)
        s = std::clamp(s, 0.0f, 1.0f);
    if (clamp_t)
        t = std::clamp(t, 0.0f, 1.0f);
    // Texel centres sit at (i + 0.5)/width. Example: width 4, s = 0.5 gives fx = 1.5, which blends
    // texels 1 and 2 equally.
    float fx = s * static_cast<float>(l.width) - 0.5f;
    float fy = t * static_cast<float>(l.height) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float ax = fx - static_cast<float>(x0);
    float ay = fy - static_cast<float>(y0);
    int xs[2] = {wrap(x0, l.width, clamp_s), wrap(x0 + 1, l.width, clamp_s)};
    int ys[2] = {wrap(y0, l.height, clamp_t), wrap(y0 + 1, l.height, clamp_t)};
    for (int c = 0; c < 4; ++c) {
        auto at = [&](int xi, int yi) {
            return l.rgba[(static_cast<size_t>(ys[yi]) * l.width + xs[xi]) * 4 + c];
        };
        float top = at(0, 0) + (at(1, 0) - at(0, 0)) * ax;
        float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * ax;
        out[c] = top + (bottom - top) * ay;
    }
}

SoftCanvas_c::SoftCanvas_c(int width, int height)
    : w(width), h(height), rgb(static_cast<size_t>(width) * height * 3, 0.0f) {}

void SoftCanvas_c::fill_rect(int x, int y, int rw, int rh, uint32_t colour) {
    // A 1 << 20 square keeps every pixel of any realistic rect in the first square, and both
    // colours are the same anyway.
    checkerboard(x, y, rw, rh, 1 << 20, colour, colour);
}

void SoftCanvas_c::checkerboard(int x, int y, int rw, int rh, int square, uint32_t a, uint32_t b) {
    for (int j = std::max(0, y); j < std::min(h, y + rh); ++j)
        for (int i = std::max(0, x); i < std::min(w, x + rw); ++i) {
            // Parity is counted from the rect's corner, not the canvas corner, so clipping does
            // not shift the pattern.
            uint32_t c = (((i - x) / square + (j - y) / square) % 2) ? b : a;
            float* p = &rgb[(static_cast<size_t>(j) * w + i) * 3];
            // Colours here are 0xRRGGBB, red in the high byte.
            p[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
            p[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
            p[2] = static_cast<float>(c & 0xFF) / 255.0f;
        }
}

void SoftCanvas_c::gradient(int x, int y, int rw, int rh, uint32_t top, uint32_t bottom) {
    for (int j = std::max(0, y); j < std::min(h, y + rh); ++j) {
        // k goes from 0 on the rect's first row to 1 on its last, measured before clipping. A
        // one-row rect gets the top colour.
        float k = rh > 1 ? static_cast<float>(j - y) / static_cast<float>(rh - 1) : 0.0f;
        for (int i = std::max(0, x); i < std::min(w, x + rw); ++i) {
            float* p = &rgb[(static_cast<size_t>(j) * w + i) * 3];
            for (int c = 0; c < 3; ++c) {
                float a = static_cast<float>((top >> (16 - 8 * c)) & 0xFF) / 255.0f;
                float b = static_cast<float>((bottom >> (16 - 8 * c)) & 0xFF) / 255.0f;
                p[c] = a + (b - a) * k;
            }
        }
    }
}

void SoftCanvas_c::triangle(const SoftVertex& a, const SoftVertex& b, const SoftVertex& c,
                            const SampledTexture_c* texture, const float colour[4]) {
    // This is twice the signed area. Dividing the edge functions by it makes inside weights
    // non-negative for either winding, and near-zero triangles are dropped.
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(area) < 1e-6f)
        return;
    int level = 0;
    if (texture != nullptr) {
        // texels per pixel over the whole triangle picks the mipmap level
        float tex_area = std::abs((b.s - a.s) * (c.t - a.t) - (c.s - a.s) * (b.t - a.t)) *
                         static_cast<float>(texture->width()) *
                         static_cast<float>(texture->height());
        // Texel area over pixel area, each doubled. Each level quarters the area, so level =
        // round(½ log2 ratio). Example: ratio 16 gives 2.5 floored to level 2; a ratio of 1 or
        // less keeps level 0.
        float ratio = tex_area / std::abs(area);
        if (ratio > 1.0f)
            level = static_cast<int>(std::floor(0.5f * std::log2(ratio) + 0.5f));
    }
    // The bounding box is clipped to the canvas, so off-canvas triangles cost nothing.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int j = y0; j <= y1; ++j) {
        for (int i = x0; i <= x1; ++i) {
            // A pixel counts as covered when its centre lies inside or on an edge.
            float px = static_cast<float>(i) + 0.5f;
            float py = static_cast<float>(j) + 0.5f;
            float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
            float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
            float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f)
                continue;
            float texel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (texture != nullptr)
                texture->sample(wa * a.s + wb * b.s + wc * c.s, wa * a.t + wb * b.t + wc * c.t,
                                level, texel);
            // The blend takes the texel times the vertex colour, weighted by their combined alpha,
            // over the existing pixel.
            float alpha = texel[3] * colour[3];
            float* p = &rgb[(static_cast<size_t>(j) * w + i) * 3];
            for (int k = 0; k < 3; ++k)
                p[k] = texel[k] * colour[k] * alpha + p[k] * (1.0f - alpha);
        }
    }
}

void SoftCanvas_c::strip(const SoftVertex* v, int n, const SampledTexture_c* texture,
                         const float colour[4]) {
    // Triangle k uses vertices k, k+1 and k+2; fewer than three vertices draw nothing.
    for (int k = 0; k + 2 < n; ++k)
        triangle(v[k], v[k + 1], v[k + 2], texture, colour);
}

void SoftCanvas_c::fan(const SoftVertex* v, int n, const SampledTexture_c* texture,
                       const float colour[4]) {
    // Every triangle shares v[0], which suits convex outlines.
    for (int k = 1; k + 1 < n; ++k)
        triangle(v[0], v[k], v[k + 1], texture, colour);
}

std::vector<uint8_t> SoftCanvas_c::rgb_bytes() const {
    std::vector<uint8_t> out(rgb.size());
    for (size_t k = 0; k < rgb.size(); ++k)
        out[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
    return out;
}

// Byte c goes to out[c]: red from bits 0–7 through alpha from bits 24–31.
void unpack_colour(uint32_t packed, float out[4]) {
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<float>((packed >> (8 * c)) & 0xFF) / 255.0f;
}
