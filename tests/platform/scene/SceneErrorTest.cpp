#include "platform/scene/SceneError.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

struct DescribeCase {
    SceneError error;
    const char* text;
};

class SceneErrorTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(SceneErrorTest, DescribesOnlyThePartsItHas)
{
    EXPECT_EQ(GetParam().error.describe(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Parts, SceneErrorTest,
    ::testing::Values(DescribeCase{{"a.json", "/A/B", "Rigidbody.mass", "expects a number"},
                          "a.json: object /A/B: field Rigidbody.mass: expects a number"},
        DescribeCase{{"a.json", "", "", "malformed JSON"}, "a.json: malformed JSON"},
        DescribeCase{{"", "", "", "no scene has build index 4"}, "no scene has build index 4"},
        DescribeCase{{"", "/A", "", "odd"}, "object /A: odd"}));

} // namespace
} // namespace fg
