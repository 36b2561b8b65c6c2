#pragma once

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace fg {

class World;

/// An object of the scene: a name, a tag ("Untagged" unless set), a layer, an active flag, a
/// transform and components. Active in the hierarchy = active itself and every parent active.
/// Objects are made and destroyed through their `World`.
class SceneObject {
public:
    static constexpr const char* kUntagged = "Untagged";

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the object's own flag; awake/onEnable/onDisable of the subtree run at once.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    /// "/Root/Child/Leaf".
    std::string path() const;

    World& world() const { return world_; }
    Handle handle() const { return handle_; }
    std::uint64_t serial() const { return serial_; }
    /// True once a destroy of this object is pending or done.
    bool isDestroying() const { return destroying_; }
    /// Kept when another scene loads (only root objects).
    bool keptAcrossLoads() const { return keep_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The first component that is a `type` (or derives from it), in any state.
    Component* getComponent(const TypeInfo& type) const;
    template <class T> T* getComponent() const { return static_cast<T*>(getComponent(typeOf<T>())); }
    /// The first one on this object or its descendants, depth first; inactive ones only with
    /// `includeInactive`.
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const
    {
        return static_cast<T*>(getComponentInChildren(typeOf<T>(), includeInactive));
    }
    /// The first one on this object or its nearest ancestor that has one.
    Component* getComponentInParent(const TypeInfo& type) const;
    template <class T> T* getComponentInParent() const
    {
        return static_cast<T*>(getComponentInParent(typeOf<T>()));
    }

    /// Adds a component; on an active object its `awake` and `onEnable` run at once.
    Component& addComponent(const TypeInfo& type);
    template <class T> T& addComponent() { return static_cast<T&>(addComponent(typeOf<T>())); }

    /// A child by name (the first of that name), or null.
    SceneObject* findChild(std::string_view childName) const;

private:
    friend class World;
    SceneObject(World& world, std::string name);

    World& world_;
    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool held_ = false; ///< a root still being built (scene load, copy): inactive until released
    bool destroying_ = false;
    bool keep_ = false;
    Handle handle_;
    std::uint64_t serial_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace fg
