// Feeds arbitrary bytes to the scene parser as a scene file beside the scene fixtures (so that their
// prefabs can be placed), with every engine and game component type registered plus the loader's
// test types, and builds whatever parses into a world. Nothing may crash, leak or trip a sanitizer;
// every bad input must come back as a SceneError.
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/scene/TestMarker.h"
#include "tests/platform/scene/TestProbe.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

fg::Engine& engine()
{
    static fg::Engine* instance = [] {
        fg::Log::setStderr(false);
        fg::registerAllTypes(fg::TypeRegistry::global());
        fg::TypeRegistry::global().add<fg::test::TestProbe>();
        fg::TypeRegistry::global().add<fg::test::TestMarker>();
        return new fg::Engine();
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fg::Engine& e = engine();
    const fg::SceneLoader loader(e, FG_SCENE_FIXTURES);
    auto result = loader.parseText(
        std::string_view(reinterpret_cast<const char*>(data), size), FG_SCENE_FIXTURES "/fuzz_input.json");
    if (auto* document = std::get_if<std::unique_ptr<fg::SceneDocument>>(&result)) {
        loader.instantiate(**document);
        e.world().clearScene();
        fg::Log::clearCaptured();
    }
    return 0;
}
