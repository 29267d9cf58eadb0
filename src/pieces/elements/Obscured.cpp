/*
 * Draws what a mystery piece hides and splits that outcome into a piece and a cell property. The
 * same outcome goes to GetElementType and GetPropertyType, and each answers for its own half:
 * IcedBomb gives a Bomb of random colour from the first and Ice with a count of 1 from the second.
 */
#include "pieces/elements/Obscured.h"

#include "board/BoardSound.h"
#include "engine/platform/Random.h"

#include <vector>

namespace ZorvKel3::Elements {

namespace {

ObscurableType Draw(const std::vector<ObscurableType>& from)
{
    if (from.empty())
        return ObscurableType::Normal;
    // The upper bound is left out of the range, so three entries give indexes 0 to 2. An entry
    // listed twice is twice as likely.
    return from[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(from.size())))];
}

ZorvKel3::Type AnyLineBomb()
{
    return Engine::Random::Game().Range(0, 2) == 0 ? ZorvKel3::Type::HorLineBomb : ZorvKel3::Type::VerLineBomb;
}

} // namespace

ObscurableType Obscured::GetRandomElement(const LevelData& level)
{
    std::vector<ObscurableType> pieces;
    // Repeated entries are kept, so the level's weighting survives the filter.
    for (const ObscurableType type : level.ObscuredType()) {
        if (type >= ObscurableType::ElementStart && type <= ObscurableType::ElementEnd)
            pieces.push_back(type);
    }
    return Draw(pieces);
}

ObscurableType Obscured::GetRandom(const LevelData& level)
{
    return Draw(level.ObscuredType());
}

ZorvKel3::Type Obscured::GetElementType(ObscurableType type, ElementColor& color)
{
    using O = ObscurableType;
    using T = ZorvKel3::Type;
    // Iced and caged outcomes share the piece of the bare one; what covers it comes from
    // GetPropertyType.
    switch (type) {
    case O::Normal:
    case O::IcedNormal:
    case O::Cage:
        color = ElementColor::Random;
        return T::Normal;
    case O::LineBomb:
    case O::IcedLineBomb:
        color = ElementColor::Random;
        return AnyLineBomb();
    case O::Bomb:
    case O::IcedBomb:
        color = ElementColor::Random;
        return T::Bomb;
    case O::Rainbow:
    case O::IcedRainbow:
        color = ElementColor::None;
        return T::Rainbow;
    case O::Changeable:
        color = ElementColor::Random;
        return T::Changeable;
    case O::Jumper:
        color = ElementColor::Random;
        return T::Jumper;
    case O::Obstacle:
        color = ElementColor::None;
        return T::Obstacle;
    case O::TimeBomb:
        color = ElementColor::Random;
        return T::TimeBomb;
    // Outcomes that are only a cell property, such as towers and breeding, end here, and the
    // caller's colour stays as it was.
    default:
        return T::None;
    }
}

PropertyType Obscured::GetPropertyType(ObscurableType type, int& intParam)
{
    using O = ObscurableType;
    // Cleared first, so an outcome without a property leaves 0 and not the caller's old value.
    intParam = 0;
    switch (type) {
    case O::IcedNormal:
    case O::IcedLineBomb:
    case O::IcedBomb:
    case O::IcedRainbow:
        intParam = 1;
        return PropertyType::Ice;
    case O::Tower1:
    case O::Tower2:
    case O::Tower3:
    case O::Tower4:
    case O::Tower5:
        // Tower3 gives 3, which relies on the five tower values being consecutive.
        intParam = static_cast<int>(type) - static_cast<int>(O::Tower1) + 1;
        return PropertyType::Tower;
    case O::Breeding:
        intParam = 1;
        return PropertyType::Breeding;
    case O::Cage:
        intParam = 1;
        return PropertyType::Cage;
    default:
        return PropertyType::Unknown;
    }
}

bool Obscured::Burst(int combo)
{
    PlaySfx(&ContentsSetting::m_sfxElementObscuredBurst);
    // The ghost copies the box's look, so it must start before the base burst.
    PlayGhost(0.3f);
    return Colorable::Burst(combo);
}

} // namespace ZorvKel3::Elements
