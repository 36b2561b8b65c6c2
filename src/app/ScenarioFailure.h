#pragma once

#include <stdexcept>
#include <string>

namespace fg {

/// A scenario line that cannot be carried out (unknown path, type, field or command, bad
/// arguments). Thrown by the argument helpers and handlers, caught by the runner for that line
/// alone, which prints `what()` as the line's reason and goes on with the next line.
class ScenarioFailure : public std::runtime_error {
public:
    explicit ScenarioFailure(const std::string& reason)
        : std::runtime_error(reason)
    {
    }
};

} // namespace fg
