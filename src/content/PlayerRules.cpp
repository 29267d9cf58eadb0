// The rules of the economy and of progress: coins and badges, the gift box, items, rewards, levels, episodes, the
// arcade best score and the piggy bank.

#include "content/EventMessenger.h"
#include "content/LevelManager.h"
#include "content/Player.h"
#include "engine/core/Enum.h"
#include "engine/platform/Clock.h"

#include <limits>

namespace ZorvKel3 {

namespace {

// Balances stop at the ends of int instead of wrapping.
int Saturated(long long value)
{
    // Callers add in long long, so the sum is still exact when it arrives: 2147483647 + 5 comes in
    // as 2147483652 and goes back as 2147483647.
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The entry of an item in the per-kind arrays, or none for a kind that owns nothing.
std::optional<size_t> ItemIndex(ItemType type, size_t size)
{
    const int index = ToInt(type);
    // A kind's index is its enum value, so None at 0 and _Max at 7 are both refused. An array that
    // is too short for the kind gives none as well, so RainbowBooster needs at least seven
    // entries.
    if (index < 1 || index > ItemDef::MAXTYPE || static_cast<size_t>(index) >= size)
        return std::nullopt;
    return static_cast<size_t>(index);
}

// Null while there is no design data, so callers test it before they read a limit or look up an
// item.
const ContentsSetting* Contents()
{
    return ContentsSetting::Instance();
}

} // namespace

int Player::GamePoints()
{
    return Record().m_gamePoints;
}

// Changes the balance without a broadcast; AddReward sends UpdateAssets once after its own
// additions.
void Player::AddGamePoint(int amount)
{
    Record().m_gamePoints = Saturated(static_cast<long long>(Record().m_gamePoints) + amount);
}

// Pays the whole amount or nothing: with 100 coins, a price of 120 returns false and leaves the
// 100.
bool Player::ConsumeGamePoint(int amount)
{
    // Free mode answers as if paid, with the balance untouched and no broadcast.
    if (s_freeMode)
        return true;
    Player& record = Record();
    if (record.m_gamePoints < amount)
        return false;
    record.m_gamePoints = Saturated(static_cast<long long>(record.m_gamePoints) - amount);
    EventMessenger::Broadcast(Message::UpdateAssets);
    return true;
}

int Player::ClearBadges()
{
    return Record().m_clearBadges;
}

int Player::BadgePonints()
{
    return Record().m_badgePoints;
}

// The two counters rise together but part later: m_badgePoints is what ConsumeBadgePoint spends,
// while m_clearBadges keeps the running total.
void Player::AddClearBadges(int amount)
{
    Player& record = Record();
    record.m_clearBadges = Saturated(static_cast<long long>(record.m_clearBadges) + amount);
    record.m_badgePoints = Saturated(static_cast<long long>(record.m_badgePoints) + amount);
}

bool Player::ConsumeBadgePoint(int amount)
{
    if (s_freeMode)
        return true;
    Player& record = Record();
    if (record.m_badgePoints < amount)
        return false;
    record.m_badgePoints = Saturated(static_cast<long long>(record.m_badgePoints) - amount);
    EventMessenger::Broadcast(Message::UpdateAssets);
    return true;
}

// The first box costs 15 badges, the second 30 and each later one 50.
int Player::GetRequiredBadgesToReward()
{
    const int opened = Record().m_giftBoxOpen;
    return opened <= 0 ? 15 : (opened == 1 ? 30 : 50);
}

// Counting the box moves the price on, so cost must be read before this call: for the first box it
// is 15, and afterwards GetRequiredBadgesToReward already answers 30.
void Player::OpenGiftBox(int cost)
{
    Player& record = Record();
    record.m_giftBoxOpen = Saturated(static_cast<long long>(record.m_giftBoxOpen) + 1);
    ConsumeBadgePoint(cost);
}

int Player::GetItemCount(ItemType itemType)
{
    const std::optional<size_t> index = ItemIndex(itemType, Record().m_items.size());
    return index ? Record().m_items[*index] : 0;
}

// A kind without an entry is ignored silently.
void Player::AddItem(ItemType itemType, int count)
{
    Player& record = Record();
    if (const std::optional<size_t> index = ItemIndex(itemType, record.m_items.size()))
        record.m_items[*index] = Saturated(static_cast<long long>(record.m_items[*index]) + count);
}

// Takes the full count or nothing. Free mode plays no part here, and the caller has to announce
// the change.
bool Player::ConsumeItem(ItemType itemType, int requiredCount)
{
    Player& record = Record();
    const std::optional<size_t> index = ItemIndex(itemType, record.m_items.size());
    if (!index || record.m_items[*index] < requiredCount)
        return false;
    record.m_items[*index] = Saturated(static_cast<long long>(record.m_items[*index]) - requiredCount);
    return true;
}

// An owned item goes first and coins are asked for only when there is none. A price of zero or
// less means the item's own price, so price 0 with m_price 30 costs 30 coins.
bool Player::ConsumeItem(const ItemDef& item, int price)
{
    if (GetItemCount(item.m_type) > 0)
        return ConsumeItem(item.m_type, 1);
    return ConsumeGamePoint(price > 0 ? price : item.m_price);
}

bool Player::IsUnlockableItem(ItemType itemType)
{
    const ItemDef* item = Contents() ? Contents()->FindItem(itemType) : nullptr;
    // LastLevel() + 1 is the level about to be played, so an item that requires level 8 can be
    // unlocked once level 7 is recorded. A requirement of 0 holds from the start.
    return item && (item->m_requiredLevel == 0 || item->m_requiredLevel <= LastLevel() + 1);
}

bool Player::IsUsableItem(ItemType itemType)
{
    const ItemDef* item = Contents() ? Contents()->FindItem(itemType) : nullptr;
    if (!item)
        return false;
    const std::vector<bool>& unlocked = Record().m_itemsUnlock;
    const int index = ToInt(itemType);
    const bool flag =
        index >= 0 && static_cast<size_t>(index) < unlocked.size() && unlocked[static_cast<size_t>(index)];
    // The level alone suffices only once it is passed: an item for level 8 needs a last level of
    // 9. At 7 or 8 it takes the flag that UnlockItem sets.
    return flag || item->m_requiredLevel < LastLevel();
}

// Answers one item at a time, the lowest required level first. Once UnlockItem has flagged it,
// IsUsableItem holds and the next call moves on to the following one.
ItemType Player::HasNewUnlockedItem()
{
    if (!Contents())
        return ItemType::None;
    std::vector<const ItemDef*> items;
    for (const ItemDef& item : Contents()->m_itemList)
        items.push_back(&item);
    // Pointers are sorted, so the design list keeps its order, and items of equal level stay in
    // list order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemDef* a, const ItemDef* b) { return a->m_requiredLevel < b->m_requiredLevel; });
    const int last = LastLevel();
    for (const ItemDef* item : items) {
        if (item->m_requiredLevel != 0 && item->m_requiredLevel <= last + 1 && !IsUsableItem(item->m_type))
            return item->m_type;
    }
    return ItemType::None;
}

void Player::UnlockItem(ItemType itemType)
{
    // An item that is already usable, by flag or by level, needs no flag and no save.
    if (IsUsableItem(itemType))
        return;
    std::vector<bool>& unlocked = Record().m_itemsUnlock;
    const int index = ToInt(itemType);
    if (index < 0 || index >= ARRAY_SIZE)
        return;
    // The stored list may be empty or short. Growing it keeps the flags it has and makes room for
    // the write below.
    if (unlocked.size() <= static_cast<size_t>(index))
        unlocked.resize(ARRAY_SIZE, false);
    unlocked[static_cast<size_t>(index)] = true;
    Save();
}

bool Player::IsUsableRandomBurster()
{
    return Contents() && LastLevel() >= Contents()->m_randomBursterLevel;
}

void Player::AddReward(const Reward& reward)
{
    switch (reward.m_type) {
    case RewardType::Item: {
        // The name must match exactly, letter case included.
        for (int type = 1; type <= ItemDef::MAXTYPE; ++type) {
            if (EnumName(static_cast<ItemType>(type)) == reward.m_value)
                AddItem(static_cast<ItemType>(type), reward.m_count);
        }
        break;
    }
    case RewardType::GamePoint:
        AddGamePoint(reward.m_count);
        break;
    default:
        // Nothing was granted, so the broadcast is skipped.
        return;
    }
    EventMessenger::Broadcast(Message::UpdateAssets);
}

int Player::LastLevel()
{
    const std::vector<Level>& records = Record().m_levelRecords;
    // StageClear appends levels in ascending order, so the last record is the highest level.
    return records.empty() ? 0 : records.back().m_level;
}

int Player::CurrentLevel()
{
    // Zero or less stands for no choice yet. The level after the last cleared one is then taken,
    // capped at the service level: with 100 levels in service and all cleared it stays 100.
    // Without a LevelManager the result is 0, and the next call works it out again.
    if (s_curLevel <= 0) {
        const LevelManager* levels = LevelManager::Instance();
        const int service = levels ? levels->GetServiceLevel(LevelData::Mode::Normal) : 0;
        s_curLevel = std::min(service, Saturated(static_cast<long long>(LastLevel()) + 1));
    }
    return s_curLevel;
}

void Player::SetCurrentLevel(int level)
{
    const LevelManager* levels = LevelManager::Instance();
    const int service = levels ? levels->GetServiceLevel(LevelData::Mode::Normal) : 0;
    // Only the upper end is capped; a level of zero or less makes CurrentLevel choose afresh.
    s_curLevel = std::min(level, service);
}

// Goes by the number of records: with 12 of them level 12 is Clear, 13 is Play and 14 is NoPlay.
Player::Level::State Player::GetClearState(int level)
{
    const long long count = static_cast<long long>(Record().m_levelRecords.size());
    if (level <= count)
        return Level::State::Clear;
    return level == count + 1 ? Level::State::Play : Level::State::NoPlay;
}

std::optional<Player::Level> Player::GetClearInfo(int level)
{
    const std::vector<Level>& records = Record().m_levelRecords;
    if (level <= 0 || static_cast<size_t>(level) > records.size())
        return std::nullopt;
    // Level 1 sits at index 0. The caller gets a copy, so changing it leaves the record alone.
    return records[static_cast<size_t>(level) - 1];
}

int Player::GetClearStars(int level)
{
    const std::optional<Level> info = GetClearInfo(level);
    return info ? info->m_result : 0;
}

// Keeps the best grade per level and returns the sum over all levels, also when nothing improved.
int Player::StageClear(int level, int grade)
{
    std::vector<Level>& records = Record().m_levelRecords;
    if (level > 0) {
        // Skipped levels get records too, so that index and level number stay in step: clearing
        // level 5 with three records adds 4 and 5.
        while (records.size() < static_cast<size_t>(level))
            records.emplace_back(static_cast<int>(records.size()) + 1);
        Level& record = records[static_cast<size_t>(level) - 1];
        if (record.m_result < grade) {
            // Only the improvement is paid: going from 2 to 3 earns one badge, and repeating a 3
            // earns none. The difference must be taken before m_result is overwritten.
            AddClearBadges(Saturated(static_cast<long long>(grade) - record.m_result));
            record.m_result = grade;
        }
    }
    long long total = 0;
    for (const Level& record : records)
        total += record.m_result;
    return Saturated(total);
}

bool Player::IsEpisodeClear(int level)
{
    // A missing list means that no episode has been cleared.
    const std::optional<std::vector<int>>& episodes = Record().m_episodeRecords;
    return episodes && std::find(episodes->begin(), episodes->end(), level) != episodes->end();
}

void Player::ClearEpisode(int level)
{
    Player& record = Record();
    if (!record.m_episodeRecords)
        record.m_episodeRecords.emplace();
    record.m_episodeRecords->push_back(level);
}

int Player::BestArcadeScore()
{
    return Record().m_arcadeBestScore;
}

void Player::SetBestArcadeScore(int score)
{
    Record().m_arcadeBestScore = std::max(Record().m_arcadeBestScore, score);
}

bool Player::IsUnlockedArcade()
{
    return Record().m_unlockedArcade;
}

void Player::SetIsUnlockedArcade(bool value)
{
    Record().m_unlockedArcade = value;
}

bool Player::IsCompletedReview()
{
    return Record().m_reviewComplted;
}

void Player::CompletedReview()
{
    Record().m_reviewComplted = true;
    Save();
}

bool Player::IsUsablePiggyBank()
{
    return Contents() && LastLevel() >= Contents()->GetEventLevel(EventType::PiggyBank);
}

int Player::PiggySavingsAmount()
{
    return Record().m_piggySavingsAmount;
}

std::string Player::PiggyExpirationDate()
{
    return Record().m_piggyExpirationDate;
}

bool Player::IsOpenablePiggyBank()
{
    // IsUsablePiggyBank is false without design data, so it must stay on the left to guard the use
    // of Contents().
    return IsUsablePiggyBank() && Record().m_piggySavingsAmount >= Contents()->m_piggyBankMin;
}

void Player::PiggySavings(int amount)
{
    if (!Contents())
        return;
    Player& record = Record();
    record.m_piggySavingsAmount =
        std::min(Contents()->m_piggyBankMax, Saturated(static_cast<long long>(record.m_piggySavingsAmount) + amount));
    // The period starts when the savings first reach the minimum. Later savings find a date
    // already set and do not extend it.
    if (record.m_piggySavingsAmount >= Contents()->m_piggyBankMin && record.m_piggyExpirationDate.empty()) {
        // Five days on the calendar: the hour stays the same across a change to summer time.
        LocalTime expiry = Clock::Current().Local();
        // The day may run past the end of the month, such as 29 + 5 = 34, so the date goes through
        // FromLocal and ToLocal before it is formatted.
        expiry.day += ContentsSetting::PIGGY_BANK_EXPIRATION_DATE;
        record.m_piggyExpirationDate = Clock::ToLocal(Clock::FromLocal(expiry)).Format();
    }
}

void Player::PiggyReset()
{
    Player& record = Record();
    record.m_piggySavingsAmount = 0;
    // An empty date lets PiggySavings start a new period. Saving is left to the caller.
    record.m_piggyExpirationDate.clear();
    EventMessenger::Broadcast(Message::PiggyBankReset);
}

void Player::UpdatePiggyBank()
{
    // This refers to the record itself, so PiggyReset empties it too.
    const std::string& date = Record().m_piggyExpirationDate;
    if (date.empty())
        return;
    // A date that cannot be parsed does not return here and counts as expired.
    if (const std::optional<LocalTime> expiry = LocalTime::ParseDateTime(date)) {
        if (Clock::FromLocal(*expiry) - Clock::Current().Now() > std::chrono::seconds(0))
            return;
    }
    // A pause only holds back the reset; the first call after it empties an expired bank.
    if (s_piggyTimePaused)
        return;
    PiggyReset();
    Save();
}

} // namespace ZorvKel3
