#pragma once

// The registry of cell properties by kind, which the turn-phase properties walk in their phase, and the three work
// lists that the board drains at fixed turn states: cells where a special forms, mystery pieces that reveal a piece,
// and the properties that they reveal.
//
// A kind registers its properties as they are made (`Register`) and leaves when one goes before the level ends
// (`Unregister`); the lists are emptied at each level start.

#include "content/Kinds.h"

#include <map>
#include <vector>

namespace ZorvKel3::Slots {

class Slot;
class Property;

class SlotManager {
public:
    // The properties of one kind, in the order they were registered.
    class Properties {
    public:
        explicit Properties(PropertyType type) : m_type(type) {}
        PropertyType Type() const { return m_type; }
        int Count() const { return static_cast<int>(m_properties.size()); }
        Property* Item(int index) const { return m_properties[static_cast<size_t>(index)]; }
        auto begin() const { return m_properties.begin(); }
        auto end() const { return m_properties.end(); }

    private:
        friend class SlotManager;
        PropertyType m_type;
        std::vector<Property*> m_properties;
    };

    static void Register(Property& property);
    static void Unregister(Property& property);
    static int GetCount(PropertyType type);
    static bool IsEmpty(PropertyType type) { return GetCount(type) == 0; }
    // None when no property of the kind was ever registered.
    static const Properties* GetProperties(PropertyType type);
    // Empties every kind's list and the work lists, as a level starts.
    static void Reset();

    static void RegisterCombinedTarget(Slot& slot);
    static void RegisterObscurables(Slot& slot);
    static void RegisterObscuredProperty(Slot& slot, PropertyType type, int param);

    // Turns every reserved piece into the cell's piece; true when one was made. The list stays until the reset.
    static bool CombinedProcess();
    static void ResetCombinedProcess();
    // Makes the properties that mystery pieces revealed, unless the level is already won; true when there were any.
    static bool RunObscuredProperties(bool isClear);
    // Turns each revealed mystery piece into what it reserved, or a plain piece once the level is won.
    static bool ObscurableProcess(bool isClear);
    static bool HasObscurableTargets() { return !s_obscurableTargets.empty(); }
    static bool HasObscuredPropertyTargets() { return !s_obscuredPropertyTargets.empty(); }

private:
    struct ObscuredProperty {
        Slot* m_slot;
        PropertyType m_type;
        int m_param;
    };
    static inline std::map<PropertyType, Properties> s_dictProperties;
    static inline std::vector<Slot*> s_combinedTargets;
    static inline std::vector<Slot*> s_obscurableTargets;
    static inline std::vector<ObscuredProperty> s_obscuredPropertyTargets;
};

} // namespace ZorvKel3::Slots
