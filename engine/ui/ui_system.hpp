#pragma once
// The user interface's frame work, in step 2 of the frame (add it after PointerInput, whose state
// it reads): lay out every canvas for the current screen, then deliver the real pointer to the
// elements under it.
//
// Hit-testing: the elements are ordered as they are drawn (canvases by sortOrder, then each
// canvas's tree depth first: a parent under its children, earlier siblings under later ones).
// The pointer hits the top-most element that is active, has raycastTarget set, contains the point
// (after its scale) and shows something or answers the pointer (a UiImage, or a PointerHandler
// component). Layout holders and texts let the pointer through. The events go to the hit element
// if it has a PointerHandler, otherwise to its nearest ancestor under the canvas that has one;
// an image with none above it just stops the pointer.
//
// The pointer is mouse button 0 while the mouse reports a press, otherwise the first touch:
//   press:   pointer-down to the target under it (the pressed target);
//   held:    drag to the pressed target in every frame the pointer moved;
//   release: pointer-up to the pressed target, then a click when the target under the release is
//            the pressed target (pressing, sliding off and releasing elsewhere does not click).
// Pointer-enter and pointer-exit follow the target under the pointer: for a mouse as it moves,
// for a touch from its press to its release. Every press and release of the frame is delivered,
// in order, at its own position (a press and a release within one frame are a down, an up and a
// click in that frame); drags and hovering follow where the pointer ended up. Handlers, and so
// button operations, run inside beginFrame, before any component's first frame or per-frame step
// of that frame.
//
// Canvases join while they are enabled; a canvas's sortOrder may change at any time. Add one
// event system only (this one in the game): joysticks register with the one they find.

#include <cstdint>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/vec2.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/input/ui_event_system.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace rf {

class PointerInput;
class Scene;
class SceneObject;
class UiCanvas;
class UiRect;

class UiSystem final : public UiEventSystem {
public:
    explicit UiSystem(const PointerInput& input);

    void beginFrame() override;

    // Lays out every canvas for the current screen (also done by beginFrame). Only the elements
    // whose layout would change are placed again; the tree under the canvases is walked again only
    // when the scene's tree changed, and the elements are not looked at while nothing a layout
    // reads changed: no canvas's fit, no UiRect field (layoutChanged), no element's placement
    // (its object counts its placement changes, Scene::placementCount) and not the tree.
    void layout();
    // A UiRect's field changed or it was placed outside the pass.
    void layoutChanged() { ++layoutChanges_; }
    // The top-most element the pointer would hit at `pixels`, or null.
    [[nodiscard]] UiRect* hitTest(Vec2 pixels);
    // The object that would receive the events of a press at `pixels`, or null.
    [[nodiscard]] SceneObject* eventTargetAt(Vec2 pixels);

    // Whether the interface draws over `pixels`: a shown image at least half opaque, or a shown
    // text, whatever the pointer would do there. What stands under `except` does not count (a
    // marker asking whether the thing it marks is hidden must not hide it itself).
    [[nodiscard]] bool drawsOver(Vec2 pixels, const SceneObject* except = nullptr);

    // Every element of the enabled canvases in drawing order, bottom first (reused storage).
    [[nodiscard]] const std::vector<UiRect*>& elementsInDrawOrder();

    [[nodiscard]] SceneObject* pressedObject() const { return pressed_.get(); }
    [[nodiscard]] SceneObject* hoveredObject() const { return hovered_.get(); }

    // --- used by UiCanvas ---
    void addCanvas(UiCanvas& canvas);
    void removeCanvas(const UiCanvas& canvas);
    [[nodiscard]] const PointerInput& input() const { return *input_; }

private:
    enum class PointerSource { None, Mouse, Touch };
    struct PointerFrame {
        bool down = false;
        bool held = false;
        bool up = false;
        bool present = false;  // the position means something
        bool touch = false;
        Vec2 position;
        PointerSource source = PointerSource::None;
    };

    [[nodiscard]] PointerFrame readPointer() const;
    void dispatch(const PointerFrame& pointer);
    void endPress(const PointerEventData& event, SceneObject* under);
    void hover(SceneObject* target, const PointerEventData& event);
    void collect(SceneObject& object, std::vector<UiRect*>& out) const;
    // eventTargetAt for the pointer's dispatch: the last answer again while the point and
    // everything a hit test reads hold.
    [[nodiscard]] SceneObject* targetUnder(Vec2 pixels);
    void sortCanvases();

    // An element as the layout pass meets it, depth first under its canvas, with where its parent
    // rectangle comes from.
    struct LayoutEntry {
        UiRect* rect = nullptr;
        int parentEntry = -1;              // the entry of the parent's UiRect, or −1
        UiCanvas* parentCanvas = nullptr;  // else the parent's canvas, or null: an empty rectangle
        bool place = true;                 // false for a canvas object's own rectangle
    };
    void gatherLayout(SceneObject& object, int parentEntry);
    [[nodiscard]] bool layoutEntriesCurrent() const;

    const PointerInput* input_;
    std::vector<Ref<UiCanvas>> canvases_;
    std::vector<UiRect*> drawOrder_;
    std::vector<LayoutEntry> layoutEntries_;     // every canvas's, in canvas order
    std::vector<std::size_t> canvasEntryStart_;  // where each canvas's entries begin
    std::vector<const UiCanvas*> laidOutCanvases_;
    std::vector<LocalRect> entryRects_;  // each entry's own rectangle in this pass
    std::uint64_t layoutTreeVersion_ = 0;
    bool layoutGathered_ = false;
    // What the last pass ended with: while both counts and the canvases' fits hold, every element
    // is as that pass left it.
    std::uint64_t layoutChanges_ = 0;
    std::uint64_t passLayoutChanges_ = 0;
    std::uint64_t passPlacementCount_ = 0;
    bool passDone_ = false;
    std::uint64_t layoutPasses_ = 0;  // passes that looked at the elements
    std::uint64_t drawOrderGathers_ = 0;
    // What the last targetUnder read, and its answer.
    struct TargetKey {
        std::uint64_t treeVersion = 0;
        std::uint64_t placementCount = 0;
        std::uint64_t liveVersion = 0;
        std::uint64_t layoutChanges = 0;
        std::uint64_t layoutPasses = 0;
        std::uint64_t drawOrderGathers = 0;
        const Scene* scene = nullptr;
        bool operator==(const TargetKey&) const = default;
    };
    TargetKey targetKey_{};
    Vec2 targetPixels_;
    Ref<SceneObject> target_;
    bool targetKnown_ = false;
    std::vector<std::pair<const UiCanvas*, bool>> drawCanvases_;  // drawOrder_'s canvases, and shown
    std::uint64_t drawTreeVersion_ = 0;
    bool drawOrderGathered_ = false;
    Ref<SceneObject> pressed_;
    Ref<SceneObject> hovered_;
    bool pressing_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
};

}  // namespace rf
