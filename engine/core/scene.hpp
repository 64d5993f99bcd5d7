#pragma once
// The scene tree: creation, lookup by path, template copies, deferred and delayed destruction,
// and each component's life in it (onCreate, live or dark, onDestroy). Which live components the
// frame loop calls, and in what order, is its scheduler's (component_scheduler.hpp).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_list.hpp"
#include "engine/core/component_scheduler.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene_object.hpp"

namespace rf {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] LayerTable& layers() { return layers_; }
    [[nodiscard]] const LayerTable& layers() const { return layers_; }

    // The unnamed root; its children are the scene's top-level objects.
    [[nodiscard]] SceneObject& root() { return *root_; }
    // The holder of templates: never active, so nothing in it runs or collides.
    [[nodiscard]] SceneObject& templates() { return *templates_; }
    [[nodiscard]] const SceneObject& templates() const { return *templates_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // An object by path: "/A/B" from the root ("A/B" is read the same way). Null if missing.
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    [[nodiscard]] SceneObject* findTemplate(std::string_view name) const;

    // Copies `original` (usually a template) under `parent` at a world position and rotation.
    // References inside the copied tree point into the copy; every copied component has had
    // onCreate by the time the copy is returned.
    SceneObject& instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    // Copies `original` under `parent`, keeping its local placement.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent);

    // Removes the object at the end of this frame; until then it stays in its parent's list.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Removes the object once `seconds` of game time have passed.
    void destroyAfter(SceneObject& object, double seconds);
    // Removes a component now (colliders and rigid bodies that must leave the world at once).
    void destroyImmediate(Component& component);

    // Components built while a batch is open get onCreate when the outermost batch closes, in the
    // order they were attached: a scene file or a template copy is complete before any of it runs.
    class BuildBatch {
    public:
        explicit BuildBatch(Scene& scene);
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;
        ~BuildBatch() noexcept(false);

    private:
        Scene& scene_;
    };

    // True while a closing build batch gives its components onCreate (and onEnable): the build is
    // not complete until Subsystem::objectsBuilt.
    [[nodiscard]] bool building() const { return closingBatch_; }

    // Number of components the frame loop knows (for tests and dumps).
    [[nodiscard]] std::size_t componentCount() const;
    // Moves on whenever an object or a component joins or leaves the tree, an object gets another
    // parent or is shown or hidden: what a cache learnt of the tree's shape holds while it stays.
    [[nodiscard]] std::uint64_t treeVersion() const { return treeVersion_; }

    // The watched objects (SceneObject::watchPlacement) whose placement or layer may have changed
    // since the last call, each once, in the order they first changed; `out` is cleared first and
    // keeps its capacity from call to call.
    void takePlacementChanges(std::vector<SceneObject*>& out);
    // Moves on whenever a counted object (SceneObject::countPlacement) may have moved or had its
    // layer set.
    [[nodiscard]] std::uint64_t placementCount() const { return placementCount_; }
    // Moves on whenever a component becomes live (isActiveAndEnabled) or stops being live.
    [[nodiscard]] std::uint64_t liveVersion() const { return liveVersion_; }

    // --- used by the engine's frame loop ---
    void mergeNewComponents() { scheduler_.mergeNewComponents(); }
    void runFirstFrames(std::uint64_t frame) { scheduler_.runFirstFrames(frame); }
    // Each live, started component's hook, in frame order.
    void runPhysicsSteps() { scheduler_.runPhysicsSteps(); }
    void runFrames(float dt) { scheduler_.runFrames(dt); }
    void runAfterFrames() { scheduler_.runAfterFrames(); }
    void endOfFrame(double now);
    // Removes every object and template. No frame: it calls no component behaviour (trigger
    // leaves go untold) and traces nothing; onDisable and onDestroy still release what they hold.
    void destroyEverything();
    // True while destroyEverything runs: what would tell a component of it stays quiet.
    [[nodiscard]] bool tearingDown() const { return tearingDown_; }

    // --- used by SceneObject ---
    void registerComponent(Component& component);
    void refreshLive(SceneObject& object);
    void treeChanged() { ++treeVersion_; }
    // A watched object joins the list of placement changes, or leaves it (destroyed, or no
    // longer watched).
    void queuePlacementChange(SceneObject& object);
    void dropPlacementChange(SceneObject& object);
    void countPlacementChange() { ++placementCount_; }

private:
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due = 0.0;
    };

    void create(Component& component);
    void refreshLive(SceneObject& object, bool parentActive);
    void setLive(Component& component, bool live, bool objectActive);
    void destroyNow(SceneObject& object);
    void retire(Component& component);
    void unregister(Component& component);
    void closeBatch();
    void createPending();
    SceneObject& copyTree(const SceneObject& original, SceneObject& parent,
                          std::vector<std::pair<const Trackable*, Trackable*>>& map);

    Engine* engine_;
    LayerTable layers_;
    // Declared before the tree, so that it outlives every object that may leave it.
    std::vector<SceneObject*> placementChanges_;
    std::unique_ptr<SceneObject> root_;
    std::unique_ptr<SceneObject> templates_;
    ComponentScheduler scheduler_;
    // In creation order: built in an open batch, not yet given onCreate.
    std::vector<ComponentList::Slot> pendingCreate_;
    std::size_t componentCount_ = 0;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayed_;
    std::uint64_t nextSequenceNumber_ = 1;
    std::uint64_t treeVersion_ = 0;
    std::uint64_t placementCount_ = 0;
    std::uint64_t liveVersion_ = 0;
    int buildDepth_ = 0;
    bool closingBatch_ = false;
    bool tearingDown_ = false;
};

}  // namespace rf
