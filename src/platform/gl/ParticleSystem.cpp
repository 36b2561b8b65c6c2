/*
 * Simulates short-lived particles held in one list. burst adds a batch at once, while startEmitter
 * only records a source that gives particles in later update calls; both end in spawn, which sets
 * the look and adds nothing at capacity. update moves and ages the list, drops what has expired,
 * then lets the emitters add more. The random numbers share one state_ word, so repeating a run
 * takes the same calls in the same order with the same time steps.
 */
#include "platform/gl/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

// Setting the lowest bit keeps state_ from being zero, a value xorshift can never leave. Seeds 2
// and 3 therefore give the same sequence.
ParticleSystem::ParticleSystem(std::size_t capacity, std::uint32_t seed)
    : capacity_(capacity)
    , state_(seed | 1u)
{
    particles_.reserve(capacity_);
}

float ParticleSystem::random(float lo, float hi)
{
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + (hi - lo) * static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0xffffffu);
}

glm::vec3 ParticleSystem::randomDirection()
{
    // Points are picked in a cube and those outside the unit ball refused, as the cube's corners
    // would otherwise get too many directions. About half the tries pass, so eight failures in a
    // row are rare and end in straight up.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 v(random(-1, 1), random(-1, 1), random(-1, 1));
        const float len = glm::length(v);
        if (len > 0.05f && len <= 1.0f) {
            return v / len;
        }
    }
    return { 0.0f, 1.0f, 0.0f };
}

void ParticleSystem::spawn(ParticleEffect effect, const glm::vec3& position, float scale)
{
    // Returning before any random draw means that a dropped particle leaves the number sequence
    // untouched.
    if (particles_.size() >= capacity_) {
        return;
    }
    Particle p;
    p.position = position;
    switch (effect) {
    case ParticleEffect::Fire:
        p.position += scale * glm::vec3(random(-0.6f, 0.6f), random(0.0f, 0.3f), random(-0.6f, 0.6f));
        p.velocity = scale * glm::vec3(random(-0.4f, 0.4f), random(1.5f, 3.5f), random(-0.4f, 0.4f));
        p.life = random(0.5f, 1.0f);
        p.startSize = scale * random(0.9f, 1.5f);
        p.endSize = scale * 0.3f;
        p.startColor = { 1.0f, 0.62f, 0.18f, 0.55f };
        p.endColor = { 0.85f, 0.12f, 0.02f, 0.0f };
        p.additive = true;
        break;
    case ParticleEffect::Smoke:
        p.position += scale * glm::vec3(random(-0.5f, 0.5f), random(0.5f, 1.5f), random(-0.5f, 0.5f));
        p.velocity = scale * glm::vec3(random(-0.5f, 0.5f), random(1.0f, 2.0f), random(-0.5f, 0.5f));
        p.life = random(2.0f, 3.5f);
        p.startSize = scale * 1.0f;
        p.endSize = scale * random(3.0f, 4.5f);
        p.startColor = { 0.25f, 0.24f, 0.23f, 0.55f };
        p.endColor = { 0.5f, 0.5f, 0.5f, 0.0f };
        p.drag = 0.3f;
        break;
    case ParticleEffect::Splash: {
        const float a = random(0.0f, 6.2831853f);
        const float out = random(1.0f, 4.0f);
        p.velocity = scale * glm::vec3(std::cos(a) * out, random(4.0f, 9.0f), std::sin(a) * out);
        p.life = random(0.8f, 1.4f);
        p.startSize = scale * random(0.4f, 0.8f);
        p.endSize = scale * 1.5f;
        p.gravity = 9.81f;
        p.startColor = { 0.85f, 0.93f, 1.0f, 0.9f };
        p.endColor = { 0.9f, 0.95f, 1.0f, 0.0f };
        break;
    }
    case ParticleEffect::Explosion: {
        const bool flame = random(0.0f, 1.0f) < 0.6f;
        p.velocity = scale * randomDirection() * random(2.0f, 9.0f);
        // Folds the downward half up, so that an explosion on the ground throws nothing into it.
        p.velocity.y = std::abs(p.velocity.y);
        p.life = flame ? random(0.4f, 0.9f) : random(1.5f, 2.5f);
        p.startSize = scale * (flame ? random(1.2f, 2.2f) : 1.5f);
        p.endSize = scale * (flame ? 0.5f : 4.0f);
        p.drag = 1.5f;
        p.startColor = flame ? glm::vec4(1.0f, 0.8f, 0.3f, 1.0f) : glm::vec4(0.2f, 0.2f, 0.2f, 0.6f);
        p.endColor = flame ? glm::vec4(0.8f, 0.1f, 0.0f, 0.0f) : glm::vec4(0.45f, 0.45f, 0.45f, 0.0f);
        p.additive = flame;
        break;
    }
    case ParticleEffect::Sparkle:
        p.velocity = scale * randomDirection() * random(2.0f, 5.0f);
        p.life = random(0.6f, 1.2f);
        p.startSize = scale * random(0.3f, 0.6f);
        p.endSize = 0.0f;
        p.drag = 2.0f;
        p.gravity = 1.5f;
        p.startColor = { 1.0f, 0.95f, 0.5f, 1.0f };
        p.endColor = { 1.0f, 0.7f, 0.2f, 0.0f };
        p.additive = true;
        break;
    }
    particles_.push_back(p);
}

void ParticleSystem::burst(ParticleEffect effect, const glm::vec3& position, float scale)
{
    scale = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
    int count = 0;
    switch (effect) {
    case ParticleEffect::Fire:
        count = 20;
        break;
    case ParticleEffect::Smoke:
        count = 12;
        break;
    case ParticleEffect::Splash:
        count = 60;
        break;
    case ParticleEffect::Explosion:
        // Scale 2 gives 160 particles; from scale 4 on the count stays at 320 while sizes and
        // speeds keep growing.
        count = static_cast<int>(80.0f * std::min(scale, 4.0f));
        break;
    case ParticleEffect::Sparkle:
        count = 40;
        break;
    }
    for (int i = 0; i < count; ++i) {
        spawn(effect, position, scale);
    }
}

int ParticleSystem::startEmitter(ParticleEffect effect, const glm::vec3& position, float rate, float scale)
{
    Emitter e;
    e.id = nextEmitter_++;
    e.effect = effect;
    e.position = position;
    e.rate = std::isfinite(rate) ? std::max(rate, 0.0f) : 0.0f;
    e.scale = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
    emitters_.push_back(e);
    return e.id;
}

void ParticleSystem::moveEmitter(int id, const glm::vec3& position)
{
    for (Emitter& e : emitters_) {
        if (e.id == id) {
            e.position = position;
        }
    }
}

void ParticleSystem::stopEmitter(int id)
{
    std::erase_if(emitters_, [id](const Emitter& e) { return e.id == id; });
}

void ParticleSystem::update(float seconds)
{
    const float dt = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        // Without the floor at 0 a long step would turn the velocity round: drag 2 over 0.6 s
        // gives 1 - 1.2 = -0.2.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.velocity.y -= p.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before the emitters run, so their places can be filled in the same
    // update.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    for (Emitter& e : emitters_) {
        // Rate 30 at 60 updates a second owes 0.5 each time, so one particle comes out every
        // second update. The whole part is taken off even when spawn drops the particle, so a full
        // system builds up no backlog.
        e.owed += e.rate * dt;
        const int whole = static_cast<int>(e.owed);
        e.owed -= static_cast<float>(whole);
        for (int i = 0; i < whole; ++i) {
            spawn(e.effect, e.position, e.scale);
        }
    }
}

void ParticleSystem::clear()
{
    particles_.clear();
    // nextEmitter_ and state_ carry on, so ids from before the clear are not handed out again.
    emitters_.clear();
}

void ParticleSystem::setCapacity(std::size_t capacity)
{
    capacity_ = capacity;
    if (particles_.size() > capacity_) {
        // New particles join at the back and removal keeps the order, so the cut takes the newest.
        particles_.resize(capacity_);
    }
    particles_.reserve(capacity_);
}

} // namespace fg
