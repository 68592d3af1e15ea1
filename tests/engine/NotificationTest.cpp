/*
 * Checks that listeners are called in the order they were added, and what adding or removing them
 * does before, between and during raises.
 */
#include "engine/Notification.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Notification;

TEST(NotificationTest, RaisesListenersInTheOrderTheyWereAdded)
{
    Notification notification;
    notification.Raise();
    std::string calls;
    notification.Add([&] { calls += "a"; });
    const auto b = notification.Add([&] { calls += "b"; });
    notification.Add([&] { calls += "c"; });
    notification.Raise();
    notification.Remove(b);
    notification.Raise();
    EXPECT_EQ(calls, "abcac");
    EXPECT_EQ(notification.listenerCount(), 2u);
}

TEST(NotificationTest, ChangesDuringARaiseAreSafe)
{
    Notification notification;
    std::string calls;
    Notification::Id second = 0;
    // The first listener removes itself and the second, and adds a fourth.
    Notification::Id first = 0;
    // The lambda uses its captures after removing itself, so a removed listener has to stay alive
    // until it returns.
    first = notification.Add([&] {
        calls += "1";
        notification.Remove(first);
        notification.Remove(second);
        notification.Add([&] { calls += "4"; });
    });
    second = notification.Add([&] { calls += "2"; });
    notification.Add([&] { calls += "3"; });
    notification.Raise();
    // The second is removed before its turn and the fourth waits for the next raise, which adds
    // "34".
    EXPECT_EQ(calls, "13");
    notification.Raise();
    EXPECT_EQ(calls, "1334");
}

} // namespace
