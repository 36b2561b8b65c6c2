#pragma once

#include "app/ScenarioParser.h"

#include <span>
#include <string>
#include <string_view>

namespace fg {

/// The words of one scenario command after its name, with typed readers. Every reader throws
/// ScenarioFailure naming the word and what was expected, so that a handler reads its arguments
/// in a line each and a malformed line fails with a clear reason.
class ScenarioArgs {
public:
    ScenarioArgs(std::span<const ScenarioWord> words, std::string usage)
        : words_(words)
        , usage_(std::move(usage))
    {
    }

    std::size_t size() const { return words_.size(); }
    const std::string& usage() const { return usage_; }
    /// Fails with the command's usage unless there are `min` to `max` words.
    void require(std::size_t min, std::size_t max) const;
    void require(std::size_t count) const { require(count, count); }

    const ScenarioWord& word(std::size_t i) const;
    const std::string& text(std::size_t i) const { return word(i).text; }
    /// A whole number (32 bits).
    int integer(std::size_t i) const;
    /// A finite number.
    double number(std::size_t i) const;
    /// `true` or `false`.
    bool boolean(std::size_t i) const;
    /// The words from `i` on.
    std::span<const ScenarioWord> from(std::size_t i) const;

private:
    std::span<const ScenarioWord> words_;
    std::string usage_;
};

} // namespace fg
