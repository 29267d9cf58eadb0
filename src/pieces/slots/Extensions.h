#pragma once

// Small helpers on enumerations that the cell properties share, such as a conveyor stepping through its ways.

#include "engine/core/Enum.h"
#include "engine/core/Strings.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace ZorvKel3 {

class Extensions {
public:
    // The enumerator after `src` in declaration order, the first after the last; a value without a name counts as
    // coming before the first. Anything but an enumeration is refused.
    template <class T>
    static T Next(T src)
    {
        if constexpr (!std::is_enum_v<T>) {
            throw std::invalid_argument("Argumnent " + Engine::TypeName(typeid(T)) + " is not an Enum");
        } else {
            const auto& names = Engine::Detail::ENUMERATOR_NAMES<T>;
            const int first = FirstNamed(names, 0);
            const int at = static_cast<int>(src) - Engine::Detail::LOWEST_ENUMERATOR;
            const bool named =
                at >= 0 && at < static_cast<int>(names.size()) && !names[static_cast<size_t>(at)].empty();
            const int next = named ? FirstNamed(names, at + 1) : first;
            return static_cast<T>((next < 0 ? first : next) + Engine::Detail::LOWEST_ENUMERATOR);
        }
    }

private:
    // The index of the first named enumerator from `from` on, or -1.
    template <class Names>
    static int FirstNamed(const Names& names, int from)
    {
        for (int index = from; index < static_cast<int>(names.size()); ++index) {
            if (!names[static_cast<size_t>(index)].empty())
                return index;
        }
        return -1;
    }
};

} // namespace ZorvKel3
