#pragma once

// The lock: a cell whose piece is frozen until keys open it. When a key bursts, one copy of it flies to every lock
// that still waits for keys; each arrival takes one off the lock's count, and the last opens it.

#include "pieces/slots/Property.h"

namespace Engine {
class Object;
class SpriteRenderer;
class TextRenderer;
} // namespace Engine
namespace ZorvKel3::Elements {
class Element;
}

namespace ZorvKel3::Slots {

class Locked : public Property {
public:
    static constexpr float KEY_FLIGHT_DURATION = 0.6f;

    bool IsMatchableElement() const override { return false; }
    bool IsBurstableElement() const override { return false; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    // Hits never reach a lock.
    bool Burst(Slot* pivot, bool& isUpdated) override;
    bool UpdateMission() override;

    bool IsLocked() const { return m_intParam > 0; }
    // Keys still to be sent here.
    int LockedCount() const { return m_lockedCount; }
    void UpdateLayer();

    // A key has burst: it flies to every lock that still needs one, from the last registered to the first.
    static void DoUnlock(const Elements::Element& key);
    // True when the lock takes the key and sends it on its way.
    bool BurstWithKey(const Elements::Element& key);
    // A key has arrived.
    void Unlock();
    // Keys in flight, which the board's drop state waits for. Each flight counts itself in and out, so the count
    // stays exact however many keys burst at once.
    static int Flying() { return s_flying; }
    static bool IsBusy() { return s_flying > 0; }
    // Forgets the flights of a level that has ended; they land without counting.
    static void ResetFlying()
    {
        s_flying = 0;
        ++s_generation;
    }
    static int Generation() { return s_generation; }
    static void CountOut(int generation)
    {
        if (generation == s_generation && s_flying > 0)
            --s_flying;
    }

    static void Build(Engine::Object& root);

private:
    static inline int s_flying = 0;
    static inline int s_generation = 0;

    Engine::SpriteRenderer* m_artRenderer = nullptr;
    Engine::TextRenderer* m_layerText = nullptr;
    int m_lockedCount = 0;
};

} // namespace ZorvKel3::Slots
