#pragma once

#include "engine/render/Drawable.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Random.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Where new particles start and which way they fly. Cone: from a segment of 2 x radius across the
// object's up direction, within `angle` degrees either side of up. Circle: anywhere in a disc of
// `radius`, flying outwards from its centre.
enum class ParticleShape { Cone, Circle };

// A value drawn uniformly from [min, max] for each new particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
};

// One live particle, in world units and seconds.
struct Particle {
    Vector3 position;
    Vector2 velocity;  // world units per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;  // world units across
};

// A CPU particle emitter. Particles live in world space (moving the emitter leaves them behind),
// fall with Gravity(), fade from StartColor() to EndColor() over their life and are drawn as the
// named sprite (a plain square when none). Randomness comes from a stream of its own, named after
// the object's path, so the same seed gives the same particles. Advanced in Update by the scaled
// frame time (or the unscaled one with SetUseUnscaledTime).
class ParticleSystem final : public Drawable {
public:
    ParticleSystem() : Drawable(Kind::Particles) {}

    // Starts emitting from the beginning of a cycle; while emitting, does nothing.
    void Play();
    // Stops emitting; live particles play out unless `clear`.
    void Stop(bool clear = false);
    // Removes every live particle at once.
    void Clear();
    // Spawns `count` particles now, playing or not (bursts).
    void Emit(int count);
    // Advances the simulation by `seconds` (Update does this every frame).
    void Simulate(float seconds);

    // From Play until it stopped and its last particle died.
    bool IsPlaying() const { return _playing; }
    // Playing and still within its duration (or looping).
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Live particles; valid until the next Simulate, Emit or Clear.
    std::span<const Particle> Particles() const { return _particles; }
    // Seconds into the current cycle.
    float CycleTime() const { return _cycleTime; }
    // Colour of a particle at its age.
    Color ColorOf(const Particle& particle) const;

    // Seconds of one emission cycle (> 0).
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = std::max(seconds, 0.001f); }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    // Plays whenever the component is enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // Particles per second while emitting.
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float perSecond) { _emissionRate = std::max(perSecond, 0.0f); }
    // Live particles beyond this are not spawned.
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) { _maxParticles = std::max(count, 0); }

    // Seconds a particle lives.
    ParticleRange StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = {seconds, seconds}; }
    void SetStartLifetime(float minSeconds, float maxSeconds) { _startLifetime = {minSeconds, maxSeconds}; }
    // World units per second.
    ParticleRange StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = {speed, speed}; }
    void SetStartSpeed(float minSpeed, float maxSpeed) { _startSpeed = {minSpeed, maxSpeed}; }
    // World units across.
    ParticleRange StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = {size, size}; }
    void SetStartSize(float minSize, float maxSize) { _startSize = {minSize, maxSize}; }
    // Colour at birth and at death; blended linearly in between.
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColorOverLifetime(Color start, Color end) {
        _startColor = start;
        _endColor = end;
    }
    // Downward acceleration in world units per second squared.
    float Gravity() const { return _gravity; }
    void SetGravity(float acceleration) { _gravity = acceleration; }

    ParticleShape Shape() const { return _shape; }
    float ShapeAngle() const { return _shapeAngle; }
    float ShapeRadius() const { return _shapeRadius; }
    void SetShapeCone(float halfAngleDegrees, float radius);
    void SetShapeCircle(float radius);

    // Sprite of the main atlas each particle shows; empty draws plain squares.
    const std::string& SpriteName() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    bool UseUnscaledTime() const { return _unscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    // Restarts the random stream from `seed` (in place of the one named after the object).
    void SetRandomSeed(std::uint64_t seed);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& state) const override;

private:
    void Spawn();
    void Advance(float seconds);
    float Draw(ParticleRange range);

    std::vector<Particle> _particles;
    Random::Stream _random;
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;  // fraction of a particle owed by the emission rate

    float _duration = 5.0f;
    bool _looping = true;
    bool _playOnAwake = true;
    float _emissionRate = 10.0f;
    int _maxParticles = 1000;
    ParticleRange _startLifetime{5.0f, 5.0f};
    ParticleRange _startSpeed{5.0f, 5.0f};
    ParticleRange _startSize{1.0f, 1.0f};
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    float _gravity = 0.0f;
    ParticleShape _shape = ParticleShape::Cone;
    float _shapeAngle = 25.0f;
    float _shapeRadius = 1.0f;
    std::string _sprite;
    bool _unscaledTime = false;
};

}  // namespace engine
