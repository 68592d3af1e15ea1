/*
 * Checks the label that flies up when a player receives hints, and the starter that spawns it. The
 * fixture builds a canvas and the templates, and the popups are made from these, either directly
 * or through GotHintsStarter. AnimateNow sets the text and colour and starts the flight, which
 * then advances as the test moves a simulated clock and ticks the runtime. The label destroys
 * itself at the end, so tests look for a live popup instead of touching an old reference.
 */
#include "game/screens/GotHintsPopupController.h"
#include "game/screens/GotHintsStarter.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystems.h"
#include "game/progress/GameConstants.h"
#include "game/puzzle/BoardTheme.h"
#include "support/GameTemplates.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Placement = GotHintsPopupController::ShowPlacement;

class GotHintsTest : public ::testing::Test {
protected:
    GotHintsTest()
    {
        Engine::InstallUiSystems(runtime);
        runtime.screen().SetSize(1220, 2168);
        canvas = &runtime.CreateObject("Canvas");
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::Canvas>();
        GameTemplates(runtime);
        runtime.Tick();
    }
    // Moves the clock before each tick, so the tick sees the new time. Adding 0.5 rounds the
    // number of steps, so a quotient a hair below 30 still gives 30.
    void Run(double seconds, double step = 0.01)
    {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
            runtime.simulatedClock()->Advance(step);
            runtime.Tick();
        }
    }
    GotHintsPopupController& Popup() { return MakeFromTemplate<GotHintsPopupController>(runtime, "GotHintsPopup", canvas); }
    // Searches the runtime afresh, so null means that no popup is left.
    GotHintsPopupController* Live() const { return runtime.FindObjectOfType<GotHintsPopupController>(); }

    Engine::Runtime runtime;
    // Points at an object created by the runtime above, so it must not be used beyond the
    // runtime's life.
    Engine::SceneObject* canvas = nullptr;
};

TEST_F(GotHintsTest, TheWordFollowsTheNumberAndTheColourThePlacement)
{
    const BoardTheme& look = BoardTheme::Instance();
    const struct {
        int hints;
        Placement placement;
        const char* text;
        // The singular belongs to 1 alone, and 0 takes the plural. The in-game placement has the
        // accent colour, the other two the plain ink.
        Engine::Color color;
    } cases[] = {
        {1, Placement::FreeHint, "+1 Hint", look.ink},
        {3, Placement::InShop, "+3 Hints", look.ink},
        {0, Placement::InGame, "+0 Hints", look.accentInk},
        {25, Placement::InGame, "+25 Hints", look.accentInk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto& popup = Popup();
        popup.AnimateNow(c.hints, c.placement);
        EXPECT_EQ(popup.text()->text(), c.text);
        EXPECT_EQ(popup.text()->color(), c.color);
    }
}

TEST_F(GotHintsTest, TheLabelRisesFadesOverTheSecondHalfAndGoes)
{
    auto& popup = Popup();
    const float duration = popup.animationDuration();
    const float rise = popup.flyHeight();
    ASSERT_GT(duration, 0.0f);
    const Engine::Vector2 start = popup.rectTransform().position();
    popup.AnimateNow(2, Placement::InGame);

    // The runs add up to 0.45, 0.75, 0.95 and 1.05 of the duration, which puts a check on either
    // side of the fade's start and of the end. The margins keep the 0.01 second steps from
    // deciding the result.
    Run(duration * 0.45);
    EXPECT_FLOAT_EQ(popup.text()->alpha(), 1.0f) << "opaque for the first half";
    const float y = popup.rectTransform().position().y;
    EXPECT_GT(y, start.y);
    EXPECT_LT(y, start.y + rise);

    Run(duration * 0.3);
    EXPECT_GT(popup.text()->alpha(), 0.0f);
    EXPECT_LT(popup.text()->alpha(), 1.0f);

    Run(duration * 0.2);
    ASSERT_EQ(Live(), &popup);
    Run(duration * 0.1);
    EXPECT_EQ(Live(), nullptr) << "destroyed at the end of its flight";
}

TEST_F(GotHintsTest, AnUnknownPlacementIsLoggedAndTheLabelDropped)
{
    // The capture has to exist before AnimateNow, which is where the error is logged.
    LogCapture log;
    auto& popup = Popup();
    popup.AnimateNow(1, static_cast<Placement>(7));
    runtime.Tick();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Live(), nullptr);
}

TEST_F(GotHintsTest, TheStarterSpawnsAtItsOwnPlaceUnrotatedWithItsSettings)
{
    auto& spot = canvas->CreateChild("Spot");
    spot.rectTransform().Place({0.25f, 0.75f}, {200, 80});
    // The popup becomes a child of this spot and would inherit its 30 degrees, so a world rotation
    // of 0 shows that the starter cancels them.
    spot.rectTransform().SetLocalRotation(30.0f);
    auto& starter = spot.AddComponent<GotHintsStarter>();

    starter.Setup(Placement::InShop, 0, 0);
    starter.ShowGotHints();
    GotHintsPopupController* shown = Live();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text()->text(), GotHintsPopupController::TextFor(GameConstants::Instance().hintsPackValue0()))
        << "0 stands for the game's pack size";
    EXPECT_EQ(&shown->gameObject().parent()->rectTransform(), &spot.rectTransform());
    EXPECT_NEAR(shown->rectTransform().worldRotation(), 0.0f, 1e-4);
    const Engine::Vector2 at = shown->rectTransform().position();
    const Engine::Vector2 own = spot.rectTransform().position();
    EXPECT_NEAR(at.x, own.x, 1e-3);
    EXPECT_NEAR(at.y, own.y, 1e-3);
    // A size setting of 0 leaves the template's font size, which is kept here for the last check.
    const float defaultSize = shown->text()->fontSize();

    starter.Setup(Placement::FreeHint, 5, 30);
    // Uses the returned popup because the first one is still alive, no time having run, and a
    // search by type could find either.
    GotHintsPopupController& second = *starter.ShowGotHints(5);
    EXPECT_EQ(second.text()->text(), "+5 Hints");
    EXPECT_EQ(second.text()->fontSize(), 30.0f);
    // Going back to 0 must give the template's size again, so the 30 may not stick to later
    // popups.
    starter.Setup(Placement::FreeHint, 5, 0);
    EXPECT_EQ(starter.ShowGotHints(1)->text()->fontSize(), defaultSize);
}

} // namespace
