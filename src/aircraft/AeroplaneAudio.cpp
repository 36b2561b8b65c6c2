#include "aircraft/AeroplaneAudio.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

/// Where `value` lies between `a` and `b`, clamped to 0-1; 0 when the two ends are equal.
float inverseLerp(float a, float b, float value)
{
    if (a == b) {
        return 0.0f;
    }
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

struct SettingField {
    const char* name;
    float AeroplaneAudio::AdvancedSetttings::*member;
    bool unitRange; ///< 0-1 rather than 0 and up
};

constexpr SettingField kSettingFields[] = {
    { "engineMinDistance", &AeroplaneAudio::AdvancedSetttings::engineMinDistance, false },
    { "engineMaxDistance", &AeroplaneAudio::AdvancedSetttings::engineMaxDistance, false },
    { "engineDopplerLevel", &AeroplaneAudio::AdvancedSetttings::engineDopplerLevel, false },
    { "windMinDistance", &AeroplaneAudio::AdvancedSetttings::windMinDistance, false },
    { "windMaxDistance", &AeroplaneAudio::AdvancedSetttings::windMaxDistance, false },
    { "windDopplerLevel", &AeroplaneAudio::AdvancedSetttings::windDopplerLevel, false },
    { "windMasterVolume", &AeroplaneAudio::AdvancedSetttings::windMasterVolume, true },
};

void setUp(AudioSource& source, const std::string& clip, float minDistance, float maxDistance, float doppler)
{
    source.clip = clip;
    source.spatial = true;
    source.minDistance = minDistance;
    source.maxDistance = std::max(minDistance, maxDistance);
    source.loop = true;
    source.doppler = std::clamp(doppler, 0.0f, AudioSource::kMaxDoppler);
}

} // namespace

void AeroplaneAudio::awake()
{
    m_Plane = object().getComponent<AeroplaneController>();
    m_Rigidbody = object().getComponent<Rigidbody>();
    soundDecrease_ = false;

    AudioSource& engineSource = ownSource(m_EngineSoundSource);
    AudioSource& windSource = ownSource(m_WindSoundSource);

    const AdvancedSetttings& s = m_AdvancedSetttings;
    setUp(engineSource, m_EngineSound, s.engineMinDistance, s.engineMaxDistance, s.engineDopplerLevel);
    setUp(windSource, m_WindSound, s.windMinDistance, s.windMaxDistance, s.windDopplerLevel);

    // A plane woken with its sound switched off (a plane not under control) stays quiet until
    // the sound is enabled.
    if (!enabled()) {
        stoppedByDisable_ = true;
        return;
    }
    // Pitch and volume are right before the first sound is heard.
    update();
    if (sourcesLive()) {
        playBoth();
    } else {
        // Sources copied along with the plane wake after this component: they start in `start`.
        playAtStart_ = true;
    }
}

void AeroplaneAudio::start()
{
    if (playAtStart_) {
        playAtStart_ = false;
        update();
        playBoth();
    }
}

bool AeroplaneAudio::sourcesLive() const
{
    const AudioSource* engine = m_EngineSoundSource.get();
    const AudioSource* wind = m_WindSoundSource.get();
    return engine && wind && engine->isActiveAndEnabled() && wind->isActiveAndEnabled();
}

AudioSource& AeroplaneAudio::ownSource(ComponentRef<AudioSource>& ref)
{
    // A copy of a plane that was already awake brings its sources along, re-pointed to the copies:
    // those are used rather than adding a second engine and wind.
    AudioSource* source = ref.get();
    if (!source || &source->object() != &object()) {
        source = &object().addComponent<AudioSource>();
    }
    source->playOnWake = false;
    ref = source;
    return *source;
}

void AeroplaneAudio::onEnable()
{
    if (stoppedByDisable_) {
        stoppedByDisable_ = false;
        update();
        playBoth();
    }
}

void AeroplaneAudio::update()
{
    const AeroplaneController* plane = m_Plane.get();
    const Rigidbody* body = m_Rigidbody.get();
    updateSound(plane ? plane->EnginePower() : 0.0f, plane ? plane->MaxEnginePower() : 0.0f,
        plane ? plane->ForwardSpeed() : 0.0f, body ? glm::length(body->velocity()) : 0.0f);
}

void AeroplaneAudio::updateSound(float enginePower, float maxEnginePower, float forwardSpeed, float bodySpeed)
{
    if (AudioSource* engine = m_EngineSoundSource.get()) {
        const float power = inverseLerp(0.0f, maxEnginePower, enginePower);
        engine->setPitch(
            m_EngineMinThrottlePitch + (m_EngineMaxThrottlePitch - m_EngineMinThrottlePitch) * power);
        // The speed share goes on top of the pitch the source took, after its own clamping.
        engine->setPitch(engine->pitch() + forwardSpeed * m_EngineFwdSpeedMultiplier);
        // The engine does not grow louder with throttle; it only fades when the flight is over.
        engine->setVolume(soundDecrease_ ? engine->volume() - kFadePerFrame : 1.0f);
    }
    if (AudioSource* wind = m_WindSoundSource.get()) {
        wind->setPitch(m_WindBasePitch + bodySpeed * m_WindSpeedPitchFactor);
        wind->setVolume(
            inverseLerp(0.0f, m_WindMaxSpeedVolume, bodySpeed) * m_AdvancedSetttings.windMasterVolume);
    }
}

void AeroplaneAudio::onDisable()
{
    playAtStart_ = false;
    if (AudioSource* engine = m_EngineSoundSource.get()) {
        engine->stop();
    }
    if (AudioSource* wind = m_WindSoundSource.get()) {
        wind->stop();
    }
    stoppedByDisable_ = true;
}

void AeroplaneAudio::playBoth()
{
    if (AudioSource* engine = m_EngineSoundSource.get()) {
        engine->play();
    }
    if (AudioSource* wind = m_WindSoundSource.get()) {
        wind->play();
    }
}

nlohmann::json AeroplaneAudio::advancedSettingsJson() const
{
    nlohmann::json out = nlohmann::json::object();
    for (const SettingField& f : kSettingFields) {
        out[f.name] = m_AdvancedSetttings.*f.member;
    }
    return out;
}

bool AeroplaneAudio::setAdvancedSettingsJson(const nlohmann::json& json)
{
    auto refuse = [](const std::string& why) {
        Log::error("AeroplaneAudio.m_AdvancedSetttings: " + why);
        return false;
    };
    if (!json.is_object()) {
        return refuse("expects an object of settings by name");
    }
    AdvancedSetttings next = m_AdvancedSetttings;
    for (const auto& [key, value] : json.items()) {
        const SettingField* field = nullptr;
        for (const SettingField& f : kSettingFields) {
            if (key == f.name) {
                field = &f;
            }
        }
        if (!field) {
            return refuse("unknown setting \"" + key + "\"");
        }
        if (!value.is_number()) {
            return refuse(key + " expects a number");
        }
        const float v = value.get<float>();
        if (!std::isfinite(v) || v < 0.0f || (field->unitRange && v > 1.0f)) {
            return refuse(key
                + (field->unitRange ? " expects a number from 0 to 1" : " expects a number of 0 or more"));
        }
        next.*field->member = v;
    }
    m_AdvancedSetttings = next;
    return true;
}

} // namespace fg
