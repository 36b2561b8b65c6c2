#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace fg {

/// The built-in particle looks.
enum class ParticleEffect { Fire, Smoke, Splash, Explosion, Sparkle };

/// Simple particles on the CPU: bursts (an explosion, a splash, a star burst) and continuous
/// emitters (a fire with its smoke) that move under their own velocity, drag and gravity and fade
/// out. At most `capacity` particles live at once; beyond it new ones are dropped. The random
/// numbers come from a seeded generator, so a run repeats exactly.
class ParticleSystem {
public:
    struct Particle {
        glm::vec3 position { 0.0f }; ///< world metres
        glm::vec3 velocity { 0.0f }; ///< metres per second
        float age = 0.0f; ///< seconds
        float life = 1.0f; ///< seconds, > 0
        float startSize = 1.0f; ///< metres across
        float endSize = 1.0f;
        float gravity = 0.0f; ///< metres per second² downwards (negative rises)
        float drag = 0.0f; ///< per second
        glm::vec4 startColor { 1.0f };
        glm::vec4 endColor { 1.0f };
        bool additive = false; ///< glows (fire, sparks) rather than covers (smoke, spray)

        float t() const { return age / life; }
        float size() const { return startSize + (endSize - startSize) * t(); }
        glm::vec4 color() const { return startColor + (endColor - startColor) * t(); }
    };

    explicit ParticleSystem(std::size_t capacity = 4000, std::uint32_t seed = 1);

    /// A one-off burst at `position`; `scale` (> 0) multiplies sizes, speeds and, for explosions,
    /// the count.
    void burst(ParticleEffect effect, const glm::vec3& position, float scale = 1.0f);
    /// A continuous emitter giving `rate` particles per second; returns its id (> 0).
    int startEmitter(ParticleEffect effect, const glm::vec3& position, float rate, float scale = 1.0f);
    void moveEmitter(int id, const glm::vec3& position);
    /// Stops emitting; the particles already out live their lives.
    void stopEmitter(int id);
    std::size_t emitterCount() const { return emitters_.size(); }

    /// Ages, moves and removes particles and lets the emitters emit. `seconds` < 0 counts as 0.
    void update(float seconds);
    void clear();

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t capacity() const { return capacity_; }
    /// Fewer particles on low quality; the ones over the new capacity go at once.
    void setCapacity(std::size_t capacity);

private:
    struct Emitter {
        int id = 0;
        ParticleEffect effect = ParticleEffect::Fire;
        glm::vec3 position { 0.0f };
        float rate = 0.0f;
        float scale = 1.0f;
        float owed = 0.0f; ///< fraction of a particle carried to the next update
    };

    void spawn(ParticleEffect effect, const glm::vec3& position, float scale);
    float random(float lo, float hi);
    glm::vec3 randomDirection();

    std::vector<Particle> particles_;
    std::vector<Emitter> emitters_;
    std::size_t capacity_;
    std::uint32_t state_;
    int nextEmitter_ = 1;
};

} // namespace fg
