/*
 * Checks and converts the words of a scenario command. The typed readers go through word(), so an
 * index past the end fails with the usage text, and a word of the wrong form fails with its own
 * text quoted.
 */
#include "app/ScenarioArgs.h"

#include "app/ScenarioFailure.h"

#include <charconv>
#include <cmath>

namespace fg {

void ScenarioArgs::require(std::size_t min, std::size_t max) const
{
    if (words_.size() < min || words_.size() > max) {
        throw ScenarioFailure("usage: " + usage_);
    }
}

const ScenarioWord& ScenarioArgs::word(std::size_t i) const
{
    if (i >= words_.size()) {
        throw ScenarioFailure("usage: " + usage_);
    }
    return words_[i];
}

int ScenarioArgs::integer(std::size_t i) const
{
    const std::string& t = text(i);
    int out = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole word must be used up: "12x" stops after 12 and is refused, as is a value too large
    // for int.
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        throw ScenarioFailure("'" + t + "' is not a whole number");
    }
    return out;
}

double ScenarioArgs::number(std::size_t i) const
{
    const std::string& t = text(i);
    double out = 0.0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(out)) {
        throw ScenarioFailure("'" + t + "' is not a number");
    }
    return out;
}

bool ScenarioArgs::boolean(std::size_t i) const
{
    const std::string& t = text(i);
    if (t == "true") {
        return true;
    }
    if (t == "false") {
        return false;
    }
    throw ScenarioFailure("'" + t + "' is not true or false");
}

std::span<const ScenarioWord> ScenarioArgs::from(std::size_t i) const
{
    // subspan past the end is undefined, so such an index gives an empty span.
    return i >= words_.size() ? std::span<const ScenarioWord>() : words_.subspan(i);
}

} // namespace fg
