#pragma once

// A mystery piece: a gift box of a colour that, when it bursts, reveals what the level's list draws for it: a
// piece, a special, an obstacle, or a piece under a cell property. The box itself counts for no mission; what it
// hid does.

#include "content/LevelData.h"
#include "pieces/elements/Colorable.h"

namespace ZorvKel3::Elements {

class Obscured : public Colorable {
public:
    // A draw among the level's outcomes that are pieces; Normal when there is none.
    static ObscurableType GetRandomElement(const LevelData& level);
    // A draw among all of the level's outcomes; Normal when there is none.
    static ObscurableType GetRandom(const LevelData& level);
    // The piece of an outcome, None for none; `color` becomes its colour when it has one.
    static ZorvKel3::Type GetElementType(ObscurableType type, ElementColor& color);
    // The cell property of an outcome, Unknown for none, with its count in `intParam`.
    static PropertyType GetPropertyType(ObscurableType type, int& intParam);

    bool Burst(int combo) override;
};

} // namespace ZorvKel3::Elements
