/*
 * Lets a scenario check the listener's volume: addAudioCommands registers expectVolume under
 * "volume", and the runner calls it with the line's arguments.
 */
#include "app/AudioCommands.h"

#include "app/ScenarioComparison.h"
#include "app/ScenarioFailure.h"
#include "app/ScenarioRunner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <cstdio>

namespace fg {
namespace {

using Outcome = std::optional<std::string>;

Outcome expectVolume(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(2, 3);
    const AudioSystem* audio = r.engine().service<AudioSystem>();
    if (!audio) {
        throw ScenarioFailure("no audio service");
    }
    const ScenarioComparison comparison = ScenarioComparison::parse(a.text(0));
    const bool near = comparison.op() == ScenarioComparison::Op::Near;
    // The first check only makes the operator readable; now the exact count is known: `~= 0.5 0.1`
    // needs three arguments, other operators two.
    a.require(near ? 3 : 2);
    const double tolerance = near ? a.number(2) : 0.0;
    if (tolerance < 0.0) {
        throw ScenarioFailure("a tolerance is 0 or more");
    }
    const double got = audio->listenerVolume();
    if (comparison.holds(got, a.number(1), tolerance)) {
        // No value means the expectation held; otherwise the measured volume is returned as text.
        return std::nullopt;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", got);
    return std::string(buffer);
}

} // namespace

void addAudioCommands(ScenarioRunner& runner)
{
    runner.setExpectation("volume", "expect volume OP VALUE", expectVolume);
}

} // namespace fg
