#include "pieces/PieceTemplates.h"

#include "engine/assets/Template.h"
#include "engine/core/Enum.h"
#include "engine/input/Collider.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/elements/Colorable.h"
#include "pieces/elements/LineBomb.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/TurnPhaseProperties.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

namespace ZorvKel3 {

namespace {

using Engine::Object;

constexpr std::array<const char*, 6> COLOR_NAMES = {"red", "yellow", "green", "blue", "purple", "orange"};
// A cell is 1.5 units; a piece's art fills most of it.
constexpr float PIECE_SIZE = 1.4f;

const Engine::Sprite* Art(const std::string& name)
{
    return Engine::Sprites::Find(name);
}

Engine::SpriteRenderer& AddRenderer(Object& object, int layer, int order)
{
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(layer);
    renderer.SetOrderInLayer(order);
    return renderer;
}

template <class Kind>
void BuildColoured(Object& root, ZorvKel3::Type type)
{
    Object& body = Object::Create("Body", &root);
    Engine::SpriteRenderer& renderer = AddRenderer(body, PieceTemplates::PIECE_LAYER, static_cast<int>(type));
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(Engine::Vec2(PIECE_SIZE));
    root.AddComponent<Engine::Collider>().SetBox(Engine::Vec2(1.5f));
    auto& piece = root.AddComponent<Kind>();
    std::array<const Engine::Sprite*, 6> sprites{};
    for (size_t index = 0; index < sprites.size(); ++index)
        sprites[index] = Art(std::string("pieces/") + COLOR_NAMES[index]);
    piece.SetSprites(sprites);
    piece.SetBurstFxPrefab(Effects::EffectTemplates::ElementBurst());
    // Every special combines with every other when the two are swapped together; a bomb takes a line bomb.
    constexpr unsigned SPECIALS = (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 6);
    switch (type) {
    case ZorvKel3::Type::Normal:
        piece.SetScores(20, 0);
        break;
    case ZorvKel3::Type::HorLineBomb:
    case ZorvKel3::Type::VerLineBomb:
        piece.SetScores(60, 60);
        piece.SetCombinableFlags(SPECIALS & ~(1u << 4));
        break;
    case ZorvKel3::Type::Bomb:
        piece.SetScores(80, 80);
        piece.SetCombinableFlags(SPECIALS);
        break;
    default:
        break;
    }
}

std::unique_ptr<Engine::Template> MakeElement(ZorvKel3::Type type)
{
    const std::string name = "pieces/" + std::string(Engine::EnumName(type));
    switch (type) {
    case ZorvKel3::Type::Normal:
        return std::make_unique<Engine::CodeTemplate>(
            name, [](Object& root) { BuildColoured<Elements::Normal>(root, ZorvKel3::Type::Normal); });
    case ZorvKel3::Type::HorLineBomb:
        return std::make_unique<Engine::CodeTemplate>(
            name, [](Object& root) { BuildColoured<Elements::HorLineBomb>(root, ZorvKel3::Type::HorLineBomb); });
    case ZorvKel3::Type::VerLineBomb:
        return std::make_unique<Engine::CodeTemplate>(
            name, [](Object& root) { BuildColoured<Elements::VerLineBomb>(root, ZorvKel3::Type::VerLineBomb); });
    case ZorvKel3::Type::Bomb:
        return std::make_unique<Engine::CodeTemplate>(
            name, [](Object& root) { BuildColoured<Elements::Bomb>(root, ZorvKel3::Type::Bomb); });
    default:
        return nullptr;
    }
}

// A cell's art is drawn 110 pixels to the 1.5-unit cell; a wall's canvas is wider so that it reaches the edge.
constexpr float CELL_ART_PIXELS = 110;
constexpr float CELL_SIZE = 1.5f;

// The art of the layered kinds, by the layers left: "ice_1" is the last layer.
const Engine::Sprite* LayerArt(const char* stem, int count, int layers)
{
    return Art(std::string("cells/") + stem + "_" + std::to_string(std::clamp(count, 1, layers)));
}

// A property draws in the layer of its depth: a positive one lies on the floor, under the piece, the nearer the
// smaller; the others cover the piece, the nearer the more negative.
void PlaceByDepth(Engine::SpriteRenderer& renderer, PropertyType type)
{
    const int depth = Slots::PassiveProperty::FlagsOf(type).depth;
    if (depth > 0) {
        renderer.SetSortingLayer(PieceTemplates::FLOOR_LAYER);
        renderer.SetOrderInLayer(Slots::Property::MAX_DEPTH - depth);
    } else {
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(-depth);
    }
}

bool IsPartition(PropertyType type)
{
    return static_cast<int>(type) >= static_cast<int>(PropertyType::PartitionB) &&
           static_cast<int>(type) <= static_cast<int>(PropertyType::PartitionFull);
}

// One child for each wall of the kind, in the art of its side.
void BuildWalls(Object& root, PropertyType type)
{
    const Slots::PartitionWalls walls = Slots::PartitionWalls::OfKind(type);
    for (const auto& [standing, side] : {std::pair{walls.top, "top"}, std::pair{walls.bottom, "bottom"},
                                         std::pair{walls.left, "left"}, std::pair{walls.right, "right"}}) {
        if (!standing)
            continue;
        Object& wall = Object::Create(std::string("Wall_") + side, &root);
        Engine::SpriteRenderer& renderer = AddRenderer(wall, PieceTemplates::COVER_LAYER, 70);
        PieceTemplates::ShowCellArt(renderer, Art(std::string("cells/partition_") + side));
    }
}

std::unique_ptr<Engine::Template> MakeProperty(PropertyType type)
{
    const std::string name = "properties/" + std::string(Engine::EnumName(type));
    return std::make_unique<Engine::CodeTemplate>(name, [type](Object& root) {
        // The kinds that act in a turn phase carry their own class and art.
        if (Slots::BuildTurnPhaseProperty(root, type))
            return;
        if (type == PropertyType::Default) {
            Engine::SpriteRenderer& renderer = AddRenderer(root, PieceTemplates::FLOOR_LAYER, 0);
            renderer.SetSprite(Art("pieces/cell"));
            renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
            renderer.SetSize(Engine::Vec2(1.5f));
        } else if (IsPartition(type)) {
            BuildWalls(root, type);
        } else if (PieceTemplates::PropertySprite(type, 1, ElementColor::Red)) {
            // The sprite itself follows the count and the colour once the property is set up in its cell.
            Engine::SpriteRenderer& renderer = AddRenderer(root, 0, 0);
            PlaceByDepth(renderer, type);
        }
        root.AddComponent<Slots::PassiveProperty>();
    });
}

} // namespace

const Engine::Template* PieceTemplates::Element(ZorvKel3::Type type)
{
    static std::map<ZorvKel3::Type, std::unique_ptr<Engine::Template>> made;
    auto found = made.find(type);
    if (found == made.end())
        found = made.emplace(type, MakeElement(type)).first;
    return found->second.get();
}

const Engine::Sprite* PieceTemplates::PropertySprite(PropertyType type, int count, ElementColor color)
{
    switch (type) {
    case PropertyType::Ice:
        return LayerArt("ice", count, 3);
    case PropertyType::Wafer_floor:
        return LayerArt("wafer", count, 2);
    case PropertyType::Tower:
        return LayerArt("tower", count, 5);
    case PropertyType::Ruins:
        return LayerArt("ruins", count, 3);
    case PropertyType::Cage:
        return LayerArt("cage", count, 2);
    case PropertyType::Locked:
        return LayerArt("locked", count, 3);
    case PropertyType::Covered:
        return LayerArt("covered", count, 2);
    case PropertyType::HiddenCover:
        return LayerArt("hidden_cover", count, 2);
    case PropertyType::Breeding:
        return LayerArt("breeding", count, 3);
    case PropertyType::BreedingGenerator:
        return Art("cells/breeding_generator");
    case PropertyType::Block:
        return Art("cells/block");
    case PropertyType::Void:
        return Art("cells/void");
    case PropertyType::Fill:
        return Art("cells/fill");
    case PropertyType::Cracker:
    case PropertyType::Tunnel: {
        const int index = static_cast<int>(color) - static_cast<int>(ElementColor::Red);
        if (index < 0 || index >= static_cast<int>(COLOR_NAMES.size()))
            return nullptr;
        return Art(std::string("cells/") + COLOR_NAMES[static_cast<size_t>(index)] +
                   (type == PropertyType::Cracker ? "_cracker" : "_tunnel"));
    }
    default:
        return nullptr;
    }
}

void PieceTemplates::ShowCellArt(Engine::SpriteRenderer& renderer, const Engine::Sprite* sprite)
{
    renderer.SetSprite(sprite);
    if (!sprite)
        return;
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(sprite->size * (CELL_SIZE / CELL_ART_PIXELS));
}

const Engine::Template* PieceTemplates::Property(PropertyType type)
{
    static std::map<PropertyType, std::unique_ptr<Engine::Template>> made;
    auto found = made.find(type);
    if (found == made.end())
        found = made.emplace(type, MakeProperty(type)).first;
    return found->second.get();
}

} // namespace ZorvKel3
