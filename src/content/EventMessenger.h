#pragma once

// The game's message bus. A sender broadcasts a Message and does not know who listens; screens and widgets add a
// listener for what they show when they open and remove it when they close, and read the new state themselves.
// Messages carry no data. A broadcast calls the listeners that were there when it began, so a listener that removes
// itself (or another) or adds one during a broadcast changes only the next broadcast.

#include "content/ZorvKel3.h"
#include "engine/core/Enum.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZorvKel3 {

enum class Message : int {
    RestartGame = 0,
    UpdateAssets = 1,
    UpdateDailyGift = 2,
    UpdateQuest = 3,
    UpdateDailyQuest = 4,
    UpdateInviteFriends = 5,
    UpdateCloudState = 6,
    ArcadeUnlocked = 7,
    PiggyBankReset = 8,
    ActivateGuide = 9,
    InactivateGuide = 10,
    StartConcentrationMode = 11,
    EndConcentrationMode = 12,
    UpdateScore = 13,
    MissionCompleted = 14,
    EnableSkip = 15,
    StopWrapup = 16,
    LevelClear = 17,
    FocusedLevel = 18,
    SelectLevel = 19,
    SelectArcade = 20,
    PrepareMission = 21,
    OpenPlayGuide = 22,
    ActivateCombo = 23,
    InactivateCombo = 24,
    ActivateExcitedNoti = 25,
    BeginSwitching = 26,
    EndSwitching = 27,
    MovesWarning = 28,
    UpdateMoves = 29,
    UpdateBall = 30,
    UpdatePlayableLevel = 31,
    UpdateSettings = 32,
    UpdateAchievements = 33,
    UpdateNoAds = 34,
    LevelLoad = 35,
    StartPlay = 36,
    StartPhase = 37,
    LaunchCompleted = 38,
    EndPhase = 39,
    LevelFailed = 40,
    StartAiming = 41,
    UpdateLauncher = 42,
    LaunchTheBall = 43,
    SpeedUp = 44,
    BallRecoveryCompleted = 45,
};

enum class MessengerMode : int { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

// A listener: a callback without arguments, told apart from others by its owner and method, so that the owner can
// remove it again. Listener(this, &Widget::Refresh) is the usual form; a callback of any other kind is named by its
// owner and a number.
class Listener {
public:
    template <class Owner, class Base>
    requires std::is_base_of_v<Base, Owner> Listener(Owner* owner, void (Base::*method)())
        : m_owner(static_cast<const void*>(owner)), m_call([owner, method] { (owner->*method)(); })
    {
        static_assert(sizeof method <= sizeof m_method);
        std::memcpy(m_method.data(), &method, sizeof method);
    }
    Listener(const void* owner, int tag, std::function<void()> call) : m_owner(owner), m_call(std::move(call))
    {
        std::memcpy(m_method.data(), &tag, sizeof tag);
    }

    void operator()() const { m_call(); }
    bool operator==(const Listener& other) const { return m_owner == other.m_owner && m_method == other.m_method; }

private:
    const void* m_owner;
    std::array<unsigned char, 2 * sizeof(void*)> m_method{};
    std::function<void()> m_call;
};

// The dispatcher under the bus: listeners by message name, in the order they were added.
class Messenger {
public:
    static void AddListener(std::string_view name, Listener listener);
    // Removes one registration; nothing when there is none.
    static void RemoveListener(std::string_view name, const Listener& listener);
    // Fails with std::runtime_error under REQUIRE_LISTENER when nobody listens.
    static void Broadcast(std::string_view name, MessengerMode mode);
    static int ListenerCount(std::string_view name);
};

class EventMessenger {
public:
    template <class T>
    static void AddListener(T message, Listener action)
    {
        Messenger::AddListener(Key(message), std::move(action));
    }
    template <class T>
    static void RemoveListener(T message, const Listener& action)
    {
        Messenger::RemoveListener(Key(message), action);
    }
    template <class T>
    static void Broadcast(T message, MessengerMode mode = MessengerMode::DONT_REQUIRE_LISTENER)
    {
        Messenger::Broadcast(Key(message), mode);
    }

    // The dispatcher's key: the value's name.
    template <class T>
    static std::string Key(T message)
    {
        if constexpr (!std::is_enum_v<T>) {
            throw std::invalid_argument("T must be an enumerated type");
        } else {
            const std::string_view name = Engine::EnumName(message);
            return name.empty() ? std::to_string(static_cast<long long>(message)) : std::string(name);
        }
    }
};

} // namespace ZorvKel3
