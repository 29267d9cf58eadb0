#include "pieces/PieceTemplates.h"

#include "engine/assets/Template.h"
#include "engine/core/Enum.h"
#include "engine/input/Collider.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "pieces/elements/Colorable.h"
#include "pieces/elements/LineBomb.h"
#include "pieces/slots/Property.h"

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

std::unique_ptr<Engine::Template> MakeProperty(PropertyType type)
{
    const std::string name = "properties/" + std::string(Engine::EnumName(type));
    return std::make_unique<Engine::CodeTemplate>(name, [type](Object& root) {
        if (type == PropertyType::Default) {
            Engine::SpriteRenderer& renderer = AddRenderer(root, PieceTemplates::FLOOR_LAYER, 0);
            renderer.SetSprite(Art("pieces/cell"));
            renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
            renderer.SetSize(Engine::Vec2(1.5f));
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

const Engine::Template* PieceTemplates::Property(PropertyType type)
{
    static std::map<PropertyType, std::unique_ptr<Engine::Template>> made;
    auto found = made.find(type);
    if (found == made.end())
        found = made.emplace(type, MakeProperty(type)).first;
    return found->second.get();
}

} // namespace ZorvKel3
