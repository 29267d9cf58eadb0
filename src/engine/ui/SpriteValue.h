#pragma once

// A sprite in a template, named "atlas/name"; a name that no atlas has is reported with the file and line.

#include "engine/assets/Binder.h"

namespace Engine {

struct Sprite;

template <>
struct ValueKind<const Sprite*> {
    static constexpr bool SPACED = false;
    static bool Parse(std::string_view text, const Sprite*& value, ParseContext& context);
};

} // namespace Engine
