/*
 * Registers a VirtualInput when the engine has none; a second call changes nothing.
 */
#include "platform/input/InputSetup.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"

namespace fg {

void addInput(Engine& engine)
{
    if (!engine.service<VirtualInput>()) {
        engine.addService(std::make_unique<VirtualInput>());
    }
}

} // namespace fg
