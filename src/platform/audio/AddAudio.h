#pragma once

namespace fg {

class Engine;
class AudioSystem;

/// Adds the audio system to `engine`: OpenAL Soft on the default device, or the null output when
/// `nullOutput` is true or no device opens. Returns the system.
AudioSystem& addAudio(Engine& engine, bool nullOutput);

} // namespace fg
