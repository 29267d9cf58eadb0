// The coloured pieces' look: the eyes and decorations of their colour, and the sprite's place each new life.

#include "../board/TurnTestbed.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/elements/Colorable.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

// A plain piece whose body carries its sprite, with `eyeCount` eyes and a decoration a colour.
struct DressedPiece {
    explicit DressedPiece(int eyeCount)
    {
        root = &Engine::Object::Create("Piece");
        body = &Engine::Object::Create("Body", root);
        sprite = &Engine::Object::Create("Sprite", body);
        sprite->AddComponent<Engine::SpriteRenderer>();
        Engine::Object& eyes = Engine::Object::Create("Eyes", root);
        for (int index = 0; index < eyeCount; ++index) {
            Engine::Object& eye = Engine::Object::Create("Eye" + std::to_string(index), &eyes);
            renderers.push_back(&eye.AddComponent<Engine::SpriteRenderer>());
        }
        eyes.AddComponent<Elements::Eyes>();
        piece = &root->AddComponent<Elements::Normal>();
        for (int index = 0; index < 6; ++index)
            decorations.push_back(&Engine::Object::Create("Deco" + std::to_string(index), root));
        piece->SetDecorations(decorations);
    }
    // The index of the one active eye or decoration; -1 for none, -2 for more than one.
    template <class List, class Active>
    static int Shown(const List& list, Active active)
    {
        int shown = -1;
        for (size_t index = 0; index < list.size(); ++index) {
            if (active(list[index]))
                shown = shown == -1 ? static_cast<int>(index) : -2;
        }
        return shown;
    }
    int Eye() const
    {
        return Shown(renderers, [](const Engine::SpriteRenderer* eye) { return eye->Owner().ActiveSelf(); });
    }
    int Decoration() const
    {
        return Shown(decorations, [](const Engine::Object* deco) { return deco->ActiveSelf(); });
    }

    Engine::Object* root = nullptr;
    Engine::Object* body = nullptr;
    Engine::Object* sprite = nullptr;
    Elements::Normal* piece = nullptr;
    std::vector<Engine::SpriteRenderer*> renderers;
    std::vector<Engine::Object*> decorations;
};

TEST(Colorable, ShowsTheEyesAndDecorationOfItsColour)
{
    TurnTestbed game("R");
    const struct {
        int eyes;
        ElementColor color;
        int eye;
    } cases[] = {
        {6, ElementColor::Blue, 3},
        {6, ElementColor::Red, 0},
        {1, ElementColor::Orange, 0}, // one pair of eyes serves every colour
        {3, ElementColor::Purple, 0}, // a colour beyond the drawn ones takes the first
    };
    for (const auto& [eyes, color, eye] : cases) {
        DressedPiece dressed(eyes);
        dressed.piece->Initialize(&game.Cell(0, 0), Type::Normal, color);
        EXPECT_EQ(dressed.Eye(), eye) << eyes << " " << static_cast<int>(color);
        EXPECT_EQ(dressed.Decoration(), static_cast<int>(color) - 1) << static_cast<int>(color);
    }

    DressedPiece dressed(6);
    dressed.piece->Initialize(&game.Cell(0, 0), Type::Normal, ElementColor::Random);
    const int color = static_cast<int>(dressed.piece->Color());
    ASSERT_GE(color, 1);
    ASSERT_LE(color, 6);
    EXPECT_EQ(dressed.Eye(), color - 1);
    EXPECT_EQ(dressed.Decoration(), color - 1);
}

TEST(Colorable, ANewLifeStartsWithTheTemplatesSpritePlace)
{
    TurnTestbed game("R");
    DressedPiece dressed(0);
    // The last life left its sprite squeezed and shifted.
    dressed.sprite->SetLocalScale(0.5f);
    dressed.sprite->SetLocalPosition(Engine::Vec3(1, 1, 0));
    dressed.piece->Initialize(&game.Cell(0, 0), Type::Normal, ElementColor::Red);
    EXPECT_EQ(dressed.sprite->LocalScale(), Engine::Vec3(1));
    EXPECT_EQ(dressed.sprite->LocalPosition(), Engine::Vec3(0));
}

} // namespace
} // namespace ZorvKel3::Testing
