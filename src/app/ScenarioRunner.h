#pragma once

#include "app/ScenarioArgs.h"
#include "app/ScenarioParser.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace fg {

class Component;
class Engine;
class SceneObject;
struct FieldInfo;

/// Runs scenario files: one command a line that drives an engine headless and checks what came of
/// it. Commands and expectations live in two tables of name -> handler; the built-in ones are
/// added by ScenarioCommands, and a service adds its own (or replaces one that is "not available
/// yet") with `setCommand` / `setExpectation`.
///
/// Output, and nothing else, goes to the stream given: for each line that failed,
/// `FILE:LINE: TEXT: got VALUE` (an expectation that did not hold prints what it found; a line
/// that could not be carried out prints why), and at the end `N passed, M failed`, where N counts
/// the expectations that held and M the failed expectations plus the lines that could not be
/// carried out. Every frame is 1/60 s of real time.
class ScenarioRunner {
public:
    /// Carries out one line. Returns nothing when the command was carried out or the expectation
    /// held; otherwise the VALUE printed after "got" (what an expectation found, or why a command
    /// could not run). May also throw ScenarioFailure with the reason.
    using Handler = std::function<std::optional<std::string>(ScenarioRunner&, const ScenarioArgs&)>;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// Adds the built-in commands. The engine should have its services installed already.
    /// Results go to `out`; `err` gets the one line saying a scenario file cannot be read.
    ScenarioRunner(Engine& engine, std::ostream& out, std::ostream& err);

    /// `name` is the first word of the line; `usage` is shown when the arguments are wrong.
    void setCommand(std::string name, std::string usage, Handler handler);
    /// `name` is the word after `expect`.
    void setExpectation(std::string name, std::string usage, Handler handler);
    /// A command (or, with `expectation`, an expectation) that comes with later work: its lines
    /// fail as "not available yet" until a handler is set.
    void setUnavailable(std::string name, std::string usage, bool expectation = false);
    bool hasCommand(std::string_view name) const { return commands_.contains(name); }
    bool hasExpectation(std::string_view name) const { return expectations_.contains(name); }

    /// Largest scenario file read, bytes.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    /// Runs a scenario file. 0 when every expectation held and every line was carried out, 1
    /// otherwise, 2 when the file cannot be read: missing, not a regular file, or larger than
    /// kMaxFileBytes (said on stderr). A scenario with no expectation fails: it checks nothing.
    int runFile(const std::filesystem::path& file);
    /// Runs scenario text; `fileName` is what failure lines name, `folder` what relative files
    /// in the scenario resolve against. Text with no expectation runs its commands and passes,
    /// so that callers can drive the engine line by line.
    int runText(std::string_view text, const std::string& fileName, const std::filesystem::path& folder);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

    // For handlers.
    Engine& engine() const { return engine_; }
    /// A file named in the scenario, relative to the scenario's folder.
    std::filesystem::path resolveFile(const std::string& name) const;
    /// Runs `count` frames of 1/60 s.
    void runFrames(long count);
    /// The object at an absolute path; throws ScenarioFailure when there is none.
    SceneObject& object(const std::string& path) const;
    /// The first component of the registered type `typeName` on the object at `path`.
    Component& component(const std::string& path, const std::string& typeName) const;
    /// The registered field `name` of `component`'s type.
    static const FieldInfo& field(const Component& component, const std::string& name);

private:
    struct Entry {
        std::string usage;
        Handler handler;
    };
    void runLine(const ScenarioLine& line, const std::string& fileName);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Entry, std::less<>> commands_;
    std::map<std::string, Entry, std::less<>> expectations_;
    std::filesystem::path folder_;
    int passed_ = 0;
    int failed_ = 0;
    int checked_ = 0; // expectations run, whatever came of them
    bool requireExpectation_ = false; // a file with no expectation fails
};

} // namespace fg
