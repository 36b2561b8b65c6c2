/*
 * Runs scenario text line by line against one engine and counts the results. runFile reads the
 * file and calls runText, which resets the counters, parses the text and gives each line to
 * runLine; that looks the name up in one of two tables and calls its handler. Handlers come back
 * through the runner to find files, objects, components and fields, and those lookups throw
 * ScenarioFailure when nothing is found. A failing line is printed and counted, and the run goes
 * on. Engine state carries over from line to line and from one run to the next.
 */
#include "app/ScenarioRunner.h"

#include "app/ScenarioCommands.h"
#include "app/ScenarioFailure.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/TextFile.h"
#include "platform/reflect/TypeRegistry.h"

namespace fg {

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine)
    , out_(out)
    , err_(err)
{
    ScenarioCommands::addBuiltIns(*this);
}

// Replaces an existing entry of the same name. A command called `expect` could not be reached,
// since runLine takes that word for itself.
void ScenarioRunner::setCommand(std::string name, std::string usage, Handler handler)
{
    commands_[std::move(name)] = Entry { std::move(usage), std::move(handler) };
}

void ScenarioRunner::setExpectation(std::string name, std::string usage, Handler handler)
{
    expectations_[std::move(name)] = Entry { std::move(usage), std::move(handler) };
}

void ScenarioRunner::setUnavailable(std::string name, std::string usage, bool expectation)
{
    // Built before `name` is moved from below, and captured by value because the handler outlives
    // this call.
    std::string what = expectation ? "expect " + name : name;
    Handler handler = [what](ScenarioRunner&, const ScenarioArgs&) -> std::optional<std::string> {
        return what + " is not available yet";
    };
    if (expectation) {
        setExpectation(std::move(name), std::move(usage), std::move(handler));
    } else {
        setCommand(std::move(name), std::move(usage), std::move(handler));
    }
}

int ScenarioRunner::runFile(const std::filesystem::path& file)
{
    std::string text;
    std::string error;
    if (!TextFile::read(file, kMaxFileBytes, "the scenario size limit", text, error)) {
        err_ << file.string() << ": cannot read the scenario file: " << error << '\n';
        return 2;
    }
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent path; the current folder then serves as the base for relative
    // files.
    if (folder.empty()) {
        folder = ".";
    }
    // Switched on just for this call, so that direct calls of runText may go without an
    // expectation.
    requireExpectation_ = true;
    const int status = runText(text, file.string(), folder);
    requireExpectation_ = false;
    return status;
}

int ScenarioRunner::runText(
    std::string_view text, const std::string& fileName, const std::filesystem::path& folder)
{
    folder_ = folder;
    // The counters start afresh with each run, so passed() and failed() describe the latest one.
    passed_ = 0;
    failed_ = 0;
    checked_ = 0;
    Log::clearCaptured();
    for (const ScenarioLine& line : ScenarioParser::parse(text)) {
        runLine(line, fileName);
    }
    // A scenario file that checks nothing proves nothing: it fails rather than pass by default.
    if (requireExpectation_ && checked_ == 0) {
        ++failed_;
        out_ << fileName << ": the scenario checks nothing (it has no expect line)\n";
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    return failed_ == 0 ? 0 : 1;
}

void ScenarioRunner::runLine(const ScenarioLine& line, const std::string& fileName)
{
    bool isExpectation = false;
    std::optional<std::string> outcome;
    try {
        if (!line.error.empty()) {
            throw ScenarioFailure(line.error);
        }
        std::span<const ScenarioWord> words(line.words);
        const std::map<std::string, Entry, std::less<>>* table = &commands_;
        // There is a first word here: the parser drops lines that have neither words nor an error,
        // and an error has been thrown just above.
        std::string_view name = words[0].text;
        std::size_t first = 1;
        if (name == "expect") {
            isExpectation = true;
            // Counted before anything can fail, so a misspelt or incomplete expectation still
            // counts as one, and the file is not also reported as checking nothing.
            ++checked_;
            if (words.size() < 2) {
                throw ScenarioFailure("expect needs what to check, e.g. expect scene == 1");
            }
            table = &expectations_;
            name = words[1].text;
            first = 2;
        }
        auto it = table->find(name);
        if (it == table->end()) {
            throw ScenarioFailure(std::string(isExpectation ? "unknown expectation '" : "unknown command '")
                + std::string(name) + "'");
        }
        ScenarioArgs args(words.subspan(first), it->second.usage);
        outcome = it->second.handler(*this, args);
    } catch (const ScenarioFailure& failure) {
        outcome = failure.what();
    } catch (const std::exception& error) {
        // A component that throws must not end the run; the line fails with what it said.
        outcome = std::string("error: ") + error.what();
    }

    if (!outcome) {
        // Commands that succeed are not counted, so the total passed is a number of expectations.
        if (isExpectation) {
            ++passed_;
        }
        return;
    }
    ++failed_;
    // The line is quoted as the file has it, control characters written out like those of the outcome.
    out_ << PrintableText::escape(fileName) << ':' << line.number << ": " << PrintableText::escape(line.text)
         << ": got " << PrintableText::escape(*outcome) << '\n';
}

std::filesystem::path ScenarioRunner::resolveFile(const std::string& name) const
{
    std::filesystem::path path(name);
    // The normalising works on the text of the path alone: folder `a/b` and name `../c` give
    // `a/c`, whether or not the file exists.
    return path.is_absolute() ? path : (folder_ / path).lexically_normal();
}

void ScenarioRunner::runFrames(long count)
{
    for (long i = 0; i < count; ++i) {
        engine_.runFrame(kFrameSeconds);
    }
}

SceneObject& ScenarioRunner::object(const std::string& path) const
{
    if (path.empty() || path[0] != '/') {
        throw ScenarioFailure("'" + path + "' is not an object path (it starts with /)");
    }
    SceneObject* found = engine_.world().find(path);
    if (!found) {
        throw ScenarioFailure("no object at " + path);
    }
    return *found;
}

// The type is looked up before the object, so a misspelt type is reported even when the path is
// wrong as well.
Component& ScenarioRunner::component(const std::string& path, const std::string& typeName) const
{
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) {
        throw ScenarioFailure("no component type '" + typeName + "' is registered");
    }
    SceneObject& target = object(path);
    Component* found = target.getComponent(*type);
    if (!found) {
        throw ScenarioFailure(path + " has no " + typeName);
    }
    return *found;
}

const FieldInfo& ScenarioRunner::field(const Component& component, const std::string& name)
{
    const FieldInfo* found = component.type().field(name);
    if (!found) {
        throw ScenarioFailure(component.type().name + " has no field '" + name + "'");
    }
    return *found;
}

} // namespace fg
