#pragma once

// A hidden object: a picture lying under the covers of several cells, its footprint named by its kind (columns x
// rows, from its top-left cell). Once no cover is left on the footprint it rises, shines, counts for the level's
// Find mission and is gone. The turn's mission test waits for a reveal that is under way, so an object counts in
// the turn in which its last cover breaks.

#include "engine/scene/Routine.h"
#include "pieces/slots/Property.h"

namespace Engine {
class Object;
class SpriteRenderer;
} // namespace Engine

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Slots {

class Hidden : public Property {
public:
    static constexpr float RISE_DURATION = 0.3f;
    static constexpr float SHINE_DURATION = 0.5f;

    bool IsSwitchableElement() const override { return true; }
    bool IsDropableElement() const override { return true; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    void OnDisabled() override;

    // Columns and rows of the footprint, as the kind names them.
    static Point SizeOf(PropertyType type);
    Point Size() const { return SizeOf(m_type); }
    bool IsDiscovered(const Playboard& board) const;
    bool IsExposing() const { return m_isExposing; }
    // Starts the reveal, once.
    void Expose();

    // Starts the reveal of every object that no cover hides any more.
    static void DoFind(Playboard& board);
    // Reveals under way; the mission test waits for them.
    static bool IsFinding() { return s_findingCount > 0; }
    static void ResetFinding() { s_findingCount = 0; }

    static void Build(Engine::Object& root, PropertyType type);

private:
    Engine::Routine ExposeRoutine();

    static inline int s_findingCount = 0;
    Engine::Object* m_aniAnchor = nullptr;
    Engine::SpriteRenderer* m_artRenderer = nullptr;
    bool m_isExposing = false;
};

} // namespace ZorvKel3::Slots
