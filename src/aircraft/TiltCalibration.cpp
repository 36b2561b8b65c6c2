#include "aircraft/TiltCalibration.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"
#include "state/PrefKeys.h"

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

// A level beyond a quarter turn is no way to hold a phone; a stored value past it is clamped.
constexpr int kMaxLevelHundredths = 9000;

} // namespace

void TiltCalibration::start()
{
    if (VirtualInput* input = engine().service<VirtualInput>()) {
        const int stored = std::clamp(
            engine().prefs().getInt(PrefKeys::kTiltLevel), -kMaxLevelHundredths, kMaxLevelHundredths);
        input->setTiltLevel(static_cast<float>(stored) / 100.0f);
    }
}

void TiltCalibration::LevelHere()
{
    VirtualInput* input = engine().service<VirtualInput>();
    if (!input || !input->hasTiltSensor()) {
        Log::info("No tilt sensor: nothing to level");
        return;
    }
    const int level = std::clamp(static_cast<int>(std::lround(input->sensorTilt() * 100.0f)),
        -kMaxLevelHundredths, kMaxLevelHundredths);
    engine().prefs().setInt(PrefKeys::kTiltLevel, level);
    input->setTiltLevel(static_cast<float>(level) / 100.0f);
}

} // namespace fg
