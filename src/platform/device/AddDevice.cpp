/*
 * Builds the Device service and hands it to the engine, choosing the launcher by run mode.
 */
#include "platform/device/AddDevice.h"

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/device/LoggingUrlLauncher.h"

namespace fg {

Device& addDevice(Engine& engine, bool headless)
{
    // Left null for a desktop run, which makes Device create its SpawnUrlLauncher.
    std::unique_ptr<UrlLauncher> launcher;
    if (headless) {
        launcher = std::make_unique<LoggingUrlLauncher>();
    }
    return engine.addService(std::make_unique<Device>(engine, std::move(launcher)));
}

} // namespace fg
