#pragma once

#include "platform/gl/ParticleSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// A particle effect at its object's position: a fire, smoke, a splash, an explosion or a star
/// burst. Plain data, so game code and scenarios use it the same with or without a window; the
/// windowed renderer draws what it asks for.
///
/// - `looping`: emits `rate` particles per second while the component is live;
/// - `play` (any time): one burst of the effect at the object's position, also when not looping.
/// `scale` (> 0) multiplies sizes and speeds.
class ParticleEmitter : public Behaviour {
public:
    ParticleEffect effect = ParticleEffect::Fire;
    bool looping = true;
    float rate = 30.0f; ///< particles per second while looping, >= 0
    float scale = 1.0f;

    /// Asks for one burst (drawn by the next rendered frame).
    void play() { ++bursts_; }
    /// Bursts asked for since the component was made.
    int bursts() const { return bursts_; }

    static void reflect(TypeBuilder<ParticleEmitter>& t);

private:
    int bursts_ = 0;
};

inline void ParticleEmitter::reflect(TypeBuilder<ParticleEmitter>& t)
{
    t.name("ParticleEmitter").base<Behaviour>();
    t.field("effect", &ParticleEmitter::effect, { "fire", "smoke", "splash", "explosion", "sparkle" });
    t.field("looping", &ParticleEmitter::looping);
    t.field("rate", &ParticleEmitter::rate);
    t.field("scale", &ParticleEmitter::scale);
    t.op("play", &ParticleEmitter::play);
}

} // namespace fg
