/*
 * Simulates particles on the CPU in one flat vector. Each frame Update hands a time step to
 * Simulate, which ages and moves the live particles through Advance, then turns the emission rate
 * into a whole number of Spawn calls. Two flags carry the state: _emitting says new particles are
 * due, and _playing outlasts it until the last live particle has died. Spawn draws its random
 * values from one stream in a fixed order, so adding, removing or reordering draws changes what a
 * given seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

void ParticleSystem::Play() {
    // An emitter that has stopped but still has live particles restarts here too, and keeps those
    // particles.
    if (!_emitting) {
        _cycleTime = 0.0f;
        _emitDebt = 0.0f;
    }
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    _emitDebt = 0.0f;
    _cycleTime = 0.0f;
    if (clear) Clear();
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
    if (!_emitting) _playing = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Live particles move before new ones spawn, so a newborn keeps age 0 and its start position
    // until the next step.
    Advance(seconds);
    if (_emitting) {
        float emitSeconds = seconds;
        _cycleTime += seconds;
        if (_cycleTime >= _duration) {
            if (_looping) {
                // Keeping the remainder stops cycles from drifting: 4.5 s plus a 1 s step in a 5 s
                // cycle leaves 0.5 s.
                _cycleTime = std::fmod(_cycleTime, _duration);
            } else {
                // Emit only for what was left of the cycle.
                emitSeconds -= _cycleTime - _duration;
                _cycleTime = _duration;
                _emitting = false;
            }
        }
        // Fractions carry over between frames: 10 per second at 0.016 s adds 0.16 a frame, so the
        // seventh frame reaches 1.12, spawns one and keeps 0.12.
        _emitDebt += _emissionRate * emitSeconds;
        int due = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(due);
        Emit(due);
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    float t = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
    return Color::Lerp(_startColor, _endColor, Mathf::Clamp01(t));
}

void ParticleSystem::SetShapeCone(float halfAngleDegrees, float radius) {
    _shape = ParticleShape::Cone;
    _shapeAngle = halfAngleDegrees;
    _shapeRadius = std::max(radius, 0.0f);
}

void ParticleSystem::SetShapeCircle(float radius) {
    _shape = ParticleShape::Circle;
    _shapeRadius = std::max(radius, 0.0f);
}

void ParticleSystem::SetRandomSeed(std::uint64_t seed) {
    _random.SetSeed(seed);
    _seeded = true;
}

void ParticleSystem::Awake() {
    // A seed given before Awake wins over the stream named after the object.
    if (!_seeded) _random = Random::CreateStream("ParticleSystem:" + GetGameObject()->Path());
    _seeded = true;
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Spawn() {
    if (ParticleCount() >= _maxParticles) return;
    const Transform* transform = GetGameObject() != nullptr ? GetTransform() : nullptr;
    Vector3 origin = transform != nullptr ? transform->Position() : Vector3{};
    float up = (transform != nullptr ? transform->Rotation() : 0.0f) + 90.0f;  // degrees of the up direction
    Particle particle;
    float direction = 0.0f;
    if (_shape == ParticleShape::Cone) {
        float across = _random.Range(-_shapeRadius, _shapeRadius);
        float right = (up - 90.0f) * Mathf::Deg2Rad;
        particle.position = origin + Vector3{std::cos(right) * across, std::sin(right) * across, 0.0f};
        direction = (up + _random.Range(-_shapeAngle, _shapeAngle)) * Mathf::Deg2Rad;
    } else {
        direction = _random.Range(0.0f, 2.0f * Mathf::Pi);
        // The square root spreads particles evenly over the disc's area: a quarter of the draws
        // fall within half the radius, which is a quarter of the area.
        float distance = _shapeRadius * std::sqrt(_random.Value());
        particle.position =
            origin + Vector3{std::cos(direction) * distance, std::sin(direction) * distance, 0.0f};
    }
    float speed = Draw(_startSpeed);
    particle.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    particle.lifetime = std::max(Draw(_startLifetime), 0.0f);
    particle.size = Draw(_startSize);
    if (particle.lifetime <= 0.0f) return;
    _particles.push_back(particle);
}

void ParticleSystem::Advance(float seconds) {
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // Swap-and-pop: drawing order of particles does not matter.
            p = _particles.back();
            _particles.pop_back();
            // `i` stays put because the particle just moved into this slot has not been advanced
            // yet.
            continue;
        }
        // Velocity changes first and the new value moves the particle: from rest, gravity 10 over
        // 0.1 s gives -1, then a move of -0.1.
        p.velocity.y -= _gravity * seconds;
        p.position += Vector3{p.velocity.x * seconds, p.velocity.y * seconds, 0.0f};
        ++i;
    }
}

float ParticleSystem::Draw(ParticleRange range) {
    // A fixed value takes nothing from the stream, so widening it into a range shifts the draws
    // after it.
    return range.min == range.max ? range.min : _random.Range(range.min, range.max);
}

void ParticleSystem::Describe(nlohmann::json& state) const {
    Drawable::Describe(state);
    state["isPlaying"] = _playing;
    state["isEmitting"] = _emitting;
    state["particleCount"] = ParticleCount();
    state["duration"] = _duration;
    state["looping"] = _looping;
    state["emissionRate"] = _emissionRate;
    state["sprite"] = _sprite;
}

}  // namespace engine
