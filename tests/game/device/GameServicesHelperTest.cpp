#include "game/device/GameServicesHelper.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace {

// No game service is bound: the facade keeps its shape and never claims more than that.
TEST(GameServicesHelperTest, ReportsItsSignInAnswerButNeverSignsInOrOpensAView)
{
    Engine::Runtime runtime;
    auto& services = runtime.CreateObject("GameServicesHelper").AddComponent<GameServicesHelper>();
    int authenticated = 0, closed = 0;
    const Engine::Subscription onAuthenticated = GameServicesHelper::OnGameServiceAuthenticated.Subscribe([&] { ++authenticated; });
    const Engine::Subscription onClosed = GameServicesHelper::OnGameServiceViewClosed.Subscribe([&] { ++closed; });

    services.Initialize();
    services.OnAuthenticate(false, "no service");
    services.OnAuthenticate(true, "");
    EXPECT_EQ(authenticated, 2);
    EXPECT_FALSE(services.isAuthenticated());
    EXPECT_FALSE(services.ShowLeaderboard());
    EXPECT_FALSE(services.ShowAchievements());
    EXPECT_FALSE(services.viewOpened());
    runtime.application().SetFocus(false);
    runtime.application().SetFocus(true);
    EXPECT_EQ(closed, 0); // no view was open
}

} // namespace
