/*
 * Keeps one entry per collider, paired with its owner, and answers per body by comparing owners.
 * With colliders A and B on one body, entering A gives true and B false; after A exits,
 * isInside(A) is still true through B.
 */
#include "mission/BodyArrivals.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace fg {
namespace {

const Component* ownerOf(const Collider& collider)
{
    if (const Rigidbody* body = collider.attachedRigidbody()) {
        return body;
    }
    return &collider;
}

} // namespace

bool BodyArrivals::enter(const Collider& collider)
{
    // Colliders destroyed while inside leave no exit behind.
    std::erase_if(inside_, [](const Entry& e) { return !e.collider || !e.body; });
    const Component* body = ownerOf(collider);
    // Has to be worked out before the push below, or the new entry would match its own body and no
    // arrival would count as first.
    const bool first = std::none_of(
        inside_.begin(), inside_.end(), [body](const Entry& e) { return e.body.get() == body; });
    const bool known = std::any_of(inside_.begin(), inside_.end(),
        [&collider](const Entry& e) { return e.collider.get() == &collider; });
    // A repeated enter of the same collider adds no second entry.
    if (!known) {
        inside_.push_back({ AnyComponentRef(&collider), AnyComponentRef(body) });
    }
    return first;
}

void BodyArrivals::exit(const Collider& collider)
{
    // Matches the collider, not its body, so the body's other colliders stay recorded.
    std::erase_if(
        inside_, [&collider](const Entry& e) { return !e.collider || e.collider.get() == &collider; });
}

bool BodyArrivals::isInside(const Collider& collider) const
{
    const Component* body = ownerOf(collider);
    return std::any_of(inside_.begin(), inside_.end(),
        [body](const Entry& e) { return e.collider && e.body.get() == body; });
}

} // namespace fg
