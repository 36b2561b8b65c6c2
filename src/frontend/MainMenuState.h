#pragma once

namespace fg {

/// The screen the menu shows. States 4 to 9 belong to screens the menu only ever hides.
enum class MainMenuState {
    PlayScreen = 0,
    SettingsScreen = 1,
    LevelSelectionScreen = 2,
    ModeSelection = 3,
    TimeMode = 4,
    SteeringMode = 5,
    StuntMode = 6,
    ReverseParkMode = 7,
    ToeMode = 8,
    AccidentMode = 9,
    VehicleSelectionScreen = 10,
    LoadingScreen = 11,
};

} // namespace fg
