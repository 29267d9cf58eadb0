/*
 * Builds the board's effects in code and keeps their templates. Each getter passes a name and a
 * builder to Made, which holds one template per name, so repeated calls return the same pointer.
 * The builders share helpers: AddBurst sets up a one-shot system, Spray and AddWave shape it, and
 * AddPlayer puts on the root the player that ElementBurst looks up there. Fruit colours run from 1
 * to 6, and one less is their index in the tables here. Install offers the templates to the
 * content settings, and Find picks one by name.
 */
#include "pieces/effects/EffectTemplates.h"

#include "content/ContentsSetting.h"
#include "engine/assets/Template.h"
#include "engine/fx/Animation.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "framework/pool/EffectPlayers.h"
#include "pieces/effects/ElementBurst.h"
#include "pieces/effects/FlyingButterfly.h"
#include "pieces/effects/Projectile.h"
#include "pieces/effects/RainbowBurst.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace ZorvKel3::Effects {

namespace {

using Engine::AnimatedProperty;
using Engine::Color;
using Engine::Curve;
using Engine::Gradient;
using Engine::Object;
using Engine::ParticleSystem;
using Engine::ParticleValue;
using Engine::Vec2;

// The order is a contract: entry n belongs to the ElementColor with value n + 1, and FRUIT_COLORS
// and the juice frames follow the same order. The words are also part of sprite names and template
// names, so changing one changes what both lookups ask for.
constexpr std::array<const char*, 6> COLOR_NAMES = {"red", "yellow", "green", "blue", "purple", "orange"};
// The fruit colours, for a template built before the settings are read.
constexpr std::array<Color, 6> FRUIT_COLORS = {{{0.91f, 0.25f, 0.24f, 1},
                                                {0.96f, 0.77f, 0.19f, 1},
                                                {0.27f, 0.71f, 0.31f, 1},
                                                {0.23f, 0.56f, 0.9f, 1},
                                                {0.61f, 0.35f, 0.82f, 1},
                                                {0.94f, 0.54f, 0.14f, 1}}};
// The warm white of a blast that is played without a colour.
constexpr Color SPARK_WHITE{1, 0.96f, 0.8f, 1};
// The cream of fruit seeds.
constexpr Color SEED_CREAM{0.98f, 0.92f, 0.72f, 1};

const Engine::Sprite* Art(const std::string& name)
{
    return Engine::Sprites::Find(name);
}

// Turns a fruit colour into the tint to draw with. Values outside 1 to 6 give white, which leaves
// the art's own colours alone.
Color FruitColor(ElementColor color)
{
    // Colours count from 1 and the table from 0: red, 1, gives index 0 and orange, 6, gives index
    // 5. A colour of 0 gives -1 and is caught by the check below.
    const int index = static_cast<int>(color) - 1;
    if (index < 0 || index >= 6)
        return Color::WHITE;
    if (const ContentsSetting* contents = ContentsSetting::Instance())
        return contents->GetElementColor(color);
    return FRUIT_COLORS[static_cast<size_t>(index)];
}

// A straight run from one key to the next.
Curve Ramp(std::initializer_list<std::pair<float, float>> points)
{
    // Needs times that strictly increase, since each slope divides by the time between two
    // neighbours. The keys go in first with flat tangents, because a slope can be worked out only
    // once the next key is known.
    std::vector<Curve::Key> keys;
    for (const auto& [time, value] : points)
        keys.push_back({time, value, 0, 0});
    for (size_t index = 0; index < keys.size(); ++index) {
        // For the points (0, 0.4), (0.6, 1), (1, 0.2) the middle key gets an in tangent of 0.6 /
        // 0.6 = 1 and an out tangent of -0.8 / 0.4 = -2. The differing tangents keep the corner
        // sharp, and the outer ends stay at 0.
        const float in =
            index > 0 ? (keys[index].value - keys[index - 1].value) / (keys[index].time - keys[index - 1].time) : 0;
        const float out = index + 1 < keys.size()
                              ? (keys[index + 1].value - keys[index].value) / (keys[index + 1].time - keys[index].time)
                              : 0;
        keys[index].inTangent = in;
        keys[index].outTangent = out;
    }
    return Curve(std::move(keys));
}

// White throughout, so it changes only the alpha and leaves the start colour's hue. Alpha holds at
// 1 until the share `from` of the life, then falls to 0 at its end: with the default, a particle
// that lives 0.5 s starts to fade at 0.3 s.
Gradient FadeOut(float from = 0.6f)
{
    return Gradient({{0, Color::WHITE}, {1, Color::WHITE}}, {{0, 1}, {from, 1}, {1, 0}});
}

// Hangs a child with a sprite under `parent` and returns the renderer; a caller that wants to
// scale or turn the child reaches it through Owner(). The name matters where a clip animates the
// child, since curves find their target by path.
Engine::SpriteRenderer& AddSprite(Object& parent, const char* name, const std::string& sprite, int order)
{
    Object& object = Object::Create(name, &parent);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Art(sprite));
    renderer.SetSortingLayer(EffectTemplates::FX_LAYER);
    renderer.SetOrderInLayer(order);
    return renderer;
}

// A one-shot system: `count` particles at once, living out their lives within `duration`.
ParticleSystem& AddBurst(Object& parent, const char* name, const std::string& sprite, int count, float duration,
                         int order)
{
    Object& object = Object::Create(name, &parent);
    auto& system = object.AddComponent<ParticleSystem>();
    system.SetSortingLayer(EffectTemplates::FX_LAYER);
    system.SetOrderInLayer(order);
    system.SetParticleSprite(Art(sprite));
    // The cap equals the burst's size, so a caller that raises the burst must raise maxParticles
    // too. Callers also keep the longest lifetime below `duration`: the juice of a piece lives at
    // most 0.65 s in a system of 0.8 s.
    Engine::ParticleMain& main = system.Main();
    main.duration = duration;
    main.looping = false;
    main.maxParticles = count;
    main.startRotation = ParticleValue::Between(0, 360);
    Engine::ParticleEmission& emission = system.Emission();
    emission.rateOverTime = 0;
    emission.bursts = {{0, count}};
    system.ColorOverLifetime() = FadeOut();
    return system;
}

// The six juice drops as frames, so that a burst picks its colour by frame.
void UseJuiceFrames(ParticleSystem& system)
{
    // The frames are in the order of COLOR_NAMES, so the index that ElementBurst::Play works out,
    // colour minus 1, selects the matching drop. The list is cleared first so that frame 0 is red
    // whatever the sheet held before.
    Engine::ParticleTextureSheet& sheet = system.TextureSheet();
    sheet.enabled = true;
    sheet.sprites.clear();
    for (const char* color : COLOR_NAMES)
        sheet.sprites.push_back(Art(std::string("fx/juice_") + color));
}

// Throws the particles outwards from a circle, each with a speed, size and lifetime drawn from the
// given ranges. It replaces those values of the system but keeps the count, duration and fade from
// AddBurst, so it must come after that call.
void Spray(ParticleSystem& system, float radius, float minSpeed, float maxSpeed, float minSize, float maxSize,
           float minLife, float maxLife, float gravity)
{
    Engine::ParticleShape& shape = system.Shape();
    shape.kind = Engine::ParticleShapeKind::Circle;
    shape.radius = radius;
    Engine::ParticleMain& main = system.Main();
    main.startSpeed = ParticleValue::Between(minSpeed, maxSpeed);
    main.startSize = ParticleValue::Between(minSize, maxSize);
    main.startLifetime = ParticleValue::Between(minLife, maxLife);
    main.gravity = gravity;
}

// A shock wave or flash that grows from `from` to `to` times its size and fades.
ParticleSystem& AddWave(Object& parent, const char* name, const std::string& sprite, float size, float lifetime,
                        float from, float to, Color color, int order)
{
    // Built as a burst of one particle, with 0.05 s more duration than lifetime so that the fade
    // can reach its end. The settings below undo what AddBurst and the emitter would otherwise
    // vary: place, movement and rotation.
    ParticleSystem& wave = AddBurst(parent, name, sprite, 1, lifetime + 0.05f, order);
    wave.Shape().enabled = false;
    wave.Main().startSpeed = 0;
    wave.Main().startRotation = 0;
    // Size and ramp multiply. The pop of a piece has size 1.9 and runs from 0.45 to 1.3, so it
    // grows from about 0.86 to 2.47 units.
    wave.Main().startSize = size;
    wave.Main().startLifetime = lifetime;
    wave.Main().startColor = color;
    wave.SizeOverLifetime() = Ramp({{0, from}, {1, to}});
    wave.ColorOverLifetime() = FadeOut(0.2f);
    return wave;
}

// Pass only the systems that should take the colour an effect is played with; seeds, flashes and
// waves are left out and keep the colour their builder gave them. With no argument nothing is
// recoloured. The pointers refer to children of the same root, so they last as long as the effect
// does.
ZorvFrame::ParticleSystemPlayer& AddPlayer(Object& root, std::vector<ParticleSystem*> coloring = {})
{
    auto& player = root.AddComponent<ZorvFrame::ParticleSystemPlayer>();
    player.SetColoringTargets(std::move(coloring));
    return player;
}

// A piece bursts: juice in its colour, a few seeds and a soft pop.
void BuildElementBurst(Object& root)
{
    ParticleSystem& juice = AddBurst(root, "Juice", "fx/drop", 9, 0.8f, 2);
    // Replaces the plain drop by the six coloured ones, so one template serves every piece colour
    // and the colour is chosen at play time.
    UseJuiceFrames(juice);
    Spray(juice, 0.3f, 2.5f, 6, 0.42f, 0.7f, 0.4f, 0.65f, 12);
    juice.SizeOverLifetime() = Ramp({{0, 1}, {1, 0.4f}});

    ParticleSystem& seeds = AddBurst(root, "Seeds", "fx/seed", 5, 0.8f, 3);
    Spray(seeds, 0.25f, 2, 4.5f, 0.22f, 0.34f, 0.45f, 0.7f, 11);
    seeds.Main().startColor = SEED_CREAM;
    seeds.RotationOverLifetime() = ParticleValue::Between(-360, 360);

    AddWave(root, "Pop", "fx/ring", 1.9f, 0.3f, 0.45f, 1.3f, Color{1, 1, 1, 0.9f}, 1);

    // ElementBurst searches its own object for a player in OnCreate, so the player goes on the
    // root, ahead of it. The other builders that use ElementBurst keep this order.
    AddPlayer(root, {&juice});
    root.AddComponent<ElementBurst>();
}

// One clip is shared by the horizontal and the vertical beams, made on the first call. It needs no
// direction, because it scales the arms along their own axis and the parent "Beams" carries the
// rotation.
std::shared_ptr<const Engine::AnimationClip> LineBeamClip()
{
    static const std::shared_ptr<const Engine::AnimationClip> clip = [] {
        auto made = std::make_shared<Engine::AnimationClip>("line_beam");
        // These paths must match the names that BuildLineBurst gives its objects. A renamed child
        // would no longer be reached by its curves.
        for (const char* arm : {"Beams/ArmA", "Beams/ArmB"}) {
            // The arm shoots out to nearly its full length in 0.12 s, then creeps on, while its
            // height and alpha both reach 0 at 0.45 s. The beam is thus gone before the length
            // curve ends at 0.5 s.
            made->AddCurve(arm, AnimatedProperty::ScaleX, Ramp({{0, 0.1f}, {0.12f, 4.2f}, {0.5f, 4.4f}}));
            made->AddCurve(arm, AnimatedProperty::ScaleY, Ramp({{0, 1.4f}, {0.15f, 1.6f}, {0.45f, 0}}));
            made->AddCurve(arm, AnimatedProperty::ColorA, Ramp({{0, 1}, {0.2f, 1}, {0.45f, 0}}));
        }
        return made;
    }();
    return clip;
}

// A line bomb fires: two white-hot beams from the piece to both ends of its line, and glitter and juice all along.
void BuildLineBurst(Object& root, bool horizontal)
{
    Object& beams = Object::Create("Beams", &root);
    beams.SetLocalRotation(horizontal ? 0 : 90);
    // The starting scale equals the clip's first keys, 0.1 by 1.4, so nothing jumps when the
    // animation takes over. ArmB is the same art turned by 180 degrees, which makes the pair run
    // both ways from the piece.
    AddSprite(beams, "ArmA", "fx/beam", 4).Owner().SetLocalScale(Engine::Vec3(0.1f, 1.4f, 1));
    Engine::SpriteRenderer& other = AddSprite(beams, "ArmB", "fx/beam", 4);
    other.Owner().SetLocalRotation(180);
    other.Owner().SetLocalScale(Engine::Vec3(0.1f, 1.4f, 1));
    auto& animation = root.AddComponent<Engine::Animation>();
    animation.AddClip(LineBeamClip());

    const float rotation = horizontal ? 0 : 90;
    ParticleSystem& sparks = AddBurst(root, "Sparks", "fx/sparkle_star", 34, 0.9f, 5);
    // The particles start along a line instead of a circle, turned like the beams. The radius of
    // 6.75 equals four and a half cells of 1.5 units. Randomized directions scatter the sparks to
    // all sides of the line.
    sparks.Shape().kind = Engine::ParticleShapeKind::Edge;
    sparks.Shape().radius = 6.75f;
    sparks.Shape().rotation = rotation;
    sparks.Shape().randomizeDirection = 1;
    sparks.Main().startSpeed = ParticleValue::Between(0.4f, 2.4f);
    sparks.Main().startSize = ParticleValue::Between(0.45f, 0.9f);
    sparks.Main().startLifetime = ParticleValue::Between(0.35f, 0.75f);
    sparks.Main().startColor = SPARK_WHITE;
    sparks.SizeOverLifetime() = Ramp({{0, 1}, {1, 0}});

    ParticleSystem& juice = AddBurst(root, "Juice", "fx/drop", 16, 0.9f, 3);
    juice.Shape().kind = Engine::ParticleShapeKind::Edge;
    juice.Shape().radius = 6;
    juice.Shape().rotation = rotation;
    juice.Shape().randomizeDirection = 1;
    juice.Main().startSpeed = ParticleValue::Between(1, 4);
    juice.Main().startSize = ParticleValue::Between(0.3f, 0.5f);
    juice.Main().startLifetime = ParticleValue::Between(0.4f, 0.7f);
    juice.Main().gravity = 10;
    juice.Main().startColor = SPARK_WHITE;

    AddWave(root, "Flash", "fx/sparkle", 2.2f, 0.3f, 0.4f, 1.3f, Color{1, 1, 1, 0.9f}, 6);

    AddPlayer(root, {&sparks, &juice});
    root.AddComponent<ElementBurst>();
}

// A bomb goes off: a flash, a shock wave and a ring of sparks; the board scales it to the blast.
void BuildBombBurst(Object& root)
{
    AddWave(root, "Flash", "fx/sparkle", 3.2f, 0.3f, 0.3f, 1.2f, Color::WHITE, 6);
    AddWave(root, "Wave", "fx/ring", 2, 0.45f, 0.3f, 2.4f, Color{1, 0.95f, 0.8f, 1}, 5);
    ParticleSystem& sparks = AddBurst(root, "Sparks", "fx/sparkle_star", 22, 0.9f, 7);
    Spray(sparks, 0.4f, 3, 7, 0.5f, 0.95f, 0.3f, 0.6f, 0);
    sparks.Main().startColor = SPARK_WHITE;
    sparks.SizeOverLifetime() = Ramp({{0, 1}, {1, 0}});
    // The sparks leave at 3 to 7 and are then braked towards a speed of 1, so the ring opens fast
    // and hangs instead of flying apart. Gravity is 0, which keeps it round.
    sparks.LimitVelocityOverLifetime().enabled = true;
    sparks.LimitVelocityOverLifetime().speed = 1;
    sparks.LimitVelocityOverLifetime().dampen = 0.12f;
    AddPlayer(root, {&sparks});
    root.AddComponent<ElementBurst>();
}

// Needs a colour from 1 to 6, because the art is picked by index without a check here;
// EffectTemplates::ColouredBombBurst turns others away first. The drops already carry the colour
// in their art, so only the wave is tinted. The double blast throws 34 drops at 6 to 12 where the
// single one throws 20 at 4.5 to 9.
void BuildColouredBombBurst(Object& root, ElementColor color, bool isDouble)
{
    const Color tint = FruitColor(color);
    const std::string juiceArt = std::string("fx/juice_") + COLOR_NAMES[static_cast<size_t>(color) - 1];
    ParticleSystem& juice = AddBurst(root, "Juice", juiceArt, isDouble ? 34 : 20, 1, 3);
    Spray(juice, 0.5f, isDouble ? 6 : 4.5f, isDouble ? 12 : 9, 0.5f, 0.85f, 0.45f, 0.8f, 16);
    juice.SizeOverLifetime() = Ramp({{0, 1}, {1, 0.45f}});
    ParticleSystem& seeds = AddBurst(root, "Seeds", "fx/seed", isDouble ? 14 : 8, 1, 4);
    Spray(seeds, 0.4f, 3, 7, 0.24f, 0.38f, 0.45f, 0.8f, 14);
    seeds.Main().startColor = SEED_CREAM;
    seeds.RotationOverLifetime() = ParticleValue::Between(-400, 400);
    AddWave(root, "Wave", "fx/ring", isDouble ? 3 : 2.2f, 0.4f, 0.3f, 2.2f, tint.WithAlpha(0.9f), 2);
    AddPlayer(root, {&juice});
    root.AddComponent<ElementBurst>();
}

// A butterfly lands: petals in its colour swirl out, with a few stars.
void BuildButterflyBurst(Object& root, ElementColor color)
{
    ParticleSystem& petals = AddBurst(root, "Petals", "fx/petal", 14, 1.1f, 3);
    Spray(petals, 0.3f, 2, 4.5f, 0.45f, 0.7f, 0.6f, 1, 3);
    // The petal art is shared by all colours and tinted here, unlike the bomb's juice, which has a
    // sprite per colour. The tint is read when the builder runs, so a later change in the settings
    // does not reach an effect already built.
    petals.Main().startColor = FruitColor(color);
    petals.RotationOverLifetime() = ParticleValue::Between(-300, 300);
    petals.LimitVelocityOverLifetime().enabled = true;
    petals.LimitVelocityOverLifetime().speed = 1.2f;
    petals.LimitVelocityOverLifetime().dampen = 0.1f;
    ParticleSystem& stars = AddBurst(root, "Stars", "fx/sparkle_star", 8, 1.1f, 4);
    Spray(stars, 0.2f, 1, 3, 0.5f, 0.8f, 0.4f, 0.7f, 0);
    stars.SizeOverLifetime() = Ramp({{0, 1}, {1, 0}});
    AddWave(root, "Pop", "fx/ring", 1.8f, 0.35f, 0.4f, 1.6f, FruitColor(color).WithAlpha(0.8f), 2);
    AddPlayer(root, {&petals});
    root.AddComponent<ElementBurst>();
}

// Spreads the six fruit colours evenly over the gradient, at 0, 0.2, 0.4, 0.6, 0.8 and 1. Dividing
// by 5, one less than their number, puts orange exactly at the end. It uses the fixed table and
// not the settings.
Gradient RainbowGradient()
{
    std::vector<Gradient::ColorKey> keys;
    for (size_t index = 0; index < FRUIT_COLORS.size(); ++index)
        keys.push_back({static_cast<float>(index) / 5.0f, FRUIT_COLORS[index]});
    return Gradient(std::move(keys), {{0, 1}, {1, 1}});
}

// One controller serves every rainbow effect. Its states run from Idle through Ready, on the
// trigger "Burst", into Loop, and "Stop" leads to End. Neighbouring clips must agree on the values
// where they meet, or the crown would jump.
std::shared_ptr<const Engine::AnimatorController> RainbowController()
{
    static const auto controller = [] {
        const auto clip = [](const char* name, Engine::WrapMode wrap) {
            return std::make_shared<Engine::AnimationClip>(name, wrap);
        };
        // Holds the rays at scale 0 and the glow at alpha 0, the same hidden look that
        // BuildRainbowBurst gives the objects, so an effect waiting for its trigger shows neither.
        auto idle = clip("element_rainbow_idle", Engine::WrapMode::ClampForever);
        idle->AddCurve("Rays", AnimatedProperty::ScaleX, Curve::Constant(0));
        idle->AddCurve("Rays", AnimatedProperty::ScaleY, Curve::Constant(0));
        idle->AddCurve("Glow", AnimatedProperty::ColorA, Curve::Constant(0));
        // The name comes from RainbowBurst, as does that of the closing clip, so the component and
        // the controller share one spelling.
        auto ready = clip(RainbowBurst::READY_CLIP, Engine::WrapMode::Once);
        ready->AddCurve("Rays", AnimatedProperty::ScaleX, Curve({{0, 0}, {0.3f, 2.2f}}));
        ready->AddCurve("Rays", AnimatedProperty::ScaleY, Curve({{0, 0}, {0.3f, 2.2f}}));
        ready->AddCurve("Rays", AnimatedProperty::Rotation, Ramp({{0, 0}, {0.3f, -40}}));
        ready->AddCurve("Glow", AnimatedProperty::ColorA, Ramp({{0, 0}, {0.3f, 0.6f}}));
        auto loop = clip("element_rainbow_loop", Engine::WrapMode::Loop);
        // Takes up the rotation where the ready clip leaves it, at -40, and ends at -400. That is
        // exactly one full turn in 3 s, so the wrap back to the first key cannot be seen in the
        // angle.
        loop->AddCurve("Rays", AnimatedProperty::Rotation, Ramp({{0, -40}, {3, -400}}));
        loop->AddCurve("Rays", AnimatedProperty::ScaleX, Curve({{0, 2.2f}, {0.75f, 2.4f}, {1.5f, 2.2f}, {3, 2.4f}}));
        loop->AddCurve("Rays", AnimatedProperty::ScaleY, Curve({{0, 2.2f}, {0.75f, 2.4f}, {1.5f, 2.2f}, {3, 2.4f}}));
        loop->AddCurve("Glow", AnimatedProperty::ColorA, Curve::Constant(0.6f));
        auto stop = clip(RainbowBurst::STOP_CLIP, Engine::WrapMode::Once);
        stop->AddCurve("Rays", AnimatedProperty::ScaleX, Curve({{0, 2.2f}, {0.3f, 0}}));
        stop->AddCurve("Rays", AnimatedProperty::ScaleY, Curve({{0, 2.2f}, {0.3f, 0}}));
        stop->AddCurve("Glow", AnimatedProperty::ColorA, Ramp({{0, 0.6f}, {0.3f, 0}}));

        auto made = std::make_shared<Engine::AnimatorController>();
        made->AddParameter("Burst", Engine::AnimatorParameterType::Trigger);
        made->AddParameter("Stop", Engine::AnimatorParameterType::Trigger);
        made->AddState({"Idle", idle});
        made->AddState({"Ready", ready});
        made->AddState({"Loop", loop, 1, true});
        made->AddState({"End", stop});
        made->AddTransition({"", "Ready", {{"Burst"}}});
        // Has no trigger among its conditions: the loop follows the ready clip by itself, without
        // a second call.
        made->AddTransition({"Ready", "Loop", {}, true, 1});
        made->AddTransition({"", "End", {{"Stop"}}});
        return made;
    }();
    return controller;
}

// The rainbow fires: a crown of rays in every colour rises and turns over it, in a swirl of sparkles.
void BuildRainbowBurst(Object& root)
{
    Engine::SpriteRenderer& glow = AddSprite(root, "Glow", "fx/sparkle", 1);
    glow.Owner().SetLocalScale(4);
    // Glow and rays start invisible, by alpha and by scale, and are brought up by the controller's
    // curves, which find them by these names.
    glow.SetColor({1, 1, 1, 0});
    AddSprite(root, "Rays", "fx/rays", 2).Owner().SetLocalScale(0);

    Object& swirlObject = Object::Create("Swirl", &root);
    auto& swirl = swirlObject.AddComponent<ParticleSystem>();
    swirl.SetSortingLayer(EffectTemplates::FX_LAYER);
    swirl.SetOrderInLayer(3);
    swirl.SetParticleSprite(Art("fx/sparkle_star"));
    swirl.Main().duration = 1.2f;
    swirl.Main().looping = true;
    swirl.Main().maxParticles = 80;
    swirl.Main().startLifetime = ParticleValue::Between(0.5f, 0.9f);
    swirl.Main().startSpeed = ParticleValue::Between(1, 3);
    swirl.Main().startSize = ParticleValue::Between(0.45f, 0.85f);
    swirl.Main().startColor = Engine::ParticleColor::Over(RainbowGradient());
    swirl.Main().startRotation = ParticleValue::Between(0, 360);
    swirl.Emission().rateOverTime = 55;
    // The rate is set but the emission starts off, so the swirl gives no sparkles merely because
    // the effect exists.
    swirl.Emission().enabled = false;
    swirl.Shape().kind = Engine::ParticleShapeKind::Circle;
    swirl.Shape().radius = 1.1f;
    swirl.Shape().radiusThickness = 0.2f;
    swirl.SizeOverLifetime() = Ramp({{0, 1}, {1, 0}});
    swirl.ColorOverLifetime() = FadeOut(0.5f);

    root.AddComponent<Engine::Animator>().SetController(RainbowController());
    auto& burst = root.AddComponent<RainbowBurst>();
    // The rainbow burst names its follow-up here, so asking for that template while this builder
    // runs adds it to the same store. Install does not offer it on its own.
    burst.SetAfterBurst(EffectTemplates::RainbowAfterBurst());
}

// What the rainbow leaves: a wave and juice of every colour.
void BuildRainbowAfterBurst(Object& root)
{
    AddWave(root, "Wave", "fx/ring", 2.4f, 0.45f, 0.3f, 2.2f, Color::WHITE, 2);
    ParticleSystem& juice = AddBurst(root, "Juice", "fx/drop", 24, 1, 3);
    UseJuiceFrames(juice);
    // The effect has no colour to select a frame with, so the start frame is drawn from the whole
    // range and the drops come out mixed.
    juice.TextureSheet().startFrame = ParticleValue::Between(0, 1);
    Spray(juice, 0.4f, 3, 7, 0.4f, 0.65f, 0.4f, 0.75f, 10);
    AddPlayer(root);
}

// The flying butterfly: its body, which beats its wings as it goes, and a trail of sparkles in its colour.
void BuildButterfly(Object& root)
{
    Object& body = Object::Create("Body", &root);
    auto& renderer = body.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(EffectTemplates::FX_LAYER);
    renderer.SetOrderInLayer(10);
    // The sliced mode draws every sprite at the set size of 1.5 units, one cell, so the body keeps
    // its size when its frames or colours change.
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(Vec2(1.5f));

    Object& trailObject = Object::Create("Trail", &body);
    auto& trail = trailObject.AddComponent<ParticleSystem>();
    trail.SetSortingLayer(EffectTemplates::FX_LAYER);
    trail.SetOrderInLayer(9);
    trail.SetParticleSprite(Art("fx/sparkle_star"));
    trail.Main().duration = 1;
    trail.Main().looping = true;
    trail.Main().maxParticles = 60;
    // Simulated in world space: the emitter moves with the body, but sparkles already out stay
    // where they were born and so mark the path. In local space they would travel along with the
    // butterfly.
    trail.Main().simulationSpace = Engine::SimulationSpace::World;
    trail.Main().startLifetime = ParticleValue::Between(0.3f, 0.55f);
    trail.Main().startSpeed = ParticleValue::Between(0.1f, 0.6f);
    trail.Main().startSize = ParticleValue::Between(0.45f, 0.8f);
    trail.Emission().rateOverTime = 50;
    trail.Shape().kind = Engine::ParticleShapeKind::Circle;
    trail.Shape().radius = 0.25f;
    trail.SizeOverLifetime() = Ramp({{0, 1}, {1, 0}});
    trail.ColorOverLifetime() = FadeOut(0.4f);

    // Two wing frames for each colour, gathered up front so that one template covers all six. The
    // slots follow COLOR_NAMES, so a colour's frames are at its value minus 1.
    std::array<const Engine::Sprite*, 6> open{};
    std::array<const Engine::Sprite*, 6> closed{};
    for (size_t index = 0; index < COLOR_NAMES.size(); ++index) {
        open[index] = Art(std::string("specials/") + COLOR_NAMES[index] + "_butterfly_fly_0");
        closed[index] = Art(std::string("specials/") + COLOR_NAMES[index] + "_butterfly_fly_1");
    }
    auto& butterfly = root.AddComponent<FlyingButterfly>();
    butterfly.SetBody(body, renderer, open, closed);
    butterfly.SetTrail(trail);
    butterfly.SetSpeed(16);
}

// A glowing orb that draws a fading ribbon behind it.
void BuildProjectile(Object& root)
{
    // Order 8 puts the head over its ribbon, which has order 7. The ribbon's width and alpha both
    // run out towards its old end, so it tapers as it fades, 0.28 s behind the head.
    AddSprite(root, "Head", "fx/orb", 8).Owner().SetLocalScale(1.2f);
    auto& trail = root.AddComponent<Engine::TrailRenderer>();
    trail.SetSortingLayer(EffectTemplates::FX_LAYER);
    trail.SetOrderInLayer(7);
    trail.SetTrailSprite(Art("fx/trail"));
    trail.SetLifetime(0.28f);
    trail.SetWidthMultiplier(0.55f);
    trail.SetWidthCurve(Ramp({{0, 1}, {1, 0}}));
    trail.SetColorGradient(Gradient({{0, Color::WHITE}, {1, Color::WHITE}}, {{0, 1}, {1, 0}}));
    trail.SetMinVertexDistance(0.08f);
    root.AddComponent<Projectile>();
}

// Sets up the body as a child with only its layer and order; no sprite is chosen here.
void BuildSlimerFood(Object& root)
{
    Object& body = Object::Create("Body", &root);
    auto& renderer = body.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(EffectTemplates::FX_LAYER);
    renderer.SetOrderInLayer(8);
    root.AddComponent<SlimerFood>();
}

// A booster item takes aim: stars gather onto the cell and a ring tightens around it.
void BuildItemUsingActivate(Object& root)
{
    ParticleSystem& stars = AddBurst(root, "Stars", "fx/sparkle_star", 14, 0.6f, 5);
    stars.Shape().kind = Engine::ParticleShapeKind::Circle;
    stars.Shape().radius = 1.5f;
    stars.Shape().radiusThickness = 0;
    // A negative speed sends the stars inwards from the rim. At 2.6 for 0.5 s they cover 1.3 of
    // the radius of 1.5 and die just short of the centre. A longer life would carry them out
    // through the other side.
    stars.Main().startSpeed = -2.6f;
    stars.Main().startSize = ParticleValue::Between(0.5f, 0.8f);
    stars.Main().startLifetime = 0.5f;
    stars.Main().startColor = SPARK_WHITE;
    stars.SizeOverLifetime() = Ramp({{0, 0.4f}, {0.6f, 1}, {1, 0.2f}});
    // This wave runs backwards, from 1 down to 0.35, so the ring closes from 2.6 to 0.91 units.
    AddWave(root, "Ring", "fx/ring", 2.6f, 0.5f, 1, 0.35f, Color{1, 0.95f, 0.7f, 0.9f}, 4);
    AddPlayer(root);
}

// The item strikes: a bright flash, a wave and stars thrown wide.
void BuildItemUsingBurst(Object& root)
{
    AddWave(root, "Flash", "fx/sparkle", 2.6f, 0.3f, 0.3f, 1.2f, Color::WHITE, 6);
    AddWave(root, "Wave", "fx/ring", 1.8f, 0.4f, 0.3f, 2, Color{1, 0.95f, 0.75f, 1}, 5);
    ParticleSystem& stars = AddBurst(root, "Stars", "fx/sparkle_star", 16, 0.8f, 7);
    Spray(stars, 0.3f, 3, 6, 0.5f, 0.9f, 0.3f, 0.6f, 0);
    stars.Main().startColor = SPARK_WHITE;
    stars.SizeOverLifetime() = Ramp({{0, 1}, {1, 0}});
    AddPlayer(root);
}

// Every effect template, made on first use and kept for the run, so that pools key on them.
const Engine::Template* Made(const std::string& name, Engine::CodeTemplate::Build build)
{
    static std::map<std::string, std::unique_ptr<Engine::Template>, std::less<>> made;
    auto found = made.find(name);
    if (found == made.end())
        found = made.emplace(name, std::make_unique<Engine::CodeTemplate>(name, std::move(build))).first;
    return found->second.get();
}

// Guards the tables: a colour of 0 less 1 would wrap to a huge size_t when used as an index.
bool IsFruit(ElementColor color)
{
    return static_cast<int>(color) >= 1 && static_cast<int>(color) <= 6;
}

// Fills a link only when it is empty, so whatever the settings name wins and a second Install
// changes nothing already filled. Name and asset are set together to keep the link consistent.
void Fill(PrefabLink& link, const Engine::Template* prefab)
{
    if (link.IsSet() || !prefab)
        return;
    link.name = prefab->Name();
    link.asset = prefab;
}

} // namespace

const Engine::Template* EffectTemplates::ElementBurst()
{
    return Made("fx/ElementBurst", BuildElementBurst);
}

// The direction is fixed when the effect is built, so each one has its own name and template.
const Engine::Template* EffectTemplates::LineBurst(bool horizontal)
{
    if (horizontal)
        return Made("fx/LineBurstH", [](Object& root) { BuildLineBurst(root, true); });
    return Made("fx/LineBurstV", [](Object& root) { BuildLineBurst(root, false); });
}

const Engine::Template* EffectTemplates::BombBurst()
{
    return Made("fx/BombBurst", BuildBombBurst);
}

// Gives null for a colour that is not a fruit. Red gives "fx/BombBurst_red" or, for two bombs,
// "fx/DoubleBombBurst_red". The builder captures both values by copy, since the template outlives
// this call.
const Engine::Template* EffectTemplates::ColouredBombBurst(ElementColor color, bool isDouble)
{
    if (!IsFruit(color))
        return nullptr;
    const std::string name =
        std::string(isDouble ? "fx/DoubleBombBurst_" : "fx/BombBurst_") + COLOR_NAMES[static_cast<size_t>(color) - 1];
    return Made(name, [color, isDouble](Object& root) { BuildColouredBombBurst(root, color, isDouble); });
}

// Like the bomb's blast, one template for each fruit colour and null for the rest, so callers must
// be ready for none.
const Engine::Template* EffectTemplates::ButterflyBurst(ElementColor color)
{
    if (!IsFruit(color))
        return nullptr;
    return Made(std::string("fx/ButterflyBurst_") + COLOR_NAMES[static_cast<size_t>(color) - 1],
                [color](Object& root) { BuildButterflyBurst(root, color); });
}

const Engine::Template* EffectTemplates::RainbowBurst()
{
    return Made("fx/RainbowBurst", BuildRainbowBurst);
}

const Engine::Template* EffectTemplates::RainbowAfterBurst()
{
    return Made("fx/RainbowAfterBurst", BuildRainbowAfterBurst);
}

const Engine::Template* EffectTemplates::Butterfly()
{
    return Made("fx/Butterfly", BuildButterfly);
}

const Engine::Template* EffectTemplates::Projectile()
{
    return Made("fx/Projectile", BuildProjectile);
}

const Engine::Template* EffectTemplates::SlimerFood()
{
    return Made("fx/SlimerFood", BuildSlimerFood);
}

const Engine::Template* EffectTemplates::ItemUsingActivate()
{
    return Made("fx/ItemUsingActivate", BuildItemUsingActivate);
}

const Engine::Template* EffectTemplates::ItemUsingBurst()
{
    return Made("fx/ItemUsingBurst", BuildItemUsingBurst);
}

// Compares the name with every template's own, the colourless ones first. Calling the getters also
// makes any template not yet made, so a search may add to the store. A new effect must be listed
// here to be found by name.
const Engine::Template* EffectTemplates::Find(std::string_view name)
{
    const std::array<const Engine::Template*, 11> plain = {
        ElementBurst(), LineBurst(true), LineBurst(false), BombBurst(),         RainbowBurst(),   RainbowAfterBurst(),
        Butterfly(),    Projectile(),    SlimerFood(),     ItemUsingActivate(), ItemUsingBurst(),
    };
    for (const Engine::Template* prefab : plain) {
        if (prefab->Name() == name)
            return prefab;
    }
    for (int index = 1; index <= 6; ++index) {
        const auto color = static_cast<ElementColor>(index);
        // These getters cannot give null here, since the loop stays within the fruit colours; that
        // is why the names are read without a check.
        for (const Engine::Template* prefab :
             {ColouredBombBurst(color, false), ColouredBombBurst(color, true), ButterflyBurst(color)}) {
            if (prefab->Name() == name)
                return prefab;
        }
    }
    return nullptr;
}

// Rainbow and bonus projectiles get the same template, so they share a pool key unless the
// settings name their own. The piece burst, the rainbow's after-burst and the slimer's food have
// no link filled here.
void EffectTemplates::Install(ContentsSetting& contents)
{
    Fill(contents.m_fxCommonBombBurstPrefab, BombBurst());
    Fill(contents.m_fxHLineBombBurstPrefab, LineBurst(true));
    Fill(contents.m_fxVLineBombBurstPrefab, LineBurst(false));
    Fill(contents.m_fxRainbowProjectilePrefab, Projectile());
    Fill(contents.m_fxBonusProjectilePrefab, Projectile());
    Fill(contents.m_fxRainbowBurstPrefab, RainbowBurst());
    Fill(contents.m_fxButterflyPrefab, Butterfly());
    Fill(contents.m_fxItemUsingActivate, ItemUsingActivate());
    Fill(contents.m_fxItemUsingBurst, ItemUsingBurst());
    for (int index = 1; index <= 6; ++index) {
        const auto color = static_cast<ElementColor>(index);
        // The settings' arrays are indexed like the tables here: red, 1, goes to slot 0 and
        // orange, 6, to slot 5.
        const auto slot = static_cast<size_t>(index - 1);
        Fill(contents.m_fxBombNormalBurstPrefabs[slot], ColouredBombBurst(color, false));
        Fill(contents.m_fxBombDoubleBurstPrefabs[slot], ColouredBombBurst(color, true));
        Fill(contents.m_fxButterflyBurstPrefabs[slot], ButterflyBurst(color));
    }
}

} // namespace ZorvKel3::Effects
