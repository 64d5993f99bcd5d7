#pragma once
// A node of the scene tree: a name, an active flag, a layer, a transform, ordered children and
// components. Scene objects are created and destroyed through their Scene.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace rf {

class Scene;

// A link in an object's list of placement watches (SceneObject::watchPlacement), kept by the
// watcher; one watcher's list, so that the watcher knows the type of its links.
struct PlacementWatch {
    PlacementWatch* nextWatch = nullptr;
};

// An object's components, in the order they were attached; on the block pool, so that adding one
// while the game plays takes no heap allocation.
using ComponentVector = std::vector<std::unique_ptr<Component>, pool::Allocator<std::unique_ptr<Component>>>;

class SceneObject : public Trackable, public pool::Pooled {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }

    [[nodiscard]] bool activeSelf() const { return active_; }
    [[nodiscard]] bool activeInHierarchy() const;
    // Deactivating stops the callbacks and sequences of every component below this object.
    void setActive(bool active);

    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer);

    // A watched object joins its scene's list of placement changes (Scene::takePlacementChanges)
    // whenever its world placement may have changed or its layer was set, so that a watcher (the
    // physics world, for its static colliders) looks at the objects that changed, not at all of
    // them. The object keeps its watches in a list, newest first, for the watcher to find its own.
    void watchPlacement(PlacementWatch& watch);
    void unwatchPlacement(PlacementWatch& watch);
    [[nodiscard]] PlacementWatch* placementWatches() const { return placementWatches_; }
    // A counted object moves its scene's placementCount() whenever its world placement may have
    // changed or its layer was set: for a watcher that needs to know only whether any of its
    // objects changed, not which (the user interface's layout). Each countPlacement(true) is
    // undone by one countPlacement(false).
    void countPlacement(bool counted);

    [[nodiscard]] SceneObject* parent() const { return parent_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] SceneObject& child(std::size_t index) const;
    // The first direct child with this name, or null.
    [[nodiscard]] SceneObject* findChild(std::string_view name) const;
    // A descendant by a relative path of child names ("Arm/Hand"), or null.
    [[nodiscard]] SceneObject* find(std::string_view relativePath) const;
    [[nodiscard]] std::size_t siblingIndex() const;
    // The path from the scene root, "/A/B".
    [[nodiscard]] std::string path() const;
    [[nodiscard]] bool isDescendantOf(const SceneObject& ancestor) const;
    [[nodiscard]] bool destroyRequested() const { return destroyRequested_; }
    // True while its destruction runs: its components, and those of everything in it, are leaving.
    [[nodiscard]] bool beingDestroyed() const { return beingDestroyed_; }

    // Moves this object under `parent` (null: the scene root), keeping its world placement or its
    // local values. It goes last among the new parent's children.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // Attaches an already built component (scene file, template copies).
    Component& attach(std::unique_ptr<Component> component);

    template <typename T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
        return found;
    }
    // Calls `f` with each of this object's components of type T, building no list; `f` returns
    // false to stop.
    template <typename T, typename F>
    void forEachComponent(F&& f) const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !f(*typed)) return;
        }
    }
    // This object's and its descendants' components of type T, depth first; inactive ones only
    // when asked for.
    template <typename T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    template <typename T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    [[nodiscard]] const ComponentVector& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;

    void placementChanged() {
        if (placementWatches_ != nullptr && !placementQueued_) queuePlacementChange();
        if (placementCounters_ != 0) countPlacementChange();
    }
    void queuePlacementChange();
    void countPlacementChange();

    template <typename T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : getComponents<T>()) found.push_back(c);
        for (const auto& child : children_) child->collectInChildren(found, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool beingDestroyed_ = false;
    int layer_ = 0;
    PlacementWatch* placementWatches_ = nullptr;
    bool placementQueued_ = false;  // in the scene's list of placement changes
    // One per counting component (UI rects): 32 bits, which no scene file can wrap.
    std::uint32_t placementCounters_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    ComponentVector components_;
    Transform transform_{*this};
};

}  // namespace rf
