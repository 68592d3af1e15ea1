/*
 * Runs a particle system on a simulated clock and checks its emission, motion, looks, copying,
 * drawing and settings. Each scene test builds an Emitter and then starts the system in one of two
 * ways: Play runs the timeline with its bursts and rate, while Emit makes pieces at once, with no
 * timeline running. Frames then move the clock and tick the runtime, after which the tests read
 * the pieces directly, as PieceOf would draw them, or through a DrawList. The expected counts and
 * positions are worked out frame by frame, so they depend on the step size. Curves and gradients
 * are also checked alone, with no scene.
 */
#include "../ui/UiScene.h"

#include "engine/Random.h"
#include "engine/SimulatedClock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr float kFrame = 0.125f; // exact in binary, so ages and the timeline add up without drift

// A scene with one particle system on an object of no size at (500, 1000), so pieces are born
// exactly at its pivot unless a test widens it.
struct Emitter : UiScene {
    Emitter()
    {
        object = &Box("Emitter", 500, 1000, 0, 0, false);
        system = &object->AddComponent<ParticleSystem>();
        // A fixed seed makes the random picks the same on each run. Zero would not do here: it
        // hands the choice to the engine's own random.
        system->SetRandomSeed(7);
        // One tick with no time passed gets the object's first frame out of the way while the
        // timeline and the ages stay at zero.
        Frame(0.0f);
    }
    void Frame(float dt)
    {
        // The clock moves before the tick, so that this tick already sees dt as the time gone by.
        runtime.simulatedClock()->Advance(dt);
        runtime.Tick();
    }
    void Frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
    // Where a piece is, from the object's pivot when the test began.
    Vector2 Offset(int index) const
    {
        // at() throws when the index is past the living pieces, so a piece that died too early
        // fails the test instead of reading stray memory.
        const auto& particle = system->particles().at(static_cast<std::size_t>(index));
        // Positions are kept in simulation space, so they go through the object's present matrix
        // first. A Local piece therefore shows the object's later moves in its offset, and a World
        // piece does not.
        return system->SimulationToWorld(object->rectTransform().localToWorld()).Apply(particle.position) - origin;
    }
    // Call this before Offset and before moving the object: it takes a snapshot that does not
    // follow later moves.
    void SetOrigin() { origin = object->rectTransform().position(); }

    SceneObject* object = nullptr;
    ParticleSystem* system = nullptr;
    Vector2 origin;
};

TEST(ParticleSystem, EmitsItsBurstsAndRateOnTheTimelineThenEnds)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    system.SetDuration(1.0f);
    system.SetStartLifetime({0.5f, 0.5f});
    system.SetRateOverTime(8.0f); // one a frame
    // A burst is time, count, cycles and interval. The second one fires 5 pieces at 0.3 s and 5
    // more at 0.425 s, both before 0.5 s.
    system.SetBursts({{0.0f, 30}, {0.3f, 5, 2, 0.125f}});
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0) << "nothing before the first step";

    scene.Frame(kFrame);
    EXPECT_EQ(system.particleCount(), 30 + 1);
    scene.Frames(3); // to 0.5 s: the rate's three more and both cycles of the second burst
    EXPECT_EQ(system.particleCount(), 30 + 1 + 3 + 5 + 5);
    scene.Frame(kFrame); // the first frame's pieces die at 0.5 s of age
    // Of the 44 pieces the 31 from the first frame are gone, which leaves three from the rate and
    // ten from the bursts, plus the one born in this frame.
    EXPECT_EQ(system.particleCount(), 3 + 5 + 5 + 1);

    scene.Frames(3); // the timeline ends at 1 s
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying()) << "pieces still in flight";
    // These are the rate's pieces from frames 5 to 8. The two burst cycles were born in frames 3
    // and 4 and died in frames 7 and 8.
    EXPECT_EQ(system.particleCount(), 4);
    scene.Frames(4);
    EXPECT_EQ(system.particleCount(), 0);
    // Playing ends only when the timeline is over and the last piece, born in frame 8, has died in
    // frame 12.
    EXPECT_FALSE(system.isPlaying());
}

TEST(ParticleSystem, LoopingRepeatsBurstsEveryPassAndTheCapHolds)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    system.SetDuration(0.5f);
    system.SetLooping(true);
    // Ten seconds outlast the whole test, so no count below is changed by a piece dying.
    system.SetStartLifetime({10.0f, 10.0f});
    system.SetBursts({{0.0f, 4}});
    system.Play();
    scene.Frames(4); // the second pass begins exactly at the end of the fourth frame
    // A pass includes its start but not its end: at exactly 0.5 s the next burst is due but has
    // not fired, and it comes with the following frame.
    EXPECT_EQ(system.particleCount(), 4);
    scene.Frame(kFrame);
    EXPECT_EQ(system.particleCount(), 8);

    system.SetMaxParticles(10);
    scene.Frames(4);
    // The third pass begins in the ninth frame and would bring 8 pieces to 12. The cap lets only
    // two of its four through.
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_TRUE(system.isPlaying());
    system.Stop();
    scene.Frames(8);
    EXPECT_EQ(system.particleCount(), 10) << "stopping emits nothing more and keeps what flies";
    // After Stop the system no longer counts as playing even with pieces left, unlike a timeline
    // that runs out by itself.
    EXPECT_FALSE(system.isPlaying());
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
}

// Uses Emit without Play throughout: pieces move, age and die even though no timeline is running.
TEST(ParticleSystem, PiecesFlyFallSlowDownSpinAndDie)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    system.SetStartSpeed({100.0f, 100.0f});
    system.SetStartLifetime({1.0f, 1.0f});
    // Degrees a second: half a second at 90 turns a piece by 45.
    system.SetAngularVelocity({90.0f, 90.0f});

    scene.SetOrigin();

    // Directions are in degrees, with 0 to the right and 90 straight up.
    system.SetDirection(0.0f);
    system.Emit(1);
    scene.Frames(4);
    EXPECT_NEAR(scene.Offset(0).x, 50.0f, 1e-3f);
    EXPECT_NEAR(scene.Offset(0).y, 0.0f, 1e-3f);
    EXPECT_NEAR(system.particles()[0].rotation, 45.0f, 1e-3f);
    scene.Frames(4);
    // Eight frames make exactly 1 s, so a piece dies on reaching its lifetime, not on passing it.
    EXPECT_EQ(system.particleCount(), 0) << "dead at its lifetime";

    system.SetDirection(90.0f);
    system.SetGravity(200.0f);
    system.Emit(1);
    scene.Frames(4);
    // Each step takes the fall off the speed, then moves.
    EXPECT_NEAR(system.particles()[0].velocity.y, 0.0f, 1e-3f);
    // Gravity takes 200 * 0.125 = 25 off the speed in each frame, and the piece moves by what is
    // left: 0.125 * 150 = 18.75. The exact parabola would give 25, so changing the order of the
    // step or the frame length changes this number.
    EXPECT_NEAR(scene.Offset(0).y, kFrame * (75 + 50 + 25 + 0), 1e-3f);
    // Clearing makes the next emitted piece number 0 again.
    system.Clear();

    system.SetGravity(0.0f);
    system.SetDrag(2.0f);
    system.Emit(1);
    scene.Frames(4);
    // Drag is a true exponential decay, 100 * e^-1 or about 36.8. Taking a plain quarter off in
    // each of the four frames would leave about 31.6 and fail.
    EXPECT_NEAR(system.particles()[0].velocity.y, 100.0f * std::exp(-2.0f * 0.5f), 1e-2f);
}

TEST(ParticleSystem, BornInsideTheRectangleWithinTheCone)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    // Wide but with no height, so births spread along x while y stays exactly 0.
    scene.object->rectTransform().SetSizeDelta({200, 0});
    system.SetDirection(270.0f);
    // The spread is the full width of the cone, 30 degrees to each side of 270. That is 240 to
    // 300, which atan2 reports as -120 to -60.
    system.SetSpread(60.0f);
    system.SetStartSpeed({50.0f, 150.0f});
    system.SetStartSize({10.0f, 20.0f});
    system.SetStartAspect({0.5f, 0.5f});
    system.Emit(200);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& particle : system.particles()) {
        minX = std::min(minX, particle.position.x);
        maxX = std::max(maxX, particle.position.x);
        EXPECT_EQ(particle.position.y, 0.0f);
        const float angle = std::atan2(particle.velocity.y, particle.velocity.x) * 180.0f / 3.14159265f;
        EXPECT_GE(angle, -120.0f - 1e-3f);
        EXPECT_LE(angle, -60.0f + 1e-3f);
        const float speed = particle.velocity.Magnitude();
        EXPECT_GE(speed, 50.0f - 1e-3f);
        EXPECT_LE(speed, 150.0f + 1e-3f);
        EXPECT_GE(particle.size.x, 10.0f);
        EXPECT_LE(particle.size.x, 20.0f);
        // The aspect is height over width, so the size range applies to the width and the height
        // follows from it.
        EXPECT_FLOAT_EQ(particle.size.y, particle.size.x * 0.5f);
    }
    // The line runs 200 to the right of the pivot, and a couple of hundred pieces cover most of it.
    EXPECT_GE(minX, 0.0f);
    EXPECT_LE(maxX, 200.0f);
    // With 200 even draws, the chance that none falls in the first tenth is 0.9^200, below one in
    // a billion, and the fixed seed repeats the outcome anyway.
    EXPECT_LT(minX, 20.0f);
    EXPECT_GT(maxX, 180.0f);

    system.Clear();
    // The aspect of 0.5 is still set here, and a circle has to ignore it.
    system.SetShape(ParticleSystem::Shape::Circle);
    system.Emit(1);
    EXPECT_EQ(system.particles()[0].size.y, system.particles()[0].size.x) << "circles stay round";
}

TEST(ParticleSystem, SizeAndColourFollowTheirCurvesOverLife)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    system.SetStartLifetime({1.0f, 1.0f});
    system.SetStartSize({20.0f, 20.0f});
    system.SetStartColors({Color::FromBytes(0xFF, 0xBD, 0x15)});
    system.SetSizeOverLifetime(Curve{{0.0f, 1.0f}, {1.0f, 0.0f}});
    system.SetColorOverLifetime(
        Gradient{{0.0f, Color::White()}, {0.5f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}});
    system.Emit(1);
    scene.Frames(4); // half-way through its life
    // At exactly half its life the gradient is still opaque, so the alpha of 0.5 can come only
    // from the tint. The size curve gives 0.5, hence a width of 10.
    auto piece = system.PieceOf(system.particles()[0], Color::White().WithAlpha(0.5f));
    EXPECT_NEAR(piece.rect.width, 10.0f, 1e-3f);
    EXPECT_NEAR(piece.rect.x, -5.0f, 1e-3f) << "centred on the piece";
    EXPECT_NEAR(piece.color.r, 1.0f, 1e-3f);
    EXPECT_NEAR(piece.color.g, 0xBD / 255.0f, 1e-3f);
    EXPECT_NEAR(piece.color.a, 0.5f, 1e-3f) << "the tint's alpha";
    // At 0.75 of its life the gradient's alpha is half-way from 1 to 0, and the size curve gives
    // 0.25 * 20 = 5.
    scene.Frames(2);
    piece = system.PieceOf(system.particles()[0], Color::White());
    EXPECT_NEAR(piece.color.a, 0.5f, 1e-3f) << "fading over the last half";
    EXPECT_NEAR(piece.color.r, 1.0f, 1e-3f);
    EXPECT_NEAR(piece.rect.width, 5.0f, 1e-3f);
    EXPECT_EQ(piece.radius, 0.0f);
}

TEST(ParticleSystem, FlutterNarrowsAndShadesAPieceEdgeOn)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    system.SetStartColors({Color::White()});
    system.SetFlutter({1.0f, 1.0f});
    system.Emit(1);
    // A copy, so that its phase can be set by hand without touching the system's own piece.
    ParticleSystem::Particle particle = system.particles()[0];
    particle.flutterPhase = 0.0f;
    auto faceOn = system.PieceOf(particle, Color::White());
    EXPECT_NEAR(faceOn.matrix.a, 1.0f, 1e-4f);
    EXPECT_NEAR(faceOn.color.r, 1.0f, 1e-4f);
    // A quarter turn, where the cosine is nearly zero. A width scale of exactly zero would leave a
    // matrix that cannot be inverted.
    particle.flutterPhase = 3.14159265f / 2.0f;
    auto edgeOn = system.PieceOf(particle, Color::White());
    EXPECT_LT(edgeOn.matrix.a, 0.1f);
    EXPECT_GT(edgeOn.matrix.a, 0.0f) << "a sliver, never a degenerate transform";
    EXPECT_LT(edgeOn.color.r, 0.75f);
    EXPECT_EQ(edgeOn.color.a, 1.0f) << "shading darkens, it does not fade";
}

TEST(ParticleSystem, TheSameSeedOnSimulatedTimeReplaysTheSamePieces)
{
    // Plays one short run from the two seeds and returns the state of each piece as a flat list.
    // The lists are compared with exact equality, so a replay must match to the last bit.
    auto run = [](std::uint32_t seed, std::uint32_t engineSeed) {
        // The engine is seeded before the scene is built, so whatever the scene draws from it
        // starts from a known state.
        Random::Seed(engineSeed);
        Emitter scene;
        ParticleSystem& system = *scene.system;
        system.SetRandomSeed(seed);
        // The ranges from here on are wide, so that a different draw shows up in the values
        // collected.
        system.SetSpread(360.0f);
        system.SetStartSpeed({10.0f, 300.0f});
        system.SetAngularVelocity({-360.0f, 360.0f});
        system.SetFlutter({0.5f, 3.0f});
        system.SetGravity(500.0f);
        system.SetStartColors({Color::White(), Color::Black()});
        system.SetBursts({{0.0f, 50}});
        system.SetRateOverTime(20.0f);
        system.Play();
        scene.Frames(7, 1.0f / 60.0f);
        std::vector<float> values;
        for (const auto& particle : system.particles())
            values.insert(values.end(), {particle.position.x, particle.position.y, particle.rotation,
                                         particle.flutterPhase, particle.lifetime, particle.color.r});
        return values;
    };
    EXPECT_EQ(run(42, 1), run(42, 2)) << "a fixed seed does not depend on the engine's";
    EXPECT_NE(run(42, 1), run(43, 1));
    EXPECT_EQ(run(0, 5), run(0, 5)) << "no seed: the engine's seeded random decides";
    EXPECT_NE(run(0, 5), run(0, 6));
}

TEST(ParticleSystem, LocalPiecesFollowTheObjectWorldPiecesStay)
{
    for (const auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        Emitter scene;
        ParticleSystem& system = *scene.system;
        system.SetSimulationSpace(space);
        system.SetStartSpeed({0.0f, 0.0f});
        system.SetStartSize({10.0f, 10.0f});
        // The scale goes on before the piece is born, so it counts for both spaces.
        scene.object->rectTransform().SetLocalScale({2, 2, 1});
        scene.SetOrigin();
        system.Emit(1);
        // The object moves 200 to the right after the birth. With no start speed, a change in the
        // piece's offset can come only from this move.
        scene.object->rectTransform().SetAnchoredPosition({700, 1000});
        scene.Frame(kFrame);
        const Matrix2D toWorld = system.SimulationToWorld(scene.object->rectTransform().localToWorld());
        const auto piece = system.PieceOf(system.particles()[0], Color::White());
        // The piece's matrix leads from its rectangle to simulation space and toWorld from there
        // to the world, so they must multiply in this order.
        const Vector2 corner = (toWorld * piece.matrix).Apply({piece.rect.xMax(), piece.rect.yMax()}) - scene.origin;
        const bool local = space == ParticleSystem::SimulationSpace::Local;
        EXPECT_NEAR(scene.Offset(0).x, local ? 200.0f : 0.0f, 1e-3f);
        // Half the width is 5 and the object's scale makes it 10 in both spaces: a World piece is
        // scaled by the object though it does not follow it.
        EXPECT_NEAR(corner.x - scene.Offset(0).x, 10.0f, 1e-3f) << "twice the half width either way";
    }
}

TEST(ParticleSystem, PauseFreezesAndPlayResumes)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    system.SetStartSpeed({100.0f, 100.0f});
    system.SetRateOverTime(8.0f);
    system.Play();
    scene.Frames(3);
    system.Pause();
    // Copied by value, since a reference would follow the piece and compare it with itself.
    const auto before = system.particles()[0].position;
    const float time = system.time();
    scene.Frames(3);
    EXPECT_EQ(system.particles()[0].position, before);
    EXPECT_EQ(system.time(), time);
    EXPECT_FALSE(system.isEmitting());
    system.Play();
    scene.Frame(kFrame);
    EXPECT_TRUE(system.isEmitting());
    // The time goes from 0.375 to 0.5 s, where a restart would have given 0.125.
    EXPECT_NEAR(system.time(), time + kFrame, 1e-5f) << "resumed, not restarted";
}

TEST(ParticleSystem, PlaysOnAwakeOnlyWhenAskedAndCopiesStartEmpty)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    system.SetBursts({{0.0f, 10}});
    system.SetStartSize({3.0f, 4.0f});
    system.Play();
    scene.Frame(kFrame);
    ASSERT_EQ(system.particleCount(), 10);

    // The copy is made while the source is playing with ten pieces; the settings come across, but
    // neither the pieces nor the playing state.
    ParticleSystem& copy = Engine::TemplateLibrary::Of(scene.runtime).Instantiate(system, scene.canvasObject);
    EXPECT_EQ(copy.particleCount(), 0);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.bursts(), system.bursts());
    EXPECT_EQ(copy.startSize(), system.startSize());
    scene.Frame(kFrame);
    EXPECT_EQ(copy.particleCount(), 0) << "not playing on awake";

    system.SetPlayOnAwake(true);
    ParticleSystem& autoplay = Engine::TemplateLibrary::Of(scene.runtime).Instantiate(system, scene.canvasObject);
    // Already playing when Instantiate returns. Its burst at time 0 still waits for the first
    // step, in the next frame.
    EXPECT_TRUE(autoplay.isPlaying());
    scene.Frame(kFrame);
    EXPECT_EQ(autoplay.particleCount(), 10);
}

TEST(ParticleSystem, DrawnThroughTheDrawListButNeverTakingThePointer)
{
    Emitter scene;
    // The button is centred on the emitter, and the pieces of 300 cover it whole, so a tap in the
    // middle has to pass through them.
    SceneObject& buttonObject = scene.Box("Button", 400, 900, 200, 200);
    buttonObject.SetSiblingIndex(0); // under the emitter
    int clicks = 0;
    const Subscription clicking = buttonObject.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    ParticleSystem& system = *scene.system;
    system.SetRaycastTarget(true); // even when asked to
    system.SetStartSpeed({0.0f, 0.0f});
    system.SetStartSize({300.0f, 300.0f});

    DrawList list;
    list.Build(scene.runtime);
    ASSERT_EQ(list.entries().size(), 1u) << "an emitter without pieces draws nothing";

    system.Emit(3);
    list.Build(scene.runtime);
    ASSERT_EQ(list.entries().size(), 2u);
    // Entries stand in drawing order: the button first, then the emitter's pieces on top as one
    // entry, however many there are.
    EXPECT_EQ(list.entries()[1].particles, &system);
    EXPECT_EQ(list.entries()[1].image, nullptr);
    EXPECT_FALSE(list.entries()[1].raycastTarget);
    ASSERT_NE(list.HitTest({500, 1000}), nullptr);
    EXPECT_EQ(list.HitTest({500, 1000})->object, &buttonObject);

    scene.Tap({500, 1000});
    EXPECT_EQ(clicks, 1);
}

TEST(ParticleSystem, BadSettingsAreRefusedWithAWarning)
{
    Emitter scene;
    ParticleSystem& system = *scene.system;
    // Capturing starts before the bad calls, of which each must log exactly one warning.
    LogCapture log;
    system.SetDuration(std::nanf(""));
    // A lifetime that may be zero is refused as a whole range, even though its upper end is valid.
    system.SetStartLifetime({0.0f, 1.0f});
    system.SetStartSpeed({1.0f, INFINITY});
    system.SetRateOverTime(-3.0f);
    system.SetSizeOverLifetime(Curve{});
    // Only the burst of no pieces is dropped, with its warning; the valid one beside it stays.
    system.SetBursts({{0.0f, 5}, {0.1f, 0}});
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 6u);
    // A refused setting keeps its former value, which here is the default.
    EXPECT_EQ(system.duration(), 5.0f);
    EXPECT_EQ(system.startLifetime(), (ParticleSystem::Range{5.0f, 5.0f}));
    EXPECT_EQ(system.startSpeed(), (ParticleSystem::Range{5.0f, 5.0f}));
    EXPECT_EQ(system.rateOverTime(), 0.0f);
    EXPECT_EQ(system.sizeOverLifetime(), Curve{1.0f});
    EXPECT_EQ(system.bursts().size(), 1u);
    system.SetStartRotation({90.0f, -90.0f});
    EXPECT_EQ(system.startRotation(), (ParticleSystem::Range{-90.0f, 90.0f})) << "a reversed range is turned round";
}

TEST(Keyframes, HoldTheEndsAndInterpolateBetweenKeysInAnyOrder)
{
    // Sorted by time the keys read 2 at 0, 1 at 0.5 and 0 at 1, so at 0.25 the value lies half-way
    // between 2 and 1.
    const Curve curve{{1.0f, 0.0f}, {0.0f, 2.0f}, {0.5f, 1.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
    const Gradient gradient{{0.0f, Color::Black()}, {1.0f, Color::White().WithAlpha(0.0f)}};
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // An empty curve gives 0, which would shrink a piece to nothing if it were accepted as a size
    // over lifetime.
    EXPECT_EQ(Curve{}.Evaluate(0.3f), 0.0f);
    // Two keys at the same time make a jump. The value at exactly 0.5 is left unchecked.
    const Curve step{{0.5f, 0.0f}, {0.5f, 1.0f}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.49f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.51f), 1.0f);
}

} // namespace
