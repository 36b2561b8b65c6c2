#pragma once

#include "platform/scene/Handle.h"

namespace fg {

class World;
class SceneObject;
class Component;

/// A reference to a scene object that detects a destroyed target: `get()` is null once the
/// object is gone. The empty reference (`none` in scene files and scenarios) is also null.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object); // NOLINT(google-explicit-constructor): refs are set like pointers

    SceneObject* get() const;
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }

private:
    World* world_ = nullptr;
    Handle handle_;
};

/// Switches the object `ref` names on or off; an empty reference, or one whose object is gone,
/// does nothing (scene files leave optional references empty).
void show(const ObjectRef& ref, bool visible);

/// Destroys the object `ref` names (deferred, as World::destroy does); an empty reference, or one
/// whose object is gone, does nothing.
void destroy(const ObjectRef& ref);

/// A type-erased reference to a component, with the same destroyed-target rule.
class AnyComponentRef {
public:
    AnyComponentRef() = default;
    AnyComponentRef(const Component* component); // NOLINT(google-explicit-constructor)

    Component* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AnyComponentRef& other) const { return get() == other.get(); }

private:
    World* world_ = nullptr;
    Handle handle_;
};

/// A typed component reference, the form game components hold in their fields.
template <class T> class ComponentRef {
public:
    using Target = T;
    ComponentRef() = default;
    ComponentRef(const T* component)
        : ref_(component)
    {
    } // NOLINT(google-explicit-constructor)
    explicit ComponentRef(AnyComponentRef ref)
        : ref_(ref)
    {
    }

    T* get() const { return static_cast<T*>(ref_.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ComponentRef& other) const { return get() == other.get(); }
    AnyComponentRef any() const { return ref_; }

private:
    AnyComponentRef ref_;
};

} // namespace fg
