/*
 * Simulates and emits 2D particles and works out how each one is drawn. Setters check their values
 * before storing them, so the simulation can rely on them. Update drives Step, which ages, removes
 * and moves the particles in _live, then passes slices of the timeline to EmitOnTimeline; that
 * counts the pieces due and calls Emit, which adds them through Spawn. Emit can also be called
 * directly, without Play. For drawing, PieceOf turns a particle into a colour, rectangle and
 * matrix, and SimulationToWorld gives the matrix that takes simulation space to the world.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/Logger.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneVersion.h"
#include "engine/Time.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>

namespace Engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Seen edge-on a piece keeps a sliver, and its dark side this much of its colour.
constexpr float kEdgeOnWidth = 0.08f;
constexpr float kEdgeOnShade = 0.7f;

// A bad value is refused with a warning, and the setting keeps what it had.
bool Accept(bool sane, const char* what, float value)
{
    if (!sane)
        Logger::Warning(std::string("ParticleSystem: ignoring ") + what + " " + std::to_string(value));
    return sane;
}

// The determinant is the factor by which area grows, so its root is an average length scale:
// scales of 2 and 8 give 4. The absolute value covers mirrored objects, whose determinant is
// negative.
float UniformScale(const Matrix2D& m) { return std::sqrt(std::fabs(m.Determinant())); }

} // namespace

ParticleSystem::ParticleSystem() { SetRaycastTarget(false); }

// Reversed ends are swapped, so {5, 2} becomes {2, 5}. With a non-finite end the fallback comes
// back; callers pass the current setting, so storing the result changes nothing.
ParticleSystem::Range ParticleSystem::Sane(Range range, Range fallback)
{
    if (!Accept(std::isfinite(range.min) && std::isfinite(range.max), "range starting", range.min))
        return fallback;
    if (range.min > range.max)
        std::swap(range.min, range.max);
    return range;
}

void ParticleSystem::SetDuration(float seconds)
{
    // The lower bound also limits how often the loop in Step can wrap within one frame, as each
    // wrap takes off a whole duration.
    if (Accept(std::isfinite(seconds) && seconds > 0.0f, "duration", seconds))
        _duration = std::max(seconds, 0.01f);
}

void ParticleSystem::SetMaxParticles(int count) { _maxParticles = std::max(count, 0); }

void ParticleSystem::SetRateOverTime(float perSecond)
{
    if (Accept(std::isfinite(perSecond) && perSecond >= 0.0f, "rate", perSecond))
        _rateOverTime = perSecond;
}

void ParticleSystem::SetBursts(std::vector<Burst> bursts)
{
    // Only the bad bursts are dropped; the others are kept, with at least one cycle and no
    // negative interval.
    std::erase_if(bursts, [](const Burst& burst) {
        return !Accept(std::isfinite(burst.time) && std::isfinite(burst.interval) && burst.count > 0, "burst at",
                       burst.time);
    });
    for (Burst& burst : bursts) {
        burst.cycles = std::max(burst.cycles, 1);
        burst.interval = std::max(burst.interval, 0.0f);
    }
    _bursts = std::move(bursts);
}

void ParticleSystem::SetStartLifetime(Range seconds)
{
    seconds = Sane(seconds, _startLifetime);
    // Must stay above zero because PieceOf divides by the lifetime.
    if (Accept(seconds.min > 0.0f, "lifetime", seconds.min))
        _startLifetime = seconds;
}

void ParticleSystem::SetDirection(float degrees)
{
    if (Accept(std::isfinite(degrees), "direction", degrees))
        _direction = degrees;
}

void ParticleSystem::SetSpread(float degrees)
{
    if (Accept(std::isfinite(degrees), "spread", degrees))
        _spread = std::clamp(degrees, 0.0f, 360.0f);
}

void ParticleSystem::SetStartSize(Range units)
{
    units = Sane(units, _startSize);
    if (Accept(units.min >= 0.0f, "size", units.min))
        _startSize = units;
}

void ParticleSystem::SetStartAspect(Range heightOverWidth)
{
    heightOverWidth = Sane(heightOverWidth, _startAspect);
    if (Accept(heightOverWidth.min > 0.0f, "aspect", heightOverWidth.min))
        _startAspect = heightOverWidth;
}

void ParticleSystem::SetSizeOverLifetime(Curve factor)
{
    if (Accept(!factor.empty(), "size curve without keys", 0.0f))
        _sizeOverLifetime = std::move(factor);
}

void ParticleSystem::SetColorOverLifetime(Gradient gradient)
{
    if (Accept(!gradient.empty(), "gradient without keys", 0.0f))
        _colorOverLifetime = std::move(gradient);
}

void ParticleSystem::SetGravity(float unitsPerSecondSquared)
{
    if (Accept(std::isfinite(unitsPerSecondSquared), "gravity", unitsPerSecondSquared))
        _gravity = unitsPerSecondSquared;
}

void ParticleSystem::SetDrag(float perSecond)
{
    if (Accept(std::isfinite(perSecond) && perSecond >= 0.0f, "drag", perSecond))
        _drag = perSecond;
}

void ParticleSystem::Play()
{
    WakeUp();
    // Resuming returns before the resets below, so the timeline, the fractional rate and the
    // random sequence continue where they were.
    if (_live.paused) {
        _live.paused = false;
        return;
    }
    if (_live.playing)
        return;
    _live.playing = true;
    _live.emitting = true;
    _live.time = 0.0f;
    _live.rateDue = 0.0f;
    Seed();
}

// Each Play replays the same pieces for a fixed seed.
void ParticleSystem::Seed()
{
    // A seed of zero means a new one is drawn each time.
    _live.random = _randomSeed != 0 ? _randomSeed : static_cast<std::uint32_t>(Random::Range(1, INT_MAX));
    _live.seeded = true;
}

// Live pieces are left alone: Update keeps stepping them until they have aged out, then sleeps.
// Clear is what removes them at once.
void ParticleSystem::Stop()
{
    _live.playing = false;
    _live.paused = false;
    _live.emitting = false;
}

void ParticleSystem::Pause() { _live.paused = true; }

void ParticleSystem::Clear()
{
    if (!_live.particles.empty())
        SceneVersion::LooksChanged();
    _live.particles.clear();
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0)
        return;
    // Emit may come before any Play, when no random state has been set up yet.
    if (!_live.seeded)
        Seed();
    const Matrix2D& localToWorld = rectTransform().localToWorld();
    const float scale = UniformScale(localToWorld);
    // Pieces beyond the maximum are dropped, not postponed.
    for (int i = 0; i < count && particleCount() < _maxParticles; ++i)
        Spawn(localToWorld, scale);
    // Update may have gone to sleep with nothing to show, and the new pieces need frames to move
    // and age.
    WakeUp();
}

void ParticleSystem::OnEnable()
{
    if (_playOnAwake)
        Play();
}

// Frames are needed while it plays; pieces held by a pause stand still.
void ParticleSystem::Update()
{
    Step(Time::deltaTime());
    if (_live.paused || (!_live.playing && _live.particles.empty()))
        Sleep();
}

void ParticleSystem::Step(float dt)
{
    // Written as a negation so that a NaN step is refused as well.
    if (_live.paused || !(dt > 0.0f))
        return;

    auto& particles = _live.particles;
    // Checked before the removal below, so the frame in which the last piece disappears still
    // counts as a change.
    if (!particles.empty())
        SceneVersion::LooksChanged();
    for (Particle& particle : particles)
        particle.age += dt;
    // Done before emission, so expired pieces make room under the maximum for new ones in the same
    // step.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    // Gravity pulls towards the bottom of the screen: in world space at the object's scale.
    const float fall = (_space == SimulationSpace::World ? _gravity * UniformScale(rectTransform().localToWorld())
                                                         : _gravity) *
                       dt;
    // Exponential decay makes the damping independent of the frame rate: two steps of 0.25 s slow
    // a piece as much as one of 0.5 s, about 0.61 of its speed kept at a drag of 1.
    const float keep = _drag > 0.0f ? std::exp(-_drag * dt) : 1.0f;
    for (Particle& particle : particles) {
        particle.velocity.y -= fall;
        particle.velocity = particle.velocity * keep;
        particle.position += particle.velocity * dt;
        particle.rotation = std::fmod(particle.rotation + particle.angularVelocity * dt, 360.0f);
        // Wrapping keeps the angle small, so a long-lived piece does not lose float precision.
        particle.flutterPhase = std::fmod(particle.flutterPhase + particle.flutterSpeed * dt, kTwoPi);
    }

    if (!_live.playing)
        return;
    if (_live.emitting) {
        float from = _live.time, to = _live.time + dt;
        // A long frame may cross the end several times. With a duration of 2, a time of 1.5 and a
        // step of 3, this emits for 1.5 to 2 and for 0 to 2, and leaves 0 to 0.5 for the call
        // after the loop.
        while (_looping && to >= _duration) {
            EmitOnTimeline(from, _duration);
            from = 0.0f;
            to -= _duration;
        }
        if (!_looping && to >= _duration) {
            EmitOnTimeline(from, _duration);
            to = _duration;
            _live.emitting = false;
        } else {
            EmitOnTimeline(from, to);
        }
        _live.time = to;
    }
    // Playing outlasts emitting until the last piece is gone, so Update does not sleep too early.
    if (!_live.emitting && particles.empty())
        _live.playing = false;
}

// Pieces due between two moments of the timeline, the first included.
void ParticleSystem::EmitOnTimeline(float from, float to)
{
    // The fraction is carried between calls: at 10 per second and steps of 0.25 s, the first call
    // has 2.5 due and emits 2, the next has 3 and emits 3.
    _live.rateDue += _rateOverTime * (to - from);
    const int fromRate = static_cast<int>(_live.rateDue);
    _live.rateDue -= static_cast<float>(fromRate);
    int count = fromRate;
    for (const Burst& burst : _bursts)
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            const float at = burst.time + burst.interval * static_cast<float>(cycle);
            // The end is excluded, so a burst lying exactly between two slices fires once, in the
            // later one. Cycles that fall at or past the duration do not spill into the next loop.
            if (at >= from && at < to)
                count += burst.count;
        }
    Emit(count);
}

// Every piece takes the same draws in the same order, whatever the settings,
// so changing one setting leaves the others' randomness where it was.
void ParticleSystem::Spawn(const Matrix2D& localToWorld, float uniformScale)
{
    SceneVersion::LooksChanged();
    const Rect area = rectTransform().rect();
    Particle particle;
    Vector2 position{area.x + area.width * Random01(), area.y + area.height * Random01()};
    // The spread is centred on the direction: 90 degrees with a spread of 60 gives angles from 60
    // to 120.
    const float angle = (_direction + (Random01() - 0.5f) * _spread) * kTwoPi / 360.0f;
    Vector2 velocity = Vector2{std::cos(angle), std::sin(angle)} * RandomIn(_startSpeed);
    const float width = RandomIn(_startSize);
    const float aspect = RandomIn(_startAspect);
    particle.size = {width, _shape == Shape::Circle ? width : width * aspect};
    particle.rotation = RandomIn(_startRotation);
    particle.angularVelocity = RandomIn(_angularVelocity);
    particle.flutterSpeed = RandomIn(_flutter) * kTwoPi;
    const float phase = Random01() * kTwoPi;
    // Without flutter the phase is zero, so PieceOf sees the piece face-on, at full width and
    // brightness. The draw above is made regardless, to keep the sequence aligned.
    particle.flutterPhase = _flutter.min != 0.0f || _flutter.max != 0.0f ? phase : 0.0f;
    particle.lifetime = RandomIn(_startLifetime);
    const float pick = Random01();
    if (!_startColors.empty()) {
        // A pick of 0.7 among four colours gives 2.8, so index 2. The clamp covers a product that
        // rounds up to the size itself.
        const auto index = std::min(static_cast<std::size_t>(pick * static_cast<float>(_startColors.size())),
                                    _startColors.size() - 1);
        particle.color = _startColors[index];
    }
    // World pieces are converted once, here, so later movement of the object does not carry them
    // along. Velocity goes through ApplyVector because a direction must not pick up the object's
    // position.
    if (_space == SimulationSpace::World) {
        position = localToWorld.Apply(position);
        velocity = localToWorld.ApplyVector(velocity);
        particle.size = particle.size * uniformScale;
        particle.rotation += std::atan2(localToWorld.b, localToWorld.a) * 360.0f / kTwoPi;
    }
    particle.position = position;
    particle.velocity = velocity;
    _live.particles.push_back(particle);
}

// SplitMix64: small, fast, and the same on every platform.
float ParticleSystem::Random01()
{
    std::uint64_t z = (_live.random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits are scaled by 2 to the power of -24. A float holds 24 bits exactly, so the
    // result can be 0 but never rounds up to 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

Matrix2D ParticleSystem::SimulationToWorld(const Matrix2D& localToWorld) const
{
    // World pieces already had the object's matrix applied in Spawn; using it again would
    // transform them twice.
    return _space == SimulationSpace::Local ? localToWorld : Matrix2D::Identity();
}

ParticleSystem::Piece ParticleSystem::PieceOf(const Particle& particle, Color tint) const
{
    // Stays below 1, because Step removes a piece once its age reaches its lifetime.
    const float life = particle.age / particle.lifetime;
    // A curve may dip below zero, which would turn the rectangle inside out.
    const Vector2 size = particle.size * std::max(_sizeOverLifetime.Evaluate(life), 0.0f);
    // Turning over: the piece narrows to a sliver and darkens as it goes edge-on.
    const float facing = std::fabs(std::cos(particle.flutterPhase));
    // At a phase of 60 degrees facing is 0.5, so the piece is half as wide and its shade is 0.7 +
    // 0.3 * 0.5 = 0.85. Alpha is left unshaded below.
    const float shade = kEdgeOnShade + (1.0f - kEdgeOnShade) * facing;
    const Color over = _colorOverLifetime.Evaluate(life);
    Piece piece;
    piece.color = {particle.color.r * over.r * tint.r * shade, particle.color.g * over.g * tint.g * shade,
                   particle.color.b * over.b * tint.b * shade, particle.color.a * over.a * tint.a};
    piece.matrix = Matrix2D::TRS(particle.position, particle.rotation, {std::max(facing, kEdgeOnWidth), 1.0f});
    // Centred on the origin, so the matrix turns and narrows the piece about its middle. The
    // flutter is in the matrix alone; the rectangle keeps its full width.
    piece.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    piece.radius = _shape == Shape::Circle ? std::min(size.x, size.y) * 0.5f : 0.0f;
    return piece;
}

} // namespace Engine
