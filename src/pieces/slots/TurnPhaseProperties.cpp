/*
 * Brings the turn-phase properties together behind three functions: one asks whether work is under
 * way, one clears that state for a new level, and one picks the builder for a kind. The state
 * itself lives behind the static members of the property classes.
 */
#include "pieces/slots/TurnPhaseProperties.h"

#include "engine/scene/Object.h"

namespace ZorvKel3::Slots {

bool IsAnyTurnPhasePropertyBusy()
{
    return Explosion::HasActivated() || Explosion::IsBursting() || Moving::IsMoving() || Locked::IsBusy() ||
           ColorChanger::IsChanging() || JumperBase::IsSpawning() || CollectiblesBasket::IsBusy() ||
           Hidden::IsFinding();
}

// Covers the same classes that the busy check asks; a flag left set from the last level would make
// the new board look busy from its start.
void ResetTurnPhaseProperties()
{
    Explosion::ResetExplosions();
    Explosion::SetIsBursting(false);
    Moving::DoMovingStop();
    Locked::ResetFlying();
    ColorChanger::ResetChanging();
    JumperBase::ResetSpawning();
    CollectiblesBasket::ResetCollecting();
    Hidden::ResetFinding();
}

bool BuildTurnPhaseProperty(Engine::Object& root, PropertyType type)
{
    // Explosion and Hidden receive the kind because several kinds share one builder. A kind
    // without a case here gets false, and root is left untouched.
    switch (type) {
    case PropertyType::Explosion1:
    case PropertyType::Explosion2:
    case PropertyType::Explosion3:
    case PropertyType::Explosion4:
        Explosion::Build(root, type);
        return true;
    case PropertyType::Moving:
        Moving::Build(root);
        return true;
    case PropertyType::Locked:
        Locked::Build(root);
        return true;
    case PropertyType::ColorChanger:
        ColorChanger::Build(root);
        return true;
    case PropertyType::JumperBase:
        JumperBase::Build(root);
        return true;
    case PropertyType::CollectiblesBasket:
        CollectiblesBasket::Build(root);
        return true;
    case PropertyType::Hidden1x2:
    case PropertyType::Hidden2x3:
    case PropertyType::Hidden2x1:
    case PropertyType::Hidden3x2:
        Hidden::Build(root, type);
        return true;
    case PropertyType::Intruder:
        Intruder::Build(root);
        return true;
    case PropertyType::IntruderDummy:
        root.AddComponent<IntruderDummy>();
        return true;
    case PropertyType::Factory1:
        Factory::Build(root);
        return true;
    default:
        return false;
    }
}

} // namespace ZorvKel3::Slots
