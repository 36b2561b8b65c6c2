/*
 * Moves a single focus among the buttons on screen, taking candidates from the current draw list
 * instead of keeping a list of its own. Both move and cycle filter that list through reachable;
 * move then picks by direction and distance, cycle by sorted position. The held focus is checked
 * again each time it is read, so a button covered since the last move is dropped before activate
 * can click it.
 */
#include "platform/ui/ButtonFocus.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace fg {
namespace {

// Reading order: rows first (centres closer than this many pixels in y count as one row).
constexpr float kRowTolerance = 8.0f;

bool before(const ScreenRect& a, const ScreenRect& b)
{
    const glm::vec2 ca = a.center();
    const glm::vec2 cb = b.center();
    // Centres at y 100 and 106 share a row, so x decides; 100 and 110 do not, and the smaller y
    // comes first.
    if (std::abs(ca.y - cb.y) > kRowTolerance) {
        return ca.y < cb.y;
    }
    return ca.x < cb.x;
}

} // namespace

bool ButtonFocus::reachable(Button& button)
{
    if (!button.interactable || !button.isActiveAndEnabled()) {
        return false;
    }
    const ScreenRect& rect = button.screenRect();
    return rect.width() > 0.0f && rect.height() > 0.0f && ui_.handlerAt(rect.center()) == &button;
}

Button* ButtonFocus::focused()
{
    Button* button = focused_.get();
    if (button && !reachable(*button)) {
        focused_ = {};
        return nullptr;
    }
    return button;
}

bool ButtonFocus::move(glm::vec2 direction)
{
    Button* from = focused();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    // Unit length makes both products below plain pixel distances. A zero direction puts nothing
    // ahead, so an existing focus stays where it is and the result is false.
    const glm::vec2 dir = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec2(0.0f);
    for (const UiSystem::Item& item : ui_.drawList()) {
        auto* button = dynamic_cast<Button*>(item.widget);
        if (!button || button == from || !reachable(*button)) {
            continue;
        }
        if (!from) {
            if (!best || before(item.rect, best->screenRect())) {
                best = button;
            }
            continue;
        }
        const glm::vec2 offset = item.rect.center() - from->screenRect().center();
        const float ahead = glm::dot(offset, dir);
        if (ahead <= 0.0f) {
            continue;
        }
        // Distance along the direction plus twice the distance across it.
        const float across = std::abs(offset.x * dir.y - offset.y * dir.x);
        // With dir (1, 0), a button at offset (100, 0) scores 100 and beats a nearer one at (60,
        // 30), which scores 60 + 2 * 30 = 120.
        const float score = ahead + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (!best) {
        return false;
    }
    focused_ = best;
    return true;
}

bool ButtonFocus::cycle(bool forward)
{
    std::vector<Button*> buttons;
    for (const UiSystem::Item& item : ui_.drawList()) {
        if (auto* button = dynamic_cast<Button*>(item.widget); button && reachable(*button)) {
            buttons.push_back(button);
        }
    }
    if (buttons.empty()) {
        focused_ = {};
        return false;
    }
    std::stable_sort(buttons.begin(), buttons.end(),
        [](const Button* a, const Button* b) { return before(a->screenRect(), b->screenRect()); });
    // Null when nothing is focused; the search below never finds null, so cycling then starts from
    // an end of the list.
    Button* from = focused();
    auto it = std::find(buttons.begin(), buttons.end(), from);
    if (it == buttons.end()) {
        focused_ = forward ? buttons.front() : buttons.back();
    } else if (forward) {
        focused_ = ++it == buttons.end() ? buttons.front() : *it;
    } else {
        focused_ = it == buttons.begin() ? buttons.back() : *--it;
    }
    return true;
}

bool ButtonFocus::activate()
{
    Button* button = focused();
    if (!button) {
        return false;
    }
    return UiSystem::press(*button);
}

} // namespace fg
