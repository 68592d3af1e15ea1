#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/particles/ParticleSystem.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {
namespace {

constexpr int kWidth = 200, kHeight = 300;
const Color kPaper = Color::FromBytes(0xF6, 0xF0, 0xE4);
const Color kAccent = Color::FromBytes(0xFF, 0xBD, 0x15);
const Color kInk = Color::FromBytes(0x20, 0x1E, 0x28);
const Color kBlue = Color::FromBytes(0x30, 0x60, 0xC0);
const Color kRed = Color::FromBytes(0xE0, 0x20, 0x20);

unsigned Rgb(Color c)
{
    auto b = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 0xFF;
}

// Within a couple of steps per channel: blending rounds.
::testing::AssertionResult Near(unsigned actual, unsigned expected, int tolerance = 3)
{
    for (int shift = 8; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xFF), e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "%08x is not %08x", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest()
    {
        runtime.screen().SetSize(kWidth, kHeight);
        runtime.SetFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
    }

    SceneObject& Canvas(const char* name, int sortingOrder)
    {
        SceneObject& object = runtime.CreateObject(name);
        object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }
    // An object whose lower-left corner is `at` (world pixels) inside `parent`.
    SceneObject& Place(SceneObject& parent, const char* name, Vector2 at, Vector2 size)
    {
        SceneObject& object = parent.CreateChild(name);
        object.rectTransform().Place({0, 0}, size, at);
        object.rectTransform().SetPivot({0, 0});
        return object;
    }
    Image& Fill(SceneObject& object, Color color, Image::Shape shape = Image::Shape::Rectangle, float radius = 0)
    {
        auto& image = object.AddComponent<Image>();
        image.SetColor(color);
        image.SetShape(shape);
        image.SetCornerRadius(radius);
        return image;
    }
    void Draw()
    {
        target = SdlOffscreenTarget::Create(kWidth, kHeight);
        SdlRenderer renderer(target->renderer(), fonts);
        renderer.SetClearColor(Color::Black());
        renderer.Render(runtime);
        // GLYPHICA_TEST_DUMP=DIR keeps the pictures, to look at a failure.
        if (const char* dump = std::getenv("GLYPHICA_TEST_DUMP"))
            target->SavePng(std::string(dump) + "/" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    // The pixel at world (x, y) as 0xRRGGBBAA.
    unsigned At(float x, float y) const
    {
        return target->Pixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }
    // How many pixels in the world rectangle satisfy `test`.
    template <class Test> int Count(Rect area, Test test) const
    {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x)
                count += test(At(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
        return count;
    }

    Runtime runtime;
    std::shared_ptr<TtfFontCache> fonts = std::make_shared<TtfFontCache>();
    std::unique_ptr<SdlOffscreenTarget> target;
};

bool Dark(unsigned pixel)
{
    return (pixel >> 24) < 0x60 && (pixel >> 16 & 0xFF) < 0x60 && (pixel >> 8 & 0xFF) < 0x60;
}
bool Reddish(unsigned pixel)
{
    return (pixel >> 24) > 0xB0 && (pixel >> 16 & 0xFF) < 0x70 && (pixel >> 8 & 0xFF) < 0x70;
}

TEST_F(SdlRendererTest, AKnownSceneLandsOnTheRightPixels)
{
    // Declared first but sorted above the rest: drawn on top.
    SceneObject& front = Canvas("Front", 1);
    Fill(Place(front, "Badge", {70, 250}, {20, 20}), kRed);
    // Sorted below the paper: never seen.
    Fill(Place(Canvas("Under", -1), "Lost", {0, 0}, {kWidth, kHeight}), kBlue);

    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    Fill(Place(back, "Cell", {20, 200}, {60, 60}), kAccent, Image::Shape::RoundedRectangle, 12);
    auto& ink = Place(back, "Letter", {100, 200}, {80, 80}).AddComponent<Label>();
    ink.SetText("W");
    ink.SetFontSize(60);
    ink.SetColor(kInk);
    SceneObject& window = Place(back, "Window", {20, 100}, {60, 40});
    window.AddComponent<RectMask>();
    Fill(Place(window, "Overflow", {0, 0}, {140, 40}), kBlue);
    SceneObject& faded = Place(back, "Faded", {140, 100}, {40, 40});
    faded.AddComponent<FadeGroup>().SetAlpha(0.5f);
    Fill(faded, Color::Black());
    Fill(Place(back, "Dot", {120, 20}, {60, 60}), kInk, Image::Shape::Circle);

    Draw();
    EXPECT_TRUE(Near(At(190, 10), Rgb(kPaper))) << "background";
    EXPECT_TRUE(Near(At(50, 230), Rgb(kAccent))) << "the cell's fill";
    EXPECT_TRUE(Near(At(21, 201), Rgb(kPaper))) << "the cell's rounded corner is cut";
    EXPECT_TRUE(Near(At(75, 255), Rgb(kRed))) << "the higher sorting order is on top";
    EXPECT_GT(Count({100, 200, 80, 80}, Dark), 300) << "the label's ink";
    EXPECT_EQ(Count({100, 200, 80, 80}, [](unsigned p) { return !Dark(p) && !Near(p, Rgb(kPaper), 200); }), 0);
    EXPECT_TRUE(Near(At(50, 120), Rgb(kBlue))) << "inside the mask";
    EXPECT_TRUE(Near(At(120, 120), Rgb(kPaper))) << "masked out";
    EXPECT_TRUE(Near(At(160, 120), Rgb(Color::Lerp(kPaper, Color::Black(), 0.5f)))) << "half faded";
    EXPECT_TRUE(Near(At(150, 50), Rgb(kInk))) << "the circle's centre";
    EXPECT_TRUE(Near(At(122, 22), Rgb(kPaper))) << "outside the circle, inside its rectangle";
}

TEST_F(SdlRendererTest, RichTextRunsAreDrawnInTheirColours)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    auto& label = Place(back, "Quote", {0, 100}, {200, 60}).AddComponent<Label>();
    label.SetText("<color=#e02020>MMM</color>MMM");
    label.SetFontSize(30);
    label.SetColor(kInk);
    Draw();
    const float middle = 100.0f; // the runs meet at the centre of the centred line
    EXPECT_GT(Count({0, 100, middle, 60}, Reddish), 150);
    EXPECT_EQ(Count({middle, 100, 100, 60}, Reddish), 0);
    EXPECT_GT(Count({middle, 100, 100, 60}, Dark), 150);
    EXPECT_EQ(Count({0, 100, middle - 2, 60}, Dark), 0);
}

TEST_F(SdlRendererTest, TransformsAndFillsReachTheShapes)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    SceneObject& turned = Place(back, "Turned", {40, 40}, {80, 80});
    turned.rectTransform().SetPivot({0.5f, 0.5f});
    turned.rectTransform().SetAnchoredPosition({80, 80});
    turned.rectTransform().SetLocalRotation(45);
    Fill(turned, kBlue);
    auto& bar = Fill(Place(back, "Bar", {20, 200}, {160, 20}), kAccent);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    SceneObject& grown = Place(back, "Grown", {150, 150}, {10, 10});
    grown.rectTransform().SetLocalScale({3, 3, 1});
    Fill(grown, kRed);

    Draw();
    EXPECT_TRUE(Near(At(80, 80), Rgb(kBlue)));
    EXPECT_TRUE(Near(At(44, 44), Rgb(kPaper))) << "the corner of the unturned square";
    EXPECT_TRUE(Near(At(80, 130), Rgb(kBlue))) << "a turned corner reaches up";
    EXPECT_TRUE(Near(At(40, 210), Rgb(kAccent)));
    EXPECT_TRUE(Near(At(70, 210), Rgb(kPaper))) << "past a quarter of the bar";
    EXPECT_TRUE(Near(At(175, 175), Rgb(kRed))) << "scaled three times from its corner";
}

TEST_F(SdlRendererTest, ParticlePiecesAreDrawnTurnedTintedAndClipped)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    auto emitter = [&](SceneObject& parent, const char* name, Vector2 at, ParticleSystem::Shape shape) -> ParticleSystem& {
        auto& system = Place(parent, name, at, {0, 0}).AddComponent<ParticleSystem>();
        system.SetStartSpeed({0, 0});
        system.SetStartSize({40, 40});
        system.SetStartAspect({0.5f, 0.5f});
        system.SetStartRotation({90, 90});
        system.SetStartColors({kRed});
        system.SetShape(shape);
        system.Emit(1);
        return system;
    };
    // A 40 x 20 bar turned upright: 20 wide, 40 tall about (50, 200).
    emitter(back, "Bar", {50, 200}, ParticleSystem::Shape::Rectangle);
    emitter(back, "Disc", {150, 200}, ParticleSystem::Shape::Circle).SetColor(kBlue); // the graphic's colour tints
    SceneObject& window = Place(back, "Window", {0, 40}, {200, 40});
    window.AddComponent<RectMask>();
    emitter(window, "Clipped", {100, 0}, ParticleSystem::Shape::Rectangle); // half above the window's bottom

    Draw();
    EXPECT_TRUE(Near(At(50, 215), Rgb(kRed))) << "inside the upright bar";
    EXPECT_TRUE(Near(At(65, 200), Rgb(kPaper))) << "beside it: it was turned";
    EXPECT_TRUE(Near(At(150, 200), Rgb({kRed.r * kBlue.r, kRed.g * kBlue.g, kRed.b * kBlue.b}))) << "tinted";
    EXPECT_TRUE(Near(At(164, 214), Rgb(kPaper))) << "round, not square";
    EXPECT_TRUE(Near(At(100, 50), Rgb(kRed))) << "inside the window";
    EXPECT_TRUE(Near(At(100, 30), Rgb(kPaper))) << "clipped below it";
}

TEST_F(SdlRendererTest, QuarterTurnedPillsHaveNoSeam)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    // Lying pills of a few sizes, off the pixel grid by quarters of a pixel.
    std::vector<Rect> cores;
    for (int i = 0; i < 8; ++i) {
        const float width = i < 4 ? 7.5f : 19.25f, length = width * 3.0f;
        const float offset = 0.25f * static_cast<float>(i % 4);
        const Vector2 centre{40.0f + 70.0f * static_cast<float>(i / 4) + offset, 40.0f + 50.0f * static_cast<float>(i % 4) + offset};
        SceneObject& pill = Place(back, "Pill", {0, 0}, {width, length});
        pill.rectTransform().SetPivot({0.5f, 0.5f});
        pill.rectTransform().SetAnchoredPosition(centre);
        pill.rectTransform().SetLocalRotation(i % 2 == 0 ? 90.0f : 270.0f);
        Fill(pill, kRed, Image::Shape::RoundedRectangle, width / 2);
        cores.push_back({centre.x - width, centre.y - width / 2 + 1.5f, 2 * width, width - 3.0f});
    }
    Draw();
    for (const Rect& core : cores)
        EXPECT_EQ(Count(core, [](unsigned p) { return !Reddish(p); }), 0) << "a pill at " << core.x << ", " << core.y;
}

TEST_F(SdlRendererTest, TranslucentRoundedShapesBlendEveryPixelOnce)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    Fill(Place(back, "Veil", {20, 20}, {160, 120}), Color::Black().WithAlpha(0.5f), Image::Shape::RoundedRectangle,
         30);
    Draw();
    const unsigned half = Rgb(Color::Lerp(kPaper, Color::Black(), 0.5f));
    // Away from the rounded corners, where the pieces of the shape meet.
    EXPECT_EQ(Count({22, 50, 156, 60}, [&](unsigned p) { return !Near(p, half); }), 0);
    EXPECT_EQ(Count({50, 22, 100, 116}, [&](unsigned p) { return !Near(p, half); }), 0);
    EXPECT_TRUE(Near(At(32, 32), half)) << "inside the corner's arc";
    EXPECT_TRUE(Near(At(21, 21), Rgb(kPaper))) << "outside it";
}

TEST_F(SdlRendererTest, SpritesComeFromPngFilesTintedAndFitted)
{
    TempFolder assets;
    std::filesystem::create_directory_symlink(Resources::Root() / "Fonts", assets / "Fonts");
    std::filesystem::create_directories(assets / "Sprites");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (assets / "Sprites/halves.png").string().c_str()), 0);
    SDL_FreeSurface(surface);
    Resources::SetRoot(runtime, assets.path());

    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    auto& tinted = Fill(Place(back, "Tinted", {0, 200}, {200, 100}), kAccent);
    tinted.SetSprite("Sprites/halves.png");
    auto& fitted = Fill(Place(back, "Fitted", {0, 0}, {200, 200}), Color::White());
    fitted.SetSprite("Sprites/halves.png");
    fitted.SetPreserveAspect(true);
    auto& missing = Fill(Place(back, "Missing", {0, 0}, {10, 10}), Color::White());
    missing.SetSprite("Sprites/none.png");
    LogCapture log;
    Draw();

    EXPECT_TRUE(Near(At(50, 250), Rgb(kAccent))) << "white tinted by the colour";
    EXPECT_TRUE(Near(At(150, 250), Rgb(Color::Black())));
    EXPECT_TRUE(Near(At(50, 100), Rgb(Color::White())));
    EXPECT_TRUE(Near(At(50, 180), Rgb(kPaper))) << "above the letterboxed sprite";
    EXPECT_TRUE(Near(At(5, 5), Rgb(kPaper))) << "a missing sprite draws nothing";
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

} // namespace
} // namespace Engine
