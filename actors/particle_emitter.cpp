#include "actors/particle_emitter.h"

#include <cmath>
#include <utility>

#include "core/random.h"
#include "render/render_batch.h"
#include "render/renderer.h"

namespace {
constexpr float PARTICLE_UPRIGHT = 0.7878981f;
constexpr float QUARTER = 1.5757962f;
// Scales rand() to the sideways spread -0.05 ... 0.05 and to the life
// variation -0.1 ... 0.1.
constexpr float SPREAD_SCALE = 3.051851e-6f;
constexpr float SPREAD_OFFSET = 0.05f;
constexpr float LIFE_SCALE = 6.103702e-6f;
constexpr float LIFE_OFFSET = 0.1f;
constexpr float SQRT_TWO = 1.4142135f;

// A character part's sprite: corners on the circle through the square's
// corners, at the game's own quarter-turn constants (not pi / 2), so a
// sprite is very slightly skewed, as the characters' are.
void draw_sprite(Renderer_c& renderer, const BodyPart& part) {
    static constexpr float OFFSETS[4] = {0.0f, 1.5757962f, 4.727389f, 3.1515925f};
    static constexpr float CORNERS[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    renderer.set_texture(part.texture);
    const Vec3& centre = part.point->position;
    float reach = part.radius * SQRT_TWO;
    uint32_t colour = *part.colour;
    for (int i = 0; i < 4; ++i) {
        float theta = part.angle + OFFSETS[i];
        Vec3 corner = centre + Vec3(std::cos(theta), std::sin(theta), 0.0f) * reach;
        renderer.add_vertex(PRIM_TRIANGLE_STRIP, i == 0, corner, colour, CORNERS[i]);
    }
}
} // namespace

Particle::Particle() {
    sprite.point = &point;
    sprite.colour = &colour;
    sprite.angle = PARTICLE_UPRIGHT;
}

Particle::Particle(Particle&& other) noexcept : Particle() {
    *this = std::move(other);
}

Particle& Particle::operator=(Particle&& other) noexcept {
    life = other.life;
    point = other.point;
    sprite = other.sprite;
    sprite.point = &point;
    sprite.colour = &colour;
    colour = other.colour;
    alpha_scale = other.alpha_scale;
    return *this;
}

ParticleEmitter_c::~ParticleEmitter_c() = default;

std::size_t lifetime_particles(int32_t burst_size, int32_t bursts) {
    std::size_t total = 0;
    if (burst_size > 0)
        total += static_cast<std::size_t>(burst_size) *
                 static_cast<std::size_t>(bursts > 1 ? bursts - 1 : 0);
    for (int32_t size = burst_size > 0 ? burst_size : 0; size > 0; size /= 2)
        total += static_cast<std::size_t>(size);
    return total;
}

void add_emitter_needs(std::vector<SlotNeed>& needs, std::size_t object_size, int32_t burst_size,
                       int32_t bursts, std::size_t count) {
    needs.push_back(SlotNeed{object_size, count});
    needs.push_back(SlotNeed{lifetime_particles(burst_size, bursts) * sizeof(Particle), count});
}

void ParticleEmitter_c::init(const Vec3& position_, const Vec3& direction_, float interval_,
                             int32_t burst_size_, int32_t bursts, float particle_life_,
                             float particle_size_, int32_t texture_, uint32_t colour_) {
    kind = KIND_PARTICLES;
    timer = 0.0f;
    position = position_;
    direction = direction_;
    interval = interval_;
    burst_size = burst_size_;
    // Counted down once per burst for ever after; a negative start would
    // eventually wrap around.
    bursts_left = bursts > 0 ? bursts : 0;
    particle_life = particle_life_;
    particle_size = particle_size_;
    texture = texture_;
    colour = colour_;
    particles.reserve(lifetime_particles(burst_size, bursts_left));
}

void ParticleEmitter_c::update(float dt) {
    std::erase_if(particles, [](const Particle& p) { return p.life <= 0.0f; });

    timer -= dt;
    while (timer <= 0.0f) {
        --bursts_left;
        if (bursts_left < 1) {
            if (particles.empty())
                finished = true;
            burst_size /= 2;
        }
        for (int32_t i = 0; i < burst_size; ++i)
            emit_particle();
        // Once nothing is emitted any more, bursts_left keeps falling with
        // every burst; hold it where it cannot wrap around.
        if (bursts_left < 0)
            bursts_left = 0;
        // An emitter without a positive interval would never catch up with
        // its timer: it gets one burst per update instead of an endless loop.
        if (!(interval > 0.0f)) {
            timer = 0.0f;
            break;
        }
        timer += interval;
    }

    for (Particle& p : particles) {
        integrate(p.point, dt);
        p.sprite.angle += p.sprite.spin;
        p.life -= dt;
        if (p.life < PARTICLE_FADE_TIME) {
            float fade = std::fmax(0.0f, p.life * 5.0f * 255.0f) * p.alpha_scale;
            uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(fade));
            p.colour = (p.colour & 0x00ffffffu) | (alpha << 24);
        }
    }
}

void ParticleEmitter_c::emit_particle() {
    Particle& p = particles.emplace_back();
    start(p.point, position);
    float r = static_cast<float>(game_rand()) * SPREAD_SCALE - SPREAD_OFFSET;
    // A zero direction has a zero side vector: such particles start at rest.
    Vec3 side = cross(normalized(direction), Vec3(0.0f, 0.0f, 1.0f));
    p.point.previous_position += direction + side * r;
    p.colour = colour;
    p.alpha_scale = static_cast<float>(colour >> 24) / 255.0f;
    p.sprite.radius = particle_size;
    p.sprite.texture = texture;
    p.sprite.spin = r * -QUARTER;
    p.life = static_cast<float>(game_rand()) * LIFE_SCALE - LIFE_OFFSET + particle_life;
}

void ParticleEmitter_c::draw(Renderer_c& renderer) {
    for (const Particle& p : particles)
        draw_sprite(renderer, p.sprite);
}

bool ParticleEmitter_c::is_inside(const Box& room_bounds) const {
    return box_contains(room_bounds, position);
}
