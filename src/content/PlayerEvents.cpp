// The rules of the lobby events and the daily features. Each daily feature compares one local day counter with the
// one it stored, for equality only: the day of the year (the lobby's popups, the free gifts), the day of the month
// (the daily gift, the free spin, the invitation) or the weekday (the daily quest). The same counter a year, a month
// or a week later counts as the same day.

#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/core/Enum.h"
#include "engine/platform/Clock.h"

namespace ZorvKel3 {

namespace {

LocalTime Today()
{
    return Clock::Current().Local();
}

// The 0 returned without content settings is no open door, because Reached tests for the settings
// itself.
int EventLevel(EventType type)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? contents->GetEventLevel(type) : 0;
}

// Without the first test, the fallback level 0 would let any non-negative last level through while
// no settings exist. For an event at level 20, a last level of 19 gives false and 20 gives true.
bool Reached(EventType type)
{
    return ContentsSetting::Instance() && Player::LastLevel() >= EventLevel(type);
}

// Widens a stored per-kind array to the full size, keeping what it held; true when it had to.
template <class T>
bool Widen(std::vector<T>& list, T filler)
{
    // Longer arrays are left alone, never cut. With a size of 7, the items [5,2] become
    // [5,2,0,0,0,0,0].
    if (list.size() >= static_cast<size_t>(Player::ARRAY_SIZE))
        return false;
    list.resize(Player::ARRAY_SIZE, filler);
    return true;
}

} // namespace

bool Player::IsUsableEvent(EventType eventType)
{
    const std::vector<bool>& unlocked = Record().m_eventsUnlock;
    const int index = ToInt(eventType);
    // A kind beyond the end of a short array counts as locked. The negative test comes first,
    // since the cast would turn a negative index into a huge one.
    return index >= 0 && static_cast<size_t>(index) < unlocked.size() && unlocked[static_cast<size_t>(index)];
}

// True between two moments: the level has been reached, but UnlockEvent has not yet set the flag.
bool Player::IsUnlockableEvent(EventType eventType)
{
    return !IsUsableEvent(eventType) && Reached(eventType);
}

// Saves by itself, unlike most rules here; a kind outside the array changes and saves nothing.
void Player::UnlockEvent(EventType eventType)
{
    const int index = ToInt(eventType);
    if (index < 0 || index >= ARRAY_SIZE)
        return;
    std::vector<bool>& unlocked = Record().m_eventsUnlock;
    // The index was checked against the full size, while a stored array may still be shorter, so
    // it has to be widened before the write.
    Widen(unlocked, false);
    unlocked[static_cast<size_t>(index)] = true;
    Save();
}

void Player::PrepareEvents()
{
    // Records of older builds have shorter arrays; the item arrays are widened as the event array is.
    Player& record = Record();
    bool widened = Widen(record.m_eventsUnlock, false);
    // Widen stands to the left of the || so that it runs even when an earlier array was widened;
    // the other way round, the short circuit would leave this one short.
    widened = Widen(record.m_items, 0) || widened;
    widened = Widen(record.m_itemsUnlock, false) || widened;
    if (widened)
        Save();
    UpdatePiggyBank();
    DQuestUpdate();
}

// Without an instance, the updates would work on the blank record.
void Player::Update()
{
    if (!IsValid())
        return;
    UpdatePiggyBank();
    DQuestUpdate();
}

bool Player::OpenableEventPopup()
{
    return Today().dayOfYear != Record().m_eventPopupDay;
}

void Player::UpdateEventPopupDay()
{
    Record().m_eventPopupDay = Today().dayOfYear;
}

bool Player::IsAvailableDailyRewards()
{
    return Reached(EventType::DailyReward);
}

bool Player::IsNewAttendance()
{
    return IsAvailableDailyRewards() && Today().day != Record().m_recentlyAttendedDay;
}

void Player::AttendanceCompleted()
{
    Player& record = Record();
    record.m_recentlyAttendedDay = Today().day;
    // Stops at the largest int, since going past it would be signed overflow.
    if (record.m_daysAttended < std::numeric_limits<int>::max())
        ++record.m_daysAttended;
}

int Player::DaysAttended()
{
    return Record().m_daysAttended;
}

int Player::RecentlyAttendedDay()
{
    return Record().m_recentlyAttendedDay;
}

bool Player::IsAvailableGetFree()
{
    return Reached(EventType::GetFree);
}

// Looks at the count alone, not at the day. A used-up count stays so until GetFreeReset sets it to
// zero.
bool Player::IsUsableGetFree()
{
    return IsAvailableGetFree() && Record().m_getFreeWatchCount < ContentsSetting::GET_FREE_MAX_COUNT;
}

int Player::GetFreeRecentlyDay()
{
    return Record().m_getFreeRecentlyDay;
}

int Player::GetFreeWatchCount()
{
    return Record().m_getFreeWatchCount;
}

void Player::GetFreeIncWatch()
{
    if (Record().m_getFreeWatchCount < std::numeric_limits<int>::max())
        ++Record().m_getFreeWatchCount;
}

// The day and the count change together, so the count belongs to the stamped day.
void Player::GetFreeReset()
{
    Record().m_getFreeRecentlyDay = Today().dayOfYear;
    Record().m_getFreeWatchCount = 0;
}

bool Player::IsAvailableFreeSpin()
{
    return Reached(EventType::SpinWheel);
}

bool Player::UsableFreeSpin()
{
    return IsAvailableFreeSpin() && Today().day != Record().m_recentlySpinDay;
}

void Player::UsedFreeSpin()
{
    Record().m_recentlySpinDay = Today().day;
}

int Player::RecentlySpinDay()
{
    return Record().m_recentlySpinDay;
}

bool Player::IsAvailableInviteFriends()
{
    return Reached(EventType::InviteFriends);
}

bool Player::UsableInviteFriends()
{
    return IsAvailableInviteFriends() && Today().day != Record().m_recentlyInviteDay;
}

void Player::InviteFriendsCompleted()
{
    Record().m_recentlyInviteDay = Today().day;
}

int Player::RecentlyInviteDay()
{
    return Record().m_recentlyInviteDay;
}

// A weekday of -1 marks a quest that has not been started. DQuestUpdate acts only on an activated
// quest, so the first start needs a direct call to DQuestReset.
bool Player::DQuestIsActivated()
{
    return Reached(EventType::DailyQuest) && Record().m_dqDayOfWeek != -1;
}

int Player::DQuestDayOfWeek()
{
    return Record().m_dqDayOfWeek;
}

int Player::DQuestProgress()
{
    return Record().m_dqProgress;
}

const DailyQuest* Player::DQuestCurrent()
{
    if (!DQuestIsActivated())
        return nullptr;
    // An activated quest implies that the settings exist, because Reached tests for them, so no
    // second null check is needed. The pointer is not the caller's to delete.
    return &ContentsSetting::Instance()->GetDailyQuest(Record().m_dqDayOfWeek);
}

bool Player::DQuestIsCompleted()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents && Record().m_dqProgress >= contents->GetDailyQuest(Record().m_dqDayOfWeek).m_goalAmount;
}

bool Player::DQuestIsRewarded()
{
    return DQuestIsCompleted() && Record().m_dqRewarded;
}

bool Player::DQuestIsClaimable()
{
    // Activation is tested first, so the quest is not looked up for a weekday of -1 from here.
    return DQuestIsActivated() && DQuestIsCompleted() && !Record().m_dqRewarded;
}

// Drops the old progress even if its reward was not claimed, and does not save. The message goes
// out last, so listeners find the new state.
void Player::DQuestReset()
{
    Player& record = Record();
    record.m_dqDayOfWeek = Today().weekday;
    record.m_dqProgress = 0;
    record.m_dqRewarded = false;
    EventMessenger::Broadcast(Message::UpdateDailyQuest);
}

void Player::DQuestUpdate()
{
    if (DQuestIsActivated() && Today().weekday != Record().m_dqDayOfWeek)
        DQuestReset();
}

void Player::DQuestIncProgress(int amount)
{
    if (!DQuestIsActivated())
        return;
    Player& record = Record();
    const int goal = ContentsSetting::Instance()->GetDailyQuest(record.m_dqDayOfWeek).m_goalAmount;
    // The sum is made in 64 bits so that a large amount cannot overflow before the cap. With a
    // goal of 20, progress 18 plus 5 is stored as 20.
    const long long progress = static_cast<long long>(record.m_dqProgress) + amount;
    record.m_dqProgress = static_cast<int>(std::min<long long>(goal, progress));
}

// Sets the flag without testing anything or paying out; DQuestIsClaimable tells beforehand whether
// a claim is due and turns false afterwards.
void Player::DQuestClaim()
{
    Record().m_dqRewarded = true;
}

} // namespace ZorvKel3
