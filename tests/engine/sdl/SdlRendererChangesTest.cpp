// A software target keeps its pixels, so the renderer draws again only what
// changed: what it leaves on the target must be what a whole frame draws.
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystems.h"

#include "ScenePieces.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

namespace Engine {
namespace {

using namespace ScenePieces;

constexpr int kWidth = 240, kHeight = 320;
// Scribble writes this same colour channel by channel and Drawn compares against it, so the two
// have to change together.
constexpr Uint32 kScribble = 0xFF00FFFF; // a colour nothing draws, as 0xRRGGBBAA

// A screen of the kinds of things the game draws, drawn frame after frame
// into one target by one renderer.
struct Scene {
    // Box spans x 20 to 100 and y 200 to 260. Over (60 to 120, 230 to 280) and Badge (80 to 110,
    // 215 to 245) lie partly on it, so a change to the box has to bring back what lies above it
    // too. The Frame at the end puts a first picture on the target for later frames to build on.
    Scene()
    {
        InstallUiSystems(runtime);
        runtime.screen().SetSize(kWidth, kHeight);
        // The layout measures text from the same font cache the renderer draws from.
        runtime.SetFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
        renderer.SetClearColor(kPaper);

        back = &runtime.CreateObject("Back");
        back->AddComponent<Canvas>();
        box = &Fill(Place(*back, "Box", {20, 200}, {80, 60}), kAccent, Image::Shape::RoundedRectangle, 12);
        label = &Place(*back, "Text", {110, 200}, {120, 60}).AddComponent<Label>();
        label->SetText("Word");
        label->SetFontSize(36);
        label->SetColor(kInk);
        // The window shows x 20 to 110, while its child, 200 wide from -20, runs from 0 to 200: it
        // is cut on both sides.
        SceneObject& window = Place(*back, "Window", {20, 100}, {90, 50});
        window.AddComponent<RectMask>();
        masked = &Fill(Place(window, "Masked", {-20, 10}, {200, 30}), kBlue);
        SceneObject& turned = Place(*back, "Turned", {150, 110}, {40, 40});
        // Once the pivot is the centre, the position names the centre: 150 + 20 and 110 + 20 keep
        // the square where it was placed.
        turned.rectTransform().SetPivot({0.5f, 0.5f});
        turned.rectTransform().SetAnchoredPosition({170, 130});
        turned.rectTransform().SetLocalRotation(30);
        Fill(turned, kInk, Image::Shape::RoundedRectangle, 8);
        SceneObject& veil = Place(*back, "Veil", {60, 20}, {140, 60});
        veil.AddComponent<FadeGroup>().SetAlpha(0.6f);
        Fill(veil, kInk);
        // Over the box, later in the drawing order.
        over = &Fill(Place(*back, "Over", {60, 230}, {60, 50}), kBlue, Image::Shape::Circle);
        front = &runtime.CreateObject("Front");
        front->AddComponent<Canvas>().SetSortingOrder(1);
        Fill(Place(*front, "Badge", {80, 215}, {30, 30}), kInk, Image::Shape::Circle); // over the box
        Frame();
    }

    void Frame()
    {
        // The simulated clock moves before the tick, so tweens and particles advance by 1/60 s
        // whatever the real time is. The flush makes SDL carry out the calls it has queued:
        // Scribble works on the surface itself, and calls still waiting would paint over it later.
        runtime.simulatedClock()->Advance(1.0 / 60.0);
        runtime.Tick();
        renderer.Render(runtime);
        SDL_RenderFlush(target->renderer());
    }
    // Paints every pixel of the target in a colour nothing draws.
    void Scribble()
    {
        // This goes past the renderer, which goes on taking its last picture to be there. Pixels
        // still in this colour after the next frame are therefore those it did not draw.
        SDL_Surface* surface = target->surface();
        SDL_SetClipRect(surface, nullptr); // the renderer's, left from its last region
        // SDL_FillRect keeps to the surface's clip rectangle; with the old one in place, pixels
        // outside it would keep their picture and Drawn would count them as drawn.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0xFF, 0x00, 0xFF, 0xFF));
    }
    // The pixels the last frames left unlike a whole frame drawn now (by more
    // than `tolerance` in a channel), and the first of them.
    int Unlike(std::string& first, int tolerance = 0)
    {
        // A new target and a new renderer have no earlier frame to build on and must draw the
        // picture from nothing. There is no tick here: tweens stand where the last Frame left
        // them.
        auto whole = SdlOffscreenTarget::Create(kWidth, kHeight);
        SdlRenderer fresh(whole->renderer(), fonts);
        // Has to be the clear colour the constructor gave the tested renderer, or the bare
        // background would differ.
        fresh.SetClearColor(kPaper);
        fresh.Render(runtime);
        // Shifts 8, 16 and 24 take blue, green and red out of 0xRRGGBBAA; alpha in the low byte is
        // left out. With a tolerance of 4, 0x80 against 0x84 passes and 0x85 does not.
        const auto apart = [tolerance](unsigned a, unsigned b) {
            for (int shift = 8; shift < 32; shift += 8)
                if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
                    return true;
            return false;
        };
        // The position is written at the first difference alone, scanning rows from the top, and
        // keeps its old content when the pictures agree.
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (apart(whole->Pixel(x, y), target->Pixel(x, y)) && count++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return count;
    }
    // The pixels of the target not in the scribble colour, and their bounds.
    int Drawn(SDL_Rect& bounds) const
    {
        int count = 0;
        // The bounds start inside out, so the first pixel found sets all four. If none is found
        // they come out as {240, 320, -240, -320}, so callers have to go by the count.
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (target->Pixel(x, y) != kScribble) {
                    ++count;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        bounds = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        return count;
    }

    // The order matters: members are built from top to bottom, and the renderer takes the fonts
    // and the target above it. Destroyed in reverse, it goes before the target whose SDL renderer
    // it was given.
    Runtime runtime;
    std::shared_ptr<TtfFontCache> fonts = std::make_shared<TtfFontCache>();
    std::unique_ptr<SdlOffscreenTarget> target = SdlOffscreenTarget::Create(kWidth, kHeight);
    SdlRenderer renderer{target->renderer(), fonts};
    // The runtime creates and destroys what these point to; after a case has destroyed the box,
    // its pointer must not be followed.
    SceneObject* back = nullptr;
    SceneObject* front = nullptr;
    Image* box = nullptr;
    Image* over = nullptr;
    Image* masked = nullptr;
    Label* label = nullptr;
};

TEST(SdlRendererChanges, ASmallLoopingElementRedrawsOnlyItsRegion)
{
    Scene t;
    SceneObject& spinner = Place(*t.back, "Spinner", {200, 20}, {16, 16});
    spinner.rectTransform().SetPivot({0.5f, 0.5f});
    spinner.rectTransform().SetAnchoredPosition({208, 28});
    Fill(spinner, kBlue, Image::Shape::RoundedRectangle, 4);
    // One turn takes 1 s and the 21 frames up to the last check in the loop cover 0.35 s, so the
    // square is in mid-turn throughout, and the kill below is what stops it.
    Tweens::Rotate(spinner.rectTransform(), 360.0f, 1.0f).SetLoops(-1);
    // The spinner's first appearance gets a frame of its own, so that the loop sees the turning
    // alone.
    t.Frame();
    for (int i = 0; i < 20; ++i) {
        t.Scribble();
        t.Frame();
        SDL_Rect bounds;
        const int drawn = t.Drawn(bounds);
        // The turning square reaches 8 * sqrt(2) from its centre (208, 292 from the top); a pixel more for its rim.
        EXPECT_GT(drawn, 0) << "frame " << i;
        // A region of 28 x 28 is 784 pixels, against 76800 for the target.
        EXPECT_LE(drawn, 28 * 28) << "frame " << i;
        EXPECT_GE(bounds.x, 208 - 14);
        EXPECT_GE(bounds.y, 292 - 14);
        EXPECT_LE(bounds.x + bounds.w, 208 + 14);
        EXPECT_LE(bounds.y + bounds.h, 292 + 14);
    }
    // With nothing changing, nothing is drawn.
    Tweens::Kill(&spinner.rectTransform());
    // Gives a change still due a frame of its own, so that the next one has nothing to draw.
    t.Frame();
    t.Scribble();
    t.Frame();
    SDL_Rect bounds;
    EXPECT_EQ(t.Drawn(bounds), 0);
    EXPECT_TRUE(t.renderer.regions().empty());
}

TEST(SdlRendererChanges, WhatEachKindOfChangeLeavesIsAWholeFrame)
{
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool whole; // it draws the whole target
    };
    // Each change runs on a scene that has already been drawn, and the next frame must then bring
    // the target up to date. The flag says whether that frame is one region the size of the
    // target, as after a resize, a lost target or a scene change, or something smaller.
    const Case cases[] = {
        {"a colour", [](Scene& t) { t.box->SetColor(kBlue); }, false},
        {"an outline", [](Scene& t) { t.box->SetOutlineWidth(6); }, false},
        {"a colour inside an opaque frame (which hides only its band)",
         [](Scene& t) {
             Fill(Place(*t.front, "Frame", {0, 0}, {kWidth, kHeight}), kInk).SetOutlineWidth(4);
             // With the frame already on the target, the box's colour is the one change the
             // checked frame has to find.
             t.Frame();
             t.box->SetColor(kBlue);
         },
         false},
        {"a text", [](Scene& t) { t.label->SetText("Wider words"); }, false},
        {"a layout", [](Scene& t) { t.box->rectTransform().SetSizeDelta({40, 30}); }, false},
        {"a move under a mask", [](Scene& t) { t.masked->rectTransform().SetAnchoredPosition({30, 0}); }, false},
        {"an element switched off", [](Scene& t) { t.over->gameObject().SetActive(false); }, false},
        {"a new element", [](Scene& t) { Fill(Place(*t.back, "New", {30, 20}, {50, 50}), kAccent); }, false},
        {"an element destroyed", [](Scene& t) { t.runtime.DestroyImmediate(t.box->gameObject()); }, false},
        {"an element drawn earlier in the order", [](Scene& t) { t.over->gameObject().SetAsFirstSibling(); }, false},
        {"a canvas sorted under another",
         [](Scene& t) { t.front->GetComponent<Canvas>()->SetSortingOrder(-1); }, false},
        {"a fade", [](Scene& t) { t.back->GetComponentInChildren<FadeGroup>()->SetAlpha(0.2f); }, false},
        {"a pointer press tint", [](Scene& t) { t.box->SetTint(Color{0.8f, 0.8f, 0.8f, 1}); }, false},
        {"a resized screen", [](Scene& t) { t.runtime.screen().SetSize(kWidth / 2, kHeight / 2); }, true},
        {"the target lost", [](Scene& t) { t.renderer.Invalidate(); }, true},
        {"a scene change",
         [](Scene& t) {
             t.runtime.scenes().RegisterScene(1, "Next", [](Runtime& r) { r.CreateObject("Next").AddComponent<Canvas>(); });
             t.runtime.scenes().LoadScene(1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene test;
        test.Frame();
        c.change(test);
        test.Frame();
        std::string first;
        EXPECT_EQ(test.Unlike(first), 0) << "first at " << first;
        const SDL_Rect all{0, 0, kWidth, kHeight};
        // An empty list would mean the change went unnoticed, even where the pixels happen to
        // agree.
        ASSERT_FALSE(test.renderer.regions().empty());
        // Checked both ways: a small change that redraws the whole target fails, and so does a
        // resize that does not.
        EXPECT_EQ(test.renderer.regions().size() == 1 && SDL_RectEquals(&test.renderer.regions().front(), &all), c.whole);
    }
}

// A popup's backdrop fading in on top of a picture that stays as it is:
// most frames blend only the step from the last, without drawing what lies
// beneath again, and what each leaves is a whole frame but for a few levels
// of rounding. Once the fade stops, the picture is exactly a whole frame's.
TEST(SdlRendererChanges, ABackdropFadingInOverAStillPictureBlendsOnlyItsStep)
{
    const struct {
        const char* what;
        float alpha; // where the fade ends
    } cases[] = {{"to opaque", 1.0f}, {"to a dimming", 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene t;
        SceneObject& popup = t.runtime.CreateObject("Popup");
        popup.AddComponent<Canvas>().SetSortingOrder(5);
        // Above Front's order of 1, so none of the scene lies on the backdrop and a blend over the
        // old pixels can do.
        Image& backdrop = Fill(Place(popup, "Backdrop", {0, 0}, {kWidth, kHeight}), kInk.WithAlpha(0.0f));
        t.Frame();
        // To take a blend from 0.3 to 0.4 over pixels that already hold it, one more layer of (0.4
        // - 0.3) / (1 - 0.3), about 0.14, is enough. The 0.2 s are the 12 frames of the loop.
        Tweens::Fade(backdrop, c.alpha, 0.2f);
        int steps = 0;
        for (int frame = 1; frame <= 12; ++frame) {
            t.Frame();
            // A single call can only be the backdrop's; drawing the scene beneath again takes
            // more.
            steps += t.renderer.drawCalls() == 1 ? 1 : 0;
            std::string first;
            EXPECT_EQ(t.Unlike(first, 4), 0) << "frame " << frame << ", first at " << first;
        }
        // Up to 3 of the 12 frames may draw more than the step.
        EXPECT_GE(steps, 9);
        // Two frames with the fade over, for the rounded picture to give way to an exact one: the
        // check after them allows no tolerance.
        t.Frame();
        t.Frame();
        std::string first;
        EXPECT_EQ(t.Unlike(first), 0) << "first at " << first;
    }
}

TEST(SdlRendererChanges, WhatMovingThingsLeaveFrameAfterFrameIsAWholeFrame)
{
    struct Case {
        const char* what;
        std::function<void(Scene&)> start;
    };
    const Case cases[] = {
        {"a tween", [](Scene& t) { Tweens::Scale(t.box->rectTransform(), 1.6f, 0.5f); }},
        {"a glide", [](Scene& t) { Tweens::AnchorPos(t.over->rectTransform(), {150, 40}, 0.5f); }},
        {"a glide after the screen was resized",
         [](Scene& t) {
             t.runtime.screen().SetSize(kWidth * 2, kHeight * 2);
             // The resize is drawn first, so that the glide is followed at the new scale and not
             // hidden in a whole redraw.
             t.Frame();
             Tweens::AnchorPos(t.over->rectTransform(), {150, 40}, 0.5f);
         }},
        {"a colour tween", [](Scene& t) { Tweens::Fade(*t.label, 0.0f, 0.5f); }},
        {"a turn", [](Scene& t) { Tweens::Rotate(t.label->rectTransform(), 90.0f, 0.5f); }},
        {"particles",
         [](Scene& t) {
             // The emitter's own rectangle is empty, while its pieces leave it at speeds of 100 to
             // 300: what they touch cannot be told from the rectangle.
             auto& particles = Place(*t.back, "Confetti", {120, 160}, {0, 0}).AddComponent<ParticleSystem>();
             particles.SetStartLifetime({0.3f, 0.4f});
             particles.SetStartSpeed({100, 300});
             particles.SetStartSize({6, 12});
             particles.Emit(30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene test;
        c.start(test);
        // Checks fall at frames 12, 24 and 36, that is 0.2, 0.4 and 0.6 s: tweens of 0.5 s are
        // seen twice under way and once ended, particles living 0.3 to 0.4 s both flying and gone.
        // A trace left by a frame in between stays on the target until something draws over it.
        for (int frame = 1; frame <= 36; ++frame) {
            test.Frame();
            if (frame % 12 != 0)
                continue;
            std::string first;
            EXPECT_EQ(test.Unlike(first), 0) << "frame " << frame << ", first at " << first;
        }
    }
}

} // namespace
} // namespace Engine
