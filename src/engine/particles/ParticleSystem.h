#pragma once

#include "engine/ComponentOf.h"
#include "engine/Keyframes.h"
#include "engine/Matrix2D.h"
#include "engine/Rect.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace Engine {

// An emitter of small flat pieces (confetti, sparks) drawn on its canvas.
// Pieces are born inside the object's rectangle (a zero height makes a line,
// a zero size a point), fly off at a speed within a cone, fall under gravity,
// slow down with drag, spin, and flutter (turn over about their long axis,
// darker when seen edge-on), while their size and colour follow curves over
// their life. The graphic's colour tints every piece.
//
// Emission runs on a timeline of `duration` seconds from Play: a steady rate
// and timed bursts, once or looping. Everything random comes from the
// emitter's own generator, seeded at Play from `randomSeed` or, when that is
// 0, from the engine's Random, so a seeded engine on simulated time replays
// the same pieces. Pieces never take the pointer.
//
// Lengths, speeds and gravity are in the object's own units. In local space
// the pieces move with the object; in world space they stay where they
// were born when the object moves.
class ParticleSystem : public ComponentOf<ParticleSystem, Graphic> {
public:
    enum class Shape { Rectangle, Circle };
    enum class SimulationSpace { Local, World };

    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        bool operator==(const Range&) const = default;
    };
    // `count` pieces at `time` seconds into the timeline, `cycles` times, `interval` apart.
    struct Burst {
        float time = 0.0f;
        int count = 0;
        int cycles = 1;
        float interval = 0.01f;
        bool operator==(const Burst&) const = default;
    };
    struct Particle {
        Vector2 position;       // the centre, in simulation space
        Vector2 velocity;
        Vector2 size;           // width and height at the start of life, in simulation units
        float rotation = 0.0f;  // degrees, counter-clockwise
        float angularVelocity = 0.0f;
        float flutterPhase = 0.0f; // radians
        float flutterSpeed = 0.0f; // radians per second
        float age = 0.0f;
        float lifetime = 1.0f;
        Color color;
    };
    // What a piece looks like this frame: `rect` (centred on 0) through `matrix`
    // into simulation space, in `color`, with corners of `radius`.
    struct Piece {
        Matrix2D matrix;
        Rect rect;
        float radius = 0.0f;
        Color color;
    };

    ParticleSystem();

    const ParticleSystem* asParticles() const override { return this; }

    // --- the timeline
    float duration() const { return _duration; }
    void SetDuration(float seconds);
    bool looping() const { return _looping; }
    void SetLooping(bool value) { _looping = value; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    int maxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);
    SimulationSpace simulationSpace() const { return _space; }
    void SetSimulationSpace(SimulationSpace space) { _space = space; }
    std::uint32_t randomSeed() const { return _randomSeed; }
    void SetRandomSeed(std::uint32_t seed) { _randomSeed = seed; }

    // --- emission
    float rateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float perSecond);
    const std::vector<Burst>& bursts() const { return _bursts; }
    void SetBursts(std::vector<Burst> bursts);

    // --- a piece at birth
    Range startLifetime() const { return _startLifetime; }
    void SetStartLifetime(Range seconds);
    Range startSpeed() const { return _startSpeed; }
    void SetStartSpeed(Range unitsPerSecond) { _startSpeed = Sane(unitsPerSecond, _startSpeed); }
    // Degrees counter-clockwise from the object's right: 90 is up.
    float direction() const { return _direction; }
    void SetDirection(float degrees);
    // The width of the cone around `direction`, in degrees (360: all round).
    float spread() const { return _spread; }
    void SetSpread(float degrees);
    Range startRotation() const { return _startRotation; }
    void SetStartRotation(Range degrees) { _startRotation = Sane(degrees, _startRotation); }
    Range angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Range degreesPerSecond) { _angularVelocity = Sane(degreesPerSecond, _angularVelocity); }
    // The width; the height is the width times the aspect (rectangles only).
    Range startSize() const { return _startSize; }
    void SetStartSize(Range units);
    Range startAspect() const { return _startAspect; }
    void SetStartAspect(Range heightOverWidth);
    // Turns over per second; 0 keeps pieces flat.
    Range flutter() const { return _flutter; }
    void SetFlutter(Range turnsPerSecond) { _flutter = Sane(turnsPerSecond, _flutter); }
    // Each piece takes one at random; empty is white.
    const std::vector<Color>& startColors() const { return _startColors; }
    void SetStartColors(std::vector<Color> colors) { _startColors = std::move(colors); }
    Shape shape() const { return _shape; }
    void SetShape(Shape shape) { _shape = shape; }

    // --- over a piece's life (0 at birth, 1 at death)
    const Curve& sizeOverLifetime() const { return _sizeOverLifetime; }
    void SetSizeOverLifetime(Curve factor);
    // Multiplies the start colour.
    const Gradient& colorOverLifetime() const { return _colorOverLifetime; }
    void SetColorOverLifetime(Gradient gradient);

    // --- forces
    // Units per second squared, towards the bottom of the screen.
    float gravity() const { return _gravity; }
    void SetGravity(float unitsPerSecondSquared);
    // The share of speed lost per second, continuously (0: none).
    float drag() const { return _drag; }
    void SetDrag(float perSecond);

    // --- playing
    // Starts the timeline from the beginning (a paused emitter resumes
    // instead); nothing while it plays already.
    void Play();
    // No new pieces; the ones in flight live out their lives.
    void Stop();
    // Freezes pieces and timeline until Play.
    void Pause();
    // Removes every piece at once.
    void Clear();
    // Emits `count` pieces now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return _live.playing; }
    bool isPaused() const { return _live.paused; }
    bool isEmitting() const { return _live.playing && !_live.paused && _live.emitting; }
    // Seconds into the timeline.
    float time() const { return _live.time; }
    int particleCount() const { return static_cast<int>(_live.particles.size()); }
    const std::vector<Particle>& particles() const { return _live.particles; }

    // From simulation space to world space, given the object's transform.
    Matrix2D SimulationToWorld(const Matrix2D& localToWorld) const;
    // The pieces as they are drawn now, tinted (the graphic's colour and its fades).
    template <class F> void ForEachPiece(Color tint, F&& draw) const
    {
        for (const Particle& particle : _live.particles)
            draw(PieceOf(particle, tint));
    }
    Piece PieceOf(const Particle& particle, Color tint) const;

    void OnEnable() override;
    void Update() override;

private:
    static Range Sane(Range range, Range fallback);
    void Seed();
    void Step(float dt);
    void EmitOnTimeline(float from, float to);
    void Spawn(const Matrix2D& localToWorld, float uniformScale);
    float Random01();
    float RandomIn(Range range) { return range.min + (range.max - range.min) * Random01(); }

    // Authored.
    float _duration = 5.0f;
    bool _looping = false;
    bool _playOnAwake = false;
    int _maxParticles = 1000;
    SimulationSpace _space = SimulationSpace::Local;
    std::uint32_t _randomSeed = 0;
    float _rateOverTime = 0.0f;
    std::vector<Burst> _bursts;
    Range _startLifetime{5.0f, 5.0f};
    Range _startSpeed{5.0f, 5.0f};
    float _direction = 90.0f;
    float _spread = 0.0f;
    Range _startRotation;
    Range _angularVelocity;
    Range _startSize{10.0f, 10.0f};
    Range _startAspect{1.0f, 1.0f};
    Range _flutter;
    std::vector<Color> _startColors;
    Shape _shape = Shape::Rectangle;
    Curve _sizeOverLifetime{1.0f};
    Gradient _colorOverLifetime{Color::White()};
    float _gravity = 0.0f;
    float _drag = 0.0f;

    // What a playing emitter has; a copy of the component starts without it.
    struct Live {
        bool playing = false;
        bool paused = false;
        bool emitting = false;
        float time = 0.0f;
        float rateDue = 0.0f; // pieces owed to the rate, fractions included
        bool seeded = false;
        std::uint64_t random = 0;
        std::vector<Particle> particles;

        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) = delete;
    };
    Live _live;
};

} // namespace Engine
