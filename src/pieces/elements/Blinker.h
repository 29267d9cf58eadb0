#pragma once

// Now and then a piece with a face shuts its eyes for a moment. The pauses come from the particles' generator, so
// a seed plays the same game whether or not anything is drawn.

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace ZorvKel3::Elements {

class Blinker {
public:
    static constexpr float SHUT_SECONDS = 0.12f;

    void Restart() { m_wait = Pause(); }

    // Shows the open or the shut face on the renderer, as this frame's turn in the blink says.
    void Update(float delta, Engine::SpriteRenderer* renderer, const Engine::Sprite* open, const Engine::Sprite* shut)
    {
        if (!renderer || !open || !shut)
            return;
        m_wait -= delta;
        if (m_wait <= -SHUT_SECONDS)
            m_wait = Pause();
        renderer->SetSprite(m_wait < 0 ? shut : open);
    }

private:
    static float Pause() { return Engine::Random::Particles().Range(2.0f, 6.0f); }

    float m_wait = 3;
};

} // namespace ZorvKel3::Elements
