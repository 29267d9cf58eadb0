#pragma once

// The coloured pieces: the base that shows one sprite per colour, and the plain piece that matches.

#include "pieces/elements/Element.h"

#include <array>

namespace Engine {
struct Sprite;
}

namespace ZorvKel3::Elements {

class Colorable : public Element {
public:
    static constexpr size_t COLORS = 6;

    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    void SetColor(ElementColor color) override;
    Engine::Color GetScoreColor() const override;
    virtual void SetSprite(int index);
    // A spawnable colour other than the piece's own, as the start-up recolouring and the shuffle give.
    void SetColorRandomOther();

    // The sprite of each colour, from red to orange.
    void SetSprites(const std::array<const Engine::Sprite*, COLORS>& sprites) { m_sprites = sprites; }

protected:
    std::array<const Engine::Sprite*, COLORS> m_sprites{};
};

class Normal : public Colorable {
public:
    bool Burst(int combo) override;
    bool UpdateMission() override;
    // The combo does not raise a plain piece's own score.
    int GetBurstScore(int /*combo*/) const override { return ScoreAtDestory(); }
};

} // namespace ZorvKel3::Elements
