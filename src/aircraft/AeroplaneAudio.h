#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <nlohmann/json.hpp>

#include <string>

namespace fg {

class AeroplaneController;

/// The engine and wind sounds of a flyable plane: two looping sources that the component adds to
/// its plane when it wakes up. The engine pitch follows the engine power and the forward speed;
/// the wind pitch and volume follow the body speed.
///
/// `Sound_Decrease` is one flag for the whole running game, shared by every plane and kept across
/// scene loads: while it is set the engine loses 0.01 of volume a frame (silent after 100 frames).
/// Each AeroplaneAudio that wakes up clears it; the goal triggers and the crashes set it.
///
/// Disabling the component stops both sounds; enabling it again (switching back to a plane)
/// starts them again. A plane woken with the component disabled stays quiet until it is enabled,
/// and a copy of a woken plane uses the sources copied with it rather than adding two more.
class AeroplaneAudio : public Behaviour {
public:
    /// Distances (metres) and Doppler levels of the two sources, and the wind's full volume.
    struct AdvancedSetttings {
        float engineMinDistance = 50.0f; ///< heard at full volume up to here
        float engineMaxDistance = 1000.0f; ///< no more fading beyond here
        float engineDopplerLevel = 1.0f; ///< 0-5
        float windMinDistance = 10.0f;
        float windMaxDistance = 100.0f;
        float windDopplerLevel = 1.0f;
        float windMasterVolume = 0.5f; ///< 0-1, wind volume at full wind
    };

    /// Engine volume lost per frame while `Sound_Decrease` is set.
    static constexpr float kFadePerFrame = 0.01f;

    std::string m_EngineSound; ///< clip name of the engine loop
    float m_EngineMinThrottlePitch = 0.4f; ///< pitch at zero engine power
    float m_EngineMaxThrottlePitch = 2.0f; ///< pitch at full engine power
    float m_EngineFwdSpeedMultiplier = 0.002f; ///< pitch added per m/s of forward speed
    std::string m_WindSound; ///< clip name of the wind loop
    float m_WindBasePitch = 0.2f; ///< wind pitch at standstill
    float m_WindSpeedPitchFactor = 0.004f; ///< wind pitch added per m/s of body speed
    float m_WindMaxSpeedVolume = 100.0f; ///< body speed (m/s) at which the wind is at full volume
    AdvancedSetttings m_AdvancedSetttings;
    ComponentRef<AudioSource> m_EngineSoundSource; ///< added when the component wakes up
    ComponentRef<AudioSource> m_WindSoundSource; ///< added when the component wakes up
    ComponentRef<AeroplaneController> m_Plane; ///< the flight model on the same plane
    ComponentRef<Rigidbody> m_Rigidbody; ///< the plane's body

    static bool soundDecreaseShared() { return soundDecrease_; }
    static void setSoundDecreaseShared(bool on) { soundDecrease_ = on; }
    // The shared flag as a field of every instance, for scene files and scenarios.
    bool Sound_Decrease() const { return soundDecrease_; }
    void setSound_Decrease(bool on) { soundDecrease_ = on; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    /// One frame of sound from the flight values: engine power and its maximum (N), forward speed
    /// and body speed (m/s). `update` feeds it from the flight model and the body.
    void updateSound(float enginePower, float maxEnginePower, float forwardSpeed, float bodySpeed);

    /// The advanced settings as {"engineMinDistance": 50, ...}.
    nlohmann::json advancedSettingsJson() const;
    /// Takes any of the seven settings by name; refuses (changing nothing, with a logged reason) an
    /// unknown name, a value that is not a number, a negative distance or Doppler level, and a wind
    /// master volume outside 0-1.
    bool setAdvancedSettingsJson(const nlohmann::json& json);

    static void reflect(TypeBuilder<AeroplaneAudio>& t);

private:
    AudioSource& ownSource(ComponentRef<AudioSource>& ref);
    bool sourcesLive() const;
    void playBoth();

    inline static bool soundDecrease_ = false;
    bool stoppedByDisable_ = false;
    bool playAtStart_ = false;
};

} // namespace fg

#include "aircraft/AeroplaneController.h"

namespace fg {

inline void AeroplaneAudio::reflect(TypeBuilder<AeroplaneAudio>& t)
{
    t.name("AeroplaneAudio").base<Behaviour>();
    t.asset("m_EngineSound", &AeroplaneAudio::m_EngineSound, AssetKind::Clip);
    t.field("m_EngineMinThrottlePitch", &AeroplaneAudio::m_EngineMinThrottlePitch);
    t.field("m_EngineMaxThrottlePitch", &AeroplaneAudio::m_EngineMaxThrottlePitch);
    t.field("m_EngineFwdSpeedMultiplier", &AeroplaneAudio::m_EngineFwdSpeedMultiplier);
    t.asset("m_WindSound", &AeroplaneAudio::m_WindSound, AssetKind::Clip);
    t.field("m_WindBasePitch", &AeroplaneAudio::m_WindBasePitch);
    t.field("m_WindSpeedPitchFactor", &AeroplaneAudio::m_WindSpeedPitchFactor);
    t.field("m_WindMaxSpeedVolume", &AeroplaneAudio::m_WindMaxSpeedVolume);
    FieldInfo advanced;
    advanced.name = "m_AdvancedSetttings";
    advanced.kind = FieldKind::Json;
    advanced.get = [](const Component& c) {
        return Value(static_cast<const AeroplaneAudio&>(c).advancedSettingsJson());
    };
    advanced.set = [](Component& c, const Value& v) {
        const nlohmann::json* json = v.as<nlohmann::json>();
        return json && static_cast<AeroplaneAudio&>(c).setAdvancedSettingsJson(*json);
    };
    t.info().fields.push_back(std::move(advanced));
    t.field("m_EngineSoundSource", &AeroplaneAudio::m_EngineSoundSource);
    t.field("m_WindSoundSource", &AeroplaneAudio::m_WindSoundSource);
    t.field("m_Plane", &AeroplaneAudio::m_Plane);
    t.field("m_Rigidbody", &AeroplaneAudio::m_Rigidbody);
    t.property<bool>("Sound_Decrease", &AeroplaneAudio::Sound_Decrease, &AeroplaneAudio::setSound_Decrease);
}

extern template const TypeInfo& TypeRegistry::add<AeroplaneAudio>();

} // namespace fg
