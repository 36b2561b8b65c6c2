#pragma once

namespace fg {

class ScenarioRunner;

/// The scenario commands and expectations the engine core can carry out on its own, and the
/// "not available yet" entries for those that need a service (see installScenarioCommands).
///
///     catalogue INDEX FILE          map build index INDEX to FILE (relative to the scenario)
///     load INDEX | load-file FILE   load a scene at once, then run one frame
///     frames N                      run N frames of 1/60 s
///     wait SECONDS                  run frames of 1/60 s until SECONDS of real time have passed
///     prefs clear | prefs set KEY INT
///     call PATH TYPE OP [INT]       call a registered operation
///     set PATH TYPE FIELD VALUE     write a registered field
///     activate PATH true|false      set an object's own active flag
///     app-pause | app-resume        pause or resume the application
///     log clear                     forget the log lines so far
///     expect prefs KEY OP INT | prefs-present KEY | prefs-absent KEY
///     expect field PATH TYPE FIELD OP VALUE  (numbers and vectors also ~= VALUE TOLERANCE)
///     expect active PATH true|false | enabled PATH TYPE true|false | text PATH "TEXT"
///     expect timescale OP VALUE | scene OP INDEX
///     expect position PATH X Y Z TOLERANCE | rotation PATH EX EY EZ DEGREES
///     expect log "TEXT" | no-log "TEXT"
///
/// OP is one of == != < <= > >=, and ~= VALUE TOLERANCE wherever a number is compared.
class ScenarioCommands {
public:
    static void addBuiltIns(ScenarioRunner& runner);
};

} // namespace fg
