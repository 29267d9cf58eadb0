#pragma once

// The coloured pieces: the base that shows one sprite per colour, and the plain piece that matches.

#include "engine/scene/Component.h"
#include "pieces/elements/Element.h"

#include <array>
#include <vector>

namespace Engine {
struct Sprite;
class SpriteRenderer;
} // namespace Engine

namespace ZorvKel3::Elements {

// The eyes of a coloured piece: a renderer a colour among its children, of which only the piece's own is shown.
class Eyes : public Engine::Component {
public:
    void OnCreate() override { Initialize(); }
    // Once: gathers the renderers, inactive ones too, and hides them all.
    void Initialize();
    // With a renderer a colour, the colour's own; with one renderer, or a colour beyond them, the first.
    void SetColor(ElementColor color);
    bool IsInitialized() const { return m_isInitialized; }
    const Engine::SpriteRenderer* EyeRenderer() const { return m_eyeRenderer; }

private:
    // The renderers are the component's own children and live as long as it does.
    std::vector<Engine::SpriteRenderer*> m_colors;
    Engine::SpriteRenderer* m_eyeRenderer = nullptr;
    bool m_isInitialized = false;
};

class Colorable : public Element {
public:
    static constexpr size_t COLORS = 6;

    void OnCreate() override;

    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    void SetColor(ElementColor color) override;
    Engine::Color GetScoreColor() const override;
    virtual void SetSprite(int index);
    // A spawnable colour other than the piece's own, as the start-up recolouring and the shuffle give.
    void SetColorRandomOther();

    // The sprite of each colour, from red to orange.
    void SetSprites(const std::array<const Engine::Sprite*, COLORS>& sprites) { m_sprites = sprites; }
    // The decoration of each colour, from red to orange; only the piece's own colour's shows. Entries may be none.
    void SetDecorations(std::vector<Engine::Object*> decorations);
    // A spawnable colour, and the piece put in one.
    static ElementColor GetRandomColor();
    void SetRandomColor();

protected:
    std::array<const Engine::Sprite*, COLORS> m_sprites{};
    std::vector<Engine::Handle<Engine::Object>> m_decoGroup;
    Eyes* m_eyes = nullptr;
};

class Normal : public Colorable {
public:
    bool Burst(int combo) override;
    bool UpdateMission() override;
    // The combo does not raise a plain piece's own score.
    int GetBurstScore(int /*combo*/) const override { return ScoreAtDestory(); }
};

} // namespace ZorvKel3::Elements
