/*
 * Turns a command line into one run of the game and an exit status. App::run refuses bad option
 * combinations first, then fills the type registry and passes control to one mode function: bake,
 * replay, scenario, headless or windowed. That function owns its Engine as a local, installs the
 * services, lets setUpContent find the scenes and then drives the frames or scene loads. Modes
 * with a log file open it before the engine exists and close it as their last step, also when the
 * content is missing.
 */
#include "app/App.h"

#include "app/Autopilot.h"
#include "app/ContentFolder.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/ScenarioRunner.h"
#include "app/Services.h"
#include "app/SpectatorReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PreferencesFactory.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/NoticeBoard.h"
#include "platform/window/WindowRunner.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <memory>

namespace fg {
namespace {

constexpr int kMallocArenas = 2;

} // namespace

int App::main(int argc, const char* const* argv)
{
    // glibc gives threads arenas of their own (up to eight per core). What the loader threads and
    // the GL driver's threads free stays in theirs, megabytes the process never uses again; two
    // arenas keep that small, and the threads rarely allocate at the same moment.
    mallopt(M_ARENA_MAX, kMallocArenas);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return run(args, std::cout, std::cerr);
}

// The refusals below return 2 before the registry is filled or an engine, store or log file is
// opened, so a rejected command line leaves nothing behind.
int App::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const CommandLine::Result line = CommandLine::parse(args);
    if (!line.ok()) {
        err << "flightgame: " << line.error << '\n';
        return 2;
    }
    const AppOptions& options = line.options;
    if (options.help) {
        out << CommandLine::usage();
        return 0;
    }
    if (const std::string conflict = CommandLine::conflict(options); !conflict.empty()) {
        err << "flightgame: " << conflict << '\n';
        return 2;
    }
    if (options.prefsGiven && options.prefs != PreferencesFactory::kMemoryOption) {
        // A device or a FIFO is no database: SQLite would leave its journal files beside it.
        std::error_code ec;
        const auto status = std::filesystem::status(options.prefs, ec);
        // A path that does not exist yet passes, so a new store can be named; a directory is
        // refused like a device. status() follows symbolic links, so a link to a regular file
        // passes too.
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            err << "flightgame: --prefs: " << options.prefs << " is not a regular file\n";
            return 2;
        }
    }
    if (!options.screenshot.empty() && (options.headless || !options.seconds)) {
        err << "flightgame: --screenshot needs the window and --seconds (the picture is the last frame)\n";
        return 2;
    }
    if (options.benchFrames > 0 && (options.headless || !options.scenario.empty())) {
        err << "flightgame: --bench-frames measures drawn frames and needs the window\n";
        return 2;
    }
    registerAllTypes(TypeRegistry::global());
    // The first match wins, so the order matters: replay is tested before headless because
    // runReplay handles both the windowed and the headless form itself.
    if (!options.bakeNavmesh.empty()) {
        return runBake(options, out, err);
    }
    if (!options.replay.empty()) {
        return runReplay(options, out, err);
    }
    if (!options.scenario.empty()) {
        return runScenario(options, out, err);
    }
    if (options.headless) {
        return runHeadless(options, out, err);
    }
    return runWindowed(options, out, err);
}

int App::runWindowed(const AppOptions& options, std::ostream& out, std::ostream& err)
{
    openLogFile();
    Engine engine;
    std::string notice;
    // The store is chosen before installServices, so a service that reads preferences during its
    // installation already meets the right one. The notice has to wait until afterwards, because
    // postNotice looks up the NoticeBoard among the services.
    engine.setPreferences(PreferencesFactory::open(options.prefs, notice));
    installServices(engine, false);
    postNotice(engine, notice);
    if (options.autopilot) {
        Autopilot::install(engine).setEnabled(true);
    }
    ReplayRecorder& recorder = ReplayRecorder::install(engine, replayFolder(options));
    ReplayPlayer::install(engine);
    // Stays 2 when setUpContent fails, so that path still reaches the closing steps below instead
    // of returning early.
    int status = 2;
    if (setUpContent(engine, options, true, err)) {
        WindowRunOptions window;
        window.scene = options.scene;
        window.seconds = options.seconds;
        window.screenshot = options.screenshot;
        window.quality = options.quality;
        window.benchFrames = options.benchFrames;
        window.window.fullscreen = options.fullscreen;
        WindowRunner runner(engine, out, err);
        status = runner.run(window);
    }
    // Finished while the engine still lives and the log file is still open; the engine, a local,
    // is destroyed only after closeFile.
    recorder.finish();
    Log::closeFile();
    return status;
}

int App::runScenario(const AppOptions& options, std::ostream& out, std::ostream& err)
{
    // Scenarios always start from an empty store in memory (the engine's default) and log to
    // stderr only, so that runs never touch the player's files.
    Engine engine;
    installServices(engine, true);
    // With `required` false this fails only for a --content that was given and cannot be resolved;
    // a missing or unreadable catalogue does not stop a scenario.
    if (!setUpContent(engine, options, false, err)) {
        return 2;
    }
    ScenarioRunner runner(engine, out, err);
    installScenarioCommands(runner);
    return runner.runFile(options.scenario);
}

// Follows the same order of steps as runWindowed, but installs the services in their headless form
// and steps the engine through HeadlessRunner.
int App::runHeadless(const AppOptions& options, std::ostream& out, std::ostream& err)
{
    openLogFile();
    Engine engine;
    std::string notice;
    engine.setPreferences(PreferencesFactory::open(options.prefs, notice));
    installServices(engine, true);
    postNotice(engine, notice);
    if (options.autopilot) {
        // A flight nobody watches: report it, and end the run once its outcome is in.
        Autopilot::install(engine).setEnabled(true);
        engine.addService(std::make_unique<SpectatorReport>(engine, out, true));
    }
    ReplayRecorder& recorder = ReplayRecorder::install(engine, replayFolder(options));
    ReplayPlayer::install(engine);
    int status = 2;
    if (setUpContent(engine, options, true, err)) {
        HeadlessRunner runner(engine);
        status = runner.run(options.scene, options.seconds);
    }
    recorder.finish();
    Log::closeFile();
    return status;
}

int App::runBake(const AppOptions& options, std::ostream& out, std::ostream& err)
{
    // Headless, with a store in memory and no log file: a bake touches nothing but its folder.
    const std::filesystem::path folder = options.bakeNavmesh;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories reports no error for a folder that already exists, so success is judged
    // by the error code and by what is at the path afterwards, not by its return value.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        err << "flightgame: --bake-navmesh: cannot make the folder " << folder.string() << '\n';
        return 2;
    }
    Engine engine;
    installServices(engine, true);
    Navigation& navigation = *engine.service<Navigation>();
    navigation.setBakedFolder({});
    navigation.setCacheFolder(folder); // every mesh built below is stored here
    const NavMeshCache baked(folder, NavMeshCache::Access::ReadOnly);
    // Has to follow setCacheFolder, so that it is the bake folder that gets emptied. It also runs
    // before the content is looked up: a bake that then ends for lack of content has already
    // removed the older meshes.
    navigation.diskCache().clear(); // meshes of grounds no scene has any more
    if (!setUpContent(engine, options, true, err)) {
        return 2;
    }
    int status = 0;
    int meshes = 0;
    for (const auto& [index, file] : engine.scenes().catalogue()) {
        // A scene that fails sets the status to 1 and the loop goes on, so one run reports every
        // broken scene. With three scenes, one failing to load, one with key 0 and one read back,
        // the result is one mesh and status 1.
        if (auto error = engine.scenes().loadIndexNow(index)) {
            err << "flightgame: --bake-navmesh: scene " << index << ": " << error->describe() << '\n';
            status = 1;
            continue;
        }
        // Key 0 means the scene has no mesh to keep; it is skipped without an error and is not
        // counted.
        if (const std::uint64_t key = navigation.meshKey()) {
            NavMeshCache::Entry entry;
            // Read back through a second, read-only cache on the same folder, so a mesh counts
            // only once it can be loaded from disk.
            if (!baked.load(key, entry)) {
                err << "flightgame: --bake-navmesh: the mesh of scene " << index << " was not written to "
                    << folder.string() << '\n';
                status = 1;
                continue;
            }
            ++meshes;
            out << "baked the navigation mesh of scene " << index << " (" << file.filename().string() << ", "
                << entry.data.size() << " bytes)\n";
        }
    }
    out << "baked the navigation meshes of " << meshes << (meshes == 1 ? " scene" : " scenes") << " into "
        << folder.string() << "\n";
    return status;
}

std::filesystem::path App::replayFolder(const AppOptions& options)
{
    if (options.prefs == PreferencesFactory::kMemoryOption) {
        return {}; // a store that keeps nothing keeps no flights either
    }
    if (options.prefsGiven) {
        std::error_code ec;
        // Made absolute so that the result does not depend on a later change of working directory.
        // Started in /work, `--prefs saves/a.db` gives /work/saves/replays. If that fails, the
        // empty path is returned, as for a store in memory.
        const std::filesystem::path store = std::filesystem::absolute(options.prefs, ec);
        return ec ? std::filesystem::path() : store.parent_path() / "replays";
    }
    return ReplayLibrary::defaultFolder();
}

int App::runReplay(const AppOptions& options, std::ostream& out, std::ostream& err)
{
    // Loaded before the log file and the engine are opened, so an unreadable recording ends the
    // run with 2 at once.
    ReplayFile::Loaded loaded = ReplayFile::load(options.replay);
    if (!loaded.ok()) {
        err << "flightgame: " << loaded.error << '\n';
        return 2;
    }
    const ReplayFile& file = *loaded.file;
    openLogFile();
    Engine engine;
    installServices(engine, options.headless);
    if (options.headless) {
        engine.addService(std::make_unique<SpectatorReport>(engine, out, false));
    }
    ReplayPlayer& player = ReplayPlayer::install(engine);
    int status = 2;
    if (setUpContent(engine, options, true, err)) {
        // play returns an empty string on success. AtEnd::Quit is what lets the headless loop
        // below end through quitRequested when the recording runs out.
        if (std::string error = player.play(file, ReplayPlayer::AtEnd::Quit); !error.empty()) {
            err << "flightgame: replay " << options.replay << ": " << error << '\n';
        } else if (options.headless) {
            // Without --seconds the limit is negative and the loop runs until a quit is requested.
            // Time is counted from the clock value stored in the recording: with 40 s stored and a
            // limit of 10, the loop stops once realTime reaches 50.
            const double limit = options.seconds.value_or(-1.0);
            while (!engine.quitRequested()
                && (limit < 0.0 || engine.time().realTime() - file.clock.realTime < limit)) {
                engine.runFrame(HeadlessRunner::kFrameSeconds);
            }
            status = 0;
        } else {
            WindowRunOptions window;
            window.scene = -1; // the replay has loaded its scene
            window.seconds = options.seconds;
            window.screenshot = options.screenshot;
            window.quality = options.quality;
            window.window.fullscreen = options.fullscreen;
            WindowRunner runner(engine, out, err);
            status = runner.run(window);
        }
    }
    if (status == 0) {
        // Indexed by the numeric value of ReplayFile::Outcome, so the texts must stay in the order
        // of its enumerators.
        static const char* const kOutcomes[] = { "abandoned", "mission cleared", "mission failed" };
        out << "replay: " << player.framesPlayed() << " of " << file.frames << " frames, "
            << player.stepsPlayed() << " physics steps, " << player.posesCompared()
            << " poses compared; recorded outcome: " << kOutcomes[static_cast<int>(file.outcome)] << '\n';
        const ReplayFile::Outcome replayed = ReplayRecorder::outcomeIn(engine.world());
        // Divergence is reported first and hides a differing outcome, which would only follow from
        // it. A replay cut short before its end gets neither verdict and keeps status 0.
        if (const auto at = player.divergedAt()) {
            out << "replay: the flight left its recording " << *at << " s after the start\n";
            status = 1;
        } else if (player.finished() && replayed != file.outcome) {
            out << "replay: the flight ended otherwise: " << kOutcomes[static_cast<int>(replayed)] << '\n';
            status = 1;
        } else if (player.finished()) {
            out << "replay: the flight went as recorded\n";
        }
    }
    Log::closeFile();
    return status;
}

bool App::setUpContent(Engine& engine, const AppOptions& options, bool required, std::ostream& err)
{
    const ContentFolder::Result content = ContentFolder::locate(options.content);
    if (!content.ok()) {
        // A bad --content is always an error; a scenario may bring its own scenes otherwise.
        if (required || !options.content.empty()) {
            err << "flightgame: " << content.error << '\n';
            return false;
        }
        return true;
    }
    engine.scenes().setContentRoot(content.path);
    const std::filesystem::path catalogue = content.path / "scenes" / "catalogue.json";
    std::error_code ec;
    // An error while checking counts as a missing catalogue, which is acceptable when the content
    // is optional.
    if (!required && !std::filesystem::exists(catalogue, ec)) {
        return true;
    }
    // A catalogue that is present but does not load is fatal only when required; otherwise it
    // becomes a warning and the run goes on without it.
    if (auto error = engine.scenes().loadCatalogue(catalogue)) {
        if (required) {
            err << "flightgame: " << *error << '\n';
            return false;
        }
        Log::warning(*error);
    }
    return true;
}

void App::postNotice(Engine& engine, const std::string& notice)
{
    if (NoticeBoard* board = engine.service<NoticeBoard>(); board && !notice.empty()) {
        board->post(notice);
    }
}

void App::openLogFile()
{
    const DataFolder::Result folder = DataFolder::userDataDir();
    if (!folder.ok()) {
        // Failing to find the folder is not fatal: the run continues without a file.
        Log::warning("no log file: " + folder.error);
        return;
    }
    Log::openFile(folder.path / "flightgame.log");
}

} // namespace fg
