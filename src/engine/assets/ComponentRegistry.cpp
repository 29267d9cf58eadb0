/*
 * Holds the registered component types in one set of tables, which Register fills and template
 * tags are looked up in by name.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Strings.h"

namespace Engine {

namespace {

// Registrations run during static initialisation, in any order, so the tables are made on first use.
struct Tables {
    std::vector<std::unique_ptr<ComponentType>> types;
    StringMap<const ComponentType*> byName;
    std::vector<std::string> conflicts;
};

Tables& Registry()
{
    static Tables tables;
    return tables;
}

} // namespace

bool ComponentRegistry::Register(ComponentType type)
{
    Tables& tables = Registry();
    if (tables.byName.contains(type.name)) {
        tables.conflicts.push_back(type.name);
        return false;
    }
    // Each type has its own allocation, so the pointers in byName and those handed out by Find
    // stay valid when the vector grows. The name is read from the stored type because the argument
    // has been moved from.
    auto& stored = tables.types.emplace_back(std::make_unique<ComponentType>(std::move(type)));
    tables.byName.emplace(stored->name, stored.get());
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    const Tables& tables = Registry();
    const auto found = tables.byName.find(name);
    return found == tables.byName.end() ? nullptr : found->second;
}

const std::vector<std::string>& ComponentRegistry::Conflicts()
{
    return Registry().conflicts;
}

} // namespace Engine
