#pragma once

namespace fg {

class Engine;

/// Adds the input service (see addInput) and then the UiSystem to `engine`, each unless it has
/// one already. Input goes first so that keys pressed before a frame are down when touches of
/// that frame are handled.
void addUi(Engine& engine);

} // namespace fg
