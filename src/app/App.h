#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fg {

class Engine;

/// The `flightgame` program: reads the command line, sets up one engine the way the chosen mode
/// needs (content folder and catalogue, preference store, log file, services) and hands it to the
/// runner of that mode: the scenario runner, the headless runner, or (with later work) the window.
///
/// Exit status: 0 when the run went well (a scenario: every expectation held), 1 when a scenario
/// had failures, 2 for a bad command line, a missing content folder or catalogue, a first scene
/// that does not load, or a mode this build does not have.
class App {
public:
    /// `args` without the program name. `out` gets what the program prints (usage, scenario
    /// results), `err` its own error lines; log lines go to the log's sinks.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int main(int argc, const char* const* argv);

private:
    static int runScenario(const AppOptions& options, std::ostream& out, std::ostream& err);
    static int runHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);
    static int runWindowed(const AppOptions& options, std::ostream& out, std::ostream& err);
    static int runReplay(const AppOptions& options, std::ostream& out, std::ostream& err);
    /// Loads every scene of the catalogue and keeps the navigation mesh of each that has agents in
    /// the bake folder (emptied of older meshes first); 0 when every scene loaded and every mesh
    /// was written and reads back.
    static int runBake(const AppOptions& options, std::ostream& out, std::ostream& err);
    /// Where the flights of this run are kept: beside the store, none with a store in memory.
    static std::filesystem::path replayFolder(const AppOptions& options);
    /// Content root and catalogue; false (with the reason on `err`) when `required` and missing.
    static bool setUpContent(Engine& engine, const AppOptions& options, bool required, std::ostream& err);
    /// The log file in the user data folder, beside the store.
    static void openLogFile();
    /// Shows the store's notice (progress restored or reset) to the player at the first scene.
    static void postNotice(Engine& engine, const std::string& notice);
};

} // namespace fg
