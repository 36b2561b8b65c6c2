#include "mission/TimerScript.h"

#include <gtest/gtest.h>

#include <climits>

namespace fg {
namespace {

TEST(TimerScriptTest, ClockFieldsHaveTwoDigitsAtLeastAndTheirSign)
{
    struct Case {
        int minutes, seconds, third;
        const char* text;
    };
    const Case cases[] = {
        { 5, 0, 59, "05:00:59" },
        { 0, 0, 0, "00:00:00" },
        { 0, -1, 60, "00:-01:60" },
        { -12, 7, 100, "-12:07:100" },
        { INT_MIN, INT_MAX, 9, "-2147483648:2147483647:09" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerScript::formatClock(c.minutes, c.seconds, c.third), c.text) << c.text;
    }
}

} // namespace
} // namespace fg
