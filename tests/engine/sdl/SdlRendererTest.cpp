/*
 * Draws small scenes off screen with the SDL renderer and checks the pixels, the draw calls and
 * the texture memory that come out. A test builds objects in the fixture's runtime, with sprite
 * files put into a temporary assets folder where it needs them, and Draw renders them into a new
 * target. At and Count then read that target in world coordinates, y upwards, so a drawing has to
 * come first: until then there is no target. Tests about what is kept between frames make the
 * target and a renderer themselves, because the one inside Draw is gone when it returns.
 */
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/particles/ParticleSystem.h"

#include "ScenePieces.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

namespace Engine {
namespace {

using namespace ScenePieces;

// Screen and target share this size unless a test sets its own, so a world unit is a pixel and the
// points to check can be read straight off the layout numbers.
constexpr int kWidth = 200, kHeight = 300;

// Packs a colour as 0xRRGGBBAA, the form At returns. A channel of 0.5 becomes 127.5, rounded to
// 0x80. The colour's alpha is dropped and 0xFF put in its place, so a blend has to be worked out
// with Lerp beforehand.
unsigned Rgb(Color c)
{
    auto b = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 0xFF;
}

// Within a couple of steps per channel: blending rounds.
::testing::AssertionResult Near(unsigned actual, unsigned expected, int tolerance = 3)
{
    // Compares blue, green and red in turn; the alpha byte is not looked at. With the usual 3,
    // 0x80 against 0x83 passes and 0x84 fails. Returning an AssertionResult lets a failed
    // EXPECT_TRUE print both values.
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

// An assets folder of the test's own sprites (and the real fonts), for the test's runtime.
class SpriteFolder {
public:
    explicit SpriteFolder(Runtime& runtime)
    {
        // The link is made while Root still names the real assets; after SetRoot below it names
        // this folder, and the link would point at itself.
        std::filesystem::create_directory_symlink(Resources::Root() / "Fonts", _folder / "Fonts");
        std::filesystem::create_directories(_folder / "Sprites");
        Resources::SetRoot(runtime, _folder.path());
    }
    SpriteFolder(const SpriteFolder&) = delete;
    SpriteFolder& operator=(const SpriteFolder&) = delete;

    void Text(const std::string& path, const std::string& text)
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when Text returns. Folders are not made here: Sprites is the one the constructor
        // creates.
        std::ofstream(_folder / path) << text;
    }
    // A PNG of `width` x `height` pixels, each rectangle (from the top left) in its colour.
    void Save(const std::string& path, int width, int height, std::initializer_list<std::pair<SDL_Rect, Color>> parts)
    {
        // A new surface is all zeroes, so what no rectangle covers stays transparent; later
        // rectangles paint over earlier ones.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (const auto& [rect, color] : parts)
            SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, Byte(color.r), Byte(color.g), Byte(color.b), 255));
        // ASSERT_EQ needs a function returning void, and a failure here leaves Save, not the test
        // that called it.
        ASSERT_EQ(IMG_SavePNG(surface, (_folder / path).string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

private:
    // Takes channels from 0 to 1: 1 gives 255 and 0.5 gives 128. Larger ones would not fit the
    // eight bits.
    static Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(channel * 255.0f)); }

    TempFolder _folder;
};

class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest()
    {
        runtime.screen().SetSize(kWidth, kHeight);
        // Text is measured with the same font cache that Draw hands to the renderer, so layout and
        // glyphs go by the same fonts.
        runtime.SetFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
    }

    // Within the fixture and its tests this name hides the component of the same name, which
    // therefore has to be written Engine::Canvas.
    SceneObject& Canvas(const char* name, int sortingOrder)
    {
        SceneObject& object = runtime.CreateObject(name);
        object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }
    void Draw(int width = kWidth, int height = kHeight)
    {
        // A new target and renderer each time: apart from the fonts, nothing of an earlier Draw
        // can show through or be reused. The target is a member because the checks read it after
        // the renderer has gone.
        target = SdlOffscreenTarget::Create(width, height);
        SdlRenderer renderer(target->renderer(), fonts);
        // Black, unlike the paper the scenes lay down, so a spot that nothing was drawn on stands
        // out.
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
        // World y grows upwards and pixel rows downwards: in a target 300 high, y 10 is row 289.
        // Fractions are cut off, and the point has to lie within the target.
        return target->Pixel(static_cast<int>(x), target->height() - 1 - static_cast<int>(y));
    }
    // How many pixels in the world rectangle satisfy `test`.
    template <class Test> int Count(Rect area, Test test) const
    {
        // Edges are cut to whole pixels and the far ones left out: y 267 with a height of 33
        // covers 267 to 299. An empty area counts 0, which a check for no misfits would accept.
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x)
                count += test(At(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
        return count;
    }

    Runtime runtime;
    std::shared_ptr<TtfFontCache> fonts = std::make_shared<TtfFontCache>();
    // Null until Draw, or the test itself, fills it.
    std::unique_ptr<SdlOffscreenTarget> target;
};

bool Dark(unsigned pixel)
{
    // All three channels have to be under 0x60 (96), so the lighter edges of a glyph do not count
    // as ink.
    return (pixel >> 24) < 0x60 && (pixel >> 16 & 0xFF) < 0x60 && (pixel >> 8 & 0xFF) < 0x60;
}
bool Reddish(unsigned pixel)
{
    // 0xE02020FF passes: red is above 0xB0, green and blue are below 0x70. A pixel cannot be both
    // Reddish and Dark, since Dark wants red under 0x60.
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
    // At 140 wide in a window of 60 it would reach x 160 without the mask; the check at (120, 120)
    // lies in the part cut off.
    Fill(Place(window, "Overflow", {0, 0}, {140, 40}), kBlue);
    SceneObject& faded = Place(back, "Faded", {140, 100}, {40, 40});
    // The group sits on the same object as the fill, so an opaque black comes out at half strength
    // over the paper.
    faded.AddComponent<FadeGroup>().SetAlpha(0.5f);
    Fill(faded, Color::Black());
    Fill(Place(back, "Dot", {120, 20}, {60, 60}), kInk, Image::Shape::Circle);

    Draw();
    EXPECT_TRUE(Near(At(190, 10), Rgb(kPaper))) << "background";
    EXPECT_TRUE(Near(At(50, 230), Rgb(kAccent))) << "the cell's fill";
    // The corner's arc has its centre at (32, 212) and a radius of 12. (21, 201) is 11 away on
    // both axes, about 15.6 in all, and so cut off.
    EXPECT_TRUE(Near(At(21, 201), Rgb(kPaper))) << "the cell's rounded corner is cut";
    EXPECT_TRUE(Near(At(75, 255), Rgb(kRed))) << "the higher sorting order is on top";
    EXPECT_GT(Count({100, 200, 80, 80}, Dark), 300) << "the label's ink";
    // A pixel that is not dark and yet more than 200 levels from the paper in some channel would
    // be neither ink, paper nor a blend of the two.
    EXPECT_EQ(Count({100, 200, 80, 80}, [](unsigned p) { return !Dark(p) && !Near(p, Rgb(kPaper), 200); }), 0);
    EXPECT_TRUE(Near(At(50, 120), Rgb(kBlue))) << "inside the mask";
    EXPECT_TRUE(Near(At(120, 120), Rgb(kPaper))) << "masked out";
    EXPECT_TRUE(Near(At(160, 120), Rgb(Color::Lerp(kPaper, Color::Black(), 0.5f)))) << "half faded";
    EXPECT_TRUE(Near(At(150, 50), Rgb(kInk))) << "the circle's centre";
    // 28 away from the centre (150, 50) on both axes makes about 39.6, past the radius of 30.
    EXPECT_TRUE(Near(At(122, 22), Rgb(kPaper))) << "outside the circle, inside its rectangle";
}

TEST_F(SdlRendererTest, RichTextRunsAreDrawnInTheirColours)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    auto& label = Place(back, "Quote", {0, 100}, {200, 60}).AddComponent<Label>();
    // Both runs are the same three letters, so their widths match and the change of colour falls
    // in the middle of the line. The tagged run brings its own colour; the rest takes the label's.
    label.SetText("<color=#e02020>MMM</color>MMM");
    label.SetFontSize(30);
    label.SetColor(kInk);
    Draw();
    const float middle = 100.0f; // the runs meet at the centre of the centred line
    EXPECT_GT(Count({0, 100, middle, 60}, Reddish), 150);
    EXPECT_EQ(Count({middle, 100, 100, 60}, Reddish), 0);
    EXPECT_GT(Count({middle, 100, 100, 60}, Dark), 150);
    // Two columns next to the meeting point are left out, where the edge of the first dark letter
    // may reach over.
    EXPECT_EQ(Count({0, 100, middle - 2, 60}, Dark), 0);
}

TEST_F(SdlRendererTest, TransformsAndFillsReachTheShapes)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    SceneObject& turned = Place(back, "Turned", {40, 40}, {80, 80});
    turned.rectTransform().SetPivot({0.5f, 0.5f});
    // The position now names the centre, 40 + 40 on both axes, so the square turns in place.
    turned.rectTransform().SetAnchoredPosition({80, 80});
    turned.rectTransform().SetLocalRotation(45);
    Fill(turned, kBlue);
    auto& bar = Fill(Place(back, "Bar", {20, 200}, {160, 20}), kAccent);
    // A quarter of 160 is 40, so the bar ends at x 60: the check at 40 is inside, the one at 70
    // past it.
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    SceneObject& grown = Place(back, "Grown", {150, 150}, {10, 10});
    // With its pivot left as placed it grows away from its lower left corner, to 180 instead of
    // 160, which takes in the point at 175.
    grown.rectTransform().SetLocalScale({3, 3, 1});
    Fill(grown, kRed);

    Draw();
    EXPECT_TRUE(Near(At(80, 80), Rgb(kBlue)));
    // The turned square's corners reach 40 * sqrt(2), about 56.6, from its centre (80, 80). (44,
    // 44) is 36 + 36 = 72 away along the axes and so outside, while (80, 130), 50 straight up, is
    // inside where the unturned square ended at 120.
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
    // Ranges with equal ends leave nothing to chance: one still piece, 40 x 20 by its aspect of
    // 0.5, turned by 90 degrees. The runtime is not ticked before Draw, so the piece is where it
    // was emitted.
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
    // The window's bottom is at y 40, and so is the emitter inside it. The upright piece spans y
    // 20 to 60, and its upper half alone may show.
    SceneObject& window = Place(back, "Window", {0, 40}, {200, 40});
    window.AddComponent<RectMask>();
    emitter(window, "Clipped", {100, 0}, ParticleSystem::Shape::Rectangle); // half above the window's bottom

    Draw();
    // (50, 215) is in the bar only when it stands (y 180 to 220, not 190 to 210), and (65, 200)
    // only when it lies (x 30 to 70, not 40 to 60).
    EXPECT_TRUE(Near(At(50, 215), Rgb(kRed))) << "inside the upright bar";
    EXPECT_TRUE(Near(At(65, 200), Rgb(kPaper))) << "beside it: it was turned";
    // The tint multiplies channel by channel: the piece's own red by the graphic's blue.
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
        // The first four pills are 7.5 thick and the other four 19.25, each three times as long.
        // Below, i / 4 is a whole-number division and picks the column, i % 4 the row and the
        // offset of 0 to 0.75.
        const float width = i < 4 ? 7.5f : 19.25f, length = width * 3.0f;
        const float offset = 0.25f * static_cast<float>(i % 4);
        const Vector2 centre{40.0f + 70.0f * static_cast<float>(i / 4) + offset, 40.0f + 50.0f * static_cast<float>(i % 4) + offset};
        SceneObject& pill = Place(back, "Pill", {0, 0}, {width, length});
        pill.rectTransform().SetPivot({0.5f, 0.5f});
        pill.rectTransform().SetAnchoredPosition(centre);
        pill.rectTransform().SetLocalRotation(i % 2 == 0 ? 90.0f : 270.0f);
        Fill(pill, kRed, Image::Shape::RoundedRectangle, width / 2);
        // The part that must be solid red: between the round ends, which take half a width each
        // off the length of three, and 1.5 inside the long edges, clear of their soft rim. For the
        // first pill that is x 32.5 to 47.5 and y 37.75 to 42.25. A seam would show there as a
        // pixel that is not Reddish.
        cores.push_back({centre.x - width, centre.y - width / 2 + 1.5f, 2 * width, width - 3.0f});
    }
    Draw();
    for (const Rect& core : cores)
        EXPECT_EQ(Count(core, [](unsigned p) { return !Reddish(p); }), 0) << "a pill at " << core.x << ", " << core.y;
}

// A turn does not change a circle (the main screen's ring of dots is turned
// dot by dot): turned or not, it lands on the same pixels.
TEST_F(SdlRendererTest, TurnedCirclesLookAsUprightOnes)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    // All three come out as circles: the second fits the shorter side of its 40 x 30, and the
    // third has a radius of half its side.
    const struct {
        Image::Shape shape;
        Vector2 size;
        float radius;
        float alpha;
    } circles[] = {
        {Image::Shape::Circle, {23, 23}, 0, 1.0f},
        {Image::Shape::Circle, {40, 30}, 0, 0.6f}, // the circle inside a rectangle
        {Image::Shape::RoundedRectangle, {17, 17}, 8.5f, 1.0f},
    };
    for (const auto& c : circles) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
        // The pixels around the circle turned by `degrees`.
        const auto picture = [&](float degrees) {
            SceneObject& circle = Place(back, "Circle", {0, 0}, c.size);
            circle.rectTransform().SetPivot({0.5f, 0.5f});
            // A centre between pixels and a scale of 0.8 (23 becomes 18.4 across) give a rim of
            // partly covered pixels, where a difference in drawing would show first.
            circle.rectTransform().SetAnchoredPosition({100.3f, 150.6f});
            circle.rectTransform().SetLocalRotation(degrees);
            circle.rectTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
            Fill(circle, kBlue.WithAlpha(c.alpha), c.shape, c.radius);
            Draw();
            // The circle goes before the next picture is drawn, or the two would lie on top of
            // each other. The target keeps its pixels for the reading below.
            runtime.DestroyImmediate(circle);
            std::vector<unsigned> pixels;
            for (int y = 120; y < 180; ++y)
                for (int x = 70; x < 130; ++x)
                    pixels.push_back(At(static_cast<float>(x), static_cast<float>(y)));
            return pixels;
        };
        const std::vector<unsigned> upright = picture(0.0f);
        // If the area held paper alone, comparing the turned circle with the upright one would
        // prove nothing.
        EXPECT_NE(std::count(upright.begin(), upright.end(), Rgb(kPaper)), static_cast<long>(upright.size()));
        for (const float degrees : {37.0f, 200.0f}) {
            const std::vector<unsigned> turned = picture(degrees);
            long unlike = 0;
            // Compared without tolerance, the blended rim and the translucent circle included.
            for (std::size_t i = 0; i < upright.size(); ++i)
                unlike += turned[i] != upright[i] ? 1 : 0;
            EXPECT_EQ(unlike, 0) << "pixels unlike the upright circle's, turned " << degrees;
        }
    }
}

// A ring round a rounded shape, a circle's ring and a square-cornered frame: each only a band.
TEST_F(SdlRendererTest, OutlinedShapesDrawABandAndLeaveTheirMiddle)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    Fill(Place(back, "Ring", {20, 180}, {160, 80}), kInk, Image::Shape::RoundedRectangle, 30).SetOutlineWidth(6);
    Fill(Place(back, "Circle", {20, 20}, {80, 80}), kRed, Image::Shape::Circle).SetOutlineWidth(8);
    Fill(Place(back, "Frame", {120, 20}, {60, 100}), kBlue).SetOutlineWidth(4);

    Draw();
    EXPECT_TRUE(Near(At(100, 182), Rgb(kInk))) << "the ring's bottom band";
    EXPECT_TRUE(Near(At(22, 220), Rgb(kInk))) << "its left band";
    EXPECT_TRUE(Near(At(100, 220), Rgb(kPaper))) << "its middle is left";
    // The corner's arc has its centre at (50, 210), an outer radius of 30 and, with the band of 6,
    // an inner one of 24. (22, 182) is about 39.6 away and outside; (29, 189) is 21 * sqrt(2),
    // about 29.7, away and on the band.
    EXPECT_TRUE(Near(At(22, 182), Rgb(kPaper))) << "outside its rounded corner";
    EXPECT_TRUE(Near(At(29, 189), Rgb(kInk))) << "the band follows the corner";
    // The circle's centre is (60, 60) and its radius 40, with the band reaching in to 32: a point
    // 37 below the centre is on it.
    EXPECT_TRUE(Near(At(60, 23), Rgb(kRed))) << "the circle's band";
    EXPECT_TRUE(Near(At(60, 60), Rgb(kPaper))) << "its middle";
    EXPECT_TRUE(Near(At(24, 24), Rgb(kPaper))) << "round, not square";
    EXPECT_TRUE(Near(At(121, 21), Rgb(kBlue))) << "a frame's square corner";
    EXPECT_TRUE(Near(At(150, 70), Rgb(kPaper))) << "the frame's middle";
    // The band of 4 covers x 120 to 124.
    EXPECT_TRUE(Near(At(126, 70), Rgb(kPaper))) << "just inside its band";
}

TEST_F(SdlRendererTest, TranslucentRoundedShapesBlendEveryPixelOnce)
{
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    // A pixel where two pieces of the shape overlapped would be darkened twice and keep a quarter
    // of the paper instead of half.
    Fill(Place(back, "Veil", {20, 20}, {160, 120}), Color::Black().WithAlpha(0.5f), Image::Shape::RoundedRectangle,
         30);
    Draw();
    const unsigned half = Rgb(Color::Lerp(kPaper, Color::Black(), 0.5f));
    // Away from the rounded corners, where the pieces of the shape meet.
    EXPECT_EQ(Count({22, 50, 156, 60}, [&](unsigned p) { return !Near(p, half); }), 0);
    // Together with the count above this makes a cross: the two bands between the corner squares
    // of 30, kept 2 away from the outer edges.
    EXPECT_EQ(Count({50, 22, 100, 116}, [&](unsigned p) { return !Near(p, half); }), 0);
    // 18 away from the arc's centre (50, 50) on both axes is about 25.5, within the radius of 30;
    // (21, 21) is 29 away on both, about 41.
    EXPECT_TRUE(Near(At(32, 32), half)) << "inside the corner's arc";
    EXPECT_TRUE(Near(At(21, 21), Rgb(kPaper))) << "outside it";

    // A veil over the whole target (a popup's dimming), through a mask: every
    // pixel inside the mask once, none outside.
    SceneObject& window = Place(back, "Window", {13, 170}, {171, 97});
    window.AddComponent<RectMask>();
    // The offset undoes the window's own, so the veil starts at the world's origin and covers the
    // whole target: the mask alone bounds it.
    Fill(Place(window, "Dim", {-13, -170}, {kWidth, kHeight}), Color::Black().WithAlpha(0.6f));
    Draw();
    // Blended twice, a pixel would keep 16 hundredths of the paper instead of 40.
    const unsigned dimmed = Rgb(Color::Lerp(kPaper, Color::Black(), 0.6f));
    EXPECT_EQ(Count({13, 170, 171, 97}, [&](unsigned p) { return !Near(p, dimmed); }), 0);
    EXPECT_EQ(Count({0, 150, kWidth, 20}, [&](unsigned p) { return !Near(p, Rgb(kPaper)); }), 0) << "below the mask";
    EXPECT_EQ(Count({0, 267, kWidth, 33}, [&](unsigned p) { return !Near(p, Rgb(kPaper)); }), 0) << "above it";
    EXPECT_EQ(Count({0, 170, 13, 97}, [&](unsigned p) { return !Near(p, Rgb(kPaper)); }), 0) << "left of it";
}

TEST_F(SdlRendererTest, SpritesComeFromPngFilesTintedAndFitted)
{
    SpriteFolder assets{runtime};
    assets.Save("Sprites/halves.png", 4, 2, {{{0, 0, 2, 2}, Color::White()}, {{2, 0, 2, 2}, Color::Black()}});

    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    // 200 x 100 has the picture's own shape of 2 to 1, so the tint is the one thing that alters
    // it: white times the accent is the accent, and black stays black.
    auto& tinted = Fill(Place(back, "Tinted", {0, 200}, {200, 100}), kAccent);
    tinted.SetSprite("Sprites/halves.png");
    auto& fitted = Fill(Place(back, "Fitted", {0, 0}, {200, 200}), Color::White());
    fitted.SetSprite("Sprites/halves.png");
    // In a square of 200 the 2 to 1 picture becomes 200 x 100, centred from y 50 to 150, which
    // leaves (50, 180) and the missing sprite's corner to the paper.
    fitted.SetPreserveAspect(true);
    auto& missing = Fill(Place(back, "Missing", {0, 0}, {10, 10}), Color::White());
    missing.SetSprite("Sprites/none.png");
    // In place before Draw, since the missing file comes to light while drawing; exactly one
    // warning is expected, none for the sprites that exist.
    LogCapture log;
    Draw();

    EXPECT_TRUE(Near(At(50, 250), Rgb(kAccent))) << "white tinted by the colour";
    EXPECT_TRUE(Near(At(150, 250), Rgb(Color::Black())));
    EXPECT_TRUE(Near(At(50, 100), Rgb(Color::White())));
    EXPECT_TRUE(Near(At(50, 180), Rgb(kPaper))) << "above the letterboxed sprite";
    EXPECT_TRUE(Near(At(5, 5), Rgb(kPaper))) << "a missing sprite draws nothing";
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

// Pictures are kept at the size they are drawn at, not their own: an SVG
// rasterised at it (again when drawn noticeably larger), a large raster shrunk.
TEST_F(SdlRendererTest, SpritesAreKeptAtTheSizeDrawn)
{
    SpriteFolder assets{runtime};
    assets.Text("Sprites/halves.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\">"
                                      "<rect width=\"256\" height=\"512\" fill=\"#e02020\"/>"
                                      "<rect x=\"256\" width=\"256\" height=\"512\" fill=\"#3060c0\"/></svg>");
    assets.Save("Sprites/large.png", 400, 400, {{{0, 0, 200, 400}, kRed}, {{200, 0, 200, 400}, kBlue}});
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    // For the raster, 60 is 1.2 times the kept 50 and still drawn from it, while 120 is 2.4 times
    // as large and brings a new texture.
    const struct {
        const char* sprite;
        float sides[3];        // drawn at these sizes, one after the other
        int keptSides[3];      // and kept at these
    } cases[] = {
        {"Sprites/halves.svg", {40, 48, 80}, {40, 40, 80}}, // a fifth larger is not yet noticeably larger
        {"Sprites/large.png", {50, 60, 120}, {50, 50, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        SceneObject& sprite = Place(back, "Sprite", {20, 20}, {c.sides[0], c.sides[0]});
        Fill(sprite, Color::White()).SetSprite(c.sprite);
        // One renderer serves the three sizes, which Draw could not give: the question is what it
        // keeps from one frame to the next.
        target = SdlOffscreenTarget::Create(kWidth, kHeight);
        SdlRenderer renderer(target->renderer(), fonts);
        renderer.SetClearColor(Color::Black());
        // What the scene keeps without the sprite, measured with it switched off, so that the
        // differences below are the sprite's alone.
        const std::size_t paper = [&] {
            sprite.SetActive(false);
            renderer.Render(runtime);
            sprite.SetActive(true);
            return renderer.textureBytes();
        }();
        for (int i = 0; i < 3; ++i) {
            sprite.rectTransform().SetSizeDelta({c.sides[i], c.sides[i]});
            renderer.Render(runtime);
            // Four bytes a pixel: the SVG takes 40 * 40 * 4 = 6400 at both 40 and 48, then 25600
            // at 80. Equality also shows that the smaller texture no longer counts once the larger
            // has come.
            EXPECT_EQ(renderer.textureBytes() - paper, static_cast<std::size_t>(c.keptSides[i] * c.keptSides[i] * 4))
                << "drawn at " << c.sides[i];
            EXPECT_TRUE(Near(At(20 + c.sides[i] / 4, 20 + c.sides[i] / 2), Rgb(kRed)));
            EXPECT_TRUE(Near(At(20 + c.sides[i] * 3 / 4, 20 + c.sides[i] / 2), Rgb(kBlue)));
        }
        runtime.DestroyImmediate(sprite);
    }
}

// A page that covers the screen with an opaque colour (a popup's background)
// hides what lies under it: that is not drawn at all, only the page.
TEST_F(SdlRendererTest, WhatAnOpaquePageCoversIsNotDrawn)
{
    SceneObject& screen = Canvas("Screen", 0);
    Fill(Place(screen, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    for (int i = 0; i < 20; ++i)
        Fill(Place(screen, "Dot", {10.0f * static_cast<float>(i), 100}, {8, 8}), kInk, Image::Shape::Circle);
    SceneObject& page = Canvas("Page", 1);
    Image& cover = Fill(Place(page, "Cover", {0, 0}, {kWidth, kHeight}), kAccent);
    Fill(Place(page, "Card", {50, 50}, {100, 100}), kBlue);
    // The cover is altered from case to case. With 299 of 300 rows covered, or a cover that can be
    // seen through, the paper and the 20 dots beneath have to be drawn.
    const struct {
        const char* what;
        Color cover;
        Vector2 size;
        std::size_t mostCalls;
    } cases[] = {
        {"covered", kAccent, {kWidth, kHeight}, 2}, // the cover and the card
        {"a cover with a gap", kAccent, {kWidth, kHeight - 1.0f}, 200},
        {"a translucent cover", kAccent.WithAlpha(0.5f), {kWidth, kHeight}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cover.SetColor(c.cover);
        cover.rectTransform().SetSizeDelta(c.size);
        target = SdlOffscreenTarget::Create(kWidth, kHeight);
        SdlRenderer renderer(target->renderer(), fonts);
        renderer.Render(runtime);
        EXPECT_LE(renderer.drawCalls(), c.mostCalls);
        // More than 1 and at most 2 makes exactly 2 in the first case. In the others, more than 20
        // calls cannot come from the cover and the card.
        EXPECT_GT(renderer.drawCalls(), c.mostCalls == 2 ? 1u : 20u);
        EXPECT_TRUE(Near(At(100, 100), Rgb(kBlue)));
        // This point is above the card (up to 150) and the dots (up to 108), so what shows is the
        // cover alone, or its blend with the paper.
        EXPECT_TRUE(Near(At(100, 200), c.cover.a < 1.0f ? 0xFBD87CFFu : Rgb(kAccent)));
    }
}

// A picture loaded at the size it is drawn at is copied pixel for pixel,
// also where that size and its place fall between pixels: no column or row
// is dropped or doubled.
TEST_F(SdlRendererTest, ASpriteAtItsOwnSizeShowsEveryPixel)
{
    SpriteFolder assets{runtime};
    std::vector<std::pair<SDL_Rect, Color>> stripes;
    // Red columns at 0, 2 and on to 20 make 11, with 10 blue ones between them: 21 stripes, red at
    // both edges.
    for (int x = 0; x < 21; x += 2)
        stripes.push_back({{x, 0, 1, 21}, kRed});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 21, 21, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0x30, 0x60, 0xC0, 255));
    for (const auto& [rect, color] : stripes)
        SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, 0xE0, 0x20, 0x20, 255));
    // Root is the test's own folder by now, as SpriteFolder has set it.
    const auto file = Resources::Root() / "Sprites/stripes.png";
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
    SDL_FreeSurface(surface);
    SceneObject& back = Canvas("Back", 0);
    // Nine combinations. The sides all round to 21, the picture's own size, while edges such as
    // 10.3 + 20.6 = 30.9 fall between pixels.
    for (const float at : {10.0f, 10.3f, 10.7f})
        for (const float side : {20.6f, 21.0f, 21.4f}) {
            SCOPED_TRACE(testing::Message() << side << " at " << at);
            SceneObject& sprite = Place(back, "Stripes", {at, at}, {side, side});
            Fill(sprite, Color::White()).SetSprite("Sprites/stripes.png");
            Draw();
            // Along a row through the middle: 21 stripes, each a pixel wide.
            int stripesSeen = 0, widest = 0, run = 0;
            // Zero matches no opaque pixel, whose low byte is 0xFF, so the first column starts a
            // stripe.
            unsigned last = 0;
            for (int x = 0; x < kWidth; ++x) {
                const unsigned pixel = At(static_cast<float>(x), at + side / 2);
                // This scene has no paper: black is the clear colour, and skipping it leaves the
                // sprite's own columns.
                if (pixel == Rgb(Color::Black()))
                    continue;
                // A column dropped between two of the other colour joins them: 19 stripes, the
                // widest 2. A doubled one gives a run of 2 as well, and a column of some blended
                // colour counts as a stripe of its own.
                run = pixel == last ? run + 1 : 1;
                stripesSeen += pixel == last ? 0 : 1;
                widest = std::max(widest, run);
                last = pixel;
            }
            EXPECT_EQ(stripesSeen, 21);
            EXPECT_EQ(widest, 1);
            runtime.DestroyImmediate(sprite);
        }
}

// The pictures a page brings are loaded together, each as it would be alone.
TEST_F(SdlRendererTest, APagesPicturesAreLoadedTogether)
{
    SpriteFolder assets{runtime};
    const Color colors[] = {kRed, kBlue, kAccent, kInk, Color::FromBytes(0x20, 0xC0, 0x40), Color::FromBytes(0x80, 0x40, 0xC0)};
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    std::size_t expected = 0;
    for (int i = 0; i < 6; ++i) {
        char fill[8];
        const Color c = colors[i];
        // The hash and three pairs of digits fill 7 of the 8 bytes and the end mark the last,
        // which needs channels from 0 to 1.
        std::snprintf(fill, sizeof fill, "#%02x%02x%02x", static_cast<unsigned>(std::lround(c.r * 255)),
                      static_cast<unsigned>(std::lround(c.g * 255)), static_cast<unsigned>(std::lround(c.b * 255)));
        const std::string path = "Sprites/tile" + std::to_string(i) + ".svg";
        assets.Text(path, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                      "<rect width=\"100\" height=\"100\" fill=\"") + fill + "\"/></svg>");
        // Sides run from 20 to 40 in steps of 4, none of them the file's 100, so each picture has
        // to be made at a size of its own.
        const float side = 20.0f + 4.0f * static_cast<float>(i);
        Fill(Place(back, "Tile", {10.0f + 31.0f * static_cast<float>(i), 100}, {side, side}), Color::White()).SetSprite(path);
        // The sum comes to 5680 pixels, 22720 bytes. The plain fill of the paper must add no
        // texture, or the equality below would fail.
        expected += static_cast<std::size_t>(side * side * 4);
    }
    target = SdlOffscreenTarget::Create(kWidth, kHeight);
    SdlRenderer renderer(target->renderer(), fonts);
    // A single frame has to bring in all six.
    renderer.Render(runtime);
    EXPECT_EQ(renderer.textureBytes(), expected);
    // 10 to the right of a tile's corner and 8 up from it lies in even the smallest tile, 20 wide.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Near(At(20.0f + 31.0f * static_cast<float>(i), 108), Rgb(colors[i]))) << "tile " << i;
}

// A page revealed under an opaque cover (the crossfade's) shows none of its
// pictures yet: the frame does not wait for them, they come in the frames
// after, loaded meanwhile.
TEST_F(SdlRendererTest, PicturesUnderAnOpaqueCoverDoNotHoldTheFrame)
{
    SpriteFolder assets{runtime};
    SceneObject& page = Canvas("Page", 0);
    Fill(Place(page, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    for (int i = 0; i < 6; ++i) {
        const std::string path = "Sprites/tile" + std::to_string(i) + ".png";
        assets.Save(path, 30, 30, {{{0, 0, 30, 30}, kBlue}});
        Fill(Place(page, "Tile", {10.0f + 31.0f * static_cast<float>(i), 100}, {30, 30}), Color::White()).SetSprite(path);
    }
    SceneObject& over = Canvas("Over", 1);
    Image& cover = Fill(Place(over, "Cover", {0, 0}, {kWidth, kHeight}), kPaper);
    target = SdlOffscreenTarget::Create(kWidth, kHeight);
    // Both frames go through one renderer, so that what the first sets going can serve the second.
    SdlRenderer renderer(target->renderer(), fonts);
    renderer.Render(runtime);
    EXPECT_EQ(renderer.textureBytes(), 0u) << "none of the pictures is a texture yet";
    EXPECT_TRUE(Near(At(25, 115), Rgb(kPaper)));
    // At half strength the cover no longer hides the page, so this next frame has to show the six
    // pictures, 6 * 30 * 30 * 4 = 21600 bytes of them.
    cover.SetColor(kPaper.WithAlpha(0.5f));
    renderer.Render(runtime);
    EXPECT_EQ(renderer.textureBytes(), static_cast<std::size_t>(6 * 30 * 30 * 4));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Near(At(25.0f + 31.0f * static_cast<float>(i), 115), Rgb(Color::Lerp(kBlue, kPaper, 0.5f)))) << "tile " << i;
}

// A picture mostly transparent (a layer of an avatar) keeps only its visible
// part, which shows where it lies in the whole picture, filled or not.
TEST_F(SdlRendererTest, OnlyTheVisiblePartOfAPictureIsKept)
{
    SpriteFolder assets{runtime};
    assets.Text("Sprites/corner.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\">"
                                      "<rect width=\"256\" height=\"256\" fill=\"#e02020\"/></svg>");
    SceneObject& back = Canvas("Back", 0);
    Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
    auto& whole = Fill(Place(back, "Whole", {20, 20}, {80, 80}), Color::White());
    whole.SetSprite("Sprites/corner.svg");
    auto& filled = Fill(Place(back, "Filled", {100, 150}, {80, 80}), Color::White());
    filled.SetSprite("Sprites/corner.svg");
    filled.SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of the whole picture's 80 is 20, so the fill ends at x 120. (130, 210) is still in
    // the red quarter, which runs to 140, yet must show paper.
    filled.SetFillAmount(0.25f);
    target = SdlOffscreenTarget::Create(kWidth, kHeight);
    SdlRenderer renderer(target->renderer(), fonts);
    renderer.SetClearColor(Color::Black());
    // Both images show one file at one size, and the limit below, 42 * 42 * 4 = 7056 bytes, has
    // room for a single cut-down texture, so they have to share it. The whole picture at 80 x 80
    // would take 25600.
    renderer.Render(runtime);
    // The top left quarter, with a pixel's margin: about a quarter of 80 x 80.
    EXPECT_LE(renderer.textureBytes(), static_cast<std::size_t>(42 * 42 * 4));
    // World y runs upwards, so the top left quarter is x 20 to 60 and y 60 to 100.
    EXPECT_TRUE(Near(At(40, 80), Rgb(kRed))) << "in the top left quarter";
    EXPECT_TRUE(Near(At(80, 40), Rgb(kPaper))) << "in the bottom right quarter";
    EXPECT_TRUE(Near(At(80, 80), Rgb(kPaper))) << "in the top right quarter";
    EXPECT_TRUE(Near(At(110, 210), Rgb(kRed))) << "filled, in the top left quarter";
    EXPECT_TRUE(Near(At(110, 170), Rgb(kPaper))) << "filled, in the bottom left quarter";
    EXPECT_TRUE(Near(At(130, 210), Rgb(kPaper))) << "past the fill";
}

// However many texts and pictures a run shows, the textures kept stay within
// the budget, and what a closed page showed is let go, also when the page
// faded out before it went (as popups close).
TEST_F(SdlRendererTest, TexturesKeepToTheBudgetAndGoWithThePage)
{
    SpriteFolder assets{runtime};
    // Twelve different files, so no page can use the picture of the one before.
    for (int i = 0; i < 12; ++i)
        assets.Save("Sprites/picture" + std::to_string(i) + ".png", 300, 300, {{{0, 0, 300, 300}, kBlue}});
    for (const bool fadesOut : {false, true}) {
        SCOPED_TRACE(fadesOut ? "faded out first" : "closed as shown");
        SceneObject& back = Canvas("Back", 0);
        Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
        // Each round has its own target and renderer, so the first leaves no textures to the
        // second.
        target = SdlOffscreenTarget::Create(kWidth, kHeight);
        SdlRenderer renderer(target->renderer(), fonts);
        renderer.Render(runtime);
        // The bare paper stays open throughout; what it takes is the base that the allowance for
        // leftovers is added to.
        const std::size_t screen = renderer.textureBytes();
        // Pages one after the other, each with pictures drawn large and texts of its own.
        std::size_t mostOpen = 0;
        for (int page = 0; page < 12; ++page) {
            SceneObject& opened = Place(back, "Page", {0, 0}, {kWidth, kHeight});
            auto& picture = Fill(Place(opened, "Picture", {0, 0}, {kWidth, kHeight}), Color::White());
            picture.SetSprite("Sprites/picture" + std::to_string(page) + ".png");
            for (int line = 0; line < 10; ++line) {
                auto& label = Place(opened, "Line", {0, 30.0f * static_cast<float>(line)}, {kWidth, 30}).AddComponent<Label>();
                // Twelve pages of ten lines give 120 different texts, none repeated within a
                // round.
                label.SetText("Page " + std::to_string(page) + " line " + std::to_string(line));
                label.SetFontSize(24);
            }
            renderer.Render(runtime);
            mostOpen = std::max(mostOpen, renderer.textureBytes());
            EXPECT_LE(renderer.textureBytes(), SdlRenderer::kTextureBudget);
            if (fadesOut) {
                // The page is drawn once more at alpha 0, still there but not to be seen, before
                // it is destroyed: what it had shown must be let go all the same.
                opened.AddComponent<FadeGroup>().SetAlpha(0.0f);
                renderer.Render(runtime);
            }
            runtime.DestroyImmediate(opened);
            // Letting go is measured after one frame without the page; by then no more than
            // kLeftTextureBudget may remain on top of the base.
            renderer.Render(runtime);
            EXPECT_LE(renderer.textureBytes(), screen + SdlRenderer::kLeftTextureBudget) << "page " << page;
        }
        EXPECT_GT(mostOpen, screen + SdlRenderer::kLeftTextureBudget); // the pages did show more than is kept
        runtime.DestroyImmediate(back);
    }
}

// Turned sprites (the tutorial's arrows are turned by a quarter) show every
// part where their transform puts it, at any scale and position, also where
// the turned corners land on whole pixels.
TEST_F(SdlRendererTest, TurnedSpritesShowEachPartWhereTheTransformPutsIt)
{
    SpriteFolder assets{runtime};
    // Quadrants: red top left, blue top right, green bottom left, ink bottom right.
    const Color kGreen = Color::FromBytes(0x20, 0xC0, 0x40);
    assets.Save("Sprites/quadrants.png", 8, 8,
                {{{0, 0, 4, 4}, kRed}, {{4, 0, 4, 4}, kBlue}, {{0, 4, 4, 4}, kGreen}, {{4, 4, 4, 4}, kInk}});
    // The middles of the quadrants, seen from the sprite's centre: a quarter of its side of 110 is
    // 27.5. Local y runs upwards, so the file's top rows have positive y.
    const struct {
        Vector2 local;
        Color color;
    } quadrants[] = {{{-27.5f, 27.5f}, kRed}, {{27.5f, 27.5f}, kBlue}, {{-27.5f, -27.5f}, kGreen}, {{27.5f, -27.5f}, kInk}};
    // The scaler fits the canvas to the screen, so the one layout lands at a different scale, and
    // on other fractions of a pixel, from size to size.
    const int sizes[][2] = {{500, 1000}, {600, 800}, {660, 1280}, {400, 500}, {720, 600},
                            {540, 1170}, {720, 1280}, {360, 640}};
    for (const auto& [width, height] : sizes) {
        runtime.screen().SetSize(width, height);
        SceneObject& canvas = Canvas("Back", 0);
        canvas.AddComponent<CanvasScaler>();
        Fill(Place(canvas, "Paper", {0, 0}, {4000, 4000}), kPaper);
        std::vector<SceneObject*> sprites;
        const struct {
            float degrees;
            float scaleX; // -1: mirrored
        } turns[] = {{90, 1}, {-90, 1}, {180, 1}, {270, 1}, {30, 1}, {0, -1}, {90, -1}};
        // Seven rows of four, one row for each turn, going down from y 1700 by 150. Each row is a
        // further half unit to the right, so sprites in one column fall differently on the pixels.
        for (std::size_t i = 0; i < std::size(turns); ++i)
            for (int j = 0; j < 4; ++j) {
                SceneObject& sprite = Place(canvas, "Sprite", {0, 0}, {110, 110});
                sprite.rectTransform().SetPivot({0.5f, 0.5f});
                sprite.rectTransform().SetAnchoredPosition({100.0f + 143.0f * static_cast<float>(j) + 0.5f * static_cast<float>(i),
                                                            1700.0f - 150.0f * static_cast<float>(i)});
                sprite.rectTransform().SetLocalRotation(turns[i].degrees);
                sprite.rectTransform().SetLocalScale({turns[i].scaleX, 1, 1});
                Fill(sprite, Color::White()).SetSprite("Sprites/quadrants.png");
                sprites.push_back(&sprite);
            }
        Draw(width, height);
        for (const SceneObject* sprite : sprites)
            for (const auto& quadrant : quadrants) {
                // The transform itself says where a quadrant's middle belongs: mirrored without a
                // turn, the red one at (-27.5, 27.5) goes to the right of the centre. Draw got the
                // screen's size, so the result can be read as a pixel.
                const Vector2 at = sprite->rectTransform().TransformPoint(quadrant.local);
                EXPECT_TRUE(Near(At(at.x, at.y), Rgb(quadrant.color)))
                    << width << "x" << height << ", turned " << sprite->rectTransform().localRotation() << ", scaled "
                    << sprite->rectTransform().localScale().x << " at "
                    << at.x << ", " << at.y;
            }
        // Otherwise the next size would draw this canvas as well.
        runtime.DestroyImmediate(canvas);
    }
}

// Text turned by quarters or mirrored shows as its transform turns it: the
// ink of a glyph filling only its upper left quarter ends up where the
// transform takes the upper left.
TEST_F(SdlRendererTest, TurnedTextShowsAsItsTransformTurnsIt)
{
    const struct {
        float degrees;
        float scaleX;
    } cases[] = {{0, 1}, {90, 1}, {-90, 1}, {180, 1}, {0, -1}, {90, -1}, {-90, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "turned " << c.degrees << ", scaled " << c.scaleX);
        SceneObject& back = Canvas("Back", 0);
        Fill(Place(back, "Paper", {0, 0}, {kWidth, kHeight}), kPaper);
        SceneObject& text = Place(back, "Text", {0, 0}, {140, 140});
        text.rectTransform().SetPivot({0.5f, 0.5f});
        text.rectTransform().SetAnchoredPosition({100, 150});
        text.rectTransform().SetLocalRotation(c.degrees);
        text.rectTransform().SetLocalScale({c.scaleX, 1, 1});
        auto& label = text.AddComponent<Label>();
        label.SetText("\u2598"); // a block in the upper left quarter
        label.SetFontSize(100);
        label.SetColor(kInk);
        Draw();
        // Adds up the offsets of the dark pixels from the text's centre (100, 150); the sum points
        // to the side where the ink lies. The area searched reaches 90 each way, past the label's
        // own 70.
        Vector2 sum;
        int ink = 0;
        for (int y = 60; y < 240; ++y)
            for (int x = 10; x < 190; ++x)
                if (Dark(At(static_cast<float>(x), static_cast<float>(y)))) {
                    sum = sum + Vector2{static_cast<float>(x) - 100, static_cast<float>(y) - 150};
                    ++ink;
                }
        // With next to no ink the signs below would mean little, and with none the messages would
        // divide by zero.
        ASSERT_GT(ink, 200);
        // Upper left as a direction, without the position: unturned it stays (-1, 1), mirrored it
        // becomes (1, 1), and at 180 degrees (1, -1). A product above 0 means that the ink lies on
        // the expected side of that axis.
        const Vector2 expected = text.rectTransform().localToWorld().ApplyVector({-1, 1});
        EXPECT_GT(sum.x * expected.x, 0.0f) << sum.x / static_cast<float>(ink);
        EXPECT_GT(sum.y * expected.y, 0.0f) << sum.y / static_cast<float>(ink);
        runtime.DestroyImmediate(back);
    }
}

} // namespace
} // namespace Engine
