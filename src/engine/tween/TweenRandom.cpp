#include "engine/tween/TweenRandom.h"

namespace Engine {

uint32_t TweenRandom()
{
    // A fixed start keeps runs repeatable.
    static uint32_t state = 0x9E3779B9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace Engine
