/*
 * Exercises the particle simulation by itself, without opening a window. Bursts and emitters put
 * particles in, update ages them and removes the dead, and the tests read the particle list after
 * each stage. They cover lifetime, capacity, emission rate, bad input and repeatability.
 */
#include "platform/gl/ParticleSystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace fg {
namespace {

class Burst : public ::testing::TestWithParam<ParticleEffect> { };

// Each effect's burst puts particles out that all fade away within a few seconds.
TEST_P(Burst, SpawnsParticlesThatAllDie)
{
    ParticleSystem system;
    system.burst(GetParam(), { 1.0f, 2.0f, 3.0f });
    ASSERT_FALSE(system.particles().empty());
    for (const ParticleSystem::Particle& p : system.particles()) {
        EXPECT_GT(p.life, 0.0f);
        EXPECT_LT(glm::length(p.position - glm::vec3(1.0f, 2.0f, 3.0f)), 3.0f);
    }
    // 300 steps of 1/60 s give the particles five seconds to die.
    for (int i = 0; i < 60 * 5; ++i) {
        system.update(1.0f / 60.0f);
    }
    EXPECT_TRUE(system.particles().empty());
}

INSTANTIATE_TEST_SUITE_P(Effects, Burst,
    ::testing::Values(ParticleEffect::Fire, ParticleEffect::Smoke, ParticleEffect::Splash,
        ParticleEffect::Explosion, ParticleEffect::Sparkle));

TEST(ParticleSystem, NeverHoldsMoreThanItsCapacity)
{
    ParticleSystem system(50);
    for (int i = 0; i < 5; ++i) {
        system.burst(ParticleEffect::Explosion, glm::vec3(0.0f), 2.0f);
    }
    // The exact count also needs the five bursts to offer at least 50 particles between them.
    EXPECT_EQ(system.particles().size(), 50u);
    // Lowering the capacity trims the living particles at once, with no update in between.
    system.setCapacity(10);
    EXPECT_EQ(system.particles().size(), 10u);
}

TEST(ParticleSystem, EmitterGivesItsRateUntilStopped)
{
    ParticleSystem system;
    const int id = system.startEmitter(ParticleEffect::Fire, glm::vec3(0.0f), 32.0f);
    for (int i = 0; i < 8; ++i) {
        // Rate and step are powers of two, so 32 / 64 = 0.5 is exact in a float and eight steps
        // add up to exactly 4.
        system.update(1.0f / 64.0f); // half a particle a step: the fractions carry over
    }
    EXPECT_EQ(system.particles().size(), 4u);
    system.stopEmitter(id);
    // At 32 a second a running emitter would owe about three more particles here, so a count of at
    // most 4 shows that it has stopped.
    system.update(0.1f);
    EXPECT_EQ(system.emitterCount(), 0u);
    EXPECT_LE(system.particles().size(), 4u);
}

TEST(ParticleSystem, BadTimeStepsAndScalesChangeNothing)
{
    ParticleSystem system;
    system.burst(ParticleEffect::Splash, glm::vec3(0.0f), std::numeric_limits<float>::quiet_NaN());
    // Copied by value, so the later updates cannot alter what they are compared with.
    const ParticleSystem::Particle first = system.particles().front();
    system.update(-1.0f);
    system.update(std::numeric_limits<float>::infinity());
    EXPECT_EQ(system.particles().front().position, first.position);
    EXPECT_EQ(system.particles().front().age, 0.0f);
    EXPECT_TRUE(std::isfinite(first.startSize));
}

TEST(ParticleSystem, SameSeedRepeatsExactly)
{
    ParticleSystem a(100, 9);
    ParticleSystem b(100, 9);
    a.burst(ParticleEffect::Sparkle, glm::vec3(0.0f));
    b.burst(ParticleEffect::Sparkle, glm::vec3(0.0f));
    // Equal counts come first, so that the two last particles are counterparts.
    ASSERT_EQ(a.particles().size(), b.particles().size());
    EXPECT_EQ(a.particles().back().velocity, b.particles().back().velocity);
}

} // namespace
} // namespace fg
