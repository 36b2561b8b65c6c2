/*
 * Checks which flights a library keeps on disk: the last one whatever its outcome, and the best
 * one by remaining clock and then by duration. Each flight handed to keep is compared with the
 * files that earlier calls left, so the cases form a sequence and their order matters. Results are
 * read back from the files and not just taken from what keep returns.
 */
#include "replay/ReplayLibrary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// The mode is left at its default, and the tests find these flights under Mode::Normal of mission
// 2.
ReplayFile flight(ReplayFile::Outcome outcome, float clockLeft, double seconds)
{
    ReplayFile f;
    f.buildIndex = 2;
    f.outcome = outcome;
    f.clockLeft = clockLeft;
    f.flightSeconds = seconds;
    return f;
}

// Each flight replaces the last one; the best is the cleared flight with the most time left on
// the clock (the shorter one when the clocks agree), and it stays until a better one comes.
TEST(ReplayLibrary, KeepsTheLastAndTheBestFlightOfEachMission)
{
    using O = ReplayFile::Outcome;
    TempFolder dir;
    const ReplayLibrary library(dir.path());
    const auto last = library.lastFile(2, ReplayFile::Mode::Normal);
    const auto best = library.bestFile(2, ReplayFile::Mode::Normal);
    EXPECT_EQ(last.filename(), "mission2-normal-last.replay");

    struct Case {
        ReplayFile flight;
        bool becomesBest;
        float bestClock; // the best's clock afterwards; -1: no best
    };
    // The abandoned flight has the most clock left, 250, but only cleared ones compete. At an
    // equal clock of 120, 181 s loses to 180 s and 179.5 s wins.
    const Case cases[] = {
        { flight(O::Failed, 0.0f, 50.0), false, -1.0f },
        { flight(O::Cleared, 100.0f, 200.0), true, 100.0f },
        { flight(O::Abandoned, 250.0f, 20.0), false, 100.0f },
        { flight(O::Cleared, 90.0f, 210.0), false, 100.0f },
        { flight(O::Cleared, 120.0f, 180.0), true, 120.0f },
        { flight(O::Cleared, 120.0f, 181.0), false, 120.0f },
        { flight(O::Cleared, 120.0f, 179.5), true, 120.0f },
    };
    for (const Case& c : cases) {
        const ReplayLibrary::Kept kept = library.keep(c.flight);
        EXPECT_TRUE(kept.last);
        EXPECT_EQ(kept.best, c.becomesBest) << c.flight.clockLeft;
        EXPECT_EQ(kept.error, "");
        const auto readLast = ReplayFile::load(last);
        ASSERT_TRUE(readLast.ok());
        // The durations all differ, so they identify which flight the last file holds.
        EXPECT_EQ(readLast.file->flightSeconds, c.flight.flightSeconds);
        const auto readBest = library.best(2, ReplayFile::Mode::Normal);
        EXPECT_EQ(readBest.has_value(), c.bestClock >= 0.0f);
        if (readBest) {
            EXPECT_EQ(readBest->clockLeft, c.bestClock);
        }
    }
    // The clock cannot tell the two best flights at 120 apart, but the duration shows that the
    // shorter one replaced the other.
    EXPECT_EQ(ReplayFile::load(best).file->flightSeconds, 179.5);
    // Modes and missions keep their own files.
    EXPECT_FALSE(library.best(2, ReplayFile::Mode::TimeTrial).has_value());
    EXPECT_FALSE(library.best(3, ReplayFile::Mode::Normal).has_value());
}

TEST(ReplayLibrary, ABestFileThatNoLongerReadsIsReplaced)
{
    TempFolder dir;
    const ReplayLibrary library(dir.path());
    // The file stops just after the start of its header, so it cannot be decoded. It must count as
    // no best at all, or it would block every later flight.
    TempFolder::writeFile(library.bestFile(2, ReplayFile::Mode::Normal), "FGREPLAY\x01");
    EXPECT_TRUE(library.keep(flight(ReplayFile::Outcome::Cleared, 10.0f, 300.0)).best);
    EXPECT_TRUE(library.best(2, ReplayFile::Mode::Normal).has_value());
}

TEST(ReplayLibrary, WithNoFolderNothingIsKept)
{
    // An empty path means there is no folder to write to. keep still takes the flight and reports
    // that neither file was kept.
    const ReplayLibrary library({});
    const ReplayLibrary::Kept kept = library.keep(flight(ReplayFile::Outcome::Cleared, 10.0f, 300.0));
    EXPECT_FALSE(kept.last);
    EXPECT_FALSE(kept.best);
}

} // namespace
} // namespace fg
