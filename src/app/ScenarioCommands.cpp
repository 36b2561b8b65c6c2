/*
 * Handlers behind the scenario language: one group drives the engine (load scenes, run frames,
 * write fields, call operations), the other compares engine state with what the scenario wants.
 * They share one return convention: an empty Outcome means the line was carried out or held, and a
 * string is what the runner prints after "got". Arguments that make no sense are thrown as
 * ScenarioFailure instead, which the runner turns into the same kind of failed line. A handler
 * checks its word count before it reads words by index. Nothing is kept here between lines; state
 * lives in the engine, the captured log and the runner, and addBuiltIns ties names to handlers.
 */
#include "app/ScenarioCommands.h"

#include "app/ScenarioComparison.h"
#include "app/ScenarioFailure.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioValues.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace fg {
namespace {

using Outcome = std::optional<std::string>;

// Formats a number for messages with six significant digits, which hides float noise: 0.1f widened
// to double is 0.100000001490116 and prints as "0.1". Large values go to exponent form, so 1234567
// prints as "1.23457e+06". It is for display; comparisons use the unrounded values.
std::string number(double value)
{
    if (std::fabs(value) < 5e-5) {
        value = 0.0; // no "-0" or "1e-07" for what is zero to the eye
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string vector3(const glm::vec3& v)
{
    return number(v.x) + " " + number(v.y) + " " + number(v.z);
}

/// "OP VALUE" or "~= VALUE TOLERANCE" from word `i` on, the last words of the line.
struct NumberCheck {
    ScenarioComparison comparison;
    double want;
    double tolerance;

    // The word at `i` must exist, so callers check their own word count first. The operator is
    // read before the exact count is settled, because `~=` takes one word more than the others:
    // with `i` = 0, `== 1` needs 2 words and `~= 1 0.01` needs 3.
    static NumberCheck read(const ScenarioArgs& args, std::size_t i)
    {
        ScenarioComparison comparison = ScenarioComparison::parse(args.text(i));
        const bool near = comparison.op() == ScenarioComparison::Op::Near;
        args.require(i + (near ? 3 : 2));
        const double tolerance = near ? args.number(i + 2) : 0.0;
        // A negative tolerance could not hold even for equal numbers, since |got - want| is at
        // least 0. It is reported as a mistake in the line rather than as a failed check.
        if (tolerance < 0.0) {
            throw ScenarioFailure("a tolerance is 0 or more");
        }
        return { comparison, args.number(i + 1), tolerance };
    }
    bool holds(double got) const { return comparison.holds(got, want, tolerance); }
};

// ---- Driving the game ----------------------------------------------------------------------

Outcome catalogue(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2);
    const int index = a.integer(0);
    // loadFile uses -1 to mean "not in the catalogue", so negative indices are kept out of the
    // map.
    if (index < 0) {
        throw ScenarioFailure("a build index is 0 or more");
    }
    r.engine().scenes().mapIndex(index, r.resolveFile(a.text(1)));
    return {};
}

// A load error comes back as the outcome, and no frame is run in that case. After a successful
// load one frame runs before the next scenario line, so what follows sees a scene that has been
// through a frame.
Outcome load(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    if (auto error = r.engine().scenes().loadIndexNow(a.integer(0))) {
        return error->describe();
    }
    r.runFrames(1);
    return {};
}

Outcome loadFile(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    const std::filesystem::path file = r.resolveFile(a.text(0));
    // A file the catalogue lists runs under its build index, as it would when loaded by index.
    int index = -1;
    std::error_code ec;
    // Compares by file identity, not by spelling, so a relative path and an absolute one to the
    // same file match. With `ec` passed, an entry whose file is missing counts as no match instead
    // of throwing. The first match wins if a file is listed under several indices, and `index`
    // stays -1 if none matches.
    for (const auto& [i, path] : r.engine().scenes().catalogue()) {
        if (std::filesystem::equivalent(path, file, ec)) {
            index = i;
            break;
        }
    }
    if (auto error = r.engine().scenes().loadFileNow(file, index)) {
        return error->describe();
    }
    r.runFrames(1);
    return {};
}

Outcome frames(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    const int count = a.integer(0);
    // Zero is accepted and runs nothing. A negative count would also run nothing in runFrames, so
    // it is refused here to make the slip visible.
    if (count < 0) {
        throw ScenarioFailure("a number of frames is 0 or more");
    }
    r.runFrames(count);
    return {};
}

Outcome wait(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    const double seconds = a.number(0);
    // The limit also bounds the frame count: 1.0e7 seconds is about 6e8 frames, which still fits a
    // 32-bit long in the cast below.
    constexpr double kLongest = 1.0e7; // about four months of game time
    if (seconds < 0.0 || seconds > kLongest) {
        throw ScenarioFailure("a wait is from 0 to " + number(kLongest) + " seconds");
    }
    // The frame that reaches SECONDS is the last; a small slack keeps 0.5 s at 30 frames.
    r.runFrames(static_cast<long>(std::ceil(seconds / ScenarioRunner::kFrameSeconds - 1e-6)));
    return {};
}

// A preference key named in a scenario; "" is a slip (a quote pair left empty), never a key.
const std::string& prefKey(const ScenarioArgs& a, std::size_t i)
{
    const std::string& key = a.text(i);
    if (key.empty()) {
        throw ScenarioFailure("a preference key cannot be empty");
    }
    return key;
}

// The first count check covers both forms; each form then asks for its own exact count, so `prefs
// clear x` and `prefs set KEY` fail even though 2 words are within 1 to 3. An unknown first word
// ends in the usage message.
Outcome prefs(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1, 3);
    if (a.text(0) == "clear") {
        a.require(1);
        r.engine().prefs().deleteAll();
        return {};
    }
    if (a.text(0) == "set") {
        a.require(3);
        r.engine().prefs().setInt(prefKey(a, 1), a.integer(2));
        return {};
    }
    throw ScenarioFailure("usage: " + a.usage());
}

// Looks up an operation by name on the component's registered type and calls it. The range 3 to 4
// only bounds the line; whether the fourth word must be there or must be absent depends on the
// operation, so that is checked once the operation is known.
Outcome call(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(3, 4);
    Component& c = r.component(a.text(0), a.text(1));
    const OperationInfo* op = c.type().operation(a.text(2));
    if (!op) {
        throw ScenarioFailure(c.type().name + " has no operation '" + a.text(2) + "'");
    }
    if (op->takesInt && a.size() != 4) {
        throw ScenarioFailure(op->name + " takes an int");
    }
    if (!op->takesInt && a.size() != 3) {
        throw ScenarioFailure(op->name + " takes no argument");
    }
    // Operations share one call signature with an int, so those that take no argument are handed
    // 0.
    op->call(c, op->takesInt ? a.integer(3) : 0);
    return {};
}

Outcome set(ScenarioRunner& r, const ScenarioArgs& a)
{
    // Sets a minimum, not an exact count: a value may span several words, as a vector does, and
    // what comes after the field name is left for the value parser to judge.
    if (a.size() < 4) {
        a.require(4);
    }
    Component& c = r.component(a.text(0), a.text(1));
    const FieldInfo& field = ScenarioRunner::field(c, a.text(2));
    // The field has to be found first, because its type decides how the remaining words are read.
    const Value value = ScenarioValues::parse(r.engine(), field, a.from(3));
    // A value can parse well and still be turned down by the field's setter. Reporting that keeps
    // the scenario from going on as if the write had happened.
    if (!field.set(c, value)) {
        throw ScenarioFailure(field.name + " refused " + ScenarioValues::toText(field, value));
    }
    return {};
}

Outcome activate(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2);
    r.object(a.text(0)).setActive(a.boolean(1));
    return {};
}

// `clear` is the one form accepted. It moves the starting point for `expect log` and `expect
// no-log`, which look at the lines captured since the last clear; the runner also clears once at
// the start of a run.
Outcome log(ScenarioRunner&, const ScenarioArgs& a)
{
    a.require(1);
    if (a.text(0) != "clear") {
        throw ScenarioFailure("usage: " + a.usage());
    }
    Log::clearCaptured();
    return {};
}

// ---- Expectations --------------------------------------------------------------------------

Outcome expectPrefs(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(3, 4);
    // Reads from word 1, after the key. The range 3 to 4 above leaves room for a tolerance, and
    // this call then insists on the exact count for the operator given.
    const NumberCheck check = NumberCheck::read(a, 1);
    const int got = r.engine().prefs().getInt(prefKey(a, 0));
    return check.holds(got) ? Outcome() : std::to_string(got);
}

Outcome expectPrefsPresent(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    const Preferences& p = r.engine().prefs();
    return p.hasKey(prefKey(a, 0)) ? Outcome() : Outcome("absent");
}

Outcome expectPrefsAbsent(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(1);
    const Preferences& p = r.engine().prefs();
    // When the key is there after all, its integer value is reported too, which helps to tell what
    // wrote it.
    return p.hasKey(prefKey(a, 0)) ? Outcome("present with " + std::to_string(p.getInt(a.text(0))))
                                   : Outcome();
}

// Compares a registered field with a value read by the field's own type. The steps depend on each
// other: the operator decides whether the last word is a tolerance, that word must be taken off
// before the value is parsed, and the parsed value is then compared with what the field holds now.
Outcome expectField(ScenarioRunner& r, const ScenarioArgs& a)
{
    if (a.size() < 5) {
        a.require(5);
    }
    const Component& c = r.component(a.text(0), a.text(1));
    const FieldInfo& field = ScenarioRunner::field(c, a.text(2));
    const ScenarioComparison comparison = ScenarioComparison::parse(a.text(3));
    std::span<const ScenarioWord> valueWords = a.from(4);
    double tolerance = 0.0;
    if (comparison.op() == ScenarioComparison::Op::Near) {
        // The count check above guarantees one word after the operator; `~=` needs at least two, a
        // value and its tolerance.
        if (valueWords.size() < 2) {
            throw ScenarioFailure("usage: expect field PATH TYPE FIELD ~= VALUE TOLERANCE");
        }
        // The last word is wrapped in its own ScenarioArgs so that it is read like other numeric
        // arguments, with the usage text of the whole line. For `~= 1 2 3 0.01` the tolerance is
        // 0.01, and the words left below for the value are `1 2 3`.
        tolerance = ScenarioArgs(valueWords.last(1), a.usage()).number(0);
        if (tolerance < 0.0) {
            throw ScenarioFailure("a tolerance is 0 or more");
        }
        valueWords = valueWords.first(valueWords.size() - 1);
    }
    const Value want = ScenarioValues::parse(r.engine(), field, valueWords);
    const Value got = field.get(c);
    return ScenarioValues::compare(field, got, comparison, want, tolerance)
        ? Outcome()
        : ScenarioValues::toText(field, got);
}

Outcome expectActive(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2);
    const bool got = r.object(a.text(0)).activeSelf();
    return got == a.boolean(1) ? Outcome() : Outcome(got ? "true" : "false");
}

Outcome expectEnabled(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(3);
    const Component& c = r.component(a.text(0), a.text(1));
    // A component that is not a Behaviour has no switch to test, so the line fails with that
    // reason instead of comparing a meaningless flag.
    if (!c.type().isA(typeOf<Behaviour>())) {
        throw ScenarioFailure(a.text(1) + " has no enabled switch (it is not a Behaviour)");
    }
    const bool got = c.enabled();
    return got == a.boolean(2) ? Outcome() : Outcome(got ? "true" : "false");
}

Outcome expectText(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2);
    // Asked before the component lookup, which would also fail on an unregistered type, so that
    // the message says the type is not there yet rather than suggesting a misspelt name.
    if (!TypeRegistry::global().find("Text")) {
        throw ScenarioFailure("no component type 'Text' is registered yet");
    }
    const Component& c = r.component(a.text(0), "Text");
    const Value got = ScenarioRunner::field(c, "text").get(c);
    const std::string* text = got.as<std::string>();
    // The field is found by name alone, so its value may hold another type; the typed access then
    // gives null, which must not be dereferenced below.
    if (!text) {
        throw ScenarioFailure("Text.text is not a string");
    }
    return *text == a.text(1) ? Outcome() : Outcome(ScenarioValues::quote(*text));
}

Outcome expectTimescale(ScenarioRunner& r, const ScenarioArgs& a)
{
    // Two or three words pass here, but NumberCheck::read narrows this by operator: `== 1 0.1`
    // gets through this check and fails in that one.
    a.require(2, 3);
    const double got = r.engine().time().timeScale();
    return NumberCheck::read(a, 0).holds(got) ? Outcome() : number(got);
}

Outcome expectScene(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2, 3);
    const int got = r.engine().scenes().activeSceneIndex();
    return NumberCheck::read(a, 0).holds(got) ? Outcome() : std::to_string(got);
}

Outcome expectPosition(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(5);
    const glm::vec3 got = r.object(a.text(0)).transform().position();
    const glm::dvec3 want(a.number(1), a.number(2), a.number(3));
    const double tolerance = a.number(4);
    // Each axis is tested on its own, so the tolerance describes a box and not a distance: with
    // tolerance 0.1, an offset of 0.09 on all three axes holds although the point is about 0.156
    // away. The wanted numbers stay double while the position is float, so 0.1 against a stored
    // 0.1f differs by about 1.5e-9 and would not hold with tolerance 0.
    const bool held = std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance
        && std::fabs(got.z - want.z) <= tolerance;
    return held ? Outcome() : vector3(got);
}

// Compares rotations by the angle between them and not by their Euler angles, because different
// Euler triples can describe the same rotation. DEGREES is therefore one limit for the whole
// rotation, not one for each axis.
Outcome expectRotation(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(5);
    const Transform& t = r.object(a.text(0)).transform();
    const glm::vec3 wantEuler(
        static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), static_cast<float>(a.number(3)));
    const double degrees = a.number(4);
    // The angle between two rotations: 2 acos |q1 . q2| (either sign of a quaternion is the same rotation).
    const glm::quat got = t.rotation();
    const double dot = std::fabs(static_cast<double>(glm::dot(got, Transform::quatFromEuler(wantEuler))));
    // Rounding can push the dot product of two equal rotations slightly above 1, where acos gives
    // NaN and the check would fail, hence the cap. For two rotations 90 degrees apart the dot
    // product is about 0.7071, its acos is 45 degrees, and doubling gives 90.
    const double angle = 2.0 * std::acos(std::min(1.0, dot)) * 180.0 / std::numbers::pi;
    if (angle <= degrees) {
        return {};
    }
    // The angle is shown to a hundredth of a degree: 12.3456 becomes 1234.56, rounds to 1235 and
    // prints as 12.35. The comparison above used the unrounded angle.
    return vector3(t.eulerAngles()) + " (" + number(std::round(angle * 100.0) / 100.0) + " degrees away)";
}

Outcome expectLog(ScenarioRunner&, const ScenarioArgs& a)
{
    a.require(1);
    return Log::capturedContains(a.text(0)) ? Outcome() : Outcome("no such log line");
}

Outcome expectNoLog(ScenarioRunner&, const ScenarioArgs& a)
{
    a.require(1);
    // Searches the captured lines itself, by substring, so that the first line that should not be
    // there can be quoted in the failure.
    for (const std::string& line : Log::captured()) {
        if (line.find(a.text(0)) != std::string::npos) {
            return ScenarioValues::quote(line);
        }
    }
    return {};
}

} // namespace

// Registration only fills the runner's tables and runs nothing. Setting a name again replaces its
// entry, so a service that brings its own handler must register after this has run.
void ScenarioCommands::addBuiltIns(ScenarioRunner& r)
{
    r.setCommand("catalogue", "catalogue INDEX FILE", catalogue);
    r.setCommand("load", "load INDEX", load);
    r.setCommand("load-file", "load-file FILE", loadFile);
    r.setCommand("frames", "frames N", frames);
    r.setCommand("wait", "wait SECONDS", wait);
    r.setCommand("prefs", "prefs clear | prefs set KEY INT", prefs);
    r.setCommand("call", "call PATH TYPE OP [INT]", call);
    r.setCommand("set", "set PATH TYPE FIELD VALUE", set);
    r.setCommand("activate", "activate PATH true|false", activate);
    r.setCommand("app-pause", "app-pause", [](ScenarioRunner& runner, const ScenarioArgs& a) -> Outcome {
        a.require(0);
        runner.engine().setApplicationPaused(true);
        return {};
    });
    r.setCommand("app-resume", "app-resume", [](ScenarioRunner& runner, const ScenarioArgs& a) -> Outcome {
        a.require(0);
        runner.engine().setApplicationPaused(false);
        return {};
    });
    r.setCommand("log", "log clear", log);

    // Expectations have a table of their own, which is why `prefs` and `log` can be both a command
    // and an expectation.
    r.setExpectation("prefs", "expect prefs KEY OP INT", expectPrefs);
    r.setExpectation("prefs-present", "expect prefs-present KEY", expectPrefsPresent);
    r.setExpectation("prefs-absent", "expect prefs-absent KEY", expectPrefsAbsent);
    r.setExpectation("field", "expect field PATH TYPE FIELD OP VALUE", expectField);
    r.setExpectation("active", "expect active PATH true|false", expectActive);
    r.setExpectation("enabled", "expect enabled PATH TYPE true|false", expectEnabled);
    r.setExpectation("text", "expect text PATH \"TEXT\"", expectText);
    r.setExpectation("timescale", "expect timescale OP VALUE", expectTimescale);
    r.setExpectation("scene", "expect scene OP INDEX", expectScene);
    r.setExpectation("position", "expect position PATH X Y Z TOLERANCE", expectPosition);
    r.setExpectation("rotation", "expect rotation PATH EX EY EZ DEGREES", expectRotation);
    r.setExpectation("log", "expect log \"TEXT\"", expectLog);
    r.setExpectation("no-log", "expect no-log \"TEXT\"", expectNoLog);

    // These need services that come with later work; installScenarioCommands replaces them.
    r.setUnavailable("axis", "axis NAME VALUE");
    r.setUnavailable("key", "key escape|0..9");
    r.setUnavailable("press", "press PATH");
    r.setUnavailable("scroll", "scroll PATH VALUE");
    r.setUnavailable("move", "move PATH X Y Z [EX EY EZ]");
    r.setUnavailable("velocity", "velocity PATH X Y Z");
    r.setUnavailable("autopilot", "autopilot on|off");
    // The last argument puts this entry among the expectations; the others above are commands.
    r.setUnavailable("volume", "expect volume OP VALUE", true);
}

} // namespace fg
