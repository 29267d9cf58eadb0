#pragma once

// The registry of cell properties by kind, and the three work lists that the board drains at fixed turn states:
// cells where a special forms, mystery pieces that reveal a piece, and the properties that they reveal.

#include "content/Kinds.h"

#include <vector>

namespace ZorvKel3::Slots {

class Slot;

class SlotManager {
public:
    static void RegisterCombinedTarget(Slot& slot);
    static void RegisterObscurables(Slot& slot);
    static void RegisterObscuredProperty(Slot& slot, PropertyType type, int param);

    // Turns every reserved piece into the cell's piece; true when one was made.
    static bool CombinedProcess();
    static void ResetCombinedProcess();
    static bool RunObscuredProperties(bool isClear);
    static bool ObscurableProcess(bool isClear);
    static bool HasObscurableTargets() { return !s_obscurableTargets.empty(); }
    static bool HasObscuredPropertyTargets() { return !s_obscuredPropertyTargets.empty(); }

    // Forgets every registration, as a level starts.
    static void Clear();

private:
    struct ObscuredProperty {
        Slot* m_slot;
        PropertyType m_type;
        int m_param;
    };
    static inline std::vector<Slot*> s_combinedTargets;
    static inline std::vector<Slot*> s_obscurableTargets;
    static inline std::vector<ObscuredProperty> s_obscuredPropertyTargets;
};

} // namespace ZorvKel3::Slots
