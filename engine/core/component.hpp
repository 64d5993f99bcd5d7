#pragma once
// Behaviour attached to a scene object. The frame loop calls the hooks below in the order of
// engine.hpp; an inactive object's components get no calls at all.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/block_pool.hpp"
#include "engine/core/component_list.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace rf {

class SceneObject;
class Transform;
class Scene;
class Engine;
class FieldVisitor;
class OperationList;
class Collider;    // engine/physics
struct Collision;  // engine/physics

// Components come from the block pool: one added while the game plays takes no heap allocation.
class Component : public Trackable, public pool::Pooled {
public:
    Component() = default;
    // A copy (from a template) is a fresh component: not attached, not started.
    Component(const Component& other) : Trackable(), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // The name used in scene files and dumps.
    [[nodiscard]] virtual std::string_view typeName() const = 0;
    // Lower runs earlier, in every callback; equal orders run in creation order.
    [[nodiscard]] virtual int executionOrder() const { return 0; }
    // Public fields by name (scene file, template copies, dumps).
    virtual void describe(FieldVisitor& /*fields*/) {}
    // Operations that buttons and effects players may be bound to by name.
    virtual void describeOperations(OperationList& /*operations*/) {}
    // A fresh copy with the same field values; null for types that cannot be copied.
    [[nodiscard]] virtual std::unique_ptr<Component> clone() const { return nullptr; }

    [[nodiscard]] SceneObject& object() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy, as last told to the component.
    [[nodiscard]] bool isActiveAndEnabled() const { return live_; }
    [[nodiscard]] bool started() const { return started_; }

    // Runs `sequence` at once up to its first wait; it ends with this component's object.
    void startSequence(Sequence sequence);

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    // onDisable and onDestroy also run while the whole scene is torn down (Scene::tearingDown()),
    // which is no frame of the game: there they only let go of what the component holds.
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    // The per-frame hooks' own bodies tell the scene that this type has no use for them, so that
    // the frame loop stops calling them. An override therefore never calls them.
    virtual void onPhysicsStep() { unusedHooks_ |= kPhysicsStepHook; }
    virtual void onFrame(float /*dt*/) { unusedHooks_ |= kFrameHook; }
    virtual void onAfterFrame() { unusedHooks_ |= kAfterFrameHook; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerLeave(Collider& /*other*/) {}
    virtual void onCollisionBegin(const Collision& /*collision*/) {}

private:
    friend class Scene;
    friend class ComponentScheduler;
    friend class Engine;
    friend class ComponentEvents;
    friend class SceneObject;
    friend class SequenceScheduler;

    static constexpr std::uint8_t kPhysicsStepHook = 1;
    static constexpr std::uint8_t kFrameHook = 2;
    static constexpr std::uint8_t kAfterFrameHook = 4;

    [[nodiscard]] ComponentKey key() const { return {order_, sequenceNumber_}; }

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool merged_ = false;  // in the scene's frame lists (from the frame after its creation)
    bool queuedToStart_ = false;
    bool ownsSequences_ = false;  // has ever started one: only then is there any to stop
    std::uint8_t unusedHooks_ = 0;
    int order_ = 0;  // executionOrder(), read once
    std::uint64_t createdFrame_ = 0;
    std::uint64_t sequenceNumber_ = 0;
};

// Lets the physics module deliver contact events to components.
class ComponentEvents {
public:
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void triggerLeave(Component& c, Collider& other) { c.onTriggerLeave(other); }
    static void collisionBegin(Component& c, const Collision& collision) { c.onCollisionBegin(collision); }
};

// Gives a component type its copy function: class Spinner : public ComponentOf<Spinner> {...}.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::string_view typeName() const override { return Derived::kTypeName; }
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace rf
