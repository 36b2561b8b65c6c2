#pragma once

namespace fg {

class ScenarioRunner;

/// Adds the scenario commands of the input and UI services to `runner`:
///   axis NAME VALUE    hold a virtual axis at VALUE (clamped to -1..1) until the next `axis NAME`
///   key escape|0..9    that key goes down in the next frame
///   press PATH         tap the Button at PATH: its bindings run now (ignored when it is not
///                      interactable, or not active and enabled)
///   scroll PATH VALUE  drag the Scrollbar (or else Slider) at PATH to VALUE now (ignored likewise)
/// `axis` and `key` fail when the engine has no input service.
void addUiCommands(ScenarioRunner& runner);

} // namespace fg
