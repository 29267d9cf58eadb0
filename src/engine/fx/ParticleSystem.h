#pragma once

// A particle effect: bursts of juice and seeds, sparkles, trails of glitter. A system emits particles from a shape
// over its duration (at a rate, in bursts, or when told to), moves them under gravity and their own velocity, and
// colours, sizes, turns and animates each over its lifetime. Its settings are plain modules that templates fill in;
// particles live in a fixed array, so a warm system allocates nothing. Every system is updated in the frame's
// animation phase and draws one textured quad per particle.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Sprite;

// A number that is a constant, a random pick between two, or a curve times a multiplier. Start values read the
// curve over the system's duration (0 to 1); values over a lifetime read it over the particle's life.
struct ParticleValue {
    enum class Mode : uint8_t { Constant, RandomBetween, Curve };

    Mode mode = Mode::Constant;
    float min = 0; // the constant, or the lower end
    float max = 0;
    Engine::Curve curve;
    float multiplier = 1;

    ParticleValue() = default;
    ParticleValue(float constant) : min(constant), max(constant) {} // NOLINT(google-explicit-constructor)
    static ParticleValue Between(float from, float to);
    static ParticleValue Over(Engine::Curve curve, float multiplier = 1);

    // `random` is a number from 0 to 1 that picks between the two ends.
    float Evaluate(float time, float random) const;
    bool IsZero() const { return mode != Mode::Curve && min == 0 && max == 0; }
};

// A colour that is a constant, a random blend between two, or a gradient over the system's duration.
struct ParticleColor {
    enum class Mode : uint8_t { Constant, RandomBetween, Gradient };

    Mode mode = Mode::Constant;
    Color min = Color::WHITE;
    Color max = Color::WHITE;
    Engine::Gradient gradient;

    ParticleColor() = default;
    ParticleColor(Color constant) : min(constant), max(constant) {} // NOLINT(google-explicit-constructor)
    static ParticleColor Between(Color from, Color to);
    static ParticleColor Over(Engine::Gradient gradient);

    Color Evaluate(float time, float random) const;
};

enum class SimulationSpace : uint8_t { Local, World };

struct ParticleBurst {
    float time = 0; // seconds into each pass of the duration
    int count = 1;
};

// Where particles start and which way they go, in the object's plane with up as +y.
enum class ParticleShapeKind : uint8_t {
    Point,  // from the centre, upwards
    Circle, // from a disc or its rim, outwards
    Cone,   // from a base across x, upwards and fanned out by the angle towards its sides
    Box,    // from anywhere in a rectangle, upwards
    Edge,   // from a line along x, upwards
};

struct ParticleMain {
    float duration = 5;
    bool looping = true;
    // A looping system starts as if it had already played one pass.
    bool prewarm = false;
    bool playOnEnable = true;
    ParticleValue startDelay = 0;
    ParticleValue startLifetime = 5;
    ParticleValue startSpeed = 5;    // world units a second
    ParticleValue startSize = 1;     // world units across
    ParticleValue startRotation = 0; // degrees
    ParticleColor startColor;
    ParticleValue gravity = 0; // world units a second squared, downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool unscaledTime = false;
    int maxParticles = 1000;
};

struct ParticleEmission {
    bool enabled = true;
    ParticleValue rateOverTime = 10; // particles a second, a curve over the duration
    std::vector<ParticleBurst> bursts;
};

struct ParticleShape {
    bool enabled = true;
    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float radius = 1;          // circle, cone base; half the length of an edge
    float radiusThickness = 1; // 0 emits from the rim of a circle only, 1 from all of it
    float arc = 360;           // degrees of a circle that emit, from +x anticlockwise
    float angle = 25;          // a cone's half opening, degrees
    Vec2 boxSize{1, 1};
    Vec2 offset{0};
    float rotation = 0; // degrees, turns the whole shape
    // 0 keeps the shape's direction, 1 sends each particle a random way.
    float randomizeDirection = 0;
};

struct ParticleVelocityOverLifetime {
    bool enabled = false;
    ParticleValue x = 0;
    ParticleValue y = 0;
};

struct ParticleLimitVelocityOverLifetime {
    bool enabled = false;
    ParticleValue speed = 1;
    // The share of the speed above the limit that goes in each thirtieth of a second; 1 holds to the limit.
    float dampen = 1;
};

struct ParticleTextureSheet {
    bool enabled = false;
    std::vector<const Sprite*> sprites;
    // Where in the list each particle starts, as a fraction of its length (0 to 1).
    ParticleValue startFrame = 0;
    // How far along the list a particle is over its life, as a fraction of its length; empty holds the start frame.
    Curve frameOverTime;
    float cycles = 1;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Settings. Changes to maxParticles take effect at the next Play or Clear.
    ParticleMain& Main() { return m_main; }
    const ParticleMain& Main() const { return m_main; }
    ParticleEmission& Emission() { return m_emission; }
    ParticleShape& Shape() { return m_shape; }
    ParticleVelocityOverLifetime& VelocityOverLifetime() { return m_velocityOverLifetime; }
    ParticleLimitVelocityOverLifetime& LimitVelocityOverLifetime() { return m_limitVelocityOverLifetime; }
    ParticleTextureSheet& TextureSheet() { return m_textureSheet; }
    const ParticleTextureSheet& TextureSheet() const { return m_textureSheet; }
    // Empty gradients and curves leave colour, size and turn as they started.
    Gradient& ColorOverLifetime() { return m_colorOverLifetime; }
    Curve& SizeOverLifetime() { return m_sizeOverLifetime; }
    ParticleValue& RotationOverLifetime() { return m_rotationOverLifetime; } // degrees a second

    const Sprite* ParticleSprite() const { return m_sprite; }
    void SetParticleSprite(const Sprite* sprite) { m_sprite = sprite; }
    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }

    // The start colour as one colour: the constant, the first of two, or the start of the gradient; setting it
    // makes it a constant.
    Engine::Color StartColor() const;
    void SetStartColor(Engine::Color color) { m_main.startColor = ParticleColor(color); }
    float Duration() const { return m_main.duration; }

    // Starts a pass from the beginning; a system that is already playing goes on as it was.
    void Play();
    // Emission ends; the particles that are out live out their lives, unless they are cleared as well.
    void Stop(bool clear = false);
    void Clear();
    // So many particles at once, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return m_playing; }
    // Playing, or with particles still out.
    bool IsAlive() const { return m_playing || m_count > 0; }
    bool IsEmitting() const { return m_playing && m_emission.enabled; }
    bool EmissionEnabled() const { return m_emission.enabled; }
    void SetEmissionEnabled(bool enabled) { m_emission.enabled = enabled; }
    int ParticleCount() const { return m_count; }
    // Seconds into the current pass.
    float SystemTime() const { return m_time; }

    // The tint of every particle, on top of its own colour.
    Engine::Color Color() const override { return m_tint; }
    void SetColor(Engine::Color color) override { m_tint = color; }

    // Moves the system on by so many seconds; the animation phase does this each frame.
    void Simulate(float seconds);
    void Draw(DrawContext& context) override;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    struct Particle {
        Vec2 position; // in the simulation space
        Vec2 velocity;
        float age;
        float lifetime;
        float startSize;
        float rotation;
        Engine::Color startColor;
        float startFrame;
        uint32_t seed; // picks its values over the lifetime
    };
    const Particle& ParticleAt(int index) const { return m_particles[index]; }
    // The particle's colour and size now, as it is drawn (without the tint).
    Engine::Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

private:
    static void Update(ParticleSystem& system);

    void Reserve();
    void UpdateDown();
    void Restart();
    void EmitOne(float preAge);
    void EmitOverSpan(float from, float to, float after);
    void Advance(Particle& particle, float seconds) const;
    void SimulateParticles(float seconds);
    const Sprite* SpriteOf(const Particle& particle) const;

    ParticleMain m_main;
    ParticleEmission m_emission;
    ParticleShape m_shape;
    ParticleVelocityOverLifetime m_velocityOverLifetime;
    ParticleLimitVelocityOverLifetime m_limitVelocityOverLifetime;
    ParticleTextureSheet m_textureSheet;
    Gradient m_colorOverLifetime;
    Curve m_sizeOverLifetime;
    ParticleValue m_rotationOverLifetime = 0;
    const Sprite* m_sprite = nullptr;
    BlendMode m_blend = BlendMode::Alpha;
    Engine::Color m_tint = Engine::Color::WHITE;

    std::vector<Particle> m_particles; // sized to maxParticles; the first m_count are alive, oldest first
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    int m_count = 0;

    bool m_playing = false;
    float m_delay = 0; // left before the pass starts
    float m_time = 0;
    float m_rateCarry = 0;
    Vec2 m_down{0, -1}; // gravity's way in the simulation space, for this step
};

} // namespace Engine
