/*
 * Turns the records of the economy into what the game shows and places: a booster into a board
 * piece, a reward into its sprite and texts, a quest into its description. A reward keeps its item
 * as a name, and Icon, Name and Desc look the definition up through Item() at each call.
 */
#include "content/Rewards.h"

#include "content/ContentsSetting.h"
#include "engine/core/Enum.h"
#include "engine/core/Strings.h"
#include "engine/platform/Random.h"
#include "framework/tables/Table.h"

#include <fmt/format.h>

namespace ZorvKel3 {

ZorvKel3::Type ItemDef::ITEM2ELEMENT(ItemType itemType)
{
    switch (itemType) {
    case ItemType::LineBombBootster:
        // Each call draws anew, so ask once per booster and keep the answer.
        return Random::Game().Value() > 0.5f ? ZorvKel3::Type::VerLineBomb : ZorvKel3::Type::HorLineBomb;
    case ItemType::BombBooster:
        return ZorvKel3::Type::Bomb;
    case ItemType::RainbowBooster:
        return ZorvKel3::Type::Rainbow;
    default:
        return ZorvKel3::Type::None;
    }
}

Reward::Reward(std::string_view type, std::string value, int count)
    : m_type(ZorvFrame::Table::Table<>::EnumParse(type, RewardType::None)), m_value(std::move(value)), m_count(count)
{
    // The end marker is an enumerator too; as None it fails IsValid.
    if (m_type == RewardType::_Max)
        m_type = RewardType::None;
}

Reward::Reward(RewardType type, std::string value, int count) : m_type(type), m_value(std::move(value)), m_count(count)
{
}

// Stores the enumerator's name, the form that Player::AddReward compares with.
Reward::Reward(RewardType type, ItemType item, int count)
    : m_type(type), m_value(std::string(EnumName(item))), m_count(count)
{
}

const ItemDef* Reward::Item() const
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (m_type != RewardType::Item || !contents)
        return nullptr;
    return contents->FindItem(m_value);
}

const Engine::Sprite* Reward::Icon() const
{
    switch (m_type) {
    case RewardType::Item:
        return Item() ? Item()->Icon() : nullptr;
    case RewardType::GamePoint:
        return ContentsSetting::Instance() ? ContentsSetting::Instance()->m_gamePointsSprite.Get() : nullptr;
    default:
        return nullptr;
    }
}

std::string Reward::Name() const
{
    switch (m_type) {
    case RewardType::Item:
        return Item() ? Item()->Name() : std::string();
    case RewardType::GamePoint:
        // The text key is the type's name in lower case, "gamepoint".
        return ContentText::Localize(Engine::ToLower(EnumName(m_type)));
    default:
        return "Unknown";
    }
}

std::string Reward::Desc() const
{
    switch (m_type) {
    case RewardType::Item:
        return Item() ? Item()->Desc() : std::string();
    case RewardType::GamePoint:
        return {};
    default:
        return "Unknown";
    }
}

std::string Quest::Desc() const
{
    const std::string format = ContentText::Localize(m_desc);
    try {
        // The format comes from the text table and is known only at run time; a malformed one is
        // shown unformatted.
        return fmt::format(fmt::runtime(format), m_goalAmount);
    } catch (const fmt::format_error&) {
        return format;
    }
}

} // namespace ZorvKel3
