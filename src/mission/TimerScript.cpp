#include "mission/TimerScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace fg {
namespace {

constexpr double kTickPeriod = 1.0;
constexpr int kLastFrameCount = 59;
constexpr int kThirdFieldBase = 60;

// Seconds left at which the display takes off the third, second and first star.
constexpr float kThirdStarLost = 240.0f;
constexpr float kSecondStarLost = 150.0f;
constexpr float kFirstStarLost = 60.0f;

constexpr const char* kStarTweens[3][3] = {
    { "FirstStar", "FirstStarScale", "FirstStarScale_Down" },
    { "SecondStar", "SecondStarScale", "SecondStarScale_Down" },
    { "ThirdStar", "ThirdStarScale", "ThirdStarScale_Down" },
};

/// Truncates towards zero; NaN reads 0 and values beyond the int range are held at its ends, so a
/// wild clock value shows a wild number instead of misbehaving.
int truncateToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    if (value <= kLow) {
        return std::numeric_limits<int>::min();
    }
    if (value >= kHigh) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(std::trunc(value));
}

// The value with at least two digits ("07", "-03", "123"); the clock writes three a frame.
void appendField(std::string& out, int value)
{
    if (value < 0) {
        out += '-';
    }
    char digits[24];
    const long long magnitude = std::llabs(static_cast<long long>(value));
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    if (end - digits < 2) {
        out += '0';
    }
    out.append(digits, end);
}

} // namespace

std::string TimerScript::formatClock(int minutes, int seconds, int third)
{
    std::string out;
    appendField(out, minutes);
    out += ':';
    appendField(out, seconds);
    out += ':';
    appendField(out, third);
    return out;
}

void TimerScript::start()
{
    Preferences& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::kFreeRoam) == 1) {
        show(Star_panel, false);
        world().destroy(object()); // gone at the end of the frame; the rest still runs
    } else {
        engine().scheduleRepeating(*this, "Delay", 0.0, kTickPeriod);
        show(Star_panel, true);
    }
    const bool timeTrial = prefs.getInt(PrefKeys::kTimeTrail) == 1;
    for (const ObjectRef& star : Star_Yellow) {
        show(star, !timeTrial);
    }
    if (Text* text = gameTime.get()) {
        text->setEnabled(timeTrial);
    }
}

float TimerScript::readingAfter(double seconds) const
{
    const std::optional<double> next = engine().scheduler().nextDue(*this, "Delay");
    const double until = engine().time().time() + seconds;
    if (!next || *next > until) {
        return presentLevelTimer;
    }
    const double ticks = std::floor((until - *next) / kTickPeriod) + 1.0;
    return presentLevelTimer - static_cast<float>(ticks);
}

void TimerScript::Delay()
{
    presentLevelTimer -= 1.0f;
    if (Slider* slider = Slider_Time.get()) {
        slider->setValue(presentLevelTimer);
    }
}

void TimerScript::update()
{
    if (object().isDestroying()) {
        return; // free roam: the clock is on its way out and shows, loses and ends nothing
    }
    const float t = presentLevelTimer;
    mins = truncateToInt(static_cast<double>(t) / 60.0);
    secs = truncateToInt(std::fmod(static_cast<double>(t), 60.0));
    // The third field counts frames, not time: 59, 58, ... 01, 60, 59, ...
    countMilliSecond = countMilliSecond >= 0 && countMilliSecond < kLastFrameCount ? countMilliSecond + 1 : 0;
    Text* text = gameTime.get();
    if (text) {
        text->text = formatClock(mins, secs, kThirdFieldBase - countMilliSecond);
    }

    // Exact comparisons, made on every frame of the second the clock holds the value.
    if (t == 0.0f) {
        if (GameControllerScript* controller = GameManagerScript.get()) {
            controller->gameOver();
        }
        Log::debug("Game Over");
        if (text) {
            text->text = "00:00:00";
        }
    }
    if (engine().prefs().getInt(PrefKeys::kTimeTrail) == 1) {
        return;
    }
    if (t == kThirdStarLost) {
        loseStar(2);
    }
    if (t == kSecondStarLost) {
        loseStar(1);
    }
    if (t == kFirstStarLost) {
        loseStar(0);
    }
}

void TimerScript::loseStar(std::size_t star)
{
    // The tween player treats a request for a tween that is playing or done as nothing new.
    if (TweenPlayer* tweens = Stars[star].get()) {
        for (const char* id : kStarTweens[star]) {
            tweens->play(id);
        }
    }
    show(Star_Black[star], true);
}

} // namespace fg
