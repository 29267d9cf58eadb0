/*
 * Builds the templates for the board's pieces and cell properties in code, without data files. A
 * request for a kind finds its template in a static map or makes it there, and the template holds
 * a function that fills an empty root object with child renderers, a collider and the component
 * that gives the kind its behaviour. Sprites are found by names put together from folder, colour,
 * kind and layer, so the spelling of these strings ties the code to the atlas. Renderers of kinds
 * whose look depends on colour or count are built without a sprite, and PropertySprite picks the
 * one a property needs. Draw order comes from the piece's type value or the property's depth,
 * which keeps overlays, covers and walls stacked the same way on every cell.
 */
#include "pieces/PieceTemplates.h"

#include "content/ContentsSetting.h"
#include "engine/assets/Template.h"
#include "engine/core/Enum.h"
#include "engine/input/Collider.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/text/TextRenderer.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/elements/BoardKinds.h"
#include "pieces/elements/Butterfly.h"
#include "pieces/elements/Colorable.h"
#include "pieces/elements/Key.h"
#include "pieces/elements/LineBomb.h"
#include "pieces/elements/Obscured.h"
#include "pieces/elements/Rainbow.h"
#include "pieces/elements/Slimer.h"
#include "pieces/elements/TurnPhaseElements.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/PropertyBurst.h"
#include "pieces/slots/TurnPhaseProperties.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace ZorvKel3 {

namespace {

using Engine::Object;

// The order is a contract: the sprite arrays built here are indexed by it, and PropertySprite
// takes a colour's distance from ElementColor::Red as the index. Red must therefore stay at 0,
// yellow at 1 and so on, in step with ElementColor.
constexpr std::array<const char*, 6> COLOR_NAMES = {"red", "yellow", "green", "blue", "purple", "orange"};
// A cell is 1.5 units; a piece's art fills most of it.
constexpr float PIECE_SIZE = 1.4f;

// The build functions call this while they run, so the atlas folder must be set by then; main sets
// it before it loads the first scene.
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

using T = ZorvKel3::Type;

// Turns a kind into one bit of a mask: a kind with the value 3 gives 1 << 3 = 8. The value must be
// smaller than the number of bits in an unsigned, since a larger shift is undefined.
constexpr unsigned Bit(T type)
{
    return 1u << static_cast<unsigned>(type);
}

// What each kind takes when the two are swapped together. Every two specials combine, each pair one way round only,
// so that the piece that runs the combined effect is the one that receives it: a bomb takes a line bomb, a
// butterfly takes line bombs, bombs and butterflies, and a rainbow takes every kind whose colour or special it can
// spread.
constexpr unsigned LINE_BOMBS = Bit(T::HorLineBomb) | Bit(T::VerLineBomb);
// A line bomb does not list the bomb, while the bomb lists both line bombs; that is how a mixed
// pair gets a single receiver. Two line bombs in either direction accept each other.
constexpr unsigned LINE_BOMB_TAKES = LINE_BOMBS;
constexpr unsigned BOMB_TAKES = LINE_BOMBS | Bit(T::Bomb);
// Neither line bombs nor bombs name the butterfly in their own masks, so in a mixed pair the
// butterfly is the receiver. Adding the bit on the other side too would give the pair two
// receivers.
constexpr unsigned BUTTERFLY_TAKES = LINE_BOMBS | Bit(T::Bomb) | Bit(T::Butterfly);
// The only mask with Normal in it, so a rainbow also combines with a plain piece. Destroyer, Prop,
// Obstacle, Layered and the collectibles are left out. No other mask here holds the Rainbow bit.
constexpr unsigned RAINBOW_TAKES = Bit(T::Normal) | LINE_BOMBS | Bit(T::Bomb) | Bit(T::Rainbow) | Bit(T::Butterfly) |
                                   Bit(T::Jumper) | Bit(T::TimeBomb) | Bit(T::Obscured) | Bit(T::Changeable) |
                                   Bit(T::Slimer) | Bit(T::Key);

// The art of a coloured kind: the plain fruit, or the special drawn over it.
std::string ColouredArt(T type, const char* color, bool blink)
{
    // The blink suffix goes on last, after the kind's own: a red bomb is "specials/red_bomb", and
    // blinking "specials/red_bomb_blink". A kind without a case falls back to the plain fruit,
    // "pieces/red".
    std::string name;
    switch (type) {
    case T::HorLineBomb:
        name = std::string("specials/") + color + "_line_h";
        break;
    case T::VerLineBomb:
        name = std::string("specials/") + color + "_line_v";
        break;
    case T::Bomb:
        name = std::string("specials/") + color + "_bomb";
        break;
    case T::Butterfly:
        name = std::string("specials/") + color + "_butterfly";
        break;
    default:
        name = std::string("pieces/") + color;
        break;
    }
    return blink ? name + "_blink" : name;
}

// The body of the plain piece and the specials. It gets no sprite, because the colour is not known
// yet; the piece component receives its sprites afterwards.
Engine::SpriteRenderer& AddBody(Object& root, T type)
{
    Object& body = Object::Create("Body", &root);
    Engine::SpriteRenderer& renderer = AddRenderer(body, PieceTemplates::PIECE_LAYER, static_cast<int>(type));
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(Engine::Vec2(PIECE_SIZE));
    // The collider sits on the root and is as wide as a cell, 1.5 units against 1.4 for the art,
    // so the boxes of neighbouring pieces meet and leave no dead strip between them.
    root.AddComponent<Engine::Collider>().SetBox(Engine::Vec2(1.5f));
    return renderer;
}

// Kind is the component class and `type` chooses art, scores and flags, so the two must be passed
// as a matching pair; nothing here checks that they agree. The body is made before the component
// and its sprites are set.
template <class Kind>
void BuildColoured(Object& root, T type)
{
    AddBody(root, type);
    auto& piece = root.AddComponent<Kind>();
    std::array<const Engine::Sprite*, 6> sprites{};
    std::array<const Engine::Sprite*, 6> blinks{};
    // All six colours are loaded into the one template, so a piece can take or change its colour
    // without another template.
    for (size_t index = 0; index < sprites.size(); ++index) {
        sprites[index] = Art(ColouredArt(type, COLOR_NAMES[index], false));
        blinks[index] = Art(ColouredArt(type, COLOR_NAMES[index], true));
    }
    piece.SetSprites(sprites);
    piece.SetBurstFxPrefab(Effects::EffectTemplates::ElementBurst());
    switch (type) {
    case T::Normal:
        piece.SetScores(20, 0);
        piece.SetCategory(Category::Normal);
        break;
    case T::HorLineBomb:
    case T::VerLineBomb:
        piece.SetScores(60, 60);
        piece.SetCombinableFlags(LINE_BOMB_TAKES);
        piece.SetCategory(Category::LineBomb);
        break;
    case T::Bomb:
        piece.SetScores(80, 80);
        piece.SetCombinableFlags(BOMB_TAKES);
        piece.SetCategory(Category::Bomb);
        break;
    case T::Butterfly:
        piece.SetScores(60, 60);
        piece.SetCategory(Category::Butterfly);
        piece.SetCombinableFlags(BUTTERFLY_TAKES);
        // The test is made at compile time. For any other Kind the call is discarded, so those
        // classes need no SetBlinkSprites and the template still compiles for them.
        if constexpr (std::is_same_v<Kind, Elements::Butterfly>)
            piece.SetBlinkSprites(blinks);
        break;
    default:
        break;
    }
}

// The piece kinds beyond the plain piece and the specials. Each draws from the kinds atlas; a coloured kind's art
// is named after the colour, as "kinds/red_jumper".
std::string KindArtName(size_t colour, const char* stem)
{
    return std::string("kinds/") + COLOR_NAMES[colour] + "_" + stem;
}

// A child that shows one sprite at the piece's size times `scale`, drawn `order` steps above (or below) the body.
Engine::SpriteRenderer& AddOverlay(Object& parent, const char* name, const Engine::Sprite* sprite, float scale,
                                   int order)
{
    Object& object = Object::Create(name, &parent);
    // The order goes to the renderer as it is. Callers add the body's own order themselves, such
    // as type * 4 - 1 for a ring that lies just beneath the body.
    Engine::SpriteRenderer& renderer = AddRenderer(object, PieceTemplates::PIECE_LAYER, order);
    renderer.SetSprite(sprite);
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    // The scale widens the drawn size and leaves the object's transform alone: 1.2 gives 1.4 * 1.2
    // = 1.68 units, a ring that shows around the body.
    renderer.SetSize(Engine::Vec2(PIECE_SIZE * scale));
    return renderer;
}

// The body and collider that every kind has, showing `sprite`.
Engine::SpriteRenderer& BuildBody(Object& root, ZorvKel3::Type type, const Engine::Sprite* sprite)
{
    Object& body = Object::Create("Body", &root);
    // Bodies of neighbouring type values lie four orders apart, which leaves three free steps for
    // overlays. A kind with the value 10 has its body at 40 and may draw at 41 to 43 before the
    // next kind's body at 44.
    Engine::SpriteRenderer& renderer = AddRenderer(body, PieceTemplates::PIECE_LAYER, static_cast<int>(type) * 4);
    renderer.SetSprite(sprite);
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(Engine::Vec2(PIECE_SIZE));
    root.AddComponent<Engine::Collider>().SetBox(Engine::Vec2(1.5f));
    return renderer;
}

// The six colours' art of a kind.
std::array<const Engine::Sprite*, 6> KindArt(const char* stem)
{
    std::array<const Engine::Sprite*, 6> sprites{};
    for (size_t index = 0; index < sprites.size(); ++index)
        sprites[index] = Art(KindArtName(index, stem));
    return sprites;
}

// Shared by the coloured kinds outside the plain piece and the specials. The body starts with a
// null sprite, since all six colours are handed to the piece and one is shown later. The piece is
// returned so that the caller can add what only its kind has, such as blink sprites.
template <class Kind>
Kind& BuildColouredKind(Object& root, ZorvKel3::Type type, const char* stem, Category category, SpawnType spawn,
                        int score)
{
    BuildBody(root, type, nullptr);
    auto& piece = root.AddComponent<Kind>();
    std::array<const Engine::Sprite*, 6> sprites{};
    for (size_t index = 0; index < sprites.size(); ++index)
        sprites[index] = Art(KindArtName(index, stem));
    piece.SetSprites(sprites);
    piece.SetCategory(category);
    piece.SetSpawnType(spawn);
    piece.SetScores(score, score);
    // Juice and seeds in the piece's colour.
    piece.SetBurstFxPrefab(Effects::EffectTemplates::ElementBurst());
    return piece;
}

// For kinds without a colour: the one sprite goes straight onto the body. `art` is the name
// without its "kinds/" folder, which is added here. Unlike the coloured kinds, these get no burst
// effect from this function.
template <class Kind>
Kind& BuildPlainKind(Object& root, ZorvKel3::Type type, const std::string& art, Category category, SpawnType spawn,
                     int score)
{
    BuildBody(root, type, Art("kinds/" + art));
    auto& piece = root.AddComponent<Kind>();
    piece.SetCategory(category);
    piece.SetSpawnType(spawn);
    piece.SetScores(score, score);
    return piece;
}

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x7d1230 has the bytes 125, 18 and 48
// and becomes about 0.49, 0.07 and 0.19.
constexpr Engine::Color Rgb(unsigned rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
            static_cast<float>(rgb & 0xff) / 255, 1};
}

// Stacks its parts around the body's order: the warning ring one step below, the count two above
// and the spark three above, so the spark is never hidden by the digits. The six text colours at
// the end follow the order of COLOR_NAMES.
void BuildTimeBomb(Object& root)
{
    // In this function T is a value and hides the alias T for the enum, so other kinds have to be
    // written out in full here.
    constexpr auto T = ZorvKel3::Type::TimeBomb;
    // The body comes first: a piece shows its sprite on the first renderer among its children.
    auto& bomb =
        BuildColouredKind<Elements::TimeBomb>(root, T, "time_bomb", Category::TimeBomb, SpawnType::TimeBomb, 20);
    Object& warning = Object::Create("Warning", &root);
    AddOverlay(warning, "Ring", Art("kinds/time_bomb_warning"), 1.2f, static_cast<int>(T) * 4 - 1);
    // The count sits in the paper window on the bomb's face.
    Object& count = Object::Create("Count", &root);
    count.SetLocalPosition(Engine::Vec3(0, -0.1f, -0.01f));
    auto& text = count.AddComponent<Engine::TextRenderer>();
    text.SetSortingLayer(PieceTemplates::PIECE_LAYER);
    text.SetOrderInLayer(static_cast<int>(T) * 4 + 2);
    Engine::TextStyle style;
    style.size = 26;
    style.minSize = 14;
    style.wrap = false;
    text.SetStyle(style);
    text.SetBoxSize(Engine::Vec2(0.5f, 0.3f));
    Object& blink = Object::Create("Blink", &root);
    blink.SetLocalPosition(Engine::Vec3(0.5f, 0.62f, -0.02f));
    AddOverlay(blink, "Spark", Art("fx/sparkle_star"), 0.35f, static_cast<int>(T) * 4 + 3);
    // The count is written in the dark of the bomb's own fruit.
    bomb.SetTextColors({Rgb(0x7d1230), Rgb(0x9a5a06), Rgb(0x24601c), Rgb(0x173a85), Rgb(0x44197a), Rgb(0x8c3508)});
}

void BuildSlimer(Object& root)
{
    constexpr auto T = ZorvKel3::Type::Slimer;
    constexpr int ORDER = static_cast<int>(T) * 4;
    auto& slimer = BuildColouredKind<Elements::Slimer>(root, T, "slimer", Category::Predator, SpawnType::None, 0);
    Object& full = Object::Create("Full", &root);
    AddOverlay(full, "Ring", Art("kinds/slimer_full"), 1.25f, ORDER - 1);
    // The lookup by name relies on BuildColouredKind having just made a child called "Body", and
    // the result is used without a check. Renaming that child in BuildBody would break this line.
    Object& body = *root.Find("Body");
    // The face hangs on the body and not on the root, so it moves with the body. Its sprite is
    // null for now because it depends on the colour; SetFaceSprites below supplies all six.
    AddOverlay(body, "Face", nullptr, 1, ORDER + 1);
    AddOverlay(body, "Sleeping", Art("kinds/slimer_sleep"), 1, ORDER + 1);
    Object& focus = Object::Create("Focus", &root);
    focus.SetLocalPosition(Engine::Vec3(0, 0, -0.05f));
    AddOverlay(focus, "Brackets", Art("kinds/slimer_focus"), 1.1f, ORDER + 3);
    std::array<const Engine::Sprite*, 6> faces{};
    for (size_t index = 0; index < faces.size(); ++index)
        faces[index] = Art(KindArtName(index, "slimer_face"));
    slimer.SetFaceSprites(faces);
    slimer.SetTrailPrefab(Effects::EffectTemplates::SlimerFood());
}

// Covers the kinds that draw from the kinds atlas and returns null for the rest, which tells
// MakeElement to go on with the plain piece and the specials.
std::unique_ptr<Engine::Template> MakeKind(const std::string& name, ZorvKel3::Type type)
{
    using T = ZorvKel3::Type;
    // Holding the name by reference is fine here, since `make` is called only before this function
    // returns. The build functions passed to it are kept for later, so they must not refer to
    // locals of this function.
    auto make = [&name](std::function<void(Object&)> build) {
        return std::make_unique<Engine::CodeTemplate>(name, std::move(build));
    };
    switch (type) {
    case T::Jumper:
        return make([](Object& root) {
            BuildColouredKind<Elements::Jumper>(root, T::Jumper, "jumper", Category::Jumper, SpawnType::Jumper, 20)
                .SetBlinkSprites(KindArt("jumper_blink"));
        });
    case T::TimeBomb:
        return make(BuildTimeBomb);
    case T::Obscured:
        return make([](Object& root) {
            BuildColouredKind<Elements::Obscured>(root, T::Obscured, "obscured", Category::Obscured,
                                                  SpawnType::Obscured, 20);
        });
    case T::Changeable:
        return make([](Object& root) {
            BuildColouredKind<Elements::Changeable>(root, T::Changeable, "changeable", Category::Changeable,
                                                    SpawnType::Changeable, 20)
                .SetBlinkSprites(KindArt("changeable_blink"));
        });
    case T::Slimer:
        return make(BuildSlimer);
    case T::Key:
        return make([](Object& root) {
            BuildColouredKind<Elements::Key>(root, T::Key, "key", Category::Key, SpawnType::Key, 20);
        });
    case T::Destroyer:
        return make([](Object& root) {
            auto& bee = BuildPlainKind<Elements::Destroyer>(root, T::Destroyer, "destroyer", Category::Destroyer,
                                                            SpawnType::None, 0);
            // These calls follow BuildPlainKind because they need the finished component. The open
            // and the blinking sprite are given as a pair, as this kind has no colours to choose
            // between.
            bee.SetProjectilePrefab(Effects::EffectTemplates::Projectile());
            bee.SetSprites(Art("kinds/destroyer"), Art("kinds/destroyer_blink"));
        });
    case T::Prop:
        return make([](Object& root) {
            BuildPlainKind<Elements::Prop>(root, T::Prop, "prop", Category::Prop, SpawnType::Prop, 40);
        });
    case T::Obstacle:
        return make([](Object& root) {
            BuildPlainKind<Elements::Obstacle>(root, T::Obstacle, "obstacle_2", Category::Obstacle, SpawnType::Obstacle,
                                               40);
        });
    case T::Layered:
        return make([](Object& root) {
            auto& rock = BuildPlainKind<Elements::Layered>(root, T::Layered, "layered_3", Category::Layered,
                                                           SpawnType::Layered, 40);
            // The sprites go in from the last layer to the first, so index 0 is "layered_1". The
            // body already shows "layered_3", the full piece.
            rock.SetLayeredSprites({Art("kinds/layered_1"), Art("kinds/layered_2"), Art("kinds/layered_3")});
        });
    default:
        break;
    }
    if (Elements::Element::IsCollectibles(type)) {
        // Needs the collection values to follow each other in the enum. Collection01 gives 1 and
        // "collection_01", the value two after it gives 3 and "collection_03". The zero is fixed
        // text, so the names fit numbers from 1 to 9.
        const int number = static_cast<int>(type) - static_cast<int>(T::Collection01) + 1;
        // Both values are captured by copy, because the function runs after MakeKind has returned.
        return make([type, number](Object& root) {
            BuildPlainKind<Elements::Collection>(root, type, "collection_0" + std::to_string(number),
                                                 Category::Collection, SpawnType::Collection, 100);
        });
    }
    return nullptr;
}

// Uses the same body as the specials but has no colour, so it takes one sprite and its blink where
// the others take arrays of six.
void BuildRainbow(Object& root)
{
    AddBody(root, T::Rainbow);
    auto& piece = root.AddComponent<Elements::Rainbow>();
    piece.SetSprites(Art("specials/rainbow"), Art("specials/rainbow_blink"));
    piece.SetBurstFxPrefab(Effects::EffectTemplates::ElementBurst());
    // Each cell that its sweep hits earns this score.
    piece.SetScores(40, 40);
    piece.SetCombinableFlags(RAINBOW_TAKES);
    piece.SetCategory(Category::Rainbow);
}

// Asks MakeKind first and then handles the plain piece and the specials. The result is null for a
// type that neither knows, and Element passes that null on.
std::unique_ptr<Engine::Template> MakeElement(ZorvKel3::Type type)
{
    const std::string name = "pieces/" + std::string(Engine::EnumName(type));
    if (auto kind = MakeKind(name, type))
        return kind;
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
    case ZorvKel3::Type::Rainbow:
        return std::make_unique<Engine::CodeTemplate>(name, [](Object& root) { BuildRainbow(root); });
    case ZorvKel3::Type::Butterfly:
        return std::make_unique<Engine::CodeTemplate>(
            name, [](Object& root) { BuildColoured<Elements::Butterfly>(root, ZorvKel3::Type::Butterfly); });
    default:
        return nullptr;
    }
}

// A cell's art is drawn 110 pixels to the 1.5-unit cell; a wall's canvas is wider so that it reaches the edge.
constexpr float CELL_ART_PIXELS = 110;
constexpr float CELL_SIZE = 1.5f;

// The layered kinds, the stem of their art and how many layers it draws.
struct LayeredArt {
    // One row serves both LayerCount and PropertySprite. A new row needs art for each layer,
    // numbered from 1 up to `layers`.
    PropertyType type;
    const char* stem;
    int layers;
};
constexpr LayeredArt LAYERED_ART[] = {
    {PropertyType::Ice, "ice", 3},           {PropertyType::Wafer_floor, "wafer", 2},
    {PropertyType::Tower, "tower", 5},       {PropertyType::Ruins, "ruins", 3},
    {PropertyType::Cage, "cage", 2},         {PropertyType::Locked, "locked", 3},
    {PropertyType::Covered, "covered", 2},   {PropertyType::HiddenCover, "hidden_cover", 2},
    {PropertyType::Breeding, "breeding", 3},
};

// The art of the layered kinds, by the layers left: "ice_1" is the last layer.
const Engine::Sprite* LayerArt(const char* stem, int count, int layers)
{
    // The clamp keeps a count outside the drawn range on existing art: with three layers of ice, 5
    // shows "ice_3" and 0 shows "ice_1".
    return Art(std::string("cells/") + stem + "_" + std::to_string(std::clamp(count, 1, layers)));
}

// A property draws in the layer of its depth: a positive one lies on the floor, under the piece, the nearer the
// smaller; the others cover the piece, the nearer the more negative.
void PlaceByDepth(Engine::SpriteRenderer& renderer, PropertyType type)
{
    // The sign picks the layer and the size picks the order. On the floor, depth 1 gets MAX_DEPTH
    // - 1 and lies over depth 3 with MAX_DEPTH - 3; among the covers, -2 gets order 2 and lies
    // over -1 with order 1. A depth of 0 counts as a cover.
    const int depth = Slots::PassiveProperty::FlagsOf(type).depth;
    if (depth > 0) {
        renderer.SetSortingLayer(PieceTemplates::FLOOR_LAYER);
        renderer.SetOrderInLayer(Slots::Property::MAX_DEPTH - depth);
    } else {
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(-depth);
    }
}

// Tests a range of enum values with both ends included, so the partition kinds must stay together
// between PartitionB and PartitionFull, with no other kind among them.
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
        // The fixed order 70 takes the place of one from the depth. It stays below the ghost,
        // which uses 80 in the same layer.
        Engine::SpriteRenderer& renderer = AddRenderer(wall, PieceTemplates::COVER_LAYER, 70);
        PieceTemplates::ShowCellArt(renderer, Art(std::string("cells/partition_") + side));
    }
}

// A renderer on the root that shows the kind's art, drawn in the layer of its depth.
Engine::SpriteRenderer& AddArt(Object& root, PropertyType type)
{
    // The two zeros are placeholders that PlaceByDepth replaces at once. The renderer has no
    // sprite when it is returned.
    Engine::SpriteRenderer& renderer = AddRenderer(root, 0, 0);
    PlaceByDepth(renderer, type);
    return renderer;
}

// The tile receives both floor sprites and picks between them, so the root renderer is sized to a
// full cell here without knowing its sprite.
void BuildFloor(Object& root)
{
    Engine::SpriteRenderer& renderer = AddRenderer(root, PieceTemplates::FLOOR_LAYER, 0);
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(Engine::Vec2(CELL_SIZE));
    Object& glow = Object::Create("Blink", &root);
    Engine::SpriteRenderer& blink = AddRenderer(glow, PieceTemplates::FLOOR_LAYER, 1);
    PieceTemplates::ShowCellArt(blink, Art("cells/cell_blink"));
    // The glow starts switched off and is handed to the tile below, so a new cell does not show
    // it.
    blink.SetEnabled(false);
    auto& tile = root.AddComponent<Slots::Default>();
    tile.SetDefaultRenderer(&renderer);
    tile.SetSprites(Art("pieces/cell_alt"), Art("pieces/cell"), &blink);
}

void BuildPartition(Object& root, PropertyType type)
{
    BuildWalls(root, type);
    // Read from the same source as the drawn walls in BuildWalls, so the sides that are seen and
    // the sides the component knows are the same.
    const Slots::PartitionWalls walls = Slots::PartitionWalls::OfKind(type);
    root.AddComponent<Slots::Partition>().SetWalls(walls.top, walls.bottom, walls.left, walls.right);
}

// The chute with what it makes, and a cog in its corner that turns as a piece comes out.
void BuildGenerator(Object& root, PropertyType type)
{
    AddArt(root, type);
    Object& anchor = Object::Create("Cog", &root);
    anchor.SetLocalPosition(Engine::Vec3(0.5f, -0.5f, -0.01f));
    // Cog art 110 pixels wide would come out at 1.5 * 0.32 = 0.48 units. Centred 0.5 from the
    // middle it spans 0.26 to 0.74, just inside the cell's edge at 0.75.
    anchor.SetLocalScale(0.32f);
    Engine::SpriteRenderer& cog = AddRenderer(anchor, PieceTemplates::COVER_LAYER, 1);
    PieceTemplates::ShowCellArt(cog, Art("cells/generator_cog"));
    auto& generator = root.AddComponent<Slots::Generator>();
    generator.SetSpawnable(Slots::Generator::SpawnableOf(type));
    generator.SetActionAnchor(&anchor);
}

void BuildWarp(Object& root, PropertyType type)
{
    Engine::SpriteRenderer& renderer = AddArt(root, type);
    // The renderer is registered with the component because the warp's colour is not known while
    // the template is built.
    root.AddComponent<Slots::Warp>().AddColorableSprite(renderer);
}

// What breaking each obstacle is worth, and the colour its score floats in.
struct PropertyScore {
    PropertyType type;
    int score;
    Engine::Color color;
};
constexpr PropertyScore PROPERTY_SCORES[] = {
    {PropertyType::Ice, 100, {0.62f, 0.86f, 1, 1}},          {PropertyType::Cage, 100, {0.85f, 0.6f, 0.35f, 1}},
    {PropertyType::Covered, 100, {0.95f, 0.62f, 0.3f, 1}},   {PropertyType::Tower, 150, {0.8f, 0.55f, 0.35f, 1}},
    {PropertyType::Ruins, 150, {0.75f, 0.78f, 0.82f, 1}},    {PropertyType::Wafer_floor, 100, {0.95f, 0.8f, 0.55f, 1}},
    {PropertyType::Breeding, 120, {0.95f, 0.45f, 0.6f, 1}},  {PropertyType::Cracker, 100, {0.5f, 0.5f, 0.5f, 1}},
    {PropertyType::HiddenCover, 50, {0.6f, 0.8f, 0.45f, 1}},
};

// A kind without a row in the table is left as its class set it up; no zero is written over its
// score.
void SetScore(Slots::Property& property, PropertyType type)
{
    for (const PropertyScore& row : PROPERTY_SCORES) {
        if (row.type == type) {
            property.SetScoreAtDestory(row.score);
            property.SetScoreColor(row.color);
        }
    }
}

// Always returns a template, whatever the type, because the choice between the kinds is made
// inside the build function. The order of the tests matters: BuildTurnPhaseProperty goes first
// and, when it returns true, has built the whole object. What no test claims becomes a
// PassiveProperty.
std::unique_ptr<Engine::Template> MakeProperty(PropertyType type)
{
    const std::string name = "properties/" + std::string(Engine::EnumName(type));
    return std::make_unique<Engine::CodeTemplate>(name, [type](Object& root) {
        // The kinds that act in a turn phase carry their own class and art.
        if (Slots::BuildTurnPhaseProperty(root, type))
            return;
        if (type == PropertyType::Default) {
            BuildFloor(root);
            return;
        }
        if (IsPartition(type)) {
            BuildPartition(root, type);
            return;
        }
        if (Slots::Generator::IsGenerator(type)) {
            BuildGenerator(root, type);
            return;
        }
        if (type == PropertyType::WarpEntrance || type == PropertyType::WarpExit) {
            BuildWarp(root, type);
            return;
        }
        // The sprite itself follows the count and the colour once the property is set up in its cell.
        if (PieceTemplates::PropertySprite(type, 1, ElementColor::Red))
            AddArt(root, type);
        // A kind that stands where a piece would is pressed itself, as an item's target.
        const Slots::PassiveProperty::Flags& flags = Slots::PassiveProperty::FlagsOf(type);
        // Both flags count: a kind that lets a piece stand in the cell gets no box of its own, and
        // neither does one that cannot be destroyed.
        if (!flags.elementPlaceable && flags.destroyable)
            root.AddComponent<Engine::Collider>().SetBox(Engine::Vec2(CELL_SIZE));
        auto& property = root.AddComponent<Slots::PassiveProperty>();
        SetScore(property, type);
        // Ruins and covers crumble with the sound of a peeled layer.
        if (type == PropertyType::Ruins || type == PropertyType::HiddenCover)
            property.SetBurstSfx(&ContentsSetting::m_sfxElementLayeredPeel);
    });
}

} // namespace

// Makes each template once and keeps it to the end of the program, so the pointer may be stored.
// It is null for a type without a template, and that null is kept in the map as well. The map has
// no lock, so calls belong on one thread.
const Engine::Template* PieceTemplates::Element(ZorvKel3::Type type)
{
    static std::map<ZorvKel3::Type, std::unique_ptr<Engine::Template>> made;
    auto found = made.find(type);
    if (found == made.end())
        found = made.emplace(type, MakeElement(type)).first;
    return found->second.get();
}

// Only a sized renderer above the walls, with no sprite, collider or piece component, so it takes
// no part in the board; the user of the template supplies the sprite.
const Engine::Template* PieceTemplates::Ghost()
{
    static const Engine::CodeTemplate made("pieces/Ghost", [](Object& root) {
        Engine::SpriteRenderer& renderer = AddRenderer(root, PieceTemplates::COVER_LAYER, 80);
        renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer.SetSize(Engine::Vec2(PIECE_SIZE));
    });
    return &made;
}

// Zero means that the kind is not drawn in layers, not that its layers are used up.
int PieceTemplates::LayerCount(PropertyType type)
{
    for (const LayeredArt& art : LAYERED_ART) {
        if (art.type == type)
            return art.layers;
    }
    return 0;
}

// What `count` means depends on the kind: layers left for a layered one, the pair's number for a
// warp, and nothing for the others. `color` matters only to Cracker and Tunnel. Null means that
// the kind has no art here, and MakeProperty uses that to decide whether to add a renderer.
const Engine::Sprite* PieceTemplates::PropertySprite(PropertyType type, int count, ElementColor color)
{
    for (const LayeredArt& art : LAYERED_ART) {
        if (art.type == type)
            return LayerArt(art.stem, count, art.layers);
    }
    switch (type) {
    case PropertyType::BreedingGenerator:
        return Art("cells/breeding_generator");
    case PropertyType::Block:
        return Art("cells/block");
    case PropertyType::Void:
        return Art("cells/void");
    case PropertyType::Fill:
        return Art("cells/fill");
    // There are six pip pictures, so pair numbers wrap around: 1 to 6 show themselves, 7 shows 1
    // again, and 0 or less is raised to 1.
    case PropertyType::WarpEntrance:
    case PropertyType::WarpExit:
        // The pips count the pair's number, so that the two mouths match without their colour.
        return Art(std::string(type == PropertyType::WarpEntrance ? "cells/warp_entrance_" : "cells/warp_exit_") +
                   std::to_string((std::max(count, 1) - 1) % 6 + 1));
    case PropertyType::GenObstacle:
        return Art("cells/gen_obstacle");
    case PropertyType::GenTimeBomb:
        return Art("cells/gen_time_bomb");
    case PropertyType::GenTimeBombObstacle:
        return Art("cells/gen_time_bomb_obstacle");
    case PropertyType::GenCollection:
        return Art("cells/gen_collection");
    case PropertyType::GenCollectionObstacle:
        return Art("cells/gen_collection_obstacle");
    case PropertyType::GenCollectionTimeBomb:
        return Art("cells/gen_collection_time_bomb");
    case PropertyType::GenKey:
        return Art("cells/gen_key");
    case PropertyType::GenKeyObstacle:
        return Art("cells/gen_key_obstacle");
    case PropertyType::GenCollectionKey:
        return Art("cells/gen_collection_key");
    case PropertyType::GenProp:
        return Art("cells/gen_prop");
    case PropertyType::GenTimebombKey:
        return Art("cells/gen_time_bomb_key");
    case PropertyType::Cracker:
    case PropertyType::Tunnel: {
        // Colours outside the six named ones give null and never reach the array. This is why
        // MakeProperty passes Red when it only wants to know whether the kind has art.
        const int index = static_cast<int>(color) - static_cast<int>(ElementColor::Red);
        if (index < 0 || index >= static_cast<int>(COLOR_NAMES.size()))
            return nullptr;
        return Art(std::string("cells/") + COLOR_NAMES[static_cast<size_t>(index)] +
                   (type == PropertyType::Cracker ? "_cracker" : "_tunnel"));
    }
    // The floor and the partitions end here too; MakeProperty builds them before it asks for a
    // sprite.
    default:
        return nullptr;
    }
}

void PieceTemplates::ShowCellArt(Engine::SpriteRenderer& renderer, const Engine::Sprite* sprite)
{
    renderer.SetSprite(sprite);
    // A null sprite clears the picture but leaves draw mode and size as they were, and the size
    // below could not be read from it.
    if (!sprite)
        return;
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    // Scales by the art's own canvas, so 110 pixels fill the 1.5-unit cell and a 132-pixel canvas
    // becomes 1.8 units, reaching 0.15 past the cell on either side.
    renderer.SetSize(sprite->size * (CELL_SIZE / CELL_ART_PIXELS));
}

const Engine::Template* PieceTemplates::PropertyBurstFx()
{
    static const Engine::CodeTemplate made("effects/PropertyBurst", [](Object& root) {
        AddRenderer(root, COVER_LAYER, 0);
        auto& burst = root.AddComponent<Slots::PropertyBurst>();
        // Keeps the burst from playing as soon as its object is enabled; the code that uses the
        // template has to start it.
        burst.SetPlayAtEnable(false);
        burst.SetDuration(Slots::PropertyBurst::DURATION);
    });
    return &made;
}

// Cached like the templates in Element, but never null, since MakeProperty makes a template for
// every type.
const Engine::Template* PieceTemplates::Property(PropertyType type)
{
    static std::map<PropertyType, std::unique_ptr<Engine::Template>> made;
    auto found = made.find(type);
    if (found == made.end())
        found = made.emplace(type, MakeProperty(type)).first;
    return found->second.get();
}

} // namespace ZorvKel3
