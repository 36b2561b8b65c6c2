// Parse and build time of a 2,000-object scene file (200 roots with 9 children each, three
// components per object, a third of the fields references). Target: parse + build under 50 ms.
#include "platform/core/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace fg::bench {

// Times how long a generated JSON scene takes to parse, and to parse and build. Three small
// component types cover plain numbers, a vector, a colour, an enum, a list and references, and
// each gives its field names to the loader through its reflect function. The scene is written to a
// temporary file on first use and then shared by both benchmarks, which register the types before
// they parse it. The names in the generated JSON have to match those given in the reflect
// functions.
class BenchMover : public Behaviour {
public:
    float speed = 1.0f;
    glm::vec3 axis { 0.0f, 1.0f, 0.0f };
    ObjectRef target;
    static void reflect(TypeBuilder<BenchMover>& t);
};

inline void BenchMover::reflect(TypeBuilder<BenchMover>& t)
{
    t.name("BenchMover").base<Behaviour>();
    t.field("speed", &BenchMover::speed);
    t.field("axis", &BenchMover::axis);
    t.field("target", &BenchMover::target);
}

class BenchLabel : public Behaviour {
public:
    enum class Align { Left, Centre, Right };
    std::string text;
    Color color { 1.0f };
    Align align = Align::Left;
    // Filled from the same kind of path as BenchMover::target, but refers to the BenchMover on
    // that object, not to the object itself.
    ComponentRef<BenchMover> mover;
    static void reflect(TypeBuilder<BenchLabel>& t);
};

inline void BenchLabel::reflect(TypeBuilder<BenchLabel>& t)
{
    t.name("BenchLabel").base<Behaviour>();
    t.field("text", &BenchLabel::text);
    t.field("color", &BenchLabel::color);
    // The names stand in the order of the enumerators; the scene file stores the name, "Centre",
    // not a number.
    t.field("align", &BenchLabel::align, { "Left", "Centre", "Right" });
    t.field("mover", &BenchLabel::mover);
}

class BenchMarker : public Component {
public:
    int id = 0;
    std::vector<int> tags;
    static void reflect(TypeBuilder<BenchMarker>& t);
};

inline void BenchMarker::reflect(TypeBuilder<BenchMarker>& t)
{
    t.name("BenchMarker").base<Component>();
    t.field("id", &BenchMarker::id);
    t.field("tags", &BenchMarker::tags);
}

namespace {

nlohmann::json components(const std::string& path, int i)
{
    // The path serves both references and is always a group root, which carries a BenchMover of
    // its own. For i = 9 the speed is 4.5 and the tags are 9 and 10.
    return { { { "type", "BenchMover" }, { "speed", i * 0.5 }, { "axis", { 0, 1, 0 } }, { "target", path } },
        { { "type", "BenchLabel" }, { "text", "object " + std::to_string(i) },
            { "color", { 1, 0.5, 0.25, 1 } }, { "align", "Centre" }, { "mover", path } },
        { { "type", "BenchMarker" }, { "id", i }, { "tags", { i, i + 1 } } } };
}

/// Writes the scene once, to a temporary file.
const std::filesystem::path& sceneFile()
{
    static const std::filesystem::path file = [] {
        nlohmann::json objects = nlohmann::json::array();
        // Runs on across groups, children before their root: group 0 gives 0 to 8 to its items and
        // 9 to itself, group 1 starts at 10, and the last root gets 1999.
        int n = 0;
        for (int r = 0; r < 200; ++r) {
            const std::string root = "/Group" + std::to_string(r);
            nlohmann::json children = nlohmann::json::array();
            for (int c = 0; c < 9; ++c) {
                children.push_back({ { "name", "Item" + std::to_string(c) }, { "position", { c, r, 0 } },
                    { "rotation", { 0, c * 10, 0 } }, { "components", components(root, n++) } });
            }
            objects.push_back({ { "name", "Group" + std::to_string(r) }, { "tag", "Group" },
                { "components", components(root, n++) }, { "children", children } });
        }
        auto path = std::filesystem::temp_directory_path() / "fg_scene_load_bench.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a parser can open it.
        std::ofstream(path) << nlohmann::json { { "name", "Bench" }, { "objects", objects } }.dump(1);
        return path;
    }();
    return file;
}

void registerTypes()
{
    // Both benchmarks call this each time they are run, so the same types are added repeatedly.
    TypeRegistry::global().add<BenchMover>();
    TypeRegistry::global().add<BenchLabel>();
    TypeRegistry::global().add<BenchMarker>();
}

void BM_ParseScene(benchmark::State& state)
{
    registerTypes();
    Engine engine;
    SceneLoader loader(engine, {});
    for (auto _ : state) {
        auto result = loader.parseFile(sceneFile());
        if (!std::holds_alternative<std::unique_ptr<SceneDocument>>(result)) {
            state.SkipWithError(std::get<SceneError>(result).describe().c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ParseScene)->Unit(benchmark::kMillisecond);

void BM_ParseAndBuildScene(benchmark::State& state)
{
    registerTypes();
    for (auto _ : state) {
        state.PauseTiming();
        // A new engine for each iteration keeps objects from earlier builds out of the count
        // below; creating it is not timed.
        auto engine = std::make_unique<Engine>();
        SceneLoader loader(*engine, {});
        state.ResumeTiming();
        auto result = loader.parseFile(sceneFile());
        if (!std::holds_alternative<std::unique_ptr<SceneDocument>>(result)) {
            state.SkipWithError(std::get<SceneError>(result).describe().c_str());
            break;
        }
        loader.instantiate(*std::get<std::unique_ptr<SceneDocument>>(result));
        state.PauseTiming();
        // 200 roots plus 200 x 9 children.
        if (engine->world().objectCount() != 2000) {
            state.SkipWithError("the scene did not build 2,000 objects");
        }
        // Destroyed while the clock is stopped, so tearing down the world is not counted as build
        // time.
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseAndBuildScene)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fg::bench

BENCHMARK_MAIN();
