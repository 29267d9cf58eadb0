/*
 * Simulates and draws a pool of particles. Reserve sizes the pool and its quad buffers, and the
 * first m_count entries are the live particles. Simulate moves those first, then spends the step
 * on the start delay and on passes of the system's duration, in which EmitOverSpan calls EmitOne
 * for the rate and the bursts. Randomness comes in two kinds: start values are drawn once at
 * birth, while values read over a life are hashed from the particle's seed, so they stay the same
 * from step to step. Draw rebuilds the vertices from the live particles and makes a new batch
 * wherever the texture changes.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/fx/EffectList.h"
#include "engine/fx/ParticleRandom.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// A quad's four corners take four of the draw list's 16-bit indices.
constexpr int MOST_PARTICLES = 65536 / 4 - 1;
// Bounds the loop in Simulate when a looping duration is tiny: at the shortest duration, 0.0001 s,
// a step of 0.1 s already takes about 1000 passes. Time left after the last allowed pass is
// dropped.
constexpr int MOST_PASSES_A_STEP = 1000;
constexpr float PREWARM_STEP = 1.0f / 30;
// Stands in for a duration of zero, which would divide by zero and give passes that use up no
// time.
constexpr float SHORTEST_DURATION = 0.0001f;

// Salts for the values that a particle picks once and reads over its life.
enum Salt : uint32_t { GRAVITY = 1, VELOCITY_X, VELOCITY_Y, SPEED_LIMIT, ROTATION_SPEED };

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Turns counterclockwise for positive degrees: (0, 1) turned by 90 becomes (-1, 0).
Vec2 Turned(Vec2 vector, float degrees)
{
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

Vec2 RandomDirection()
{
    const float angle = ParticleRandom() * 2 * std::numbers::pi_v<float>;
    return {std::cos(angle), std::sin(angle)};
}

// The mean length of the two axes: scales of 2 and 4 give 3. Mirroring does not make it negative.
float AverageScale(const Affine& matrix)
{
    return (glm::length(matrix.xAxis) + glm::length(matrix.yAxis)) / 2;
}

// The update function matters on the first call alone, which the first constructor makes; the
// destructor can leave it out.
EffectList<ParticleSystem>& Systems(void (*update)(ParticleSystem&) = nullptr)
{
    // Never destroyed, so that a world which outlives the statics can still take its members away.
    static auto* systems = new EffectList<ParticleSystem>(update);
    return *systems;
}

} // namespace

ParticleValue ParticleValue::Between(float from, float to)
{
    ParticleValue value;
    value.mode = Mode::RandomBetween;
    value.min = from;
    value.max = to;
    return value;
}

ParticleValue ParticleValue::Over(Engine::Curve curve, float multiplier)
{
    ParticleValue value;
    value.mode = Mode::Curve;
    value.curve = std::move(curve);
    value.multiplier = multiplier;
    return value;
}

// Both inputs come from the caller, and each mode reads one of them at most. A fresh random number
// gives a new pick, the same number gives the same pick again, which is how a value stays fixed
// over a particle's life.
float ParticleValue::Evaluate(float time, float random) const
{
    switch (mode) {
    case Mode::Constant:
        return min;
    case Mode::RandomBetween:
        return Lerp(min, max, random);
    case Mode::Curve:
        return curve.Evaluate(time) * multiplier;
    }
    return min;
}

ParticleColor ParticleColor::Between(Color from, Color to)
{
    ParticleColor color;
    color.mode = Mode::RandomBetween;
    color.min = from;
    color.max = to;
    return color;
}

ParticleColor ParticleColor::Over(Engine::Gradient gradient)
{
    ParticleColor color;
    color.mode = Mode::Gradient;
    color.gradient = std::move(gradient);
    return color;
}

Color ParticleColor::Evaluate(float time, float random) const
{
    switch (mode) {
    case Mode::Constant:
        return min;
    case Mode::RandomBetween:
        return Lerp(min, max, random);
    case Mode::Gradient:
        return gradient.Evaluate(time);
    }
    return min;
}

ParticleSystem::ParticleSystem()
{
    Systems(&ParticleSystem::Update).Add(*this);
}

ParticleSystem::~ParticleSystem()
{
    Systems().Remove(*this);
}

void ParticleSystem::Update(ParticleSystem& system)
{
    system.Simulate(system.m_main.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::OnCreate()
{
    Reserve();
}

void ParticleSystem::OnEnabled()
{
    if (m_main.playOnEnable)
        Play();
}

// A pooled effect comes back empty.
void ParticleSystem::OnDisabled()
{
    Stop(true);
}

// One colour to stand for the whole setting: the gradient's beginning, the first of two random
// colours, or the constant.
Color ParticleSystem::StartColor() const
{
    const ParticleColor& start = m_main.startColor;
    return start.mode == ParticleColor::Mode::Gradient ? start.gradient.Evaluate(0) : start.min;
}

// Does nothing while the size is unchanged, so it can be called often. A negative maximum gives an
// empty pool, and the upper limit of 16383 quads keeps the highest vertex index at 65531.
void ParticleSystem::Reserve()
{
    const auto size = static_cast<size_t>(std::clamp(m_main.maxParticles, 0, MOST_PARTICLES));
    if (m_particles.size() == size)
        return;
    m_particles.resize(size);
    m_vertices.resize(size * 4);
    m_indices.resize(size * 6);
    // The indices never change after this, as the corners of a quad always lie in the same order:
    // quad 2 gets 8, 9, 10 and 8, 10, 11.
    for (size_t quad = 0; quad < size; ++quad) {
        const auto first = static_cast<uint16_t>(quad * 4);
        const uint16_t corners[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                     first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
        std::copy(std::begin(corners), std::end(corners), m_indices.begin() + static_cast<ptrdiff_t>(quad * 6));
    }
    // A smaller pool cuts off the end of the list, where the newest particles are.
    m_count = std::min(m_count, static_cast<int>(size));
}

// Has no effect on a system that is already playing; Restart begins again regardless.
void ParticleSystem::Play()
{
    if (m_playing)
        return;
    Reserve();
    Restart();
}

// Starts the clock over but leaves live particles alone. The pool must have its size by now, since
// prewarming emits into it.
void ParticleSystem::Restart()
{
    m_playing = true;
    m_time = 0;
    m_rateCarry = 0;
    m_delay = std::max(0.0f, m_main.startDelay.Evaluate(0, ParticleRandom()));
    if (m_main.prewarm && m_main.looping) {
        const float delay = m_delay;
        // The delay is put aside while prewarming, or it would use up the simulated time and leave
        // the effect empty. Restored afterwards, it holds back new particles while the prewarmed
        // ones live on.
        m_delay = 0;
        // Rounds up, so no step is longer than PREWARM_STEP: a duration of 0.25 s gives 7.5, hence
        // 8 steps of 0.03125 s.
        const int steps = std::max(1, static_cast<int>(std::ceil(m_main.duration / PREWARM_STEP)));
        for (int step = 0; step < steps; ++step)
            Simulate(m_main.duration / static_cast<float>(steps));
        // A whole pass has gone by, whatever the steps rounded to.
        m_time = 0;
        m_delay = delay;
    }
}

// Without `clear` the live particles play out, because Simulate moves them before it looks at
// m_playing.
void ParticleSystem::Stop(bool clear)
{
    m_playing = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear()
{
    m_count = 0;
    Reserve();
}

// Emits at once, even when the system is stopped, delayed or has its emission module switched off.
// What does not fit in the pool is dropped.
void ParticleSystem::Emit(int count)
{
    if (m_particles.empty())
        Reserve();
    UpdateDown();
    for (int index = 0; index < count; ++index)
        EmitOne(0);
}

// Gravity pulls down the world; a scaled effect falls as much farther as it is larger.
void ParticleSystem::UpdateDown()
{
    const Affine& matrix = Owner().WorldMatrix();
    if (m_main.simulationSpace == SimulationSpace::World)
        m_down = Vec2(0, -AverageScale(matrix));
    else
        m_down = Normalized(matrix.Inverse().Turn(Vec2(0, -1)));
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0)
        return;
    // Comes first because Advance reads m_down, both for the old particles and for those born in
    // this step.
    UpdateDown();
    // Old particles move before new ones are born. EmitOne ages a newborn by itself, so the other
    // order would move it twice.
    SimulateParticles(seconds);
    if (!m_playing)
        return;

    float left = seconds;
    // A delay of 0.1 s in a step of 0.25 s leaves 0.15 s for emitting.
    if (m_delay > 0) {
        const float waited = std::min(m_delay, left);
        m_delay -= waited;
        left -= waited;
    }
    const float duration = std::max(m_main.duration, SHORTEST_DURATION);
    for (int pass = 0; left > 0 && m_playing && pass < MOST_PASSES_A_STEP; ++pass) {
        // Splits the step where a pass ends. With a duration of 1, a time of 0.9 and a step of
        // 0.25, the first span is 0.1 with 0.15 still to come, and the second covers 0 to 0.15 of
        // the next pass.
        const bool toTheEnd = left >= duration - m_time;
        const float span = toTheEnd ? duration - m_time : left;
        left -= span;
        // What is born in this span lives on through the rest of the step.
        EmitOverSpan(m_time, m_time + span, left);
        // Set to the exact duration at the end of a pass, as a rounded sum could fall just short
        // and keep the pass open.
        m_time = toTheEnd ? duration : m_time + span;
        if (m_time >= duration) {
            if (m_main.looping) {
                m_time = 0;
            } else {
                // The time stays at the end, where a later Emit reads its start curves, and the
                // rest of the step emits nothing.
                m_time = duration;
                m_playing = false;
            }
        }
    }
}

// Emits what the rate and the bursts ask for in [from, to) of the pass, each particle aged by how long ago it was
// born, so that a long frame does not bunch them up; `after` is the time the step runs on past the span.
void ParticleSystem::EmitOverSpan(float from, float to, float after)
{
    if (!m_emission.enabled)
        return;
    const float duration = std::max(m_main.duration, SHORTEST_DURATION);
    // The rate is read once, at the start of the span, and a negative one counts as zero.
    const float rate = std::max(0.0f, m_emission.rateOverTime.Evaluate(from / duration, ParticleRandom()));
    // The fraction waits for the next span, so low rates still emit. At 10 a second, a span of
    // 0.25 s gives 2.5: two particles now and 0.5 carried, then three in the next equal span.
    m_rateCarry += rate * (to - from);
    const int count = static_cast<int>(m_rateCarry);
    m_rateCarry -= static_cast<float>(count);
    for (int index = 0; index < count; ++index) {
        // Births sit in the middle of equal slices: two in a span from 0 to 0.25 are born at
        // 0.0625 and 0.1875. The earlier one is emitted first.
        const float born = from + (to - from) * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
        EmitOne(to - born + after);
    }
    for (const ParticleBurst& burst : m_emission.bursts) {
        // The end is left out, so a burst on the border of two spans goes off once, in the later
        // one. A burst at 0 goes off at the start of each pass.
        if (burst.time >= from && burst.time < to) {
            for (int index = 0; index < burst.count; ++index)
                EmitOne(to - burst.time + after);
        }
    }
}

// Fills the slot after the last live particle and counts it near the end, so an early return
// leaves the pool as it was. A full pool drops the new particle rather than replacing an old one.
void ParticleSystem::EmitOne(float preAge)
{
    if (m_count >= static_cast<int>(m_particles.size()))
        return;
    const float duration = std::max(m_main.duration, SHORTEST_DURATION);
    // During EmitOverSpan m_time still stands at the start of the span, so all particles of a span
    // read their start curves at the same point.
    const float time = Clamp01(m_time / duration);
    Particle& particle = m_particles[m_count];
    particle.age = 0;
    particle.lifetime = m_main.startLifetime.Evaluate(time, ParticleRandom());
    // A particle that would have died within its own birth step is skipped. This also keeps
    // lifetimes above zero, which the divisions by lifetime rely on.
    if (particle.lifetime <= preAge || particle.lifetime <= 0)
        return;
    const float speed = m_main.startSpeed.Evaluate(time, ParticleRandom());
    particle.startSize = m_main.startSize.Evaluate(time, ParticleRandom());
    particle.rotation = m_main.startRotation.Evaluate(time, ParticleRandom());
    particle.startColor = m_main.startColor.Evaluate(time, ParticleRandom());
    particle.startFrame = m_textureSheet.startFrame.Evaluate(time, ParticleRandom());
    // Spreads the draw over the whole 32-bit range. As ParticleRandom stays below 1, the product
    // stays below 2^32 and fits.
    particle.seed = static_cast<uint32_t>(ParticleRandom() * 4294967296.0);

    // The origin and straight up hold for whatever the chosen shape does not set.
    Vec2 point{0};
    Vec2 direction{0, 1};
    if (m_shape.enabled) {
        switch (m_shape.kind) {
        case ParticleShapeKind::Point:
            break;
        case ParticleShapeKind::Circle: {
            const float angle = Radians(ParticleRandom() * m_shape.arc);
            direction = {std::cos(angle), std::sin(angle)};
            // Uniform over the ring's area, from the rim inwards by the thickness.
            const float inner = 1 - Clamp01(m_shape.radiusThickness);
            // The square root offsets the larger area farther out: with thickness 1, a draw of
            // 0.25 gives half the radius, inside which lies a quarter of the disc. Thickness 0
            // leaves just the rim.
            const float distance = std::sqrt(Lerp(inner * inner, 1.0f, ParticleRandom()));
            point = direction * (distance * m_shape.radius);
            break;
        }
        case ParticleShapeKind::Cone: {
            const float across = ParticleRandomRange(-1, 1);
            point = {across * m_shape.radius, 0};
            // The lean follows the place on the base, so the paths fan out: the right end leans
            // right by the full angle and the middle goes straight up. The minus is there because
            // Turned goes counterclockwise.
            direction = Turned({0, 1}, -across * m_shape.angle);
            break;
        }
        case ParticleShapeKind::Box:
            point = {ParticleRandomRange(-0.5f, 0.5f) * m_shape.boxSize.x,
                     ParticleRandomRange(-0.5f, 0.5f) * m_shape.boxSize.y};
            break;
        case ParticleShapeKind::Edge:
            point = {ParticleRandomRange(-1, 1) * m_shape.radius, 0};
            break;
        }
        if (m_shape.randomizeDirection > 0) {
            const Vec2 mixed = Lerp(direction, RandomDirection(), Clamp01(m_shape.randomizeDirection));
            // Two opposite directions can mix to almost nothing, which has no direction to
            // normalize, so a new random one is taken.
            direction = glm::length(mixed) > 0.001f ? Normalized(mixed) : RandomDirection();
        }
        // The offset is added after turning, so the shape's rotation does not swing it around the
        // origin.
        point = Turned(point, m_shape.rotation) + m_shape.offset;
        direction = Turned(direction, m_shape.rotation);
    }

    // World particles take the object's matrix once, at birth, and stay behind when it moves.
    // Local ones keep shape coordinates and follow the object, as Draw applies its matrix each
    // time.
    if (m_main.simulationSpace == SimulationSpace::World) {
        // A scaled effect is a larger effect: it throws its particles farther, and they are bigger.
        const Affine& matrix = Owner().WorldMatrix();
        const float scale = AverageScale(matrix);
        particle.position = matrix * point;
        // Normalizing first lets an uneven scale bend the direction without changing the speed,
        // which takes the average scale instead.
        particle.velocity = Normalized(matrix.Turn(direction)) * (speed * scale);
        particle.startSize *= scale;
        particle.rotation += Owner().Rotation();
    } else {
        particle.position = point;
        particle.velocity = direction * speed;
    }
    ++m_count;
    if (preAge > 0)
        Advance(particle, preAge);
}

// Moves one particle by the whole step. The age goes up last, so the curves over life are read
// where the step begins.
void ParticleSystem::Advance(Particle& particle, float seconds) const
{
    const float life = particle.age / particle.lifetime;
    // Gravity follows the system's pass, not the particle's life, so all particles read its curve
    // at the same point.
    const float time = Clamp01(m_time / std::max(m_main.duration, SHORTEST_DURATION));

    if (!m_main.gravity.IsZero())
        particle.velocity += m_down * (m_main.gravity.Evaluate(time, Hash01(particle.seed, GRAVITY)) * seconds);

    // Added to the movement and not to the stored velocity, so it neither builds up from step to
    // step nor counts towards the speed limit.
    Vec2 extra{0};
    if (m_velocityOverLifetime.enabled) {
        extra = {m_velocityOverLifetime.x.Evaluate(life, Hash01(particle.seed, VELOCITY_X)),
                 m_velocityOverLifetime.y.Evaluate(life, Hash01(particle.seed, VELOCITY_Y))};
    }
    if (m_limitVelocityOverLifetime.enabled) {
        const float limit =
            std::max(0.0f, m_limitVelocityOverLifetime.speed.Evaluate(life, Hash01(particle.seed, SPEED_LIMIT)));
        const float speed = glm::length(particle.velocity);
        if (speed > limit) {
            // `dampen` is the share of the excess speed lost in 1/30 s, and the power makes it
            // independent of the step length. With 0.5, one step of 1/30 s keeps 0.5 of the
            // excess, and two of 1/60 s keep about 0.707 each, again 0.5. A speed of 10 over a
            // limit of 4 thus falls to 7.
            const float kept = std::pow(1 - Clamp01(m_limitVelocityOverLifetime.dampen), seconds * 30);
            // The divisor cannot be zero here, as the speed is above a limit that is at least 0.
            particle.velocity *= (limit + (speed - limit) * kept) / speed;
        }
    }
    particle.position += (particle.velocity + extra) * seconds;
    if (!m_rotationOverLifetime.IsZero())
        particle.rotation += m_rotationOverLifetime.Evaluate(life, Hash01(particle.seed, ROTATION_SPEED)) * seconds;
    particle.age += seconds;
}

void ParticleSystem::SimulateParticles(float seconds)
{
    // Kept in order of birth, so the youngest draw on top.
    int kept = 0;
    // Closes gaps in place while moving: if 1 and 3 of five particles die, 0, 2 and 4 end up in
    // slots 0, 1 and 2. `kept` never passes `index`, so no particle is overwritten before it was
    // read.
    for (int index = 0; index < m_count; ++index) {
        Particle& particle = m_particles[index];
        Advance(particle, seconds);
        if (particle.age >= particle.lifetime)
            continue;
        if (kept != index)
            m_particles[kept] = particle;
        ++kept;
    }
    m_count = kept;
}

Color ParticleSystem::ColorOf(const Particle& particle) const
{
    if (m_colorOverLifetime.IsEmpty())
        return particle.startColor;
    return particle.startColor * m_colorOverLifetime.Evaluate(particle.age / particle.lifetime);
}

float ParticleSystem::SizeOf(const Particle& particle) const
{
    if (m_sizeOverLifetime.IsEmpty())
        return particle.startSize;
    return particle.startSize * m_sizeOverLifetime.Evaluate(particle.age / particle.lifetime);
}

const Sprite* ParticleSystem::SpriteOf(const Particle& particle) const
{
    const auto& sheet = m_textureSheet;
    if (!sheet.enabled || sheet.sprites.empty())
        return m_sprite;
    const float progress =
        sheet.frameOverTime.IsEmpty() ? 0 : sheet.frameOverTime.Evaluate(particle.age / particle.lifetime);
    // Counted in whole sheets, of which the fraction picks the picture. With four sprites, a start
    // frame of 0.25 and progress 0.5 over one cycle give 0.75, which is sprite 3.
    const float frame = particle.startFrame + progress * sheet.cycles;
    const auto count = static_cast<int>(sheet.sprites.size());
    // A start frame of index / count must land on that index despite rounding.
    const int index = static_cast<int>(std::floor((frame - std::floor(frame)) * static_cast<float>(count) + 0.001f));
    // The small addition above can lift a fraction close to 1 up to `count` itself; the remainder
    // brings it back to the first sprite.
    return sheet.sprites[static_cast<size_t>(index % count)];
}

void ParticleSystem::Draw(DrawContext& context)
{
    if (m_count == 0)
        return;
    const bool local = m_main.simulationSpace == SimulationSpace::Local;
    const Affine toScreen = local ? context.worldToScreen * Owner().WorldMatrix() : context.worldToScreen;
    const SortKey key = KeyAt(context, Owner().Position().z);

    const Texture* texture = nullptr;
    int first = 0;
    const auto flush = [&](int end) {
        // An empty batch adds nothing, as when the first particle already has a texture and
        // differs from the initial null.
        if (end > first) {
            const auto quads = static_cast<size_t>(end - first);
            context.list.Add(key, texture, m_blend, std::span(m_vertices).subspan(0, quads * 4),
                             std::span<const uint16_t>(m_indices).subspan(0, quads * 6));
        }
        first = end;
    };

    for (int index = 0; index < m_count; ++index) {
        const Particle& particle = m_particles[index];
        const Sprite* sprite = SpriteOf(particle);
        const Texture* particleTexture = sprite ? sprite->texture : nullptr;
        // Particles whose pictures lie on different pages go in separate items.
        if (particleTexture != texture) {
            // Comes before the new texture is stored, because flush reads `texture` for the batch
            // that is ending.
            flush(index);
            texture = particleTexture;
        }
        const float size = SizeOf(particle);
        // The size is the width, and the height follows the picture: a 64 by 32 sprite gives 0.5.
        // Without a sprite or a width the quad is square.
        const float aspect = sprite && sprite->size.x > 0 ? sprite->size.y / sprite->size.x : 1;
        const float c = std::cos(Radians(particle.rotation));
        const float s = std::sin(Radians(particle.rotation));
        const Vec2 across = Vec2(c, s) * (size / 2);
        const Vec2 up = Vec2(-s, c) * (size * aspect / 2);
        const Rect uv = sprite ? sprite->uv : Rect{{0, 0}, {1, 1}};

        // The tint is applied while drawing, so a change shows on particles that are already
        // alive.
        Engine::Color color = ColorOf(particle) * m_tint;
        // Each batch fills the vertices from the start again, because the shared indices count
        // from 0.
        Vertex* corner = &m_vertices[static_cast<size_t>(index - first) * 4];
        // The corners go top left, top right, bottom right, bottom left, the order that the
        // indices from Reserve and the texture coordinates below expect.
        corner[0].position = toScreen * (particle.position - across + up);
        corner[1].position = toScreen * (particle.position + across + up);
        corner[2].position = toScreen * (particle.position + across - up);
        corner[3].position = toScreen * (particle.position - across - up);
        corner[0].uv = uv.min;
        corner[1].uv = {uv.max.x, uv.min.y};
        corner[2].uv = uv.max;
        corner[3].uv = {uv.min.x, uv.max.y};
        for (int vertex = 0; vertex < 4; ++vertex)
            corner[vertex].SetColor(color);
    }
    // The last batch has no texture change after it to send it off.
    flush(m_count);
}

} // namespace Engine
