/*
 * Keeps a node's place in the tree and tells the scene when it changes. Each node owns its
 * children and components and points back to its parent, so lookups walk down and activity, paths
 * and ancestry walk up. Changes to activity or parent update the node first, then the tree
 * version, and end in refreshLive, which may run component callbacks.
 */
#include "engine/core/scene_object.hpp"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/scene.hpp"

namespace rf {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // The scene's list holds plain pointers, so a queued object must leave it before its memory
    // goes.
    if (placementQueued_) scene_->dropPlacementChange(*this);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    scene_->treeChanged();
    // Comes last because it reads active_ and may run onEnable or onDisable across the whole
    // subtree.
    scene_->refreshLive(*this);
}

void SceneObject::setLayer(int layer) {
    assert(LayerTable::valid(layer));
    layer_ = layer;
    placementChanged();
}

void SceneObject::watchPlacement(PlacementWatch& watch) {
    assert(watch.nextWatch == nullptr);
    watch.nextWatch = placementWatches_;
    placementWatches_ = &watch;
}

void SceneObject::unwatchPlacement(PlacementWatch& watch) {
    // link is the address of the pointer that leads to the watch, so the head needs no special
    // case. With C, B, A in the list, removing B stops at C's nextWatch and sets it to A.
    PlacementWatch** link = &placementWatches_;
    while (*link != &watch) {
        assert(*link != nullptr && "not a watch of this object");
        link = &(*link)->nextWatch;
    }
    *link = watch.nextWatch;
    watch.nextWatch = nullptr;
    if (placementWatches_ == nullptr && placementQueued_) scene_->dropPlacementChange(*this);
}

void SceneObject::queuePlacementChange() { scene_->queuePlacementChange(*this); }

void SceneObject::countPlacement(bool counted) {
    assert(counted || placementCounters_ > 0);
    assert(!counted || placementCounters_ < std::numeric_limits<std::uint32_t>::max());
    if (counted) {
        ++placementCounters_;
    } else {
        --placementCounters_;
    }
}

void SceneObject::countPlacementChange() { scene_->countPlacementChange(); }

SceneObject& SceneObject::child(std::size_t index) const {
    assert(index < children_.size());
    return *children_[index];
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view relativePath) const {
    const SceneObject* current = this;
    while (!relativePath.empty() && current != nullptr) {
        const std::size_t slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        // Empty parts are skipped, so "Arm//Hand/" finds the same object as "Arm/Hand"; an empty
        // path gives this object itself.
        if (!part.empty()) current = current->findChild(part);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::size_t SceneObject::siblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& c) { return c.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

std::string SceneObject::path() const {
    if (parent_ == nullptr) return "";
    return parent_->path() + "/" + name_;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPlacement) {
    if (newParent == nullptr) newParent = &scene_->root();
    assert(newParent != this && !newParent->isDescendantOf(*this));
    assert(parent_ != nullptr);
    // Read before the move, while the old parent chain still defines them.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& c) { return c.get() == this; });
    assert(it != siblings.end());
    // Ownership is taken out before the erase, which would otherwise free this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    newParent->children_.push_back(std::move(self));
    parent_ = newParent;
    transform_.moved();
    scene_->treeChanged();

    if (keepWorldPlacement) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        const Vec3 parentScale = newParent->transform_.lossyScale();
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of nearly
        // zero cannot be divided out, so the 6 is kept.
        auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        transform_.setLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    scene_->refreshLive(*this);
}

// The component is linked and listed before registerComponent, which may run onCreate at once;
// that callback can then already reach its object and be found among the components.
Component& SceneObject::attach(std::unique_ptr<Component> component) {
    assert(component && component->object_ == nullptr);
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->registerComponent(ref);
    return ref;
}

}  // namespace rf
