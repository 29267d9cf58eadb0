#pragma once

// The one place where tweens draw chance: each shake takes a seed from here when it starts, and the rest of its
// jumps follow from that seed, so a shake can be played back and forth and looks the same.

#include <cstdint>

namespace Engine {

uint32_t TweenRandom();

} // namespace Engine
