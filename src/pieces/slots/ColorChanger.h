#pragma once

// The two floor cells that change the piece standing on them once a turn: the colour changer gives its piece
// another colour with a spin, and the jumper base turns one of the pieces on the bases into a jumper.

#include "engine/scene/Routine.h"
#include "pieces/slots/Property.h"

#include <functional>

namespace Engine {
class Object;
class SpriteRenderer;
} // namespace Engine

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Slots {

class ColorChanger : public Property {
public:
    bool IsMissionable() const override { return false; }
    bool IsSwitchableElement() const override { return true; }
    bool IsDropableElement() const override { return true; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;

    // The colour-changer phase, once a turn: every changer under a coloured piece recolours it.
    static void DoChange(Playboard& board);
    static bool IsChanging() { return s_effectedCount > 0; }
    static int EffectedCount() { return s_effectedCount; }
    static void ResetChanging() { s_effectedCount = 0; }
    void DoChange(ElementColor color, std::function<void()> callback);

    static void Build(Engine::Object& root);

private:
    Engine::Routine ChangeRoutine(ElementColor color, std::function<void()> callback);

    static inline int s_effectedCount = 0;
    Engine::SpriteRenderer* m_artRenderer = nullptr;
};

class JumperBase : public Property {
public:
    bool IsSwitchableElement() const override { return true; }
    bool IsDropableElement() const override { return true; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;

    // The jumper phase, once a turn: at most one piece on a base becomes a jumper; true when one does. A jumper
    // made here does not count toward the level's limit of spawned jumpers.
    static bool DoSpawn(Playboard& board);
    static bool IsSpawning() { return s_spawnCount > 0; }
    static void ResetSpawning() { s_spawnCount = 0; }
    // Whether the piece may become a jumper: not a jumper already, nor a line bomb, bomb or rainbow.
    static bool IsCandidate(const Slot& slot);

    static void Build(Engine::Object& root);

private:
    void Spawn(Playboard& board);

    static inline int s_spawnCount = 0;
    Engine::SpriteRenderer* m_artRenderer = nullptr;
};

} // namespace ZorvKel3::Slots
