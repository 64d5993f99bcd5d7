/*
 * Runs the life of scene objects and their components from attachment to deletion. An attached
 * component is registered with the scheduler, then gets onCreate at once or, inside a build batch,
 * when the outermost batch closes; refreshLive then decides whether it is live. Copying a tree
 * records pairs of original and copy, which serve to redirect references before onCreate runs.
 * Ordinary destruction only queues a Ref, and endOfFrame later retires the components before
 * freeing them. Callbacks may reenter this code, so state flags change before a callback runs.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/core/operations.hpp"

namespace rf {
namespace {

// Objects whose placement changes in one step (moving static colliders): room from the start.
constexpr std::size_t kExpectedPlacementChanges = 128;

// Original → copy, for objects and components alike, sorted by original.
using CopyMap = std::vector<std::pair<const Trackable*, Trackable*>>;

// Binary search, so the map must already be sorted by original; instantiate sorts it once copyTree
// is done. Null means that the target was not copied.
Trackable* lookup(const CopyMap& map, const Trackable* original) {
    const auto it = std::lower_bound(map.begin(), map.end(), original,
                                     [](const auto& entry, const Trackable* key) { return entry.first < key; });
    return it != map.end() && it->first == original ? it->second : nullptr;
}

// Points every reference of a copied component that aims inside the copied tree at the copy's
// counterpart; references to objects outside the tree are kept.
class RemapVisitor final : public ReferenceVisitor {
public:
    explicit RemapVisitor(const CopyMap& map) : map_(map) {}

    using ReferenceVisitor::visit;
    void visit(std::string_view, Ref<SceneObject>& value) override { remap(value); }
    void visit(std::string_view, std::vector<Ref<SceneObject>>& values) override {
        for (auto& v : values) remap(v);
    }
    void visitComponent(std::string_view, ComponentRefField& value) override {
        if (Component* target = value.get()) {
            if (Trackable* copy = lookup(map_, target)) {
                [[maybe_unused]] const bool ok = value.set(dynamic_cast<Component*>(copy));
                assert(ok);
            }
        }
    }
    void visitList(std::string_view, std::size_t& count,
                   const std::function<void(std::size_t, FieldVisitor&)>& element) override {
        for (std::size_t i = 0; i < count; ++i) element(i, *this);
    }
    void visitOperation(std::string_view, OperationBinding& value) override {
        if (Component* target = value.target.get()) {
            if (Trackable* copy = lookup(map_, target))
                value.target = Ref<Component>(dynamic_cast<Component*>(copy));
        }
    }

private:
    // If a template's Arm refers to its own Hand, the map turns that into the copied Hand. An
    // empty reference, or one without a map entry, is left alone.
    void remap(Ref<SceneObject>& value) const {
        if (SceneObject* target = value.get()) {
            if (Trackable* copy = lookup(map_, target)) value = Ref<SceneObject>(dynamic_cast<SceneObject*>(copy));
        }
    }
    const CopyMap& map_;
};

}  // namespace

Scene::Scene(Engine& engine)
    : engine_(&engine),
      root_(std::make_unique<SceneObject>(*this, "")),
      templates_(std::make_unique<SceneObject>(*this, "")) {
    templates_->active_ = false;
    placementChanges_.reserve(kExpectedPlacementChanges);
}

Scene::~Scene() { destroyEverything(); }

// The swap gives the caller the filled buffer and keeps the old one for the next round. The
// pointers are plain, so use them before any of these objects is destroyed.
void Scene::takePlacementChanges(std::vector<SceneObject*>& out) {
    out.clear();
    out.swap(placementChanges_);
    for (SceneObject* object : out) object->placementQueued_ = false;
}

void Scene::queuePlacementChange(SceneObject& object) {
    object.placementQueued_ = true;
    placementChanges_.push_back(&object);
}

void Scene::dropPlacementChange(SceneObject& object) {
    std::erase(placementChanges_, &object);
    object.placementQueued_ = false;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    SceneObject& holder = parent != nullptr ? *parent : *root_;
    holder.children_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& created = *holder.children_.back();
    created.parent_ = &holder;
    treeChanged();
    return created;
}

SceneObject* Scene::find(std::string_view path) const {
    if (path.empty() || path == "/") return nullptr;
    return root_->find(path.front() == '/' ? path.substr(1) : path);
}

SceneObject* Scene::findTemplate(std::string_view name) const { return templates_->find(name); }

Scene::BuildBatch::BuildBatch(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

// May throw, because an exception from onCreate leaves through closeBatch. An inner batch only
// lowers the depth from 2 to 1; the outer one reaches 0.
Scene::BuildBatch::~BuildBatch() noexcept(false) {
    if (--scene_.buildDepth_ == 0) scene_.closeBatch();
}

void Scene::closeBatch() {
    // A batch that an onCreate builds closes inside this one: only the outermost ends the build.
    if (closingBatch_) {
        createPending();
        return;
    }
    closingBatch_ = true;
    try {
        createPending();
    } catch (...) {
        // Left set, the flag would make each later batch look like a nested one, and objectsBuilt
        // would no longer be reported.
        closingBatch_ = false;
        throw;
    }
    closingBatch_ = false;
    engine_->objectsBuilt();
}

void Scene::createPending() {
    // onCreate may build more objects; those join the list and run in turn.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i].component;
        if (c != nullptr && !c->destroyed_) create(*c);
    }
    pendingCreate_.clear();
}

void Scene::registerComponent(Component& component) {
    component.createdFrame_ = engine_->time().frame;
    component.sequenceNumber_ = nextSequenceNumber_++;
    component.order_ = component.executionOrder();
    ++componentCount_;
    treeChanged();
    scheduler_.add(component);
    if (buildDepth_ > 0) {
        pendingCreate_.push_back({component.key(), &component});
    } else {
        create(component);
    }
}

// onCreate does not wait for the object to be active; only going live does. created_ is set first,
// since refreshLive and retire both depend on it.
void Scene::create(Component& component) {
    component.created_ = true;
    component.onCreate();
    if (!component.destroyed_) refreshLive(component.object());
}

void Scene::refreshLive(SceneObject& object) {
    const bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy();
    refreshLive(object, parentActive);
}

void Scene::refreshLive(SceneObject& object, bool parentActive) {
    const bool objectActive = parentActive && object.active_;
    // Index loops: onEnable and onDisable may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // An enabled component stays dark until its own onCreate has begun, so refreshing an
        // object in the middle of a build does not enable siblings that still wait.
        setLive(c, objectActive && c.enabled_ && c.created_ && !c.destroyed_, objectActive);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        refreshLive(*object.children_[i], objectActive);
    }
}

// The early return makes repeated refreshes harmless: onEnable and onDisable run only on a real
// change. live_ changes before the callback, so a refresh started from inside it does not run the
// same callback again.
void Scene::setLive(Component& component, bool live, bool objectActive) {
    if (component.live_ == live) return;
    component.live_ = live;
    ++liveVersion_;
    if (live) {
        scheduler_.join(component);
        component.onEnable();
    } else {
        scheduler_.leave(component);
        // Sequences end with their object's activity, not with the component's enabled flag.
        if (!objectActive && component.ownsSequences_) engine_->sequences().stopOwnedBy(component);
        component.onDisable();
    }
}

// Parents are copied before their children. This needs an open build batch, or attach would run
// onCreate before the references are redirected.
SceneObject& Scene::copyTree(const SceneObject& original, SceneObject& parent, CopyMap& map) {
    SceneObject& copy = createObject(original.name_, &parent);
    copy.active_ = original.active_;
    copy.layer_ = original.layer_;
    copy.transform_.setLocalPosition(original.transform_.localPosition());
    copy.transform_.setLocalRotation(original.transform_.localRotation());
    copy.transform_.setLocalScale(original.transform_.localScale());
    map.emplace_back(&original, &copy);
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> clone = c->clone();
        // A component without a copy gets no map entry, so copied references to it keep aiming at
        // the original.
        if (!clone) {
            log::error("cannot copy component ", c->typeName(), " of ", original.path());
            assert(false && "component type has no copy");
            continue;
        }
        map.emplace_back(c.get(), clone.get());
        copy.attach(std::move(clone));
    }
    for (const auto& child : original.children_) copyTree(*child, copy, map);
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject* holder = parent != nullptr ? parent : root_.get();
    CopyMap map;
    // Closes on return, after the references are redirected; onCreate waits longer if an outer
    // batch is still open.
    BuildBatch batch(*this);
    SceneObject& copy = copyTree(original, *holder, map);
    std::sort(map.begin(), map.end());
    RemapVisitor remap(map);
    for (const auto& entry : map) {
        // Objects and components share the map; only components have fields.
        if (auto* component = dynamic_cast<Component*>(entry.second)) component->describe(remap);
    }
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    SceneObject* holder = parent != nullptr ? parent : root_.get();
    BuildBatch batch(*this);  // the placement is set before any copied component runs onCreate
    // The inner call's batch is nested in this one, so onCreate still waits until the placement
    // below is set.
    SceneObject& copy = instantiate(original, holder);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    return copy;
}

void Scene::destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.emplace_back(&object);
}

// Repeated requests need no flag: once the first one frees the component, the other Refs to it
// read as empty.
void Scene::destroy(Component& component) { pendingComponentDestroy_.emplace_back(&component); }

// Stores an absolute time: 2.5 seconds asked for at 10.0 gives 12.5. If the object is destroyed
// earlier, endOfFrame just drops the entry.
void Scene::destroyAfter(SceneObject& object, double seconds) {
    delayed_.push_back({Ref<SceneObject>(&object), engine_->time().time + seconds});
}

// Ends a component's life without freeing it: onDisable if it was live, then onDestroy if it was
// created. A second call does nothing, because destroyed_ is already set.
void Scene::retire(Component& component) {
    if (component.destroyed_) return;
    if (component.live_) setLive(component, false, false);
    // setLive leaves sequences running when only the component was disabled, so a dark component
    // may still own some.
    if (component.ownsSequences_) engine_->sequences().stopOwnedBy(component);
    component.destroyed_ = true;
    if (component.created_) component.onDestroy();
    unregister(component);
}

void Scene::unregister(Component& component) {
    assert(componentCount_ > 0);
    --componentCount_;
    scheduler_.remove(component);
    removeBySequence(pendingCreate_, component.sequenceNumber_);
}

// The erase frees the component, so the caller's reference is dead on return. The owner is read
// first, while the component still exists.
void Scene::destroyImmediate(Component& component) {
    SceneObject& owner = component.object();
    retire(component);
    auto& list = owner.components_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    assert(it != list.end());
    list.erase(it);
    treeChanged();
}

void Scene::destroyNow(SceneObject& object) {
    // Retire the whole subtree first, so that no onDestroy sees a half-freed tree.
    auto retireTree = [this](auto& self, SceneObject& o) -> void {
        o.beingDestroyed_ = true;
        for (std::size_t i = 0; i < o.components_.size(); ++i) retire(*o.components_[i]);
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
    };
    retireTree(retireTree, object);
    SceneObject* parent = object.parent_;
    assert(parent != nullptr);
    auto& siblings = parent->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) siblings.erase(it);
    treeChanged();
}

void Scene::endOfFrame(double now) {
    // Destruction callbacks may ask for more destruction: loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Moved out so that callbacks can queue more without disturbing this loop. A child queued
        // after its parent is already gone when reached, and its Ref reads as empty.
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.get()) destroyNow(*o);
        }
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.get()) destroyImmediate(*c);
        }
    }
    // The small tolerance absorbs rounding: an object due at 2.0 already goes when now is
    // 1.9999995.
    for (std::size_t i = 0; i < delayed_.size();) {
        SceneObject* o = delayed_[i].object.get();
        if (o == nullptr) {
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (now + 1e-6 >= delayed_[i].due) {
            // The entry goes before the object, since callbacks may add to delayed_. The index
            // stays, because the next entry has moved into this slot.
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            destroyNow(*o);
        } else {
            ++i;
        }
    }
    scheduler_.compact();
}

std::size_t Scene::componentCount() const { return componentCount_; }

// Top-level objects go last to first, and the count is checked again each time, so top-level
// objects made by a callback go too.
void Scene::destroyEverything() {
    const Trace::Silence quiet(engine_->trace());
    tearingDown_ = true;
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    delayed_.clear();
    while (root_->childCount() > 0) destroyNow(*root_->children_.back());
    while (templates_->childCount() > 0) destroyNow(*templates_->children_.back());
    scheduler_.clear();
    pendingCreate_.clear();
    componentCount_ = 0;
    tearingDown_ = false;
}

}  // namespace rf
