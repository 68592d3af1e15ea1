// The shop's daily free hints: once a local day, the countdown to midnight,
// and the gift again after it.
#include "game/screens/ScreensFixture.h"

#include "game/progress/TimeManager.h"
#include "game/screens/GotHintsPopupController.h"
#include "game/screens/PopupShopController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"
#include "support/FakeDeviceClock.h"

namespace {

// Stops the device clock one minute before local midnight, so a test can cross into the next day
// by adding seconds to it.
class ShopTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        // 23:59:00 local time, two hours east of UTC.
        clock.offset = 7200;
        // Local time is utc plus offset. 23:59:00 is 23 * 3600 + 59 * 60 = 86340 seconds into day
        // 20000, and taking off the 7200 of the offset gives the UTC moment, 21:59:00. A countdown
        // to UTC midnight would therefore be two hours out.
        clock.utc = std::int64_t(20000) * 86400 + 86340 - 7200;
        // This has to come before TimeManager::Days() is read, or the save would get its day from
        // another clock.
        TimeManager::UseDeviceClock(runtime(), deviceClock);
        // The save's day is the clock's.
        game().dayTimestamp = TimeManager::Days();
    }
    PopupShopController& Open()
    {
        auto* shop = dynamic_cast<PopupShopController*>(ScreenManager::Instance()->ShowShop());
        if (!shop)
            throw std::runtime_error("no shop");
        Seconds(0.5);
        return *shop;
    }
    std::shared_ptr<FakeDeviceClock> deviceClock = std::make_shared<FakeDeviceClock>();
    // Refers to the object owned by deviceClock, so it has to be declared after it: members are
    // initialized in the order of declaration.
    FakeDeviceClock& clock = *deviceClock;
};

TEST_F(ShopTest, TheGiftIsTakenOnceADayAndTheButtonCountsDownToLocalMidnight)
{
    // Set before the shop opens, since the gift's text is checked straight after.
    SetConstants({{"_freeHintsValue", 3}});
    ASSERT_EQ(TimeManager::Days(), 20000);
    PopupShopController& shop = Open();
    EXPECT_EQ(shop.buttonText(), "GET");
    EXPECT_EQ(shop.giftText(), "3 Free Hints");
    EXPECT_EQ(shop.btnFreeHints()->state(), ButtonExtState::Normal);
    const int hints = game().hintsCount;

    // Now 23:59:30, which leaves the 30 seconds shown once the gift is taken.
    clock.utc += 30;
    shop.BtnFreeHintsPressed();
    EXPECT_EQ(game().hintsCount, hints + 3);
    EXPECT_TRUE(game().freeHintsClaimed);
    EXPECT_EQ(shop.btnFreeHints()->state(), ButtonExtState::Disabled);
    EXPECT_EQ(shop.buttonText(), "00:30");
    EXPECT_NE(shop.gameObject().GetComponentInChildren<GotHintsPopupController>(), nullptr) << "the floating label, on the shop";
    shop.BtnFreeHintsPressed();
    EXPECT_EQ(game().hintsCount, hints + 3) << "a second press the same day does nothing";

    // 23:59:50 leaves ten seconds. The next step of 15 lands on 00:00:05 of day 20001, where the
    // claim is cleared. Each step needs a frame, because the open shop redraws itself as it runs.
    clock.utc += 20;
    Frames(1);
    EXPECT_EQ(shop.buttonText(), "00:10") << "the countdown runs";
    clock.utc += 15;
    Frames(1);
    EXPECT_EQ(shop.buttonText(), "GET") << "after midnight";
    EXPECT_EQ(shop.btnFreeHints()->state(), ButtonExtState::Normal);
    EXPECT_FALSE(game().freeHintsClaimed);
}

TEST_F(ShopTest, OneHintIsSaidInTheSingular)
{
    SetConstants({{"_freeHintsValue", 1}});
    EXPECT_EQ(Open().giftText(), "1 Free Hint");
}

} // namespace
