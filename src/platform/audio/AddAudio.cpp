#include "platform/audio/AddAudio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace fg {

AudioSystem& addAudio(Engine& engine, bool nullOutput)
{
    AudioSystem::Options options;
    options.nullOutput = nullOutput;
    options.prepareClips = !nullOutput; // the game with a sound device plays them from its first frames
    return engine.addService(std::make_unique<AudioSystem>(engine, std::move(options)));
}

} // namespace fg
