/*
 * Builds four small particle effects in code, plays them from a pool, and places property sprites
 * in the layer that fits their depth. A request to play fetches the template of its kind, which is
 * made on first use and kept in a static array. The template's builder adds one or two particle
 * systems under the root and hands them to the player as tint targets. Scale and colour are then
 * set for that one showing.
 */
#include "pieces/slots/PropertyFx.h"

#include "engine/assets/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "framework/pool/EffectPlayers.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/slots/Property.h"

#include <array>
#include <memory>

namespace ZorvKel3::Slots {

namespace {

using Engine::Object;
using Engine::ParticleSystem;

// Effects are drawn over the board's covers.
constexpr int FX_LAYER = PieceTemplates::COVER_LAYER + 5;

// Adds a child that throws out all its particles at time 0. Lifetime, speed and size are upper
// bounds: a lifetime of 0.5 gives particles that live 0.3 to 0.5 seconds. The system is returned
// so that the caller can override these defaults.
ParticleSystem& AddBurst(Object& root, const char* sprite, int count, float lifetime, float speed, float size)
{
    auto& system = Object::Create(sprite, &root).AddComponent<ParticleSystem>();
    system.SetSortingLayer(FX_LAYER);
    system.SetParticleSprite(PropertyFx::Art(std::string("fx/") + sprite));
    Engine::ParticleMain& main = system.Main();
    // As long as the longest particle life, so the burst has died out when the duration ends.
    main.duration = lifetime;
    main.looping = false;
    main.startLifetime = Engine::ParticleValue::Between(lifetime * 0.6f, lifetime);
    main.startSpeed = Engine::ParticleValue::Between(speed * 0.5f, speed);
    main.startSize = Engine::ParticleValue::Between(size * 0.6f, size);
    main.startRotation = Engine::ParticleValue::Between(0, 360);
    main.maxParticles = count;
    system.Emission().rateOverTime = 0;
    system.Emission().bursts = {{0, count}};
    system.Shape().kind = Engine::ParticleShapeKind::Circle;
    system.Shape().radius = 0.3f;
    // White leaves the hue to the tint. Alpha stays full for the first 60 percent of a particle's
    // life, then falls to zero.
    system.ColorOverLifetime() =
        Engine::Gradient({{0, Engine::Color::WHITE}, {1, Engine::Color::WHITE}}, {{0, 1}, {0.6f, 1}, {1, 0}});
    system.SizeOverLifetime() = Engine::Curve::Linear(1, 0.3f);
    return system;
}

std::unique_ptr<Engine::Template> Make(PropertyFx::Kind kind)
{
    // The kind is captured by value, since the builder may run long after Make has returned. Its
    // number keeps the four template names apart.
    return std::make_unique<Engine::CodeTemplate>(
        "fx/property/" + std::to_string(static_cast<int>(kind)), [kind](Object& root) {
            std::vector<ParticleSystem*> tinted;
            switch (kind) {
            case PropertyFx::Kind::Sparkle:
                tinted.push_back(&AddBurst(root, "sparkle", 10, 0.5f, 5, 0.5f));
                break;
            case PropertyFx::Kind::Stars: {
                ParticleSystem& stars = AddBurst(root, "sparkle_star", 12, 0.9f, 4, 0.7f);
                // Opposite in sign to the pull on the Puff drops, so the stars drift the other
                // way.
                stars.Main().gravity = -3;
                tinted.push_back(&stars);
                tinted.push_back(&AddBurst(root, "sparkle", 8, 0.6f, 6, 0.4f));
                break;
            }
            case PropertyFx::Kind::Ring: {
                ParticleSystem& ring = AddBurst(root, "ring", 1, 0.45f, 0, 1);
                // Replaces the shrinking curve from AddBurst: the single particle has speed 0 and
                // grows from 0.4 to 3 times its size.
                ring.SizeOverLifetime() = Engine::Curve::Linear(0.4f, 3);
                ring.Main().startRotation = 0;
                tinted.push_back(&ring);
                tinted.push_back(&AddBurst(root, "sparkle", 8, 0.5f, 6, 0.45f));
                break;
            }
            case PropertyFx::Kind::Puff: {
                ParticleSystem& drops = AddBurst(root, "drop", 14, 0.7f, 4, 0.8f);
                drops.Main().gravity = 4;
                tinted.push_back(&drops);
                tinted.push_back(&AddBurst(root, "ring", 1, 0.4f, 0, 2));
                break;
            }
            }
            root.AddComponent<ZorvFrame::ParticleSystemPlayer>().SetColoringTargets(std::move(tinted));
        });
}

} // namespace

const Engine::Template* PropertyFx::Template(Kind kind)
{
    // Indexed by the enum value, so a new kind needs a larger array. The returned pointer stays
    // valid because the array is static and a filled entry is not replaced.
    static std::array<std::unique_ptr<Engine::Template>, 4> made;
    std::unique_ptr<Engine::Template>& slot = made[static_cast<size_t>(kind)];
    if (!slot)
        slot = Make(kind);
    return slot.get();
}

void PropertyFx::Play(Kind kind, Engine::Vec3 position, Engine::Color color, float scale)
{
    auto* player = ZorvFrame::ObjectPoolManager::InstantiateVfx<ZorvFrame::ParticleSystemPlayer>(
        Template(kind), Engine::Vec3(position.x, position.y, position.z - 1));
    if (!player)
        return;
    // Set on each showing, as a pooled player may still have the scale of its last use.
    player->Owner().SetLocalScale(scale);
    player->PlayWithColor(color);
}

const Engine::Sprite* PropertyFx::Art(const std::string& name)
{
    return Engine::Sprites::Find(name);
}

void PropertyFx::ShowArt(Engine::SpriteRenderer& renderer, const Engine::Sprite* sprite)
{
    PieceTemplates::ShowCellArt(renderer, sprite);
}

Engine::SpriteRenderer& PropertyFx::AddArt(Object& parent, const std::string& name, const std::string& sprite,
                                           int depth, int order)
{
    Object& object = Object::Create(name, &parent);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    // Positive depths lie in the floor layer, where a greater depth gives a lower order and is
    // drawn first. Zero and negative depths lie in the cover layer: depth -2 with order 1 gives 3.
    if (depth > 0) {
        renderer.SetSortingLayer(PieceTemplates::FLOOR_LAYER);
        renderer.SetOrderInLayer(Property::MAX_DEPTH - depth + order);
    } else {
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(-depth + order);
    }
    // An empty name adds the renderer without a sprite, and ShowArt can set one later.
    ShowArt(renderer, sprite.empty() ? nullptr : Art(sprite));
    return renderer;
}

} // namespace ZorvKel3::Slots
