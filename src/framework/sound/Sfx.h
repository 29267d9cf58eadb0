#pragma once

// A sound effect as the content holds it: a clip with its volume and the least time between two of its plays, which
// the record itself guards, so the guard holds for every caller of the same record.

#include "framework/ZorvFrame.h"

#include <string>

namespace Engine {
class AudioClip;
}

namespace ZorvFrame::Sound {

struct Sfx {
    float m_volume = 1;
    float m_overrapTime = 0.1f;
    const Engine::AudioClip* m_audipClip = nullptr;
    float m_latestPlayTime = 0;
};

struct NamedSfx : Sfx {
    std::string m_name;
};

} // namespace ZorvFrame::Sound
