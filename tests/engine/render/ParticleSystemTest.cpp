/*
 * Checks how many particles an emitter holds, where they go and when it counts as playing. Tests
 * mostly set up a stopped emitter and push time forward by hand with Simulate, so counts follow
 * from rate times time; one runs engine frames instead. Playing and emitting are separate states:
 * a system can be done emitting and still play until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class ParticleSystemTest : public test::EngineFixture {
protected:
    // A stopped emitter of 10 particles a second that live 1 s.
    ParticleSystem* Emitter(const std::string& name = "Sparks") {
        GameObject* object = Spawn(name);
        auto* system = object->AddComponent<ParticleSystem>();
        // A new system starts playing by itself, so it is stopped before its settings change and
        // no particle is born with the defaults.
        system->Stop(true);
        system->SetEmissionRate(10.0f);
        system->SetStartLifetime(1.0f);
        system->SetStartSpeed(2.0f);
        system->SetStartSize(0.2f);
        return system;
    }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndKeepsAsManyAliveAsRateTimesLifetime) {
    auto* system = SpawnWith<ParticleSystem>("Smoke");
    EXPECT_TRUE(system->IsPlaying());

    system = Emitter();
    system->Play();
    // 0.55 s at 10 a second is 5.5 births, so five whole particles, none old enough to die. The 40
    // steps after it add 2 s, twice the lifetime, so those five are long gone.
    system->Simulate(0.55f);
    EXPECT_EQ(system->ParticleCount(), 5);
    for (int i = 0; i < 40; ++i) system->Simulate(0.05f);
    EXPECT_NEAR(system->ParticleCount(), 10, 1);  // steady: as many born as die
    for (const Particle& p : system->Particles()) EXPECT_LT(p.age, 1.0f);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDurationAndStopsPlayingWhenTheLastDies) {
    ParticleSystem* system = Emitter();
    system->SetLooping(false);
    system->SetDuration(0.5f);
    system->Play();
    // 3.75 births give three particles, and the left-over 0.75 has to carry into the next step.
    // There 0.125 s adds 1.25, making two more. Emitting through the whole second step would have
    // given seven.
    system->Simulate(0.375f);
    system->Simulate(0.375f);  // only 0.125 s of it is left to emit in
    EXPECT_EQ(system->ParticleCount(), 5);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    system->Simulate(1.0f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());

    system->Play();  // a finished one-shot starts over
    // 2.5 births give two particles. Had Play not reset the elapsed duration, there would be none.
    system->Simulate(0.25f);
    EXPECT_EQ(system->ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndClearRemovesThem) {
    ParticleSystem* system = Emitter();
    system->Play();
    system->Simulate(0.5f);
    system->Stop();
    // The oldest particle is at most 0.9 s old here, so the five are still alive; without the stop
    // there would be about nine.
    system->Simulate(0.4f);
    EXPECT_EQ(system->ParticleCount(), 5);
    EXPECT_TRUE(system->IsPlaying());
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, BurstsSpawnAtOnceUpToTheCapAndAgeInFrames) {
    ParticleSystem* system = Emitter();
    system->SetMaxParticles(25);
    system->Emit(20);
    EXPECT_EQ(system->ParticleCount(), 20);
    // Emit adds particles without starting the system. They still age in the frame loop: after 0.5
    // s they live, and at 1.05 s they have passed their 1 s lifetime.
    EXPECT_FALSE(system->IsPlaying());
    system->Emit(20);
    EXPECT_EQ(system->ParticleCount(), 25);

    RunSeconds(0.5);
    EXPECT_EQ(system->ParticleCount(), 25);
    RunSeconds(0.55);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyWithinTheConeFallAndFade) {
    ParticleSystem* system = Emitter();
    system->GetTransform()->SetPosition({3.0f, 4.0f, 1.0f});
    // A base radius of 0 makes the particles start exactly at the transform's position, so the
    // positions can be compared for equality.
    system->SetShapeCone(30.0f, 0.0f);
    system->SetGravity(10.0f);
    system->SetColorOverLifetime(Color{1, 0, 0, 1}, Color{0, 0, 1, 0});
    system->Emit(50);
    for (const Particle& p : system->Particles()) {
        EXPECT_EQ(p.position, (Vector3{3.0f, 4.0f, 1.0f}));
        EXPECT_NEAR(p.velocity.Length(), 2.0f, 1e-4f);
        EXPECT_GE(p.velocity.y, 2.0f * std::cos(30.0f * Mathf::Deg2Rad) - 1e-4f);  // within 30 degrees of up
    }
    // A copy, because Simulate changes the particles in place. Indexes still match afterwards,
    // since in 0.5 s none dies and the stopped system adds none.
    std::vector<Particle> before(system->Particles().begin(), system->Particles().end());
    system->Simulate(0.5f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(system->Particles()[i].velocity.y, before[i].velocity.y - 5.0f, 1e-4f);
    }
    // Age 0.5 of 1 s is halfway. Channels mix separately here, so red drops to 0.5, unlike the
    // premultiplied fade of a Paint.
    Color halfway = system->ColorOf(system->Particles()[0]);
    EXPECT_FLOAT_EQ(halfway.r, 0.5f);
    EXPECT_FLOAT_EQ(halfway.a, 0.5f);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto positions = [this](uint64_t seed) {
        // The generator is shared, so it is seeded again just before each emitter draws from it.
        // The emitter is destroyed before returning, so each run starts with the same scene.
        Random::SetSeed(seed);
        ParticleSystem* system = Emitter("Confetti");
        system->SetShapeCircle(2.0f);
        system->SetStartSpeed(1.0f, 3.0f);
        system->Emit(8);
        std::vector<Vector3> out;
        for (const Particle& p : system->Particles()) out.push_back(p.position);
        Object::DestroyImmediate(system->GetGameObject());
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
    for (Vector3 p : positions(9)) EXPECT_LE(p.XY().Length(), 2.0f + 1e-4f);
}

}  // namespace
}  // namespace engine
