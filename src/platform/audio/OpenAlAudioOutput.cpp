/*
 * Turns voice calls into OpenAL calls: open() makes the device and context, start() fetches or
 * uploads the clip's buffer and sets up a source through apply(), and later calls find that source
 * by voice id. A voice that got no source has no entry in sources_, so update, setPaused and stop
 * pass over it. setListener() stores the listener's velocity for apply() to subtract, so a new one
 * reaches a source only when that voice is next started or updated.
 */
#include "platform/audio/OpenAlAudioOutput.h"

#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace fg {

namespace {

// The game looks down +z, OpenAL down -z; x and y agree.
glm::vec3 toAl(const glm::vec3& v)
{
    // Positions, velocities and the listener's axes must all go through this same mirror, or left
    // and right would no longer match: (1, 2, 3) becomes (1, 2, -3).
    return { v.x, v.y, -v.z };
}

} // namespace

std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::open(const std::string& deviceName)
{
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        Log::info(deviceName.empty() ? std::string("Audio: no sound device could be opened")
                                     : "Audio: the sound device '" + deviceName + "' could not be opened");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::info("Audio: the sound device opened but no OpenAL context could be made");
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenAlAudioOutput>(new OpenAlAudioOutput(device, context));
}

OpenAlAudioOutput::OpenAlAudioOutput(ALCdevice* device, ALCcontext* context)
    : device_(device)
    , context_(context)
{
    // Extension queries need a current context, which open() has set up before it calls this
    // constructor.
    perSourceModel_ = alIsExtensionPresent("AL_EXT_SOURCE_DISTANCE_MODEL") == AL_TRUE;
    if (perSourceModel_) {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);
    (void)alGetError();
}

OpenAlAudioOutput::~OpenAlAudioOutput()
{
    // Sources go before buffers, because AL refuses to delete a buffer that is still attached to a
    // source. The context is then released and destroyed before its device closes.
    for (const auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (const auto& [clip, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenAlAudioOutput::bufferFor(const AudioClip& clip)
{
    // The key is the clip's address, so a clip must stay where it is, with its samples unchanged,
    // while this output may still play it.
    if (auto it = buffers_.find(&clip); it != buffers_.end()) {
        return it->second;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    // The size is in bytes: 1000 samples make 2000. AL copies the data, so the buffer does not
    // point into the clip afterwards.
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
        static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    // A failed upload is not cached, so the next start of this clip tries again. 0 tells start()
    // that there is no buffer.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[&clip] = buffer;
    return buffer;
}

void OpenAlAudioOutput::apply(unsigned source, const VoiceParams& p) const
{
    // AL refuses a pitch of 0; the audio system stops the voice's progress itself at 0.
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.001f, 3.0f));
    alSourcef(source, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // A flat voice sits exactly at the listener with no rolloff, so neither distance nor motion
    // alters it. Both branches set the relative flag and the rolloff, so a voice may switch
    // between flat and spatial on any update.
    if (!p.spatial) {
        const ALfloat zero[3] = { 0.0f, 0.0f, 0.0f };
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcefv(source, AL_POSITION, zero);
        alSourcefv(source, AL_VELOCITY, zero);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        return;
    }
    const float minDistance = std::max(p.minDistance, 0.0f);
    // The range cannot turn inside out: a minimum of 5 with a maximum of 2 gives 5 for both.
    const float maxDistance = std::max(p.maxDistance, minDistance);
    const glm::vec3 position = toAl(p.position);
    // With a level of 0.5, a voice at 20 along an axis and a listener at 10 give a velocity of 5,
    // half the true pitch shift. A level of 0 gives none.
    const glm::vec3 velocity = toAl(std::clamp(p.doppler, 0.0f, 5.0f) * (p.velocity - listenerVelocity_));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(source, AL_POSITION, &position.x);
    alSourcefv(source, AL_VELOCITY, &velocity.x);
    alSourcef(source, AL_REFERENCE_DISTANCE, minDistance);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    if (perSourceModel_) {
        alSourcei(source, AL_DISTANCE_MODEL,
            p.rolloff == AudioRolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    }
}

AudioOutput::VoiceId OpenAlAudioOutput::start(
    const AudioClip& clip, const VoiceParams& params, double offsetSeconds)
{
    const VoiceId id = next_++;
    const ALuint buffer = bufferFor(clip);
    ALuint source = 0;
    alGenSources(1, &source);
    if (buffer == 0 || alGetError() != AL_NO_ERROR) {
        // The voice goes on silently: the audio system still tracks it, so the game cannot tell.
        if (!warnedNoSource_) {
            Log::warning("Audio: OpenAL could not play '" + clip.name + "' (out of sources or memory)");
            warnedNoSource_ = true;
        }
        return id;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(source, params);
    // The offset comes after the buffer is attached, because AL needs the buffer's sample rate to
    // turn seconds into a sample position, and before play, so the start of the clip is not heard.
    if (offsetSeconds > 0.0) {
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    }
    alSourcePlay(source);
    (void)alGetError();
    sources_[id] = source;
    return id;
}

void OpenAlAudioOutput::update(VoiceId voice, const VoiceParams& params)
{
    if (auto it = sources_.find(voice); it != sources_.end()) {
        apply(it->second, params);
    }
}

void OpenAlAudioOutput::setPaused(VoiceId voice, bool paused)
{
    if (auto it = sources_.find(voice); it != sources_.end()) {
        // Playing a source that is already playing would restart it from the beginning, so the
        // current state decides whether a call has any effect.
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) {
            alSourcePause(it->second);
        } else if (!paused && state == AL_PAUSED) {
            alSourcePlay(it->second); // only from a pause: a voice AL already finished must not restart
        }
    }
}

void OpenAlAudioOutput::stop(VoiceId voice)
{
    // A voice that ends by itself keeps its source until this is called, and AL has a limited
    // number of sources.
    if (auto it = sources_.find(voice); it != sources_.end()) {
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        sources_.erase(it);
    }
}

void OpenAlAudioOutput::setListener(const ListenerParams& listener)
{
    listenerVelocity_ = listener.velocity;
    const glm::vec3 position = toAl(listener.position);
    const glm::vec3 at = toAl(listener.forward);
    const glm::vec3 up = toAl(listener.up);
    const ALfloat orientation[6] = { at.x, at.y, at.z, up.x, up.y, up.z };
    const ALfloat zero[3] = { 0.0f, 0.0f, 0.0f };
    alListenerfv(AL_POSITION, &position.x);
    // Velocities go to the sources relative to the listener (see apply), so the listener stands still.
    alListenerfv(AL_VELOCITY, zero);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::clamp(listener.gain, 0.0f, 1.0f));
}

} // namespace fg
