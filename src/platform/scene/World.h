#pragma once

#include "platform/core/StringKeyHash.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fg {

class Engine;
class Behaviour;

/// The objects of the running scene (and those kept across loads), their indices and lifecycle.
///
/// Structural changes follow one contract: activation changes run their callbacks at once and may
/// be nested (a callback may activate or deactivate anything, itself included); destroys are
/// deferred to `flushDestroyed` at the end of the frame; objects made during a walk are seen by
/// walks that start later.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    /// Makes an empty, active object under `parent` (null: at the root).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Makes an object that stays inactive in the hierarchy, whatever its flags, until `release`:
    /// loaders fill a whole subtree this way and then release it at once.
    SceneObject& createHeld(std::string name, SceneObject* parent = nullptr);
    void release(SceneObject& heldRoot);

    /// Copies `source` with its subtree and component fields under `parent` (null: root). References
    /// that lead into the copied subtree lead to the copies. The copy's root is named after the
    /// source with "(Clone)" appended. Returns the copy, already awake when active.
    SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& source, const glm::vec3& position, const glm::quat& rotation);

    /// Deferred: the object (with its subtree) or component goes at the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    /// Carries out the pending destroys: onDisable, onDestroy, then the objects are gone.
    void flushDestroyed();
    /// Destroys every object at once except those kept across loads (a scene change).
    void clearScene();
    /// Keeps a root object (and its subtree) when another scene loads.
    void keepAcrossLoads(SceneObject& object);
    /// Moves `object` under `parent` (null: to the root); see Transform::setParent.
    void reparent(SceneObject& object, SceneObject* parent);

    /// Lookups. "First" is the earliest made.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    Component* findFirst(const TypeInfo& type) const; ///< active and enabled
    template <class T> T* findFirst() const { return static_cast<T*>(findFirst(typeOf<T>())); }
    /// Every live (active and enabled) component of the type, earliest first.
    std::vector<Component*> findAll(const TypeInfo& type) const;
    /// The same list without copying it, for per-frame readers; valid until the next change of
    /// what is live (do not activate, enable or destroy anything while walking it).
    const std::vector<Component*>& liveOfType(const TypeInfo& type) const;
    /// "/Root/Child": an absolute path through object names; null when any step is missing.
    SceneObject* find(std::string_view path) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objectCount_; }

    SceneObject* resolve(Handle h) const;
    Component* resolveComponent(Handle h) const;

    /// Scene-wide shared materials, by name.
    std::map<std::string, std::shared_ptr<Material>>& materials() { return materials_; }
    Material* material(std::string_view name) const;

    /// The behaviours that are live now, in the order they became live. Null entries are
    /// behaviours that stopped being live during a walk; they are compacted after it.
    const std::vector<Behaviour*>& liveBehaviours() const { return live_; }

    /// Calls `fn` on every live behaviour that was live when the walk began; safe against
    /// any change the callbacks make.
    template <class Fn> void forEachLive(Fn&& fn);

    /// The frame's per-behaviour callbacks, each walked over a list of its own.
    enum class FrameCallback : std::uint8_t { FixedUpdate, Update, LateUpdate };
    /// As `forEachLive`, over the live behaviours that may still have `callback` to run: once a
    /// behaviour has started and its class turned out to lack the callback (see Behaviour), it
    /// leaves that list until it next becomes live. The order is still the order they became live.
    template <class Fn> void forEachCalled(FrameCallback callback, Fn&& fn);

    /// Runs `start` of behaviours that became live and have not started.
    void runPendingStarts();
    /// Starts `b` now if it is live and has not started (before its first update).
    void ensureStarted(Behaviour& b);

private:
    friend class SceneObject;
    friend class Behaviour;

    struct Slot {
        void* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    struct SlotTable {
        std::vector<Slot> slots;
        std::vector<std::uint32_t> freeList;
        Handle add(void* ptr);
        void remove(Handle h);
        void* get(Handle h) const;
    };
    /// Keeps pointers ordered by serial so that "the first" is deterministic.
    template <class T> struct SerialIndex {
        std::vector<T*> items;
        void insert(T* item);
        void erase(T* item);
    };

    SceneObject& makeObject(std::string name, SceneObject* parent, bool held);
    void attachComponent(SceneObject& object, std::unique_ptr<Component> component);
    /// Recomputes the object's active-in-hierarchy flag and runs the callbacks that follow.
    void refreshActive(SceneObject& object);
    void setLive(Component& c, bool live);
    void tagChanged(SceneObject& object, const std::string& oldTag);
    void markDestroying(SceneObject& object);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& c);
    void compactLive();
    void compactCalled();
    static unsigned char skipMark(FrameCallback callback);
    SceneObject& copyTree(const SceneObject& source, SceneObject* parent,
        std::unordered_map<const void*, const void*>& map,
        std::vector<std::pair<const Component*, Component*>>& pairs);
    SceneObject& copyHeld(const SceneObject& source);

    Engine& engine_;
    SlotTable objectSlots_;
    SlotTable componentSlots_;
    std::vector<SceneObject*> roots_;
    std::unordered_map<std::string, SerialIndex<SceneObject>, StringKeyHash, std::equal_to<>>
        tagIndex_; // active objects only
    std::vector<SerialIndex<Component>> typeIndex_; // live components, by type id
    std::vector<Behaviour*> live_;
    std::array<std::vector<Behaviour*>, 3> called_; // by FrameCallback; null: left during a walk
    int walkDepth_ = 0;
    bool liveDirty_ = false;
    bool calledDirty_ = false;
    std::vector<Behaviour*> startQueue_;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::uint64_t nextSerial_ = 1;
    std::size_t objectCount_ = 0;
};

template <class Fn> void World::forEachLive(Fn&& fn)
{
    ++walkDepth_;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = live_[i]) {
            fn(*b);
        }
    }
    if (--walkDepth_ == 0 && liveDirty_) {
        compactLive();
    }
}

template <class Fn> void World::forEachCalled(FrameCallback callback, Fn&& fn)
{
    if (walkDepth_ == 0 && calledDirty_) {
        compactCalled();
    }
    ++walkDepth_;
    const auto k = static_cast<std::size_t>(callback);
    const unsigned char mark = skipMark(callback);
    std::vector<Behaviour*>& list = called_[k]; // may grow during the walk: indexed, not iterated
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b) {
            continue;
        }
        fn(*b);
        if (list[i] == b && b->started_ && (b->skips_ & mark)) {
            list[i] = nullptr;
            b->calledIndex_[k] = Behaviour::kNotCalled;
            calledDirty_ = true;
        }
    }
    if (--walkDepth_ == 0 && liveDirty_) {
        compactLive();
    }
}

} // namespace fg
