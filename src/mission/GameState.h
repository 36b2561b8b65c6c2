#pragma once

namespace fg {

/// State of a mission scene, owned by GameControllerScript. `isGamePlay` and `isRewind` are never
/// entered; they keep their numbers so that the values stay those of the scene files.
enum class GameState {
    isObjective = 0,
    isControlSelection = 1,
    isGamePlay = 2,
    isPause = 3,
    isLevelClear = 4,
    isGameOver = 5,
    isLoading = 6,
    isRewind = 7,
};

} // namespace fg
