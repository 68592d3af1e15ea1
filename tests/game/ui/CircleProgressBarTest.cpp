/*
 * Tests a ring-shaped progress bar that is built from one authored segment: what waking creates,
 * which segments a value shows and in what shade, how a value animates, and what copying or a
 * missing segment does. The fixture gives the bar its container and colours before the object
 * joins the runtime, so it wakes with both in place. The tests then push values through
 * UpdateProgressValue or SetValue and read back rotations, active flags and image colours.
 * Animated values move only when the simulated clock is advanced and the runtime then ticks, in
 * that order.
 */
#include "game/ui/CircleProgressBar.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/Image.h"

#include "support/GameTemplates.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Color;

const Color kHead = Color::FromBytes(0xFF, 0xBD, 0x15);
const Color kTail = Color::FromBytes(0xE4, 0x57, 0x2E);

// A ring with its authored segment: a container filling the ring, a dot at the top.
struct Ring : ::testing::Test {
    Ring()
    {
        auto object = std::make_unique<Engine::SceneObject>("Ring");
        Engine::SceneObject& segment = object->CreateChild("Segment");
        segment.rectTransform().Stretch();
        Engine::SceneObject& dot = segment.CreateChild("Dot");
        // The dot hangs at the top edge of a segment stretched over the ring, so turning the
        // segment carries the dot round the circle without moving it by hand.
        dot.rectTransform().Place({0.5f, 1.0f}, {12, 12});
        dot.AddComponent<Engine::Image>().SetShape(Engine::Image::Shape::Circle);
        bar = &object->AddComponent<CircleProgressBar>();
        bar->SetCircleContainer(&segment.rectTransform());
        bar->SetColors({kHead, kTail});
        runtime.AddRoot(std::move(object));
    }

    // The colour sits on the dot, the segment's first child, because the segment itself has no
    // image.
    static Color ColorOf(Engine::RectTransform* segment)
    {
        return segment->gameObject().GetChild(0)->GetComponent<Engine::Image>()->color();
    }
    int Shown() const
    {
        int count = 0;
        for (auto* segment : bar->circleContainers())
            count += segment->gameObject().activeSelf() ? 1 : 0;
        return count;
    }
    // Turns are kept within one lap for comparing.
    static float Degrees(float turn) { return std::fmod(std::fmod(turn, 360.0f) + 360.0f, 360.0f); }
    void Frame(float dt)
    {
        runtime.simulatedClock()->Advance(dt);
        runtime.Tick();
    }

    Engine::Runtime runtime;
    CircleProgressBar* bar = nullptr;
};

::testing::AssertionResult Same(Color a, Color b)
{
    // The four channel differences are added up, so small errors in several channels count
    // together against the one limit.
    const float d = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a);
    if (d < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToHex() << " is not " << b.ToHex();
}

TEST_F(Ring, WakingMakesHiddenSegmentsTwoDegreesApartClockwiseAndAnUnturnedHead)
{
    ASSERT_EQ(bar->circleContainers().size(), 180u);
    ASSERT_NE(bar->circleContainerLast(), nullptr);
    EXPECT_EQ(bar->circlesCount(), 180);
    // One authored container, 180 segments made from it and one head give 182 children.
    EXPECT_EQ(bar->gameObject().childCount(), 1 + 181);
    // Negative turns are clockwise. Segment 0 stands at -2 degrees, next to the authored container
    // at the top, and segment 179 at -360 closes the circle.
    for (int i : {0, 1, 89, 179})
        EXPECT_FLOAT_EQ(bar->circleContainers()[static_cast<std::size_t>(i)]->localRotation(), -2.0f * (i + 1));
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(bar->circleContainerLast()->localRotation(), 0.0f);
    EXPECT_TRUE(Same(ColorOf(bar->circleContainerLast()), kHead));
    EXPECT_TRUE(Same(ColorOf(bar->circleContainer()), kHead));
    // Drawn on top, in order: the start, the segments, the head last.
    EXPECT_EQ(bar->circleContainerLast()->gameObject().GetSiblingIndex(), 181);
}

TEST_F(Ring, ProgressFillsTheArcShadingFromHeadToTail)
{
    struct Case {
        float value;
        int shown;
        float head;  // clockwise degrees
        float ring;  // clockwise degrees
        float start; // share of the tail colour at the start
    };
    // A value of 0.3 shows 0.3 x 180 = 54 segments with the head at 0.3 x 360 = 108 degrees. Above
    // one lap all 180 stay shown and the whole ring turns by the remainder instead: 1.25 turns it
    // 90 degrees, 2.75 turns it 270.
    for (const Case c : {Case{0.5f, 90, 180, 0, 0.5f}, Case{1.25f, 180, 0, 90, 1.0f}, Case{0.3f, 54, 108, 0, 0.3f},
                         Case{1.0f, 180, 360, 0, 1.0f}, Case{0.0f, 0, 0, 0, 0.0f}, Case{2.75f, 180, 0, 270, 1.0f}}) {
        SCOPED_TRACE(c.value);
        bar->UpdateProgressValue(c.value);
        const auto& segments = bar->circleContainers();
        EXPECT_EQ(Shown(), c.shown);
        if (c.shown > 0) {
            EXPECT_TRUE(segments[static_cast<std::size_t>(c.shown - 1)]->gameObject().activeSelf());
            const float p = std::min(c.value, 1.0f);
            EXPECT_TRUE(Same(ColorOf(segments[0]), Color::Lerp(kHead, kTail, p)));
            // Each segment is shaded by how far it lies behind the head. At 0.5 the 90th gets 0.5
            // - 89/180, about 0.006, almost the pure head colour.
            const float last = std::clamp(p - static_cast<float>(c.shown - 1) / 180.0f, 0.0f, 1.0f);
            EXPECT_TRUE(Same(ColorOf(segments[static_cast<std::size_t>(c.shown - 1)]), Color::Lerp(kHead, kTail, last)));
        }
        // A full ring has no next segment, and index 180 would be past the end.
        if (c.shown < 180) {
            EXPECT_FALSE(segments[static_cast<std::size_t>(c.shown)]->gameObject().activeSelf());
        }
        EXPECT_NEAR(Degrees(-bar->circleContainerLast()->localRotation()), Degrees(c.head), 1e-3f);
        EXPECT_NEAR(Degrees(-bar->rectTransform().localRotation()), c.ring, 1e-3f);
        EXPECT_TRUE(Same(ColorOf(bar->circleContainer()), Color::Lerp(kHead, kTail, c.start)));
        EXPECT_TRUE(Same(ColorOf(bar->circleContainerLast()), kHead));
    }
}

TEST_F(Ring, TheSameProgressTwiceRedrawsNothing)
{
    bar->UpdateProgressValue(0.5f);
    Engine::SceneObject& first = bar->circleContainers()[0]->gameObject();
    first.SetActive(false); // a mark a redraw would undo
    // A change of 0.00005 counts as the same progress and leaves the stored value at 0.5, while
    // the later change of 0.0002 is enough to redraw.
    bar->UpdateProgressValue(0.50005f);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->SetValue(0.5f);
    EXPECT_FALSE(first.activeSelf());
    bar->UpdateProgressValue(0.5002f);
    EXPECT_TRUE(first.activeSelf());
}

TEST_F(Ring, AnimatedProgressEasesOutAndCallsBackOnceAtTheEnd)
{
    runtime.Tick();
    int completions = 0;
    // The animation lasts 0.3 seconds here. Halfway through, 1 - (1 - 0.5)^2 = 0.75 of the way to
    // 0.8 gives 0.6.
    bar->SetValue(0.8f, true, [&] { ++completions; });
    Frame(0.15f);
    EXPECT_NEAR(bar->value(), 0.8f * 0.75f, 0.01f) << "out-quad: three quarters of the way at half time";
    EXPECT_EQ(completions, 0);
    Frame(0.15f);
    EXPECT_FLOAT_EQ(bar->value(), 0.8f);
    EXPECT_EQ(Shown(), 144);
    EXPECT_EQ(completions, 1);
    Frame(0.3f);
    EXPECT_EQ(completions, 1);

    // A new value takes over from one still animating.
    bar->SetValue(0.2f, true);
    Frame(0.1f);
    // The plain call has to stop the running animation, which would otherwise pull the value on to
    // 0.2 during the next 0.3 seconds.
    bar->SetValue(0.5f);
    Frame(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(Ring, ACopyOfABuiltRingKeepsItsOwnSegments)
{
    bar->UpdateProgressValue(0.25f);
    CircleProgressBar& copy = GameTemplates(runtime).Instantiate(*bar);
    // The original already holds its built children when it is copied, so the copy must adopt them
    // and not build a second set.
    EXPECT_EQ(copy.gameObject().childCount(), 1 + 181);
    ASSERT_EQ(copy.circleContainers().size(), 180u);
    EXPECT_TRUE(copy.circleContainers()[0]->gameObject().IsChildOf(copy.gameObject()));
    EXPECT_TRUE(copy.circleContainerLast()->gameObject().IsChildOf(copy.gameObject()));
    copy.UpdateProgressValue(1.0f);
    // A quarter of 180 is 45. Filling the copy would change this count if its list still pointed
    // at the original's segments.
    EXPECT_EQ(Shown(), 45) << "the original is untouched";
}

TEST(CircleProgressBar, WithoutASegmentItWarnsAndDrawsNothing)
{
    LogCapture log;
    Engine::Runtime runtime;
    auto& bar = runtime.CreateObject("Ring").AddComponent<CircleProgressBar>();
    bar.UpdateProgressValue(0.5f);
    // Neither an ordinary value nor a NaN may create children or fail when there is no segment to
    // copy.
    bar.SetValue(std::nanf(""));
    EXPECT_TRUE(bar.circleContainers().empty());
    EXPECT_EQ(bar.gameObject().childCount(), 0);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 2u);
}

} // namespace
