// The widgets, the confetti and the icons drawn together on a phone-sized
// screen by the SDL renderer, checked pixel by pixel where their look is
// certain. GLYPHICA_TEST_DUMP=DIR keeps the picture to look at.
#include "app/PhoneScreen.h"
#include "game/puzzle/BoardTheme.h"
#include "game/ui/CircleProgressBar.h"
#include "game/ui/IconFont.h"
#include "game/ui/Spinner.h"
#include "game/ui/SwitcherController.h"
#include "game/ui/TextLocalizable.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/FreeTypeFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using Engine::Color;
using Engine::Image;
using Engine::SceneObject;
using Engine::Vector2;

const Color kCoral = Color::FromBytes(0xE4, 0x57, 0x2E);
// Built from kCoral, which therefore has to be defined above it. The colour counts at the end of
// the test use the same order.
const std::vector<Color> kConfetti{Color::FromBytes(0xFF, 0xBD, 0x15), kCoral, Color::FromBytes(0x2E, 0xB8, 0xA6),
                                   Color::FromBytes(0x3A, 0x86, 0xFF), Color::FromBytes(0xFF, 0x6F, 0x91),
                                   Color::FromBytes(0x8A, 0xC9, 0x26)};

// Builds the scene piece by piece, then draws it once and reads it back. The pieces go in first,
// Frames moves time on, Draw fills the target, and only then can At be asked for a pixel.
struct Picture {
    Picture()
    {
        runtime.screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        // Real font metrics replace the runtime's default ones, so that text is measured with the
        // fonts it is drawn in.
        runtime.SetFontMetrics(std::make_shared<Engine::FreeTypeFontMetrics>());
        canvas = &runtime.CreateObject("Canvas");
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::Canvas>();
        // The canvas is fitted to the screen before anything is placed on it, without waiting for
        // a frame.
        Engine::Canvas::FitRootCanvases(runtime.screen());
        // The paper is the canvas's first child and so lies under everything added later.
        // Stretching it replaces the zero size given here.
        Box(*canvas, "Paper", {0.5f, 0.5f}, {0, 0}).rectTransform().Stretch();
        canvas->Find("Paper")->AddComponent<Image>().SetColor(theme.paper);
    }

    // An object whose centre sits `at` from the anchor point of its parent.
    SceneObject& Box(SceneObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 at = {})
    {
        SceneObject& object = parent.CreateChild(name);
        object.rectTransform().Place(anchor, size, at);
        return object;
    }
    // The radius matters for rounded rectangles, and callers drawing discs leave it at zero.
    Image& Fill(SceneObject& object, Color color, Image::Shape shape = Image::Shape::Circle, float radius = 0)
    {
        auto& image = object.AddComponent<Image>();
        image.SetColor(color);
        image.SetShape(shape);
        image.SetCornerRadius(radius);
        return image;
    }
    Engine::Label& Text(SceneObject& object, const std::string& text, float size, Color color)
    {
        auto& label = object.AddComponent<Engine::Label>();
        label.SetFont(theme.font);
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(color);
        return label;
    }

    // A ring of 360 units on a pale track, its value in the middle.
    CircleProgressBar& Ring(Vector2 at, float value)
    {
        SceneObject& holder = Box(*canvas, "RingHolder", {0.5f, 0.0f}, {360, 360}, at);
        Fill(Box(holder, "Track", {0.5f, 0.5f}, {360, 360}), theme.clueBackground);
        // A paper-coloured disc of radius 150 over the track's disc of radius 180 leaves a band 30
        // units wide, the same as the dot's size.
        Fill(Box(holder, "Hole", {0.5f, 0.5f}, {300, 300}), theme.paper);
        // The ring is put together outside the scene, so that the bar finds its segment and
        // colours when it wakes on joining the holder.
        auto ring = std::make_unique<SceneObject>("Ring");
        ring->rectTransform().Place({0.5f, 0.5f}, {360, 360});
        SceneObject& segment = ring->CreateChild("Segment");
        segment.rectTransform().Stretch();
        SceneObject& dot = Box(segment, "Dot", {0.5f, 1.0f}, {30, 30}); // on the track, 150 to 180 from the centre
        Fill(dot, Color::White());
        auto& bar = ring->AddComponent<CircleProgressBar>();
        bar.SetCircleContainer(&segment.rectTransform());
        bar.SetColors({theme.accent, kCoral});
        holder.AddChild(std::move(ring));
        // The value is set after the ring has joined the holder, when the bar has its segments to
        // show.
        bar.SetValue(value);
        Text(Box(holder, "Value", {0.5f, 0.5f}, {300, 120}),
             std::to_string(static_cast<int>(std::lround(value * 100))) + "%", 84, theme.ink);
        return bar;
    }

    SwitcherController& Switch(Vector2 at, bool on)
    {
        auto object = std::make_unique<SceneObject>("Switch");
        object->rectTransform().Place({0.5f, 0.0f}, {240, 110}, at);
        // A radius of 55 is half the height of 110, which rounds the ends into half circles.
        Fill(*object, theme.keyDisabledBackground, Image::Shape::RoundedRectangle, 55);
        // Placed 65 right of the centre, the knob of 90 ends at 110 of the 120 available. That
        // leaves the same margin of 10 as above and below it.
        SceneObject& knob = Box(*object, "Knob", {0.5f, 0.5f}, {90, 90}, {65, 0});
        auto& knobImage = Fill(knob, Color::White());
        auto label = [&](const char* name, const char* text, float x) {
            SceneObject& child = Box(*object, name, {0.5f, 0.5f}, {110, 90}, {x, 0});
            auto& localizable = child.AddComponent<TextLocalizable>();
            localizable.SetFont(theme.font);
            localizable.SetFontSize(34);
            localizable.SetColor(theme.ink);
            localizable.SetText(text);
            return &localizable;
        };
        // Each label sits on the side the knob leaves free: "on" to the left, since the knob is at
        // the right when the switch is on.
        auto* lblOn = label("On", "on", -52);
        auto* lblOff = label("Off", "off", 52);
        // The knob was created first, so it is child 0 and would be drawn beneath the labels. This
        // has to come after both labels exist.
        object->GetChild(0)->SetAsLastSibling(); // the knob over the labels
        auto& switcher = object->AddComponent<SwitcherController>();
        switcher.SetSwitcherTransform(&knob.rectTransform());
        switcher.SetImgSwitcher(&knobImage);
        switcher.SetLblOn(lblOn);
        switcher.SetLblOff(lblOff);
        switcher.SetColors({theme.accent, theme.mutedInk});
        canvas->AddChild(std::move(object));
        // The state is set once the switch is in the scene, with its knob, labels and colours
        // already connected.
        switcher.Switch(on, false);
        return switcher;
    }

    Spinner& Spin(Vector2 at)
    {
        SceneObject& object = Box(*canvas, "Spinner", {0.5f, 0.0f}, {170, 170}, at);
        for (int i = 0; i < Spinner::kSteps; ++i) {
            // Each arm covers the whole spinner, so turning the arm about its centre swings the
            // spoke at its top edge round the circle. Arm 5, for example, stands at 150 degrees
            // with an alpha of 0.65.
            SceneObject& arm = Box(object, "Arm", {0.5f, 0.5f}, {170, 170});
            arm.rectTransform().SetLocalRotation(30.0f * static_cast<float>(i));
            // The leading spoke darkest, the ones behind it fading, as the spinner turns clockwise.
            Fill(Box(arm, "Spoke", {0.5f, 1.0f}, {18, 50}), theme.ink.WithAlpha(1.0f - 0.07f * static_cast<float>(i)),
                 Image::Shape::RoundedRectangle, 9);
        }
        return object.AddComponent<Spinner>();
    }

    void Icons(Vector2 firstRowCentre, float pixelSize)
    {
        // Converts screen pixels to canvas units, with the canvas taken as 1220 units wide, so an
        // icon is drawn at the pixel size asked for.
        const float units = pixelSize * 1220.0f / PhoneScreen::kWidth;
        const auto icons = IconFont::Icons();
        constexpr int kPerRow = 10;
        const float pitch = units * 1.12f;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const int row = static_cast<int>(i) / kPerRow, column = static_cast<int>(i) % kPerRow;
            // Columns 0 to 9 run from -4.5 to 4.5 steps, which centres a full row. A shorter last
            // row still starts at the left.
            const float x = (static_cast<float>(column) - (kPerRow - 1) * 0.5f) * pitch;
            SceneObject& cell = Box(*canvas, "Icon", {0.5f, 0.0f}, {units, units},
                                    {x, firstRowCentre.y - static_cast<float>(row) * pitch});
            auto& label = cell.AddComponent<Engine::Label>();
            label.SetFontSize(units);
            label.SetColor(theme.ink);
            IconFont::Show(label, icons[i].name);
            // Cells are kept in the order of the icon table, because the pixel check looks up each
            // cell's name by the same index.
            iconCells.push_back(&cell);
        }
    }

    // Two emitters, rectangles and discs, fanned up from above the popup's title.
    void Confetti(Vector2 at)
    {
        // The group has no size of its own and serves as the common origin for both emitters.
        SceneObject& group = Box(*canvas, "Confetti", {0.5f, 0.0f}, {0, 0}, at);
        for (const auto shape : {Engine::ParticleSystem::Shape::Rectangle, Engine::ParticleSystem::Shape::Circle}) {
            const bool discs = shape == Engine::ParticleSystem::Shape::Circle;
            SceneObject& object = Box(group, discs ? "Discs" : "Strips", {0.5f, 0.5f}, {500, 0});
            auto& confetti = object.AddComponent<Engine::ParticleSystem>();
            // Fixed seeds, different for each emitter, make the burst repeatable, which the pixel
            // counts rely on.
            confetti.SetRandomSeed(discs ? 11u : 7u);
            confetti.SetShape(shape);
            confetti.SetDuration(1.0f);
            confetti.SetBursts({{0.0f, discs ? 90 : 210}});
            confetti.SetMaxParticles(400);
            // The shortest life is 3 seconds, so no piece has expired when the picture is taken at
            // two thirds of a second.
            confetti.SetStartLifetime({3.0f, 4.5f});
            confetti.SetStartSpeed({900.0f, 2600.0f});
            confetti.SetDirection(90.0f);
            confetti.SetSpread(150.0f);
            confetti.SetGravity(1500.0f);
            confetti.SetDrag(1.8f);
            confetti.SetStartSize(discs ? Engine::ParticleSystem::Range{16.0f, 24.0f}
                                        : Engine::ParticleSystem::Range{20.0f, 34.0f});
            confetti.SetStartAspect({0.45f, 0.7f});
            confetti.SetStartRotation({0.0f, 360.0f});
            confetti.SetAngularVelocity({-300.0f, 300.0f});
            confetti.SetFlutter(discs ? Engine::ParticleSystem::Range{0.5f, 1.5f}
                                      : Engine::ParticleSystem::Range{1.0f, 2.6f});
            confetti.SetStartColors(kConfetti);
            // Pieces keep their full colour for the first 80 percent of their life. In the picture
            // the oldest share reached is 0.67 / 3, about 22 percent, so none is fading yet.
            confetti.SetColorOverLifetime(
                Engine::Gradient{{0.0f, Color::White()}, {0.8f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}});
            // Full size is reached after 8 percent of a life, at most 0.36 seconds, which is
            // before the picture is taken.
            confetti.SetSizeOverLifetime(Engine::Curve{{0.0f, 0.6f}, {0.08f, 1.0f}, {1.0f, 1.0f}});
            confetti.Play();
            emitters.push_back(&confetti);
        }
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Time moves in steps of a sixtieth of a second rather than one jump, so animations
            // and particles pass through their frames as they would on a screen.
            runtime.simulatedClock()->Advance(1.0 / 60.0);
            runtime.Tick();
        }
    }
    void Draw()
    {
        target = Engine::SdlOffscreenTarget::Create(PhoneScreen::kWidth, PhoneScreen::kHeight);
        ASSERT_NE(target, nullptr);
        // The renderer lasts only for this call. The drawn pixels stay in the target, where At and
        // the colour count read them.
        Engine::SdlRenderer renderer(target->renderer(), fonts);
        renderer.SetClearColor(PhoneScreen::Background());
        renderer.Render(runtime);
        // The picture is written to disk only when the variable is set, so an ordinary run leaves
        // no file behind.
        if (const char* dump = std::getenv("GLYPHICA_TEST_DUMP"))
            target->SavePng(std::string(dump) + "/widgets.png");
    }
    // The pixel under a point of an object's rectangle, `local` from its pivot in canvas units.
    unsigned At(const SceneObject& object, Vector2 local) const
    {
        const Vector2 world = object.rectTransform().TransformPoint(local);
        // World y counts up from the bottom and pixel rows count down from the top, so y = 0 is
        // row kHeight - 1. Fractions are cut off.
        return target->Pixel(static_cast<int>(world.x), PhoneScreen::kHeight - 1 - static_cast<int>(world.y));
    }

    Engine::Runtime runtime;
    const BoardTheme& theme = BoardTheme::Instance(); // a record of the run
    std::shared_ptr<Engine::TtfFontCache> fonts = std::make_shared<Engine::TtfFontCache>();
    std::unique_ptr<Engine::SdlOffscreenTarget> target;
    SceneObject* canvas = nullptr;
    // These pointers, like those to the canvas and the emitters, own nothing. The objects belong
    // to the runtime's scene.
    std::vector<SceneObject*> iconCells;
    std::vector<Engine::ParticleSystem*> emitters;
};

// Adds up the red, green and blue differences, from 0 for a match to 765 for black against white.
// The pixel holds red in its highest byte, and the lowest byte is ignored. A pixel 0xE95430FF is 5
// + 3 + 2 = 10 away from kCoral.
int Distance(unsigned pixel, Color color)
{
    auto channel = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return std::abs(static_cast<int>(pixel >> 24) - channel(color.r)) +
           std::abs(static_cast<int>(pixel >> 16 & 0xFF) - channel(color.g)) +
           std::abs(static_cast<int>(pixel >> 8 & 0xFF) - channel(color.b));
}

TEST(WidgetsPicture, RingsSwitchesSpinnerIconsAndConfettiLookAsMeant)
{
    Picture picture;
    CircleProgressBar& low = picture.Ring({-250, 1140}, 0.3f);
    CircleProgressBar& high = picture.Ring({250, 1140}, 0.8f);
    SwitcherController& on = picture.Switch({-300, 900}, true);
    SwitcherController& off = picture.Switch({300, 900}, false);
    picture.Spin({0, 870});
    picture.Icons({0, 560}, 48.0f);
    picture.Confetti({0, 1750});
    picture.Frames(40); // two thirds of a second: the burst at its widest
    picture.Draw();

    // A point on a ring at `degrees` clockwise from the top, on the segments' track.
    auto onRing = [&](CircleProgressBar& bar, float degrees) {
        // Radius 165 is the middle of the track between 150 and 180. Sine gives x and cosine gives
        // y, so 0 degrees is the top and 90 the right-hand side.
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        return picture.At(bar.gameObject(), {165.0f * std::sin(radians), 165.0f * std::cos(radians)});
    };
    // Filled to 108 degrees: warm near the head, track colour past it.
    EXPECT_LT(Distance(onRing(low, 100), picture.theme.accent), 40);
    EXPECT_LT(Distance(onRing(low, 200), picture.theme.clueBackground), 20);
    // Filled to 288 degrees: the tail colour near the start, the head colour at the head.
    EXPECT_LT(Distance(onRing(high, 15), kCoral), Distance(onRing(high, 15), picture.theme.accent));
    // At 280 degrees the 140th segment is 0.8 - 139/180, about 0.03, of the way to the tail
    // colour, so it is almost pure accent. At 15 degrees the share is about 0.76, which is why
    // that point is only asked to be nearer to coral.
    EXPECT_LT(Distance(onRing(high, 280), picture.theme.accent), 40);
    // A dot reaches about 5 degrees to each side of its centre, so 320 is well clear of the head
    // at 288.
    EXPECT_LT(Distance(onRing(high, 320), picture.theme.clueBackground), 20);

    // The knobs at their ends, in their colours.
    EXPECT_LT(Distance(picture.At(on.switcherTransform()->gameObject(), {0, 0}), picture.theme.accent), 12);
    EXPECT_LT(Distance(picture.At(off.switcherTransform()->gameObject(), {0, 0}), picture.theme.mutedInk), 12);
    EXPECT_GT(on.switcherTransform()->anchoredPosition().x, 0.0f);
    // Both knobs were authored at x = 65, so the one that is off must really have moved across the
    // centre.
    EXPECT_LT(off.switcherTransform()->anchoredPosition().x, 0.0f);

    // Every icon is ink on paper, a real glyph: neither blank nor a box filling its cell.
    for (std::size_t i = 0; i < picture.iconCells.size(); ++i) {
        const SceneObject* cell = picture.iconCells[i];
        SCOPED_TRACE(std::string(IconFont::Icons()[i].name));
        // The rectangle is in the cell's own coordinates, which is what At expects, so its corners
        // can be stepped through directly.
        const Engine::Rect rect = cell->rectTransform().rect();
        int ink = 0, all = 0;
        for (float y = rect.y; y < rect.yMax(); y += 4)
            for (float x = rect.x; x < rect.xMax(); x += 4, ++all)
                ink += Distance(picture.At(*cell, {x, y}), picture.theme.ink) < 60 ? 1 : 0;
        // More than a twentieth of the samples must be ink, which rules out a blank cell. Fewer
        // than three quarters rules out a filled box.
        EXPECT_GT(ink, all / 20);
        EXPECT_LT(ink, all * 3 / 4);
    }

    // Mid-burst the pieces are spread wide over the top of the screen, in all their colours.
    int pieces = 0;
    for (const auto* emitter : picture.emitters)
        pieces += emitter->particleCount();
    // The bursts of 210 strips and 90 discs must all still be alive.
    EXPECT_EQ(pieces, 300);
    std::vector<int> seen(kConfetti.size(), 0);
    // Rows count from the top, so this is the upper half of the screen. Taking every second pixel
    // both ways reads a quarter of them.
    for (int y = 0; y < PhoneScreen::kHeight / 2; y += 2)
        for (int x = 0; x < PhoneScreen::kWidth; x += 2) {
            const unsigned pixel = picture.target->Pixel(x, y);
            // The narrow limit of 24 leaves out most edge pixels blended with the paper, so the
            // counts come mainly from the solid inside of the pieces.
            for (std::size_t c = 0; c < kConfetti.size(); ++c)
                seen[c] += Distance(pixel, kConfetti[c]) < 24 ? 1 : 0;
        }
    for (std::size_t c = 0; c < kConfetti.size(); ++c)
        EXPECT_GT(seen[c], 20) << kConfetti[c].ToHex();
}

} // namespace
