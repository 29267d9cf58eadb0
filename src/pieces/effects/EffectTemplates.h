#pragma once

// The pooled effects of the board, each a template built in code with its art: the burst of a piece, the blasts of
// line bombs and bombs, the rainbow's crown, the butterfly's flight and landing, the projectile, the slimer's
// morsel and the marks of a booster item. The content settings name the effects that the board plays; whatever
// they leave unnamed is given these.

#include "content/Kinds.h"

#include <string_view>
#include <vector>

namespace Engine {
class Template;
}

namespace ZorvKel3 {
class ContentsSetting;
}

namespace ZorvKel3::Effects {

class EffectTemplates {
public:
    // Drawing order: effects over the pieces and covers, the tutorial's hand over everything on the board.
    static constexpr int FX_LAYER = 30;
    static constexpr int GUIDE_LAYER = 40;

    static const Engine::Template* ElementBurst();
    static const Engine::Template* LineBurst(bool horizontal);
    static const Engine::Template* BombBurst();
    // A bomb's juice in its colour; the double one is the blast of two bombs together.
    static const Engine::Template* ColouredBombBurst(ElementColor color, bool isDouble);
    static const Engine::Template* ButterflyBurst(ElementColor color);
    static const Engine::Template* RainbowBurst();
    static const Engine::Template* RainbowAfterBurst();
    static const Engine::Template* Butterfly();
    static const Engine::Template* Projectile();
    static const Engine::Template* SlimerFood();
    static const Engine::Template* ItemUsingActivate();
    static const Engine::Template* ItemUsingBurst();

    // By template name ("fx/ElementBurst"); none for a name of no effect here.
    static const Engine::Template* Find(std::string_view name);
    // Gives every effect link of the settings that names nothing its template here.
    static void Install(ContentsSetting& contents);
};

} // namespace ZorvKel3::Effects
