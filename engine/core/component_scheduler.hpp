#pragma once
// Which components the frame loop calls, and in what order: the components created since the last
// frame (merged into the lists at the start of the next), the queue of live ones not yet given
// onFirstFrame, and one list per hook (onPhysicsStep, onFrame, onAfterFrame) of the live, started
// components whose type uses it, each in execution order then creation order. A component that
// comes alive or goes dark during a pass joins or leaves the lists without upsetting the pass's
// place. The scene (scene.hpp) owns one and tells it what happens in the tree.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_list.hpp"

namespace rf {

class ComponentScheduler {
public:
    ComponentScheduler() = default;
    ComponentScheduler(const ComponentScheduler&) = delete;
    ComponentScheduler& operator=(const ComponentScheduler&) = delete;

    // A component just attached: it waits for the next merge.
    void add(Component& component);
    // A component came alive (isActiveAndEnabled): once merged, it is queued to start and joins
    // the lists of the hooks its type may use.
    void join(Component& component);
    // A component went dark: it leaves the hook lists.
    void leave(const Component& component);
    // A component is being destroyed: it leaves every list.
    void remove(const Component& component);

    // --- the frame loop's ---
    void mergeNewComponents();
    void runFirstFrames(std::uint64_t frame);
    void runPhysicsSteps();
    void runFrames(float dt);
    void runAfterFrames();
    // At the end of a frame: the emptied slots go.
    void compact();
    void clear();

private:
    // Queued behind runFirstFrames' place, a component waits for the next call.
    void queueToStart(Component& component);
    // Adds to a list that a pass may be walking: behind the pass's place, it waits for the next
    // pass, as it would have in a walk over every component.
    void insertDuringPass(ComponentList& list, Component& component);
    template <typename F>
    void forEachLive(ComponentList& list, std::uint8_t hook, F&& call) {
        // Index loop: new components wait in newComponents_, removed ones leave an empty slot, and
        // one that comes alive meanwhile is inserted in order. A component whose type turned out
        // not to use the hook leaves the list.
        passList_ = &list;
        for (passCursor_ = 0; passCursor_ < list.size(); ++passCursor_) {
            Component* c = list.at(passCursor_);
            if (c == nullptr) continue;
            if ((c->unusedHooks_ & hook) != 0) {
                list.drop(passCursor_);
            } else if (c->live_ && c->started_) {
                call(*c);
            }
        }
        passList_ = nullptr;
    }

    // The live components, from the frame after their creation, until shown not to use the hook.
    ComponentList physicsStepList_;
    ComponentList frameList_;
    ComponentList afterFrameList_;
    ComponentList* passList_ = nullptr;  // the list a pass walks, and where it is
    std::size_t passCursor_ = 0;
    // Merged components that are live and not yet started; runFirstFrames walks only these.
    ComponentList startQueue_;
    std::size_t startCursor_ = kNotStarting;  // runFirstFrames' place in startQueue_
    static constexpr std::size_t kNotStarting = ~std::size_t{0};
    // In creation order: registered, not yet merged.
    std::vector<ComponentList::Slot> newComponents_;
    std::vector<ComponentList::Slot> startable_;  // mergeNewComponents' own, kept for its capacity
};

// Empties the slot of the component created `sequence`-th in a list kept in creation order.
void removeBySequence(std::vector<ComponentList::Slot>& list, std::uint64_t sequence);

}  // namespace rf
