#pragma once

#include "frontend/MainMenuState.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fg {

class SceneLoad;

/// The controller of the menu scene. It switches the menu's screens (canvases of the scene) on and
/// off, answers the buttons through option-numbered operations, handles the back key, keeps the
/// player's settings in the store, hands the chosen mission, mode and plane to the mission scene
/// through the store and runs the loading screen that loads it.
///
/// The component never creates or destroys a screen; which button passes which option is scene
/// configuration. Every field restarts with each menu load; only the store keeps anything.
/// Sequences are chains of delayed calls in scaled seconds, so they wait while the time scale is 0.
class MainMenuScript : public Behaviour {
public:
    static constexpr int ON = 0; ///< "Sound" / "Music" value: on
    static constexpr int OFF = 1; ///< "Sound" / "Music" value: off

    /// Stat bars of the nine planes (fill 0-1), by plane number: speed, acceleration, engine.
    static constexpr std::array<std::array<float, 3>, 9> kPlaneStats { { { 0.723f, 0.46f, 0.306f },
        { 0.8f, 0.5f, 0.4f }, { 0.9f, 0.6f, 0.5f }, { 0.526f, 0.336f, 0.343f }, { 0.6f, 0.5f, 0.35f },
        { 0.9f, 0.7f, 0.6f }, { 0.46f, 0.358f, 0.474f }, { 0.5f, 0.4f, 0.7f }, { 0.6f, 0.6f, 0.92f } } };

    // ---- Screens and shared state -------------------------------------------------------------
    MainMenuState currentState = MainMenuState::PlayScreen; ///< screen shown
    ObjectRef playScreenCanvas; ///< main screen
    ObjectRef settingsScreenCanvas;
    ObjectRef ModeSelectionCanvas;
    ObjectRef levelScreenCanvas;
    ObjectRef vehicleSelectionCanvas; ///< small-plane screen, also the showroom
    ObjectRef PassengerPlane_Canvas;
    ObjectRef CargoPlane_Canvas;
    ObjectRef loadingScrenCanvas;
    ObjectRef Privacy_Panel;
    ObjectRef MenuAirplane; ///< plane display of the main screen
    std::array<ObjectRef, 9> MenuAirplanes_type; ///< display model of each plane, by plane number
    ObjectRef TimeTrailLock;
    ObjectRef FreeRoamLock;
    std::array<ObjectRef, 3> Ticks; ///< ticks of the low, medium and high quality buttons
    std::array<ObjectRef, 2> soundOnOff;
    std::array<ObjectRef, 2> musicOnOff; ///< 0 shown while music is on, 1 while it is off
    std::string click; ///< clip name of the button click
    ComponentRef<AudioSource> clickSource;
    ComponentRef<AudioSource> musicSource;
    int soundStatus = 0; ///< copy of "Sound"
    int musicStatus = 0; ///< copy of "Music"
    ComponentRef<Slider> slide; ///< loading bar
    ComponentRef<Text> Text_Object; ///< caption line of the loading screen
    std::string text1;
    std::string text2;
    std::string text3;
    float waittimer1 = 0.0f; ///< seconds
    float waittimer2 = 0.0f; ///< seconds
    float waittimer3 = 0.0f; ///< seconds
    std::shared_ptr<SceneLoad> loadingProgress; ///< the load under way; none until one starts
    /// Links of the main screen; only http, https and store links open.
    std::string developerAccountID;
    std::string ownStorePageLink;
    std::string otherGameStorePageLink;
    int Plane_Count = 3; ///< plane last chosen, 0-8
    int PanelCounter = 0; ///< level page shown, 0-3
    int selectedLevel = 0; ///< level number last picked (build index - 1)
    bool IsFreeRoam = false;
    int vehicleCounter = 0; ///< showroom vehicle shown, 0-4

    // ---- Plane screens ------------------------------------------------------------------------
    std::array<ObjectRef, 3> Small_Planes;
    std::array<ObjectRef, 3> Passenger_Planes;
    std::array<ObjectRef, 3> Cargo_Planes;
    std::array<std::string, 3> NamesSmallPlane;
    std::array<std::string, 3> NamesPassengerPlane;
    std::array<std::string, 3> NamesCargoPlane;
    ComponentRef<Text> SmallPlaneName_Text;
    ComponentRef<Text> PassengerPlaneName_Text;
    ComponentRef<Text> CargoName_Text;
    ComponentRef<Image> Speed_imge;
    ComponentRef<Image> Acceleration_imge;
    ComponentRef<Image> Engine_imge;
    ComponentRef<Image> Speed_imge1;
    ComponentRef<Image> Acceleration_imge1;
    ComponentRef<Image> Engine_imge1;
    ComponentRef<Image> Speed_imge2;
    ComponentRef<Image> Acceleration_imge2;
    ComponentRef<Image> Engine_imge2;
    ObjectRef SmallPlanePlay_Btn;
    ObjectRef PassengerPlanePlay_Btn;
    ObjectRef CargoPlanePlay_Btn;
    ObjectRef SelectionAirplane; ///< turntable stand of the three plane screens
    std::array<ObjectRef, 9> GlowTextures; ///< highlight frame of each plane, by plane number

    // ---- Vehicle showroom ---------------------------------------------------------------------
    std::array<ObjectRef, 5> vehicles;
    std::array<std::string, 5> vehicleNames;
    std::array<std::string, 5> topSpeed;
    std::array<std::string, 5> acceleration;
    std::array<std::string, 5> handling;
    std::array<std::string, 5> vehiclePrices; ///< decimal integer text
    ComponentRef<Text> vehicleNameText;
    ComponentRef<Text> topSpeedPlaceHolder;
    ComponentRef<Text> accelerationPlaceHolder;
    ComponentRef<Text> handlingPlaceHolder;
    ComponentRef<Text> vehiclePricePlaceHolder;
    ComponentRef<Text> cashPlaceHolder;
    ObjectRef buyButton; ///< shown while the vehicle shown is not owned
    ObjectRef displayMessageText; ///< message box; its first text below it gets the message
    std::string lessCashMessage;
    std::string selectVehicleMessage;
    ComponentRef<Image> Acceleration_img;
    ComponentRef<Image> Speed_img;
    ComponentRef<Image> Handling_img;
    float Count = 0.0f; ///< bar accumulator of browsing backwards
    float Counter_value = 0.0f; ///< bar accumulator of browsing forwards

    // ---- Mode and level screens ---------------------------------------------------------------
    std::array<ObjectRef, 4> LevelSelection_Panel; ///< pages of the level screen
    std::vector<ObjectRef> SmallPlaneLevel_Locks; ///< element j covers mission j + 1
    std::vector<ObjectRef> PassengerPlaneLevel_Locks;
    std::vector<ObjectRef> CargoPlaneLevel_Locks;
    std::vector<ObjectRef> ModeTextures;
    std::vector<ObjectRef> selectedTextures;
    std::vector<std::string> missionObjectives; ///< by level number
    ComponentRef<Text> levelSelectionText;
    ComponentRef<Text> levelNumberText;
    std::vector<ObjectRef> levelObjects;
    bool PlayEnable = false; ///< play gate of the second mode screen
    ObjectRef info_text;
    ObjectRef info_text1;
    ObjectRef info_text2;
    ObjectRef info_text3;
    ObjectRef info_text4;
    ObjectRef info_text5;
    ObjectRef info_text6;
    ObjectRef SteeringMode_Canvas;
    ObjectRef StuntMode_Canvas;
    ObjectRef ReverseParkMode_Canvas;
    ObjectRef ToeMode_Canvas;
    ObjectRef AccidentMode_Canvas;
    std::array<ObjectRef, 15> starsCanvas; ///< star group n is element n - 1; children are its stars

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    // ---- Main screen and settings (bound to buttons) ------------------------------------------
    void playScreenOptions(int option);
    void settingsBackButton();
    void switchSoundStatus();
    void switchMusicStatus();
    void Sound_ON();
    void Sound_Off();
    void low_Quality();
    void Medium_Quality();
    void High_Quality();
    void Joystcik_Fun();
    void Tilt_Fun();
    void Buttons_Fun();
    void Play_Function();
    void startPanel();
    void buttonClick();
    void buttonClick_Stop();

    // ---- Plane screens and showroom -----------------------------------------------------------
    void Plane_Selection(int value);
    void ChosePlane_Types(int value);
    void UpdateGlowTextures(int value);
    void carSelectionOptions(int option);
    void buyVehicle();
    void updateCashOptions(int vehicle);
    void updateVehicleName(int vehicle);
    void updateVehicleStats(int vehicle);

    // ---- Mode and level screens ---------------------------------------------------------------
    void selectLevel(int level);
    void Left_RightLevelSelection(int option);
    void UpDate_SmallPlaneLevels();
    void UpDate_PassengerPlaneLevels();
    void UpDate_CargoPlaneLevels();
    void SmallPlane_TimeTrailLock();
    void PassengerPlaneTimeTrailLock();
    void CargoPlaneTimeTrailLock();
    void starsCalculate();
    void levelScreenOption(int option);
    void SelectMode(int entry);
    void UpdateModeTextures(int entry);
    void updateLevelDescription(int level);
    void updateLevelSelection(int level);
    void updateLevelLabel(int level);
    void updateLevels();
    void PlayEnable_Function();
    void PlayDisable_Function();

    // ---- Run as delayed calls by name ---------------------------------------------------------
    void TextOneon();
    void Text_Two_on();
    void Text_three_on();
    void delays();
    void disappearMessage();
    void Delay();

    /// The progress routine: runs once a frame while a load is under way and not done, holding
    /// the loading bar at 0 with its animation off.
    void showProgress();

    /// Build index of the load in `loadingProgress`; -1 when there is none.
    int loadingIndex() const;

    static void reflect(TypeBuilder<MainMenuScript>& t);

private:
    void showScreen(const ObjectRef& hide, const ObjectRef& show, MainMenuState state);
    void hideLevelPages();
    void hideShowroomVehicles();
    void openShowroom();
    void showroomReturnCheck();
    void showroomBrowse(int previous, float accumulator);
    void hintOrShowroom(const ObjectRef& hint, double seconds);
    void showMessage(const std::string& message);
    void applyQuality(int level, int low, int medium, int high, int tick);
    void setControl(int scheme);
    int readVehiclePrice(int vehicle) const;
};

inline void MainMenuScript::reflect(TypeBuilder<MainMenuScript>& t)
{
    t.name("MainMenuScript").base<Behaviour>();
    t.field("currentState", &MainMenuScript::currentState,
        { "PlayScreen", "SettingsScreen", "LevelSelectionScreen", "ModeSelection", "TimeMode", "SteeringMode",
            "StuntMode", "ReverseParkMode", "ToeMode", "AccidentMode", "VehicleSelectionScreen",
            "LoadingScreen" });
    t.field("playScreenCanvas", &MainMenuScript::playScreenCanvas);
    t.field("settingsScreenCanvas", &MainMenuScript::settingsScreenCanvas);
    t.field("ModeSelectionCanvas", &MainMenuScript::ModeSelectionCanvas);
    t.field("levelScreenCanvas", &MainMenuScript::levelScreenCanvas);
    t.field("vehicleSelectionCanvas", &MainMenuScript::vehicleSelectionCanvas);
    t.field("PassengerPlane_Canvas", &MainMenuScript::PassengerPlane_Canvas);
    t.field("CargoPlane_Canvas", &MainMenuScript::CargoPlane_Canvas);
    t.field("loadingScrenCanvas", &MainMenuScript::loadingScrenCanvas);
    t.field("Privacy_Panel", &MainMenuScript::Privacy_Panel);
    t.field("MenuAirplane", &MainMenuScript::MenuAirplane);
    t.field("MenuAirplanes_type", &MainMenuScript::MenuAirplanes_type);
    t.field("TimeTrailLock", &MainMenuScript::TimeTrailLock);
    t.field("FreeRoamLock", &MainMenuScript::FreeRoamLock);
    t.field("Ticks", &MainMenuScript::Ticks);
    t.field("soundOnOff", &MainMenuScript::soundOnOff);
    t.field("musicOnOff", &MainMenuScript::musicOnOff);
    t.asset("click", &MainMenuScript::click, AssetKind::Clip);
    t.field("clickSource", &MainMenuScript::clickSource);
    t.field("musicSource", &MainMenuScript::musicSource);
    t.field("soundStatus", &MainMenuScript::soundStatus);
    t.field("musicStatus", &MainMenuScript::musicStatus);
    t.field("slide", &MainMenuScript::slide);
    t.field("Text_Object", &MainMenuScript::Text_Object);
    t.field("text1", &MainMenuScript::text1);
    t.field("text2", &MainMenuScript::text2);
    t.field("text3", &MainMenuScript::text3);
    t.field("waittimer1", &MainMenuScript::waittimer1);
    t.field("waittimer2", &MainMenuScript::waittimer2);
    t.field("waittimer3", &MainMenuScript::waittimer3);
    t.field("developerAccountID", &MainMenuScript::developerAccountID);
    t.field("ownStorePageLink", &MainMenuScript::ownStorePageLink);
    t.field("otherGameStorePageLink", &MainMenuScript::otherGameStorePageLink);
    t.field("Plane_Count", &MainMenuScript::Plane_Count);
    t.field("PanelCounter", &MainMenuScript::PanelCounter);
    t.field("selectedLevel", &MainMenuScript::selectedLevel);
    t.field("IsFreeRoam", &MainMenuScript::IsFreeRoam);
    t.field("vehicleCounter", &MainMenuScript::vehicleCounter);
    t.field("Small_Planes", &MainMenuScript::Small_Planes);
    t.field("Passenger_Planes", &MainMenuScript::Passenger_Planes);
    t.field("Cargo_Planes", &MainMenuScript::Cargo_Planes);
    t.field("NamesSmallPlane", &MainMenuScript::NamesSmallPlane);
    t.field("NamesPassengerPlane", &MainMenuScript::NamesPassengerPlane);
    t.field("NamesCargoPlane", &MainMenuScript::NamesCargoPlane);
    t.field("SmallPlaneName_Text", &MainMenuScript::SmallPlaneName_Text);
    t.field("PassengerPlaneName_Text", &MainMenuScript::PassengerPlaneName_Text);
    t.field("CargoName_Text", &MainMenuScript::CargoName_Text);
    t.field("Speed_imge", &MainMenuScript::Speed_imge);
    t.field("Acceleration_imge", &MainMenuScript::Acceleration_imge);
    t.field("Engine_imge", &MainMenuScript::Engine_imge);
    t.field("Speed_imge1", &MainMenuScript::Speed_imge1);
    t.field("Acceleration_imge1", &MainMenuScript::Acceleration_imge1);
    t.field("Engine_imge1", &MainMenuScript::Engine_imge1);
    t.field("Speed_imge2", &MainMenuScript::Speed_imge2);
    t.field("Acceleration_imge2", &MainMenuScript::Acceleration_imge2);
    t.field("Engine_imge2", &MainMenuScript::Engine_imge2);
    t.field("SmallPlanePlay_Btn", &MainMenuScript::SmallPlanePlay_Btn);
    t.field("PassengerPlanePlay_Btn", &MainMenuScript::PassengerPlanePlay_Btn);
    t.field("CargoPlanePlay_Btn", &MainMenuScript::CargoPlanePlay_Btn);
    t.field("SelectionAirplane", &MainMenuScript::SelectionAirplane);
    t.field("GlowTextures", &MainMenuScript::GlowTextures);
    t.field("vehicles", &MainMenuScript::vehicles);
    t.field("vehicleNames", &MainMenuScript::vehicleNames);
    t.field("topSpeed", &MainMenuScript::topSpeed);
    t.field("acceleration", &MainMenuScript::acceleration);
    t.field("handling", &MainMenuScript::handling);
    t.field("vehiclePrices", &MainMenuScript::vehiclePrices);
    t.field("vehicleNameText", &MainMenuScript::vehicleNameText);
    t.field("topSpeedPlaceHolder", &MainMenuScript::topSpeedPlaceHolder);
    t.field("accelerationPlaceHolder", &MainMenuScript::accelerationPlaceHolder);
    t.field("handlingPlaceHolder", &MainMenuScript::handlingPlaceHolder);
    t.field("vehiclePricePlaceHolder", &MainMenuScript::vehiclePricePlaceHolder);
    t.field("cashPlaceHolder", &MainMenuScript::cashPlaceHolder);
    t.field("buyButton", &MainMenuScript::buyButton);
    t.field("displayMessageText", &MainMenuScript::displayMessageText);
    t.field("lessCashMessage", &MainMenuScript::lessCashMessage);
    t.field("selectVehicleMessage", &MainMenuScript::selectVehicleMessage);
    t.field("Acceleration_img", &MainMenuScript::Acceleration_img);
    t.field("Speed_img", &MainMenuScript::Speed_img);
    t.field("Handling_img", &MainMenuScript::Handling_img);
    t.field("Count", &MainMenuScript::Count);
    t.field("Counter_value", &MainMenuScript::Counter_value);
    t.field("LevelSelection_Panel", &MainMenuScript::LevelSelection_Panel);
    t.field("SmallPlaneLevel_Locks", &MainMenuScript::SmallPlaneLevel_Locks);
    t.field("PassengerPlaneLevel_Locks", &MainMenuScript::PassengerPlaneLevel_Locks);
    t.field("CargoPlaneLevel_Locks", &MainMenuScript::CargoPlaneLevel_Locks);
    t.field("ModeTextures", &MainMenuScript::ModeTextures);
    t.field("selectedTextures", &MainMenuScript::selectedTextures);
    t.field("missionObjectives", &MainMenuScript::missionObjectives);
    t.field("levelSelectionText", &MainMenuScript::levelSelectionText);
    t.field("levelNumberText", &MainMenuScript::levelNumberText);
    t.field("levelObjects", &MainMenuScript::levelObjects);
    t.field("PlayEnable", &MainMenuScript::PlayEnable);
    t.field("info_text", &MainMenuScript::info_text);
    t.field("info_text1", &MainMenuScript::info_text1);
    t.field("info_text2", &MainMenuScript::info_text2);
    t.field("info_text3", &MainMenuScript::info_text3);
    t.field("info_text4", &MainMenuScript::info_text4);
    t.field("info_text5", &MainMenuScript::info_text5);
    t.field("info_text6", &MainMenuScript::info_text6);
    t.field("SteeringMode_Canvas", &MainMenuScript::SteeringMode_Canvas);
    t.field("StuntMode_Canvas", &MainMenuScript::StuntMode_Canvas);
    t.field("ReverseParkMode_Canvas", &MainMenuScript::ReverseParkMode_Canvas);
    t.field("ToeMode_Canvas", &MainMenuScript::ToeMode_Canvas);
    t.field("AccidentMode_Canvas", &MainMenuScript::AccidentMode_Canvas);
    t.field("starsCanvas", &MainMenuScript::starsCanvas);
    // The load handle reads as the build index it loads (-1 for none); only the menu sets it.
    FieldInfo progress;
    progress.name = "loadingProgress";
    progress.kind = FieldKind::Int;
    progress.get
        = [](const Component& c) { return Value(static_cast<const MainMenuScript&>(c).loadingIndex()); };
    progress.set = [](Component&, const Value&) { return false; };
    t.info().fields.push_back(std::move(progress));

    t.op("playScreenOptions", &MainMenuScript::playScreenOptions);
    t.op("settingsBackButton", &MainMenuScript::settingsBackButton);
    t.op("switchSoundStatus", &MainMenuScript::switchSoundStatus);
    t.op("switchMusicStatus", &MainMenuScript::switchMusicStatus);
    t.op("Sound_ON", &MainMenuScript::Sound_ON);
    t.op("Sound_Off", &MainMenuScript::Sound_Off);
    t.op("low_Quality", &MainMenuScript::low_Quality);
    t.op("Medium_Quality", &MainMenuScript::Medium_Quality);
    t.op("High_Quality", &MainMenuScript::High_Quality);
    t.op("Joystcik_Fun", &MainMenuScript::Joystcik_Fun);
    t.op("Tilt_Fun", &MainMenuScript::Tilt_Fun);
    t.op("Buttons_Fun", &MainMenuScript::Buttons_Fun);
    t.op("Play_Function", &MainMenuScript::Play_Function);
    t.op("startPanel", &MainMenuScript::startPanel);
    t.op("buttonClick", &MainMenuScript::buttonClick);
    t.op("buttonClick_Stop", &MainMenuScript::buttonClick_Stop);
    t.op("Plane_Selection", &MainMenuScript::Plane_Selection);
    t.op("ChosePlane_Types", &MainMenuScript::ChosePlane_Types);
    t.op("UpdateGlowTextures", &MainMenuScript::UpdateGlowTextures);
    t.op("carSelectionOptions", &MainMenuScript::carSelectionOptions);
    t.op("buyVehicle", &MainMenuScript::buyVehicle);
    t.op("updateCashOptions", &MainMenuScript::updateCashOptions);
    t.op("updateVehicleName", &MainMenuScript::updateVehicleName);
    t.op("updateVehicleStats", &MainMenuScript::updateVehicleStats);
    t.op("selectLevel", &MainMenuScript::selectLevel);
    t.op("Left_RightLevelSelection", &MainMenuScript::Left_RightLevelSelection);
    t.op("UpDate_SmallPlaneLevels", &MainMenuScript::UpDate_SmallPlaneLevels);
    t.op("UpDate_PassengerPlaneLevels", &MainMenuScript::UpDate_PassengerPlaneLevels);
    t.op("UpDate_CargoPlaneLevels", &MainMenuScript::UpDate_CargoPlaneLevels);
    t.op("SmallPlane_TimeTrailLock", &MainMenuScript::SmallPlane_TimeTrailLock);
    t.op("PassengerPlaneTimeTrailLock", &MainMenuScript::PassengerPlaneTimeTrailLock);
    t.op("CargoPlaneTimeTrailLock", &MainMenuScript::CargoPlaneTimeTrailLock);
    t.op("starsCalculate", &MainMenuScript::starsCalculate);
    t.op("levelScreenOption", &MainMenuScript::levelScreenOption);
    t.op("SelectMode", &MainMenuScript::SelectMode);
    t.op("UpdateModeTextures", &MainMenuScript::UpdateModeTextures);
    t.op("updateLevelDescription", &MainMenuScript::updateLevelDescription);
    t.op("updateLevelSelection", &MainMenuScript::updateLevelSelection);
    t.op("updateLevelLabel", &MainMenuScript::updateLevelLabel);
    t.op("updateLevels", &MainMenuScript::updateLevels);
    t.op("PlayEnable_Function", &MainMenuScript::PlayEnable_Function);
    t.op("PlayDisable_Function", &MainMenuScript::PlayDisable_Function);
    t.op("TextOneon", &MainMenuScript::TextOneon);
    t.op("Text_Two_on", &MainMenuScript::Text_Two_on);
    t.op("Text_three_on", &MainMenuScript::Text_three_on);
    t.op("delays", &MainMenuScript::delays);
    t.op("disappearMessage", &MainMenuScript::disappearMessage);
    t.op("Delay", &MainMenuScript::Delay);
    t.op("showProgress", &MainMenuScript::showProgress);
}

extern template const TypeInfo& TypeRegistry::add<MainMenuScript>();

} // namespace fg
