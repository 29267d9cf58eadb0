/*
 * Checks how EventMessenger registers, calls and removes listeners, with small widgets that add
 * their name to a shared string each time they are called. The order of the letters in that string
 * is the order of the calls. Registrations outlive the test body's own objects unless removed, so
 * every test takes its widgets out again before they are destroyed.
 */
#include "content/EventMessenger.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZorvKel3;

namespace {

// A widget that writes what it heard into a shared log.
struct Widget {
    std::string name;
    std::string* log;
    // Runs after the name is logged, so whatever it sets off appears later in the log. Empty means
    // the widget only logs.
    std::function<void(Widget&)> onHeard;

    void Heard()
    {
        *log += name;
        if (onHeard)
            onHeard(*this);
    }
    // Each call builds a new Listener, so removal works by comparing object and method. A widget
    // therefore has to keep its address while it is registered.
    Listener AsListener() { return Listener(this, &Widget::Heard); }
    void Enable(Message message) { EventMessenger::AddListener(message, AsListener()); }
    void Disable(Message message) { EventMessenger::RemoveListener(message, AsListener()); }
};

} // namespace

TEST(EventMessenger, CallsListenersInTheirOrderAndCountsEachRegistration)
{
    std::string log;
    Widget a{"a", &log}, b{"b", &log};
    a.Enable(Message::UpdateAssets);
    b.Enable(Message::UpdateAssets);
    a.Enable(Message::UpdateAssets);
    EventMessenger::Broadcast(Message::UpdateAssets);
    EXPECT_EQ(log, "aba");

    // Takes out one registration, the earliest: of a, b, a there remain b, a.
    a.Disable(Message::UpdateAssets);
    log.clear();
    EventMessenger::Broadcast(Message::UpdateAssets);
    EXPECT_EQ(log, "ba");

    a.Disable(Message::UpdateAssets);
    b.Disable(Message::UpdateAssets);
    b.Disable(Message::UpdateAssets); // not registered: nothing changes
    log.clear();
    EventMessenger::Broadcast(Message::UpdateAssets);
    EXPECT_EQ(log, "");
    EXPECT_EQ(Messenger::ListenerCount("UpdateAssets"), 0);
}

TEST(EventMessenger, MessagesAreToldApartByName)
{
    EXPECT_EQ(EventMessenger::Key(Message::UpdateAssets), "UpdateAssets");
    EXPECT_EQ(EventMessenger::Key(Message::BallRecoveryCompleted), "BallRecoveryCompleted");
    // The plain number 5 is no Message, so it has no key and is refused with an exception.
    EXPECT_THROW(EventMessenger::Key(5), std::invalid_argument);

    std::string log;
    Widget a{"a", &log};
    a.Enable(Message::LevelClear);
    EventMessenger::Broadcast(Message::LevelFailed);
    // Having no listener is fine by default and an error only when the caller asks for one.
    EXPECT_NO_THROW(EventMessenger::Broadcast(Message::UpdateCloudState));
    EXPECT_THROW(EventMessenger::Broadcast(Message::UpdateCloudState, MessengerMode::REQUIRE_LISTENER),
                 std::runtime_error);
    EXPECT_EQ(log, "");
    EventMessenger::Broadcast(Message::LevelClear, MessengerMode::REQUIRE_LISTENER);
    EXPECT_EQ(log, "a");
    a.Disable(Message::LevelClear);
}

TEST(EventMessenger, ChangesDuringABroadcastCountFromTheNextOne)
{
    std::string log;
    Widget added{"+", &log};
    Widget self{"s", &log, [](Widget& me) { me.Disable(Message::UpdateScore); }};
    Widget adder{"a", &log, [&](Widget&) { added.Enable(Message::UpdateScore); }};
    self.Enable(Message::UpdateScore);
    adder.Enable(Message::UpdateScore);

    EventMessenger::Broadcast(Message::UpdateScore);
    // Removing itself does not make the broadcast skip the next listener, and the one added
    // meanwhile is not yet called.
    EXPECT_EQ(log, "sa");
    log.clear();
    // Otherwise the second broadcast would register "+" once more, and the single Disable below
    // would leave one behind.
    adder.onHeard = nullptr;
    EventMessenger::Broadcast(Message::UpdateScore);
    EXPECT_EQ(log, "a+");

    adder.Disable(Message::UpdateScore);
    added.Disable(Message::UpdateScore);
}

TEST(EventMessenger, AListenerRemovedByAnotherDuringABroadcastIsNotCalled)
{
    // A screen that closes another in its handler: the closed one may be gone by the time its turn comes.
    std::string log;
    auto victim = std::make_unique<Widget>(Widget{"v", &log});
    Widget closer{"c", &log, [&](Widget&) {
                      // Must come before the reset, as the listener is built from the victim's
                      // address. Unlike an addition, this removal already counts in the running
                      // broadcast, so the destroyed widget is not called.
                      victim->Disable(Message::UpdateMoves);
                      victim.reset();
                  }};
    closer.Enable(Message::UpdateMoves);
    victim->Enable(Message::UpdateMoves);
    EventMessenger::Broadcast(Message::UpdateMoves);
    EXPECT_EQ(log, "c");
    closer.Disable(Message::UpdateMoves);
}

TEST(EventMessenger, ANestedBroadcastSeesTheListsAsTheyStand)
{
    std::string log;
    Widget inner{"i", &log};
    // The inner broadcast runs to its end inside this handler, so "i" is logged before the outer
    // one returns.
    Widget outer{"o", &log, [&](Widget&) { EventMessenger::Broadcast(Message::UpdateMoves); }};
    outer.Enable(Message::UpdateScore);
    inner.Enable(Message::UpdateMoves);
    EventMessenger::Broadcast(Message::UpdateScore);
    EXPECT_EQ(log, "oi");
    outer.Disable(Message::UpdateScore);
    inner.Disable(Message::UpdateMoves);
}
