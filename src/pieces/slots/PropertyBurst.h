#pragma once

// The piece of a cell property that breaks away when a hit peels a layer or breaks it: the art it showed swells a
// little and fades, so that no layer vanishes in one frame. A pooled effect that gives itself back.

#include "engine/core/Math.h"
#include "framework/pool/VfxPlayer.h"

namespace Engine {
class SpriteRenderer;
}

namespace ZorvKel3::Slots {

class PropertyBurst : public ZorvFrame::VfxPlayer {
public:
    static constexpr float DURATION = 0.35f;

    // Shows what `from` draws now at its place, breaking away.
    static void Play(const Engine::SpriteRenderer& from);

    void OnCreate() override;

private:
    Engine::SpriteRenderer* m_renderer = nullptr;
};

} // namespace ZorvKel3::Slots
