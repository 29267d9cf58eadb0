/*
 * Searches a table of enumerator names without regard to case and turns the matching index back
 * into the enumerator's value.
 */
#include "engine/core/Enum.h"

#include "engine/core/Strings.h"

namespace Engine {

std::optional<int> Detail::FindEnumerator(std::span<const std::string_view> names, std::string_view name)
{
    for (int index = 0; index < std::ssize(names); ++index) {
        // Values without a name leave empty entries in the table, which an empty `name` would
        // match.
        if (!name.empty() && EqualsIgnoringCase(names[index], name))
            return index + LOWEST_ENUMERATOR;
    }
    return std::nullopt;
}

} // namespace Engine
