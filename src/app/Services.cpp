#include "app/Services.h"

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

namespace fg {

// One line per service as it lands, e.g. `addPhysics(engine);`. Order matters: input first,
// then physics, UI, audio, and rendering last.
void installServices(Engine& engine)
{
    (void)engine;
}

// One line per command a service brings, e.g.
// `runner.setCommand("axis", "axis NAME VALUE", axisHandler);`.
void installScenarioCommands(ScenarioRunner& runner)
{
    (void)runner;
}

} // namespace fg
