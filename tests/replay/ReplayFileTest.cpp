/*
 * Checks the replay file format from both sides: what encode writes, decode must give back, and
 * bytes that were cut, altered or made elsewhere must be refused with an error naming the file and
 * the reason. The sample recording is the common starting point. Its input stream is built by
 * ReplayInputWriter and read by ReplayInputReader, which hold frames as changes, so frames have to
 * be read in the order they were appended. The last tests cover saving to disk and the poses
 * between samples.
 */
#include "replay/ReplayFile.h"
#include "replay/ReplayInputReader.h"
#include "replay/ReplayInputWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fg {
namespace {

// Fills the fields with values unlike one another, so that a swapped or dropped field shows up
// after decoding. The frame and byte counts come from the writer, since the input stream and its
// frame count must agree.
ReplayFile sample()
{
    ReplayFile f;
    f.buildIndex = 3;
    f.scene = "SmallPlane_Mission3.json";
    f.mode = ReplayFile::Mode::TimeTrial;
    f.plane = 2;
    f.clock = { 12.5, 13.25, 0.0125, 1.0f };
    f.loadInFrame = true;
    f.prefs = { { "Airplane", 2 }, { "TimeTrail", 1 } };
    f.initialAxes = { { "Vertical", -1.0f } };
    f.outcome = ReplayFile::Outcome::Cleared;
    f.clockLeft = 187.0f;
    f.flightSeconds = 113.02;
    ReplayInputWriter w;
    ReplayFrame a;
    a.seconds = 1.0f / 60.0f;
    // Axis ids go on from the initial axes: "Vertical" is 0, so the first new name, "Mouse X", is
    // 1.
    a.newAxes = { "Mouse X" };
    // The stream holds quantized values, so only a value already quantized can be compared exactly
    // after reading.
    a.axes = { { 1, ReplayInputWriter::quantize(0.3f) } };
    a.keys = 1;
    a.events = { { ReplayEvent::Kind::Click, true, "/Hud/Start", 0.0f },
        { ReplayEvent::Kind::Scroll, false, "/Hud/Lever", 0.75f },
        { ReplayEvent::Kind::AppPause, false, {}, 0.0f } };
    w.append(a);
    ReplayFrame b;
    b.seconds = 1.0f / 60.0f;
    w.append(b);
    f.input = w.bytes();
    f.frames = w.frames();
    f.steps = 2;
    f.firstPoseStep = 1;
    f.poses = { { { 1.0f, 2.0f, 3.0f }, glm::quat(1.0f, 0.0f, 0.0f, 0.0f) },
        { { 4.0f, 5.0f, 6.5f }, glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f)) } };
    return f;
}

TEST(ReplayFile, WhatIsWrittenReadsBack)
{
    const ReplayFile f = sample();
    const std::vector<std::uint8_t> bytes = f.encode();
    const ReplayFile::Loaded loaded = ReplayFile::decode(bytes, "x.replay");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const ReplayFile& g = *loaded.file;
    EXPECT_EQ(g.buildIndex, 3);
    EXPECT_EQ(g.scene, f.scene);
    EXPECT_EQ(g.mode, ReplayFile::Mode::TimeTrial);
    EXPECT_EQ(g.plane, 2);
    EXPECT_EQ(g.clock.scaledTime, 12.5);
    EXPECT_EQ(g.clock.accumulator, 0.0125);
    EXPECT_TRUE(g.loadInFrame);
    EXPECT_EQ(g.prefs, f.prefs);
    EXPECT_EQ(g.initialAxes, f.initialAxes);
    EXPECT_EQ(g.outcome, ReplayFile::Outcome::Cleared);
    EXPECT_EQ(g.clockLeft, 187.0f);
    EXPECT_EQ(g.flightSeconds, 113.02);
    EXPECT_EQ(g.input, f.input);
    ASSERT_EQ(g.poses.size(), 2u);
    EXPECT_EQ(g.poses[1].position, f.poses[1].position);
    // Positions must match to the bit, rotations only closely. For unit quaternions a dot product
    // of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(g.poses[1].rotation, f.poses[1].rotation), 1.0f, 1e-6f);

    // The reader needs the number of initial axes to know which id the first new name takes, here
    // 1.
    ReplayInputReader reader(g.input, g.initialAxes.size());
    ReplayFrame frame;
    ASSERT_TRUE(reader.next(frame));
    EXPECT_EQ(frame.seconds, 1.0f / 60.0f);
    EXPECT_EQ(frame.newAxes, std::vector<std::string> { "Mouse X" });
    ASSERT_EQ(frame.axes.size(), 1u);
    EXPECT_EQ(frame.axes[0].value, ReplayInputWriter::quantize(0.3f));
    EXPECT_EQ(frame.keys, 1u);
    ASSERT_EQ(frame.events.size(), 3u);
    EXPECT_EQ(frame.events[0].path, "/Hud/Start");
    EXPECT_TRUE(frame.events[0].beforeFrame);
    EXPECT_EQ(frame.events[1].value, 0.75f);
    EXPECT_EQ(frame.events[2].kind, ReplayEvent::Kind::AppPause);
    // The same frame object is used again, so its empty event list shows that next clears what the
    // previous frame left in it.
    ASSERT_TRUE(reader.next(frame));
    EXPECT_TRUE(frame.events.empty());
    // At the end next returns false without an error. The empty error is what tells a finished
    // stream from a broken one.
    EXPECT_FALSE(reader.next(frame));
    EXPECT_TRUE(reader.error().empty());
}

TEST(ReplayFile, AnUnchangedFrameTakesOneByte)
{
    ReplayInputWriter w;
    ReplayFrame f;
    f.seconds = 1.0f / 60.0f;
    w.append(f);
    const std::size_t first = w.bytes().size();
    // The first append has to state the frame's duration. The second repeats it and adds only one
    // byte.
    w.append(f);
    EXPECT_EQ(w.bytes().size(), first + 1);
}

TEST(ReplayFile, AxesKeepSixteenthsOfAThousandthAndCommonValuesExactly)
{
    for (float v : { -1.0f, -0.5f, 0.0f, 0.25f, 1.0f }) {
        EXPECT_EQ(ReplayInputWriter::quantize(v), v);
    }
    // Rounding goes to the nearest step, so the error is at most half a step.
    EXPECT_NEAR(ReplayInputWriter::quantize(0.123456f), 0.123456f, ReplayInputWriter::kAxisStep / 2);
    // Values out of range are clamped, not wrapped: the largest one held is a single step below 2.
    EXPECT_EQ(ReplayInputWriter::quantize(5.0f), 2.0f - ReplayInputWriter::kAxisStep);
}

TEST(ReplayFile, ATruncatedFileIsRefusedAtEveryLength)
{
    const std::vector<std::uint8_t> bytes = sample().encode();
    // The lengths run from the bare eight-byte magic to a file lacking just its last byte. Even
    // that one must be called truncated, although its checksum is incomplete too.
    for (std::size_t keep :
        { std::size_t { 8 }, std::size_t { 13 }, std::size_t { 40 }, bytes.size() / 2, bytes.size() - 1 }) {
        const auto loaded
            = ReplayFile::decode(std::span<const std::uint8_t>(bytes.data(), keep), "cut.replay");
        EXPECT_FALSE(loaded.ok()) << keep;
        EXPECT_NE(loaded.error.find("replay cut.replay: truncated"), std::string::npos) << loaded.error;
    }
}

TEST(ReplayFile, ACorruptFileIsRefused)
{
    const std::vector<std::uint8_t> good = sample().encode();
    // A flipped bit anywhere past the magic and version: in the header, the frames, the poses or
    // the checksum itself.
    for (std::size_t at : { std::size_t { 16 }, std::size_t { 60 }, good.size() - 30, good.size() - 2 }) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] ^= 0x10;
        const auto loaded = ReplayFile::decode(bytes, "bad.replay");
        EXPECT_FALSE(loaded.ok()) << at;
        EXPECT_NE(loaded.error.find("replay bad.replay: corrupt"), std::string::npos) << loaded.error;
    }
    // Bytes after the end are refused as well, even though everything before them is intact.
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_NE(ReplayFile::decode(longer, "long.replay").error.find("corrupt"), std::string::npos);
}

TEST(ReplayFile, OtherFilesAndNewerVersionsAreRefusedByName)
{
    const std::string text = "{ \"name\": \"a scene\" }";
    const auto notReplay = ReplayFile::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "scene.json");
    EXPECT_EQ(notReplay.error, "replay scene.json: not a replay file");

    std::vector<std::uint8_t> newer = sample().encode();
    // The version starts right after the eight-byte magic, so 9 at offset 8 makes this format
    // version 9.
    newer[8] = 9;
    EXPECT_EQ(ReplayFile::decode(newer, "new.replay").error,
        "replay new.replay: format version 9, this game reads version 1");
}

TEST(ReplayFile, AStructurallyBrokenStreamIsRefusedEvenWithAGoodChecksum)
{
    // Made by something else than the game: an axis id that no name was given for.
    ReplayFile f = sample();
    // The sample names one initial axis and this frame adds none, so only id 0 would be valid.
    // encode computes the checksum over these bytes, which leaves the fault for the check of the
    // frames to find.
    f.input = { ReplayInputReader::kSeconds | ReplayInputReader::kAxes, 0x89, 0x88, 0x88, 0x3c, 0x40, 0, 0 };
    f.frames = 1;
    const auto loaded = ReplayFile::decode(f.encode(), "odd.replay");
    EXPECT_EQ(loaded.error, "replay odd.replay: corrupt: frame 1: axis id out of range");
}

TEST(ReplayFile, SavesThroughATemporaryAndLoads)
{
    TempFolder dir;
    const auto path = dir / "sub/a.replay";
    // save reports success as an empty string. The folder "sub" is not made here, so save has to
    // create it.
    ASSERT_EQ(sample().save(path), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "sub/a.replay.part"));
    EXPECT_TRUE(ReplayFile::load(path).ok());
    EXPECT_EQ(ReplayFile::load(dir / "none.replay").error,
        "replay " + (dir / "none.replay").string() + ": no such file");
}

TEST(ReplayFile, PosesAreInterpolatedBetweenSamples)
{
    ReplayFile f = sample(); // poses at steps 1 and 6 of 0.02 s
    // The first pose is at 0.02 s. Before it there is no pose, not even an extrapolated one.
    EXPECT_FALSE(f.poseAt(0.0).has_value());
    // The samples lie at 0.02 s and 0.12 s. 3.5 steps are 0.07 s, halfway, so x is halfway from 1
    // to 4: 2.5.
    const auto mid = f.poseAt((1.0 + 2.5) * 0.02);
    ASSERT_TRUE(mid.has_value());
    EXPECT_NEAR(mid->position.x, 2.5f, 1e-4f);
    // After the last sample its pose is held.
    EXPECT_EQ(f.poseAt(100.0)->position, f.poses.back().position);
}

} // namespace
} // namespace fg
