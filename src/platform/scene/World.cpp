/*
 * Owns the object tree and drives the life cycle of its components. Creating, releasing and
 * reparenting end in refreshActive, which works out whether an object is active, walks down its
 * subtree and calls setLive; setLive updates the type index, the behaviour lists and the start
 * queue before it runs onEnable or onDisable. Destroying takes two steps: destroy marks and
 * queues, flushDestroyed runs the callbacks and frees. Callbacks can re-enter these methods, so
 * flags are set before a callback and checked again after it. Copies are built held, so their
 * components wake only once the fields are filled in.
 */
#include "platform/scene/World.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"

#include <algorithm>
#include <stdexcept>

namespace fg {

// ---------------------------------------------------------------------------------------------
// Slot tables and serial indices
// ---------------------------------------------------------------------------------------------

Handle World::SlotTable::add(void* ptr)
{
    // Reuses the slot freed last, if there is one, and keeps its generation, which remove has
    // already moved on. After {3, 5} is removed the next handle is {3, 6}, and get with the old
    // one returns null.
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].ptr = ptr;
    return { index, slots[index].generation };
}

// The handle must be current, which is not checked here: removing it twice would put the index on
// the free list twice and later give one slot to two owners.
void World::SlotTable::remove(Handle h)
{
    Slot& slot = slots[h.index];
    slot.ptr = nullptr;
    ++slot.generation;
    // Generation 0 means "no object" to get, so the counter skips it when it wraps around.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    freeList.push_back(h.index);
}

void* World::SlotTable::get(Handle h) const
{
    if (h.generation == 0 || h.index >= slots.size() || slots[h.index].generation != h.generation) {
        return nullptr;
    }
    return slots[h.index].ptr;
}

// Keeps the items sorted by serial, which is creation order, so the front item is the oldest. The
// item needs its serial before it comes here; inserting it again changes nothing.
template <class T> void World::SerialIndex<T>::insert(T* item)
{
    auto it = std::lower_bound(
        items.begin(), items.end(), item, [](const T* a, const T* b) { return a->serial() < b->serial(); });
    if (it == items.end() || *it != item) {
        items.insert(it, item);
    }
}

// Finds the item by its serial, so the serial must not change while the item is listed. An item
// that is not listed is ignored.
template <class T> void World::SerialIndex<T>::erase(T* item)
{
    auto it = std::lower_bound(
        items.begin(), items.end(), item, [](const T* a, const T* b) { return a->serial() < b->serial(); });
    if (it != items.end() && *it == item) {
        items.erase(it);
    }
}

// ---------------------------------------------------------------------------------------------
// Making objects and components
// ---------------------------------------------------------------------------------------------

World::World(Engine& engine)
    : engine_(engine)
{
}

World::~World()
{
    // Tear down without callbacks: the engine is going away. An object does not own its
    // children, so every object of every subtree goes, children before their parents.
    std::vector<SceneObject*> all;
    // The lambda receives itself as an argument so that it can recurse. The whole tree is gathered
    // before the first delete, so no child list is read while objects are being freed.
    auto collect = [&](auto& self, SceneObject& o) -> void {
        for (Transform* child : o.transform_.children()) {
            self(self, child->object());
        }
        all.push_back(&o);
    };
    for (SceneObject* root : roots_) {
        collect(collect, *root);
    }
    roots_.clear();
    for (SceneObject* o : all) {
        delete o;
    }
}

// The object can become active before this returns, unless its parent is inactive.
SceneObject& World::createObject(std::string name, SceneObject* parent)
{
    return makeObject(std::move(name), parent, false);
}

// A held object stays inactive, and its subtree with it, until release is called; components added
// meanwhile are not awoken.
SceneObject& World::createHeld(std::string name, SceneObject* parent)
{
    return makeObject(std::move(name), parent, true);
}

// Handle and serial come before refreshActive, because that may put the object into the tag index,
// which sorts by serial. The raw pointer is owned through the hierarchy: destroyNow or the
// destructor deletes it.
SceneObject& World::makeObject(std::string name, SceneObject* parent, bool held)
{
    auto* object = new SceneObject(*this, std::move(name));
    object->handle_ = objectSlots_.add(object);
    object->serial_ = nextSerial_++;
    object->held_ = held;
    ++objectCount_;
    if (parent) {
        object->transform_.link(&parent->transform_);
    } else {
        roots_.push_back(object);
    }
    refreshActive(*object);
    return *object;
}

// If the object's own flag and its parent allow it, awake and onEnable of the whole waiting
// subtree run inside this call.
void World::release(SceneObject& heldRoot)
{
    heldRoot.held_ = false;
    refreshActive(heldRoot);
}

void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component)
{
    // The reference stays good after the move below, because the component itself lives on the
    // heap and only its pointer changes hands.
    Component& c = *component;
    c.object_ = &object;
    c.handle_ = componentSlots_.add(&c);
    c.serial_ = nextSerial_++;
    object.components_.push_back(std::move(component));
    // On an inactive object the component just waits; refreshActive awakens it when the object
    // first becomes active.
    if (object.activeInHierarchy_) {
        c.awoken_ = true;
        c.awake();
        // awake may have switched the object off, disabled or destroyed the component, or already
        // made it live through a nested activation, so the conditions are read again.
        if (object.activeInHierarchy_ && c.enabled() && !c.live_ && !c.destroying_) {
            setLive(c, true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Activation
// ---------------------------------------------------------------------------------------------

void World::refreshActive(SceneObject& o)
{
    SceneObject* parent = o.parent();
    const bool parentActive = parent ? parent->activeInHierarchy_ : true;
    const bool now = o.activeSelf_ && !o.held_ && parentActive;
    // Stopping here is enough for the subtree too: the children's state depends on this object
    // only through activeInHierarchy_, which did not change.
    if (now == o.activeInHierarchy_) {
        return;
    }
    // Set before the callbacks, so that lookups and nested calls made from them see the new state.
    o.activeInHierarchy_ = now;
    if (now) {
        tagIndex_[o.tag_].insert(&o);
        // Goes by index and reads the size each time, since a callback may add components. If a
        // callback switches the object off again, the nested call has done that work and the loop
        // stops.
        for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
            Component& c = *o.components_[i];
            if (c.destroying_ && o.held_) {
                continue;
            }
            // awake runs on the first activation only; later ones reach onEnable alone. The flag
            // is set first so that a nested activation does not run it twice.
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            if (o.activeInHierarchy_ && c.enabled() && !c.live_) {
                setLive(c, true);
            }
        }
    } else {
        if (auto it = tagIndex_.find(o.tag_); it != tagIndex_.end()) {
            it->second.erase(&o);
        }
        for (std::size_t i = 0; i < o.components_.size() && !o.activeInHierarchy_; ++i) {
            Component& c = *o.components_[i];
            if (c.live_) {
                setLive(c, false);
            }
        }
    }
    // A callback above may have changed the object again; children follow whatever it is now.
    const auto& children = o.transform_.children();
    // Indexing copes with callbacks that add or remove children while this loop runs, where an
    // iterator could become invalid.
    for (std::size_t i = 0; i < children.size(); ++i) {
        refreshActive(children[i]->object());
    }
}

// Moves a component into or out of the live state; asking for the state it already has does
// nothing. The lists are updated before the callback, so in onEnable the component can already be
// found by type and in onDisable no longer.
void World::setLive(Component& c, bool live)
{
    if (c.live_ == live) {
        return;
    }
    c.live_ = live;
    const TypeInfo& type = c.type();
    // The component is filed under each type id in its ancestry, so a search for a base type finds
    // derived components as well. The table grows when a larger id first appears.
    for (std::uint32_t id : type.ancestry) {
        if (id >= typeIndex_.size()) {
            typeIndex_.resize(id + 1);
        }
        if (live) {
            typeIndex_[id].insert(&c);
        } else {
            typeIndex_[id].erase(&c);
        }
    }
    Behaviour* b = c.asBehaviour();
    if (live) {
        if (b) {
            // Positions are remembered in the behaviour so that leaving needs no search.
            b->liveIndex_ = live_.size();
            live_.push_back(b);
            for (std::size_t k = 0; k < called_.size(); ++k) {
                // Skip marks count only once the behaviour has started; before that it joins the
                // list of each frame callback.
                if (b->started_ && (b->skips_ & skipMark(static_cast<FrameCallback>(k)))) {
                    b->calledIndex_[k] = Behaviour::kNotCalled;
                } else {
                    b->calledIndex_[k] = static_cast<std::uint32_t>(called_[k].size());
                    called_[k].push_back(b);
                }
            }
            // The queued flag keeps a behaviour that is disabled and enabled again before its
            // start from being listed twice.
            if (!b->started_ && !b->startQueued_) {
                b->startQueued_ = true;
                startQueue_.push_back(b);
            }
        }
        c.onEnable();
    } else {
        if (b) {
            // Leaves a hole instead of erasing, so the positions held by other behaviours, and by
            // a walk in progress, stay right. The holes are closed at once only when no walk is
            // running.
            live_[b->liveIndex_] = nullptr;
            liveDirty_ = true;
            for (std::size_t k = 0; k < called_.size(); ++k) {
                if (b->calledIndex_[k] != Behaviour::kNotCalled) {
                    called_[k][b->calledIndex_[k]] = nullptr;
                    b->calledIndex_[k] = Behaviour::kNotCalled;
                    calledDirty_ = true;
                }
            }
            if (walkDepth_ == 0) {
                compactLive();
            }
        }
        c.onDisable();
    }
}

// Closes the holes in place and keeps the order: [A, null, C] becomes [A, C], and the liveIndex_
// of C changes from 2 to 1. Must not run during a walk over live_, whose positions would shift.
void World::compactLive()
{
    std::size_t out = 0;
    for (Behaviour* b : live_) {
        if (b) {
            b->liveIndex_ = out;
            live_[out++] = b;
        }
    }
    live_.resize(out);
    liveDirty_ = false;
}

// Left to the start of the next walk rather than done at each behaviour leaving: a scene going
// inactive would otherwise compact the lists once per behaviour.
void World::compactCalled()
{
    for (std::size_t k = 0; k < called_.size(); ++k) {
        std::vector<Behaviour*>& list = called_[k];
        std::size_t out = 0;
        for (Behaviour* b : list) {
            if (b) {
                // setLive clears entries through this index, so it has to follow the entry to its
                // new place.
                b->calledIndex_[k] = static_cast<std::uint32_t>(out);
                list[out++] = b;
            }
        }
        list.resize(out);
    }
    calledDirty_ = false;
}

// Translates a callback into its bit in a behaviour's skips_. The result 0 matches no bit, so an
// unlisted callback would count as not skipped.
unsigned char World::skipMark(FrameCallback callback)
{
    switch (callback) {
    case FrameCallback::FixedUpdate:
        return Behaviour::kSkipsFixedUpdate;
    case FrameCallback::Update:
        return Behaviour::kSkipsUpdate;
    case FrameCallback::LateUpdate:
        return Behaviour::kSkipsLateUpdate;
    }
    return 0;
}

// Expects the object to carry its new tag already. Only active objects are in the tag index; an
// inactive one is filed under its current tag when refreshActive switches it on.
void World::tagChanged(SceneObject& o, const std::string& oldTag)
{
    if (!o.activeInHierarchy_) {
        return;
    }
    if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) {
        it->second.erase(&o);
    }
    tagIndex_[o.tag_].insert(&o);
}

void World::runPendingStarts()
{
    // Behaviours that become live during these starts wait for the next frame's pass
    // (or for their first update, which starts them first).
    std::vector<Behaviour*> queue;
    queue.swap(startQueue_);
    // Counts as a walk, so that a start which disables behaviours leaves holes in live_ rather
    // than compacting it.
    ++walkDepth_;
    // The flags are cleared before the first start runs, so a behaviour that is disabled and
    // enabled by one of these starts can be queued again.
    for (Behaviour* b : queue) {
        if (b) { // null: destroyed while queued
            b->startQueued_ = false;
        }
    }
    for (Behaviour* b : queue) {
        // An earlier start may have disabled this one or started it through ensureStarted. One
        // that is not live stays unstarted, and setLive queues it when it comes back.
        if (b && b->live_ && !b->started_) {
            b->started_ = true;
            b->start();
        }
    }
    if (--walkDepth_ == 0 && liveDirty_) {
        compactLive();
    }
    if (startQueue_.empty()) {
        queue.clear();
        startQueue_.swap(queue); // keep the capacity
    }
}

// Starts a behaviour ahead of the queue. Its queue entry stays, and runPendingStarts passes over
// it because started_ is set; the flag goes up before the call so that re-entry cannot start it
// twice.
void World::ensureStarted(Behaviour& b)
{
    if (b.live_ && !b.started_) {
        b.started_ = true;
        b.start();
    }
}

// ---------------------------------------------------------------------------------------------
// Destroying
// ---------------------------------------------------------------------------------------------

void World::destroy(SceneObject& object)
{
    // An object already marked is either queued itself or goes with an ancestor that is, so it is
    // not queued again.
    if (object.destroying_) {
        return;
    }
    markDestroying(object);
    destroyObjects_.push_back(&object);
}

void World::destroy(Component& component)
{
    if (component.destroying_) {
        return;
    }
    // Only marked and queued, so a component can destroy itself from its own callback and go on
    // running; flushDestroyed frees it.
    component.destroying_ = true;
    destroyComponents_.push_back(&component);
}

void World::markDestroying(SceneObject& o)
{
    o.destroying_ = true;
    for (auto& c : o.components_) {
        c->destroying_ = true;
    }
    for (Transform* child : o.transform_.children()) {
        markDestroying(child->object());
    }
}

void World::flushDestroyed()
{
    // onDestroy may destroy more; keep going until nothing is pending.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyComponents_);
        for (Component* c : components) {
            // A component on a dying object is left to destroyNow, which would otherwise meet it
            // after it was freed. Reading object_ is fine here because objects are freed only
            // after this loop.
            if (!c->object_->destroying_) {
                destroyComponentNow(*c);
            }
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyObjects_);
        for (SceneObject* o : objects) {
            destroyNow(*o);
        }
    }
    if (walkDepth_ == 0 && liveDirty_) {
        compactLive();
    }
}

// The order matters: onDisable, then onDestroy, then the handle is dropped, so the component can
// still be resolved from its own callbacks. One that was never awoken gets no onDestroy.
void World::destroyComponentNow(Component& c)
{
    if (c.live_) {
        setLive(c, false);
    }
    if (c.awoken_) {
        c.onDestroy();
    }
    if (Behaviour* b = c.asBehaviour(); b && b->startQueued_) {
        // The entry is nulled, not erased, and runPendingStarts skips nulls.
        std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    componentSlots_.remove(c.handle_);
    SceneObject& o = *c.object_;
    auto it = std::find_if(
        o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        o.components_.erase(it); // frees c
    }
}

void World::destroyNow(SceneObject& root)
{
    // Deactivate through the usual path so that onDisable runs and the indices forget the subtree.
    root.held_ = true;
    refreshActive(root);

    // Gathers parents before their children; the last loop relies on that order.
    std::vector<SceneObject*> subtree;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        subtree.push_back(&o);
        for (Transform* child : o.transform_.children()) {
            self(self, child->object());
        }
    };
    collect(collect, root);
    for (SceneObject* o : subtree) {
        // The size is read each time round, so a component added by an onDestroy is visited too.
        // Clearing awoken_ before the call keeps onDestroy from running twice.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.live_) {
                setLive(c, false); // reactivated by a callback while going
            }
            if (c.awoken_) {
                c.awoken_ = false;
                c.onDestroy();
            }
        }
    }
    // Children made by onDestroy under a dying object go with it.
    subtree.clear();
    collect(collect, root);

    if (root.parent()) {
        root.transform_.link(nullptr);
    } else {
        roots_.erase(std::find(roots_.begin(), roots_.end(), &root));
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (Behaviour* b = c->asBehaviour(); b && b->startQueued_) {
                std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
            }
            componentSlots_.remove(c->handle_);
        }
        // From here on the handle resolves to null, before the memory is freed.
        objectSlots_.remove(o->handle_);
        --objectCount_;
    }
    // Children are owned through the hierarchy: detach them so the destructor frees one object each.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // The reversed list visits children before their parent, so link still finds a living
        // parent to detach from.
        SceneObject* o = *it;
        o->transform_.link(nullptr);
        delete o;
    }
}

void World::clearScene()
{
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
        if (!root->keep_) {
            destroy(*root);
        }
    }
    // Materials are cleared only after the flush, so onDisable and onDestroy can still look them
    // up by name.
    flushDestroyed();
    materials_.clear();
}

void World::reparent(SceneObject& object, SceneObject* parent)
{
    // Read before link, which changes the parent. If link refuses, the root list and the active
    // state stay as they were.
    const bool wasRoot = object.parent() == nullptr;
    if (!object.transform_.link(parent ? &parent->transform_ : nullptr)) {
        return;
    }
    if (wasRoot) {
        roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    }
    if (!parent) {
        roots_.push_back(&object);
    }
    refreshActive(object);
}

// Marks the topmost ancestor as it is at the time of the call, because clearScene looks at the
// flag on roots only; the whole tree around the object stays with it.
void World::keepAcrossLoads(SceneObject& object)
{
    SceneObject* root = &object;
    while (root->parent()) {
        root = root->parent();
    }
    root->keep_ = true;
}

// ---------------------------------------------------------------------------------------------
// Copying
// ---------------------------------------------------------------------------------------------

namespace {

// Replaces references that point into the copied subtree and leaves others, including empty ones,
// as they are. Lists are followed down to their elements.
void remap(Value& value, const std::unordered_map<const void*, const void*>& map)
{
    if (auto* ref = std::get_if<ObjectRef>(&value.v)) {
        if (auto it = map.find(ref->get()); it != map.end()) {
            *ref = ObjectRef(static_cast<const SceneObject*>(it->second));
        }
    } else if (auto* cref = std::get_if<AnyComponentRef>(&value.v)) {
        if (auto it = map.find(cref->get()); it != map.end()) {
            *cref = AnyComponentRef(static_cast<const Component*>(it->second));
        }
    } else if (auto* bindings = std::get_if<BindingList>(&value.v)) {
        for (Binding& b : *bindings) {
            if (auto it = map.find(b.target.get()); it != map.end()) {
                b.target = AnyComponentRef(static_cast<const Component*>(it->second));
            }
        }
    } else if (auto* list = std::get_if<ValueList>(&value.v)) {
        for (Value& element : *list) {
            remap(element, map);
        }
    }
}

} // namespace

SceneObject& World::copyTree(const SceneObject& source, SceneObject* parent,
    std::unordered_map<const void*, const void*>& map,
    std::vector<std::pair<const Component*, Component*>>& pairs)
{
    // Only the top copy is held; its descendants are inactive because it is. It starts without a
    // parent, so copying under an object of the source's own subtree does not lengthen the child
    // lists being walked.
    SceneObject& copy = makeObject(source.name_, parent, parent == nullptr);
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    copy.transform_.setLocalPosition(source.transform_.localPosition());
    copy.transform_.setLocalRotation(source.transform_.localRotation());
    copy.transform_.setLocalScale(source.transform_.localScale());
    map[&source] = &copy;
    for (const auto& c : source.components_) {
        Component& made = copy.addComponent(c->type());
        map[c.get()] = &made;
        // Fields are not copied yet, since they may refer to objects whose copies do not exist
        // until the whole tree is done.
        pairs.emplace_back(c.get(), &made);
    }
    for (Transform* child : source.transform_.children()) {
        copyTree(child->object(), &copy, map, pairs);
    }
    return copy;
}

SceneObject& World::copyHeld(const SceneObject& source)
{
    std::unordered_map<const void*, const void*> map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // The copy is built held so that no callback sees it half made; fields that point into the
    // source subtree are re-pointed to the matching copies.
    SceneObject& root = copyTree(source, nullptr, map, pairs);
    root.name_ += "(Clone)";
    for (auto [from, to] : pairs) {
        for (const FieldInfo* f : from->type().allFields()) {
            // A field that points at a child of the source ends up at the child's copy, while one
            // that points at an object elsewhere in the scene keeps sharing it.
            Value v = f->get(*from);
            remap(v, map);
            f->set(*to, v);
        }
    }
    return root;
}

SceneObject& World::instantiate(const SceneObject& source, SceneObject* parent)
{
    SceneObject& root = copyHeld(source);
    if (parent) {
        // The held copy was listed as a root when it was made, and link does not touch that list,
        // so it is taken out by hand.
        roots_.erase(std::find(roots_.begin(), roots_.end(), &root));
        root.transform_.link(&parent->transform_);
    }
    // Released last, so awake and onEnable already see the final parent and the copied fields.
    release(root);
    return root;
}

SceneObject& World::instantiate(
    const SceneObject& source, const glm::vec3& position, const glm::quat& rotation)
{
    SceneObject& root = copyHeld(source);
    // The copy has no parent, so its world pose is its own. It is set before release so that awake
    // already finds the object in place; the scale stays that of the source.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    release(root);
    return root;
}

// ---------------------------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------------------------

SceneObject* World::findWithTag(std::string_view tag) const
{
    // Finds active objects only, and of several the oldest. A tag's entry can remain in the index
    // with no items left, hence the second test.
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end() || it->second.items.empty()) {
        return nullptr;
    }
    return it->second.items.front();
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const
{
    auto it = tagIndex_.find(tag);
    // Returns a copy, so the caller may activate or retag objects while going through it.
    return it == tagIndex_.end() ? std::vector<SceneObject*> {} : it->second.items;
}

Component* World::findFirst(const TypeInfo& type) const
{
    // An id beyond the table means that no component of that type has gone live yet.
    if (type.id >= typeIndex_.size() || typeIndex_[type.id].items.empty()) {
        return nullptr;
    }
    return typeIndex_[type.id].items.front();
}

std::vector<Component*> World::findAll(const TypeInfo& type) const
{
    if (type.id >= typeIndex_.size()) {
        return {};
    }
    return typeIndex_[type.id].items;
}

// Hands out the index itself, without a copy. It changes as components go live or leave, so a
// caller whose loop can cause that should use findAll.
const std::vector<Component*>& World::liveOfType(const TypeInfo& type) const
{
    static const std::vector<Component*> none;
    return type.id < typeIndex_.size() ? typeIndex_[type.id].items : none;
}

// Walks the tree by name, so inactive roots are found too: "/A/B" takes the first root named A,
// then asks it for B. A trailing slash is ignored, and "/" alone gives null.
SceneObject* World::find(std::string_view path) const
{
    if (path.empty() || path.front() != '/') {
        return nullptr;
    }
    path.remove_prefix(1);
    SceneObject* current = nullptr;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        SceneObject* next = nullptr;
        if (!current) {
            for (SceneObject* root : roots_) {
                if (root->name_ == step) {
                    next = root;
                    break;
                }
            }
        } else {
            next = current->findChild(step);
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return current;
}

// A handle to an object freed since gives null, even if its slot has been reused, because the
// generations differ.
SceneObject* World::resolve(Handle h) const
{
    return static_cast<SceneObject*>(objectSlots_.get(h));
}

Component* World::resolveComponent(Handle h) const
{
    return static_cast<Component*>(componentSlots_.get(h));
}

Material* World::material(std::string_view name) const
{
    auto it = materials_.find(std::string(name));
    return it == materials_.end() ? nullptr : it->second.get();
}

} // namespace fg
