#pragma once

#include "platform/scene/Handle.h"

namespace fg {

class Behaviour;

class SceneObject;
class Transform;
class World;
class Engine;
struct TypeInfo;
template <class T> class TypeBuilder;

/// Base of everything attached to a scene object.
///
/// Lifecycle (the contract the lifecycle tests pin down):
/// - `awake` runs once, when the component's object is first active in the hierarchy (also for a
///   disabled behaviour), or at once when the component is added to an active object;
/// - `onEnable` / `onDisable` run each time the component becomes, or stops being, enabled and on
///   an object active in the hierarchy; `onDisable` also runs before `onDestroy` of a live one;
/// - `onDestroy` runs when the deferred destroy of the component or its object is carried out,
///   only for components that were awoken.
/// Behaviours add the per-frame and physics callbacks (see Behaviour).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }
    Handle handle() const { return handle_; }
    /// Order of creation in this world; lookups that return "the first" go by it.
    std::uint64_t serial() const { return serial_; }

    /// Behaviours answer their enabled switch; other components are always enabled.
    virtual bool enabled() const { return true; }
    /// Enabled and on an object active in the hierarchy (and so receiving callbacks).
    bool isActiveAndEnabled() const { return live_; }
    /// True once a destroy of this component or its object is pending or done.
    bool isDestroying() const { return destroying_; }

    /// This component as a behaviour, or null: a cheaper test than a dynamic_cast on hot paths
    /// (every live change, every trigger and collision event).
    virtual Behaviour* asBehaviour() { return nullptr; }

    virtual void awake() { }
    virtual void onEnable() { }
    virtual void onDisable() { }
    virtual void onDestroy() { }

    static void reflect(TypeBuilder<Component>& t);

private:
    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_;
    std::uint64_t serial_ = 0;
    bool awoken_ = false;
    bool live_ = false;
    bool destroying_ = false;
};

} // namespace fg
