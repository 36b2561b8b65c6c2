#pragma once

#include "platform/core/Engine.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

/// One recorded flight: what it needs to run again exactly (the scene, the store's values, the
/// clock it started from, the input of every frame) and what it was (its mode, plane, outcome,
/// and the player's plane's poses for a ghost to fly).
///
/// The file, little-endian: the magic "FGREPLAY", the format version (16 bits), the whole file's
/// length (32 bits), the header, the input stream (ReplayInputWriter), the poses, and a CRC-32
/// of everything before it. A file that is shorter than it says is truncated; one whose checksum
/// or structure does not hold is corrupt; either is refused with a message naming the file.
class ReplayFile {
public:
    static constexpr std::uint16_t kVersion = 1;
    /// Larger files are refused before they are read (an hour of flight is about 3 MB).
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;

    enum class Mode : std::uint8_t { Normal = 0, TimeTrial = 1, FreeRoam = 2 };
    enum class Outcome : std::uint8_t { Abandoned = 0, Cleared = 1, Failed = 2 };

    struct Pref {
        std::string key;
        int value = 0;
        bool operator==(const Pref&) const = default;
    };
    /// The player's plane at one physics step, taken after the step.
    struct Pose {
        glm::vec3 position { 0.0f };
        glm::quat rotation { 1.0f, 0.0f, 0.0f, 0.0f };
    };

    // The header.
    int buildIndex = 0; ///< the scene, by build index
    std::string scene; ///< its file name, to tell a changed catalogue
    Mode mode = Mode::Normal;
    int plane = 0; ///< "Airplane" when it started
    float fixedStep = 0.02f; ///< seconds of one physics step
    ClockState clock; ///< the clock before the scene's first frame
    /// The scene was loaded inside a frame (a game's load request): that frame is the first one
    /// recorded, and the replay loads the scene the same way.
    bool loadInFrame = false;
    std::vector<Pref> prefs; ///< every key the game may read that was present, with its value
    std::vector<std::pair<std::string, float>> initialAxes; ///< axes already written at the start
    Outcome outcome = Outcome::Abandoned;
    float clockLeft = 0.0f; ///< the mission clock's seconds left at the outcome
    double flightSeconds = 0.0; ///< scaled seconds from the start to the outcome (or the end)
    std::uint32_t frames = 0;
    std::uint32_t steps = 0; ///< physics steps run while recording
    std::uint32_t poseEvery = 5; ///< physics steps between two poses
    std::uint32_t firstPoseStep = 0; ///< the step of `poses[0]` (counted from the start, 1 = the first)

    // The body.
    std::vector<std::uint8_t> input; ///< the frames, as ReplayInputWriter writes them
    std::vector<Pose> poses;

    /// The whole file.
    std::vector<std::uint8_t> encode() const;

    struct Loaded;
    /// Checks and reads a whole file; `name` is used in messages.
    static Loaded decode(std::span<const std::uint8_t> bytes, std::string_view name);
    static Loaded load(const std::filesystem::path& file);
    /// Writes the file through a temporary beside it, so a crash never leaves half a replay
    /// under the real name. An error message, or empty.
    std::string save(const std::filesystem::path& file) const;

    /// The pose of the recorded plane `seconds` of scaled time after the start, between the two
    /// poses around it; none before the first pose or when there are none. Past the last pose,
    /// the last.
    std::optional<Pose> poseAt(double seconds) const;
    /// The time (scaled seconds from the start) of pose `i`.
    double poseSeconds(std::size_t i) const;

    static std::uint32_t crc32(std::span<const std::uint8_t> bytes);
};

/// A file read, or why it was refused.
struct ReplayFile::Loaded {
    std::optional<ReplayFile> file;
    std::string error; ///< "replay FILE: ..." when refused

    bool ok() const { return file.has_value(); }
};

} // namespace fg
