#pragma once

// Small helpers on lists. Shuffle makes exactly `count` swaps of two positions, each drawn in turn from the game's
// generator (`Random::Game()`, a first and then a second index in [0, count)); seeds rely on that draw order.

#include "engine/platform/Random.h"
#include "framework/ZorvFrame.h"

#include <iterator>
#include <utility>

namespace ZorvFrame {

class GenericExt {
public:
    template <class List>
    static void Shuffle(List& list)
    {
        const int count = static_cast<int>(std::size(list));
        Random& random = Random::Game();
        for (int i = 0; i < count; ++i) {
            const int a = random.Range(0, count);
            const int b = random.Range(0, count);
            using std::swap;
            swap(list[a], list[b]);
        }
    }
};

} // namespace ZorvFrame
