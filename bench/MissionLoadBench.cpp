// Load time of a mission scene, headless: parse the file with its prefabs, build it (with the nav
// mesh of its walking animals) and run its first frame, from a fresh store. The first argument is
// the build index; the second says where the nav mesh comes from: 0 built at load (the first run
// after an install or a change of the ground), 1 kept on disk by an earlier run (every later
// run). Target: under 200 ms each.
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/reflect/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fg::bench {
namespace {

/// A fresh folder for the nav meshes of one benchmark, removed after it.
class CacheFolder {
public:
    CacheFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fg-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~CacheFolder()
    {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::unique_ptr<Engine> makeEngine(const std::filesystem::path& navCache)
{
    auto engine = std::make_unique<Engine>();
    installServices(*engine, true);
    engine->service<Navigation>()->setCacheFolder(navCache);
    engine->scenes().setContentRoot(FG_CONTENT_DIR);
    if (engine->scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json")) {
        return nullptr;
    }
    return engine;
}

void BM_LoadMissionScene(benchmark::State& state)
{
    registerAllTypes(TypeRegistry::global());
    const int index = static_cast<int>(state.range(0));
    const bool kept = state.range(1) != 0;
    CacheFolder folder;
    std::filesystem::path cache = kept ? folder.path() : std::filesystem::path();
    if (kept) {
        // An earlier run that kept the mesh.
        auto warm = makeEngine(cache);
        if (!warm || warm->scenes().loadIndexNow(index)) {
            state.SkipWithError("the mission does not load");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = makeEngine(cache);
        if (!engine) {
            state.SkipWithError("no catalogue");
            break;
        }
        state.ResumeTiming();
        if (auto error = engine->scenes().loadIndexNow(index)) {
            state.SkipWithError(error->describe().c_str());
            break;
        }
        engine->runFrame(1.0f / 60.0f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMissionScene)
    ->ArgNames({ "index", "kept" })
    ->ArgsProduct({ { 1, 2, 3, 4, 5, 6, 7, 10, 11, 13, 17 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fg::bench

BENCHMARK_MAIN();
