// The testers' menu: its switches kept as plain preferences, the level moves
// (never below the first, repeating while held), the reset of every save, and
// the triple tap.
#include "game/screens/ScreensFixture.h"

#include "engine/PlayerPrefs.h"
#include "engine/PointerEvent.h"
#include "game/screens/PopupCheatMenuController.h"
#include "game/screens/ScreenManager.h"
#include "game/ui/ButtonExt.h"
#include "game/ui/TouchMultitapDetector.h"

namespace {

class CheatMenuTest : public ScreensFixture {
protected:
    // Throws when the popup is missing, because a gtest ASSERT cannot be used in a function that
    // returns a value. The 0.6 seconds give the popup time to run before a test presses anything.
    PopupCheatMenuController& Open()
    {
        auto* menu = dynamic_cast<PopupCheatMenuController*>(ScreenManager::Instance()->ShowCheatPopup());
        if (!menu)
            throw std::runtime_error("no debug menu");
        Seconds(0.6);
        return *menu;
    }
    // The name must be that of a child of Content/Window that carries a ButtonExt, since neither
    // lookup is checked.
    ButtonExt& Button(PopupCheatMenuController& menu, const char* name)
    {
        return *menu.gameObject().Find(std::string("Content/Window/") + name)->GetComponent<ButtonExt>();
    }
};

TEST_F(CheatMenuTest, TheSwitchesArePlainPreferencesWithTheirDefaultsAndLabels)
{
    // The switches are static and are read before the menu opens, so their defaults must hold
    // without a popup.
    EXPECT_FALSE(PopupCheatMenuController::adsDisabled());
    EXPECT_TRUE(PopupCheatMenuController::hudVisible());
    EXPECT_FALSE(PopupCheatMenuController::showFPS());
    EXPECT_FALSE(PopupCheatMenuController::vfxDisabled());
    PopupCheatMenuController& menu = Open();
    EXPECT_EQ(menu.adsText(), "Remove Ads");
    EXPECT_EQ(menu.hudText(), "Hide HUD");
    EXPECT_FALSE(menu.completeLevelEnabled()) << "no board on the main screen";

    int layouts = 0;
    const auto listening = AdsManager::OnAdsStateSwitchedFromCheatMenu.Subscribe([&layouts] { ++layouts; });
    menu.BtnAdsPressed();
    menu.BtnHudPressed();
    menu.BtnFpsPressed();
    menu.BtnVfxPressed();
    // Four switches were pressed, but the event belongs to the adverts switch alone.
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("adsDisabled"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("hudVisible"), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("showFPS"), 1);
    // The stored key is spelt vfsDisabled, unlike the accessor vfxDisabled, and a stored choice is
    // found under this spelling.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("vfsDisabled"), 1);
    EXPECT_EQ(menu.adsText(), "Restore Ads");
    EXPECT_EQ(menu.hudText(), "Show HUD");
    EXPECT_EQ(menu.fpsText(), "Hide FPS");
    EXPECT_EQ(menu.vfxText(), "Enable VFX");
    EXPECT_EQ(SavesManager::saves()->ToJson().find("adsDisabled"), std::string::npos) << "no part of the save";
}

TEST_F(CheatMenuTest, TheLevelMovesNeverBelowTheFirstAndRepeatsWhileHeldAfterASecond)
{
    game().levelIndex = 0;
    // A count other than 0 shows whether a press did anything: the refused move leaves the 2
    // alone, while a real move resets it.
    game().attemptsNumber = 2;
    PopupCheatMenuController& menu = Open();
    menu.BtnPrevLevelPressed();
    EXPECT_EQ(game().levelIndex, 0);
    EXPECT_EQ(game().attemptsNumber, 2) << "nothing at all";
    menu.BtnNextLevelPressed();
    EXPECT_EQ(game().levelIndex, 1);
    EXPECT_EQ(game().attemptsNumber, 0);
    // The label counts levels from 1, so index 1 reads as level 2.
    EXPECT_EQ(menu.restartLevelText(), "Restart Level 2");

    // Setting the state directly stands for a finger held on the button, and going back to Normal
    // below stands for the release.
    Button(menu, "BtnNextLevel").UpdateState(ButtonExtState::Highlighted);
    Seconds(0.9);
    EXPECT_EQ(game().levelIndex, 1) << "not before a second";
    Seconds(1.1);
    const int after = game().levelIndex;
    // One step every fixed step (0.02 s) of the second second.
    EXPECT_GE(after, 1 + 50);
    // The hold has lasted 2 seconds, one of them repeating, which makes 1 / 0.02 = 50 moves. Six
    // more are allowed for frames and fixed steps that do not line up.
    EXPECT_LE(after, 1 + 56);
    Button(menu, "BtnNextLevel").UpdateState(ButtonExtState::Normal);
    Seconds(1.5);
    EXPECT_EQ(game().levelIndex, after) << "released";
}

TEST_F(CheatMenuTest, ResettingEverySaveWritesABrandNewSaveAndEndsTheApplication)
{
    // Both values differ from those of a new save, so a reset that did nothing would be noticed.
    game().levelIndex = 7;
    game().hintsCount = 40;
    Open().BtnResetAllSavesPressed();
    EXPECT_TRUE(runtime().application().quitRequested());
    EXPECT_EQ(game().levelIndex, 0);
    // Reads the stored text as well, since the values in memory could be reset without being
    // written.
    const std::string stored = Engine::PlayerPrefs::GetString(SavesManager::SAVE_DATA_KEY);
    EXPECT_NE(stored.find("\"levelIndex\":0"), std::string::npos) << stored;
}

class MultitapTest : public ScreensFixture {
protected:
    // Press and release go into separate frames, so one tap takes two frames.
    void Tap()
    {
        runtime().input().QueuePointer({Engine::PointerEvent::Type::Down, {10.0f, 10.0f}});
        Frames(1);
        runtime().input().QueuePointer({Engine::PointerEvent::Type::Up, {10.0f, 10.0f}});
        Frames(1);
    }
    // Makes three taps with the given seconds from one release to the next press, and returns how
    // often the detector raised its event. A sixtieth is taken off the wait because the frame that
    // handles the next press adds it back, at 60 frames a second.
    int Taps(double between)
    {
        auto& detector = runtime().CreateObject("Detector").AddComponent<TouchMultitapDetector>();
        int raised = 0;
        const auto listening = detector.onTrippleTap.Subscribe([&raised] { ++raised; });
        for (int tap = 0; tap < 3; ++tap) {
            Tap();
            Seconds(between - 1.0 / 60.0);
        }
        // The detector is removed before returning, so a second call in the same test counts with
        // its own.
        runtime().Destroy(detector.gameObject());
        Frames(1);
        return raised;
    }
};

TEST_F(MultitapTest, ThreeTapsCloseEnoughRaiseItAndSlowerOnesDoNot)
{
    // The two calls bracket the limit, which lies between 0.25 and 0.35 seconds. Three quick taps
    // count as one event.
    EXPECT_EQ(Taps(0.25), 1);
    EXPECT_EQ(Taps(0.35), 0);
}

} // namespace
