#pragma once

// A key of a colour: when it bursts it flies to the locked cells and opens a lock of each. Once no lock is left,
// the keys still on the board become plain pieces.

#include "pieces/elements/Colorable.h"

namespace ZorvKel3::Elements {

class Key : public Colorable {
public:
    // Called when a lock opens: with every lock gone, every key turns plain.
    static void Clear();

    bool Burst(int combo) override;
};

} // namespace ZorvKel3::Elements
