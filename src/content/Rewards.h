#pragma once

// The small records of the economy that the board, the screens and the player rules share: a reward of coins or of
// an item, a spin wheel slot, a day of the daily gift, quests, and the definition of each item kind with its price
// and unlock level.

#include "content/AssetLink.h"
#include "content/Kinds.h"
#include "content/ZorvKel3.h"

#include <string>
#include <string_view>

namespace ZorvKel3 {

enum class RewardType : int { None = 0, GamePoint = 1, Item = 2, _Max = 3 };

// Items 1 to 3 are used during play; 4 to 6 are boosters chosen before a level.
enum class ItemType : int {
    None = 0,
    SingleBurster = 1,
    VerLineBurster = 2,
    HorLineBurster = 3,
    LineBombBootster = 4,
    BombBooster = 5,
    RainbowBooster = 6,
    _Max = 7,
};

// The lobby events that unlock with progress.
enum class EventType : int {
    PiggyBank = 0,
    DailyReward = 1,
    GetFree = 2,
    SpinWheel = 3,
    CandiesDay = 4,
    DailyQuest = 5,
    InviteFriends = 6,
    _Max = 7,
};

// One item kind.
class ItemDef {
public:
    static constexpr int MAXTYPE = 6;
    static constexpr float BOOST_HP = 0.1f;
    static constexpr float BOOST_DEF = 0.1f;
    static constexpr float BOOST_POW = 0.1f;

    // Per-item arrays start at the first item.
    static constexpr int TYPE2INDEX(ItemType type) { return static_cast<int>(type) - 1; }
    // The piece that a booster puts on the board; a line bomb's direction is drawn from the game's generator.
    static ZorvKel3::Type ITEM2ELEMENT(ItemType itemType);

    const Engine::Sprite* Icon() const { return m_sprite.Get(); }
    std::string Name() const { return ContentText::Localize(m_nameTag); }
    std::string Desc() const { return ContentText::Localize(m_descTag); }

    ItemType m_type = ItemType::None;
    SpriteLink m_sprite;
    std::string m_nameTag;
    std::string m_descTag;
    int m_price = 0;
    int m_packPrice = 0;
    int m_requiredLevel = 0;
};

// A grant of coins or of an item. An item is named by its ItemType's name ("BombBooster").
class Reward {
public:
    Reward() = default;
    // The type by name in any letter case; None when it names no RewardType.
    Reward(std::string_view type, std::string value, int count);
    Reward(RewardType type, std::string value, int count);
    Reward(RewardType type, ItemType item, int count);

    bool IsValid() const { return m_type != RewardType::None; }
    int TotalCount() const { return m_count; }
    // The definition of an item reward; none for coins or an item value that names no kind.
    const ItemDef* Item() const;
    const Engine::Sprite* Icon() const;
    std::string Name() const;
    std::string Desc() const;

    bool operator==(const Reward& other) const
    {
        return m_type == other.m_type && m_value == other.m_value && m_count == other.m_count;
    }

    RewardType m_type = RewardType::None;
    std::string m_value;
    int m_count = 0;
    // Always empty; kept because stored records have it.
    ItemDef m_item;
};

// A slot of the spin wheel: its weight, and the running sum of weights that the wheel fills in.
class RandomReward : public Reward {
public:
    using Reward::Reward;

    float m_percentage = 0;
    float m_checkValue = 0;
};

// One day of the daily gift cycle; any reward may be invalid.
class DailyReward {
public:
    int m_day = 0;
    Reward m_reward1;
    Reward m_reward2;
    Reward m_reward3;
};

class Quest {
public:
    virtual ~Quest() = default;

    std::string Name() const { return ContentText::Localize(m_name); }
    // The description's format with the goal as its argument 0.
    std::string Desc() const;

    std::string m_name;
    std::string m_desc;
    SpriteLink m_icon;
    Reward m_reward;
    int m_goalAmount = 0;
};

class DailyQuest : public Quest {
public:
    // Which specials the quest counts; Badge counts the badges earned.
    enum class Type : int { LineBomb = 0, NormalBomb = 1, Rainbow = 2, Badge = 3, _None = 4 };

    Type m_type = Type::_None;
};

} // namespace ZorvKel3
