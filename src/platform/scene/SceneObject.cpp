/*
 * Implements a scene object's state changes, its component lookups and its walks through the
 * hierarchy. The object keeps its own tag and active flag but reports changes to the World, which
 * also takes over each new component. Parent and child links live in the Transforms, so path
 * building and the searches go through those. Lookups return a borrowed pointer, or null when
 * nothing matches.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/World.h"

#include <stdexcept>

namespace fg {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world)
    , name_(std::move(name))
    , transform_(*this)
{
}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag)
{
    if (tag == tag_) {
        return;
    }
    // The World is told after the change, when tag_ already holds the new value, so the old one is
    // saved for it.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_.tagChanged(*this, old);
}

void SceneObject::setActive(bool active)
{
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    world_.refreshActive(*this);
}

SceneObject* SceneObject::parent() const
{
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

std::string SceneObject::path() const
{
    std::string out = "/" + name_;
    // Ancestors are put in front one by one: "/Leaf", "/Child/Leaf", "/Root/Child/Leaf".
    for (SceneObject* p = parent(); p; p = p->parent()) {
        out = "/" + p->name_ + out;
    }
    return out;
}

Component* SceneObject::getComponent(const TypeInfo& type) const
{
    for (const auto& c : components_) {
        if (c->type().isA(type)) {
            return c.get();
        }
    }
    return nullptr;
}

Component* SceneObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const
{
    // Ends the search for the whole subtree: below an inactive object nothing is active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (Component* c = getComponent(type)) {
        return c;
    }
    for (Transform* child : transform_.children()) {
        if (Component* c = child->object().getComponentInChildren(type, includeInactive)) {
            return c;
        }
    }
    return nullptr;
}

Component* SceneObject::getComponentInParent(const TypeInfo& type) const
{
    for (const SceneObject* o = this; o; o = o->parent()) {
        if (Component* c = o->getComponent(type)) {
            return c;
        }
    }
    return nullptr;
}

Component& SceneObject::addComponent(const TypeInfo& type)
{
    if (!type.create) {
        throw std::logic_error("cannot add a component of abstract type " + type.name);
    }
    std::unique_ptr<Component> component = type.create();
    component->type_ = &type;
    // Taken before the move, which leaves `component` empty.
    Component& ref = *component;
    world_.attachComponent(*this, std::move(component));
    return ref;
}

SceneObject* SceneObject::findChild(std::string_view childName) const
{
    for (Transform* child : transform_.children()) {
        if (child->object().name_ == childName) {
            return &child->object();
        }
    }
    return nullptr;
}

} // namespace fg
