#pragma once

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

/// Builds the game's built-in sound clips from code: the engine and wind loops the planes pitch
/// at run time, the interface click, the impact and movement effects, the route's chimes, the drop
/// and two short music loops.
/// Every clip is `AudioClip::kSampleRate` Hz mono, peak-normalised to about -1 dBFS, and the same
/// sample for sample on every run (fixed-seed noise; nothing read from the clock or a device).
/// Loops ("engine", "wind", "menu_music", "mission_music") repeat without a click at the wrap.
class ClipSynth {
public:
    /// The built-in names, in this order: "engine", "wind", "click", "crash", "splash", "skid",
    /// "boost", "menu_music", "mission_music", "ring", "star", "drop".
    static const std::vector<std::string>& names();
    /// Every built-in clip, in the order of `names()`.
    static std::vector<AudioClip> makeAll();
    /// The clip called `name` (exact, case-sensitive), or nullopt for a name that is not built in.
    static std::optional<AudioClip> make(std::string_view name);
    /// The clip called `name`, made the first time this process asks for it and shared from then
    /// on (safe from any thread); null for a name that is not built in.
    static std::shared_ptr<const AudioClip> shared(std::string_view name);
    /// How many samples the clip called `name` has, without making it; nullopt for a name that
    /// is not built in.
    static std::optional<std::size_t> sampleCount(std::string_view name);
};

} // namespace fg
