#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/EngineService.h"

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class AudioListener;

class Engine;
class AudioSource;

/// The engine's sound: the clips, the one listener (master volume and pause) and the output. At the
/// end of every frame it moves the playing voices on by the real time that passed, ends those that
/// are done, and hands positions and volumes to the output (OpenAL Soft, or the null output when
/// no device opens or when asked for).
///
/// The built-in clips (see ClipSynth) are made the first time something plays them, or all at once on
/// worker threads from the start when `Options::prepareClips` asks for it; each is made once per
/// process and shared. An output that reads no samples (the null one) never has them made.
class AudioSystem : public EngineService {
public:
    /// Metres a second above which the listener's move since the last frame counts as a jump.
    static constexpr float kMaxListenerSpeed = 500.0f;

    struct Options {
        bool nullOutput = false; ///< true: never open a device (tests, --headless)
        /// Starts making every built-in clip at once, on worker threads, so that the game's first
        /// frame does not wait for them (the windowed game; tests make only what they play).
        bool prepareClips = false;
        std::string deviceName; ///< OpenAL device to open; empty for the system's default
    };

    AudioSystem(Engine& engine, const Options& options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioOutput& output() { return *output_; }
    /// "openal" or "null".
    const char* outputName() const { return output_->name(); }

    /// Master volume, 0-1 (clamped; NaN ignored); scales everything that is heard.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    /// While paused no voice moves on (and none is heard); sources keep their playing state.
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool paused);
    /// While the application is paused nothing is heard either, whatever the listener's pause.
    void applicationPaused(bool paused) override;
    /// Either pause holds: voices neither move on nor sound.
    bool silenced() const { return listenerPaused_ || applicationPaused_; }

    /// The clip called `name`: one added with `addClip`, else a built-in one (made now if need be);
    /// null for a name that is neither.
    std::shared_ptr<const AudioClip> clip(std::string_view name);
    /// What a voice of the clip `name` plays and for how long, in seconds: the clip itself; or,
    /// when the output reads no samples, a built-in clip not yet made stays unmade and the voice
    /// gets a clip of that name without samples, with the length the made clip would have. Null
    /// and 0 for a name that is neither added nor built in.
    struct VoiceClip {
        std::shared_ptr<const AudioClip> clip;
        double lengthSeconds = 0.0;
    };
    VoiceClip voiceClip(std::string_view name);
    /// Adds a clip under its own name; false (nothing changes) when that name is taken or the clip
    /// has no samples or no positive sample rate.
    bool addClip(AudioClip clip);

    void endFrame() override;

private:
    friend class AudioSource;
    void attach(AudioSource& source);
    void detach(AudioSource& source);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<std::string, std::future<std::shared_ptr<const AudioClip>>, std::less<>>
        preparing_; // built-in clips being made
    std::map<std::string, VoiceClip, std::less<>> unmade_; // stand-ins for clips nobody hears
    std::unique_ptr<AudioOutput> output_; // after clips_: freed first, while the clips still exist
    std::vector<AudioSource*> sounding_; // sources that have voices
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    bool applicationPaused_ = false;
    double lastFrameTime_ = 0.0;
    glm::vec3 lastListenerPosition_ { 0.0f };
    const AudioListener* lastListener_ = nullptr; // whose position lastListenerPosition_ is
    bool hasListenerPosition_ = false;
};

} // namespace fg
