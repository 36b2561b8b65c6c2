#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fg {

/// One word of a scenario line. `quoted` tells `"none"` (the string) from `none` (the empty
/// reference), and `"5"` (a string) from `5` (a number).
struct ScenarioWord {
    std::string text;
    bool quoted = false;

    bool operator==(const ScenarioWord&) const = default;
};

/// One line of a scenario file that holds a command: its 1-based number, its text without the
/// comment, its words, and what is wrong with it when it could not be split (`error` non-empty).
struct ScenarioLine {
    int number = 0;
    std::string text;
    std::vector<ScenarioWord> words;
    std::string error;
};

/// Splits scenario text into lines of words.
///
/// Words are separated by spaces or tabs. A double-quoted part keeps its spaces and may hold `\"`,
/// `\\` and `\n` (a line break); quoted parts glued to plain characters join them in one word (`a"b c"` is
/// `ab c`). A `#` at the start of a word, outside quotes, starts a comment that runs to the end of the line,
/// so component paths such as `/Plane#Rigidbody` need no quotes. A quote left open is an error of
/// that line only.
class ScenarioParser {
public:
    /// Splits one line; `number` is copied into the result.
    static ScenarioLine parseLine(std::string_view text, int number);
    /// Every line that holds words or an error; blank and comment-only lines are left out.
    /// Accepts "\n" and "\r\n" line ends.
    static std::vector<ScenarioLine> parse(std::string_view text);
};

} // namespace fg
