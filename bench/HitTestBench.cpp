// Hit testing one touch among 300 widgets (target < 5 us), and what a frame's layout pass costs.
// The HUD: 3 canvases of 10 panels, each panel an image holding a button with a label, a few
// icons and texts (10 widgets a panel), so the walk meets buttons, images that take touches and
// widgets that do not, two levels deep.

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSetup.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace fg;

constexpr int kCanvases = 3;
constexpr int kPanels = 10;

template <class W>
W& addWidget(Engine& engine, SceneObject& parent, const std::string& name, glm::vec2 topLeft, glm::vec2 size)
{
    W& w = engine.world().createObject(name, &parent).addComponent<W>();
    w.anchorMin = w.anchorMax = w.pivot = glm::vec2(0.0f);
    w.position = topLeft;
    w.rectSize = size;
    return w;
}

class Hud {
public:
    Hud()
    {
        addUi(engine);
        ui = engine.service<UiSystem>();
        for (int c = 0; c < kCanvases; ++c) {
            SceneObject& canvasObject = engine.world().createObject("Canvas" + std::to_string(c));
            canvasObject.addComponent<Canvas>().order = c;
            for (int p = 0; p < kPanels; ++p) {
                const glm::vec2 at(
                    40.0f + 120.0f * static_cast<float>(p), 40.0f + 200.0f * static_cast<float>(c));
                auto& panel
                    = addWidget<Image>(engine, canvasObject, "Panel" + std::to_string(p), at, { 110, 180 });
                auto& button = addWidget<Button>(engine, panel.object(), "Button", { 5, 5 }, { 100, 40 });
                addWidget<Text>(engine, button.object(), "Label", { 0, 0 }, { 100, 40 });
                addWidget<Image>(engine, button.object(), "Icon", { 2, 2 }, { 20, 20 }).receivesTouchesSwitch
                    = false;
                for (int i = 0; i < 3; ++i) {
                    const float y = 50.0f + 40.0f * static_cast<float>(i);
                    addWidget<Text>(
                        engine, panel.object(), "Line" + std::to_string(i), { 5, y }, { 100, 20 });
                    addWidget<Image>(
                        engine, panel.object(), "Mark" + std::to_string(i), { 80, y }, { 20, 20 })
                        .receivesTouchesSwitch
                        = false;
                }
            }
        }
        engine.runFrame(1.0f / 60);
    }
    Engine engine;
    UiSystem* ui = nullptr;
};

// Points spread over the screen: on buttons, on panels, on marks, and over nothing at all.
constexpr std::array<glm::vec2, 8> kPoints { { { 60, 60 }, { 150, 300 }, { 1000, 600 }, { 1270, 710 },
    { 650, 250 }, { 125, 100 }, { 1210, 500 }, { 5, 5 } } };

void BM_HitTest(benchmark::State& state)
{
    Hud hud;
    benchmark::DoNotOptimize(hud.ui->drawList().size()); // 300 widgets, laid out
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hud.ui->hitTest(kPoints[i++ & 7]));
    }
    state.counters["widgets"] = static_cast<double>(hud.ui->drawList().size());
}
BENCHMARK(BM_HitTest);

// The worst case: a point over no widget walks all 300.
void BM_HitTestMiss(benchmark::State& state)
{
    Hud hud;
    hud.ui->refresh();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hud.ui->hitTest({ 1275, 715 }));
    }
}
BENCHMARK(BM_HitTestMiss);

// A whole tap: down and up routed to a button, its click included.
void BM_TapButton(benchmark::State& state)
{
    Hud hud;
    hud.ui->refresh();
    for (auto _ : state) {
        hud.ui->processTouch({ 0, TouchPhase::Down, { 60, 60 } });
        hud.ui->processTouch({ 0, TouchPhase::Up, { 60, 60 } });
    }
}
BENCHMARK(BM_TapButton);

// The per-frame work: rebuild the draw list and lay out all 300 widgets.
void BM_Refresh(benchmark::State& state)
{
    Hud hud;
    for (auto _ : state) {
        hud.ui->refresh();
        benchmark::DoNotOptimize(hud.ui->drawList().data());
    }
}
BENCHMARK(BM_Refresh);

} // namespace

BENCHMARK_MAIN();
