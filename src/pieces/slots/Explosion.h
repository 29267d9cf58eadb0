#pragma once

// The caged explosion: a 2 x 2 cage with a pet inside, one property on each of its four cells. Hits on a cell peel
// that cell's bars off the cage; once all eight are gone the cage is reserved, and at the board's explosion state it
// frees the pet and blasts six rings of cells around itself. The top-left part is the root that holds the art.

#include "engine/scene/Routine.h"
#include "pieces/slots/Property.h"

#include <array>
#include <vector>

namespace Engine {
class Object;
class SpriteRenderer;
} // namespace Engine

namespace ZorvKel3::Slots {

class Explosion : public Property {
public:
    static constexpr int EFFECTIVE_RANGE = 6;
    static constexpr int PIECES = 8;
    // The centre of the 2 x 2 block from its top-left cell.
    static Engine::Vec3 Offset() { return {0.75f, -0.75f, 0}; }

    bool IsBurstable() const override { return true; }
    bool IsDestroyable() const override { return true; }
    bool IsSensitive() const override { return true; }
    bool IsMissionable() const override { return false; }
    bool IsMatchableElement() const override { return false; }
    bool IsBurstableElement() const override { return false; }
    bool IsElementPlaceable() const override { return false; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    // A hit peels one bar while the part has any left; it never destroys the part.
    bool Burst(Slot* pivot, bool& isUpdated) override;
    bool UpdateMission() override { return false; }

    Engine::Vec3 Position() const;
    Explosion* RootProperty() const { return m_root; }
    bool IsRegistered() const { return m_isRegistered; }
    int PieceBrusts() const { return m_pieceBrusts; }
    // On the root: one of the part's bars comes off.
    void OnPieceBurst(Explosion& property);
    bool IsPieceShown(int index) const;

    // The ring of cells `range` cells out from the block, row by row, without cells off the board or targeted.
    std::vector<Slot*> GetTargets(int range) const;
    std::vector<std::vector<Slot*>> GetTargetsInRange() const;

    static void Reserve(Explosion& root);
    // Starts the blast of every reserved cage; true when there was one.
    static bool ActivateReserved();
    static bool HasReserved() { return !s_reserved.empty(); }
    static bool HasActivated() { return !s_activated.empty(); }
    static void ResetExplosions();
    static bool HasExplosionProperty(const Slot& slot);
    // A blast is being applied: its hits peel no other cage.
    static bool IsBursting() { return s_isBursting; }
    static void SetIsBursting(bool value) { s_isBursting = value; }

    // The template of a part: the root draws the cage, its bars and the pet.
    static void Build(Engine::Object& root, PropertyType type);

private:
    void Activate();
    Engine::Routine BlastRoutine();

    static inline std::vector<Engine::Handle<Explosion>> s_reserved;
    static inline std::vector<Engine::Handle<Explosion>> s_activated;
    static inline bool s_isBursting = false;

    // Which pair of bars this part owns: 0 for the top-left part to 3 for the bottom-right one.
    int m_pieceId = 0;
    Engine::Object* m_art = nullptr;
    Engine::Object* m_rabbitBackAnchor = nullptr;
    Engine::Object* m_rabbitAnchor = nullptr;
    std::array<Engine::Object*, PIECES> m_pieces{};
    Explosion* m_root = nullptr;
    int m_pieceBrusts = 0;
    bool m_isRegistered = false;
};

// The freed pet: it hops out of its cage, waves and goes back to its pool.
class ExplosionPet : public Engine::Component {
public:
    static ExplosionPet* Spawn(const Engine::Object& anchor);
    void Init(const Engine::Object& anchor);
    void OnEscapeCompleted();
    void Destroy();
};

} // namespace ZorvKel3::Slots
