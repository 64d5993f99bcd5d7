#pragma once
// A rectangle of the user interface, placed inside its parent's rectangle (or its canvas) by
// anchors: anchorMin and anchorMax (0…1 of the parent) mark the part of the parent it is tied to;
// its size is that part's size plus sizeDelta (for anchors at one point, sizeDelta is the size);
// its pivot (0…1 of itself) is its object's origin, placed anchoredPosition away from the
// anchors' reference point. Units are the canvas's (reference pixels).
//
// The object's transform stays the live truth, so transform code, position tweens and scale tweens
// all work on UI elements: the local scale scales the rectangle about its pivot, and the world
// position is in screen pixels. The layout pass (UiSystem, each frame before input) writes the
// local position from anchoredPosition, so the rectangle keeps its anchoring when the screen
// changes; when other code has moved the object since the last pass, the pass first takes the new
// position as the anchoredPosition.
//
// A rect whose parent carries neither a UiRect nor a UiCanvas is laid out against an empty parent
// rectangle at the parent's origin.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/vec2.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace rf {

class UiCanvas;

class UiRect : public ComponentOf<UiRect> {
public:
    static constexpr std::string_view kTypeName = "UiRect";

    UiRect() = default;
    UiRect(const UiRect& other);
    UiRect& operator=(const UiRect&) = delete;

    // --- scene fields (describe() binds anchoredPosition too) ---
    // Behind setters, so that the layout pass knows when any of them changed (see UiSystem).
    [[nodiscard]] Vec2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vec2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    [[nodiscard]] Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    // Both anchors at one point of the parent.
    void setAnchors(Vec2 anchor);
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 sizeDelta);
    // Whether the real pointer can hit this element (see UiSystem). Off for controls that code
    // drives by hand, such as the on-screen joystick.
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target);
    // Lay out inside the canvas's safe area rather than the whole screen (children of a canvas).
    [[nodiscard]] bool insideSafeArea() const { return insideSafeArea_; }
    void setInsideSafeArea(bool inside);

    [[nodiscard]] Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    // The size in canvas units, before the object's scale.
    [[nodiscard]] Vec2 size() const;
    // The rectangle around the object's origin, in its own units.
    [[nodiscard]] LocalRect localRect() const;

    // The pivot in screen pixels.
    [[nodiscard]] Vec2 screenPosition() const;
    // Moves the object so that its pivot is at `pixels`.
    void setScreenPosition(Vec2 pixels);
    // The screen-pixel bounds of the rectangle after every scale and rotation above it.
    [[nodiscard]] ScreenRect screenRect() const;
    // Whether the point lies on the rectangle; never for a rectangle scaled to nothing.
    [[nodiscard]] bool containsScreenPoint(Vec2 pixels) const;

    // The canvas this rect is under, or null.
    [[nodiscard]] UiCanvas* canvas() const;
    // The rectangle this one is anchored in, in the parent object's units.
    [[nodiscard]] LocalRect parentRect() const;
    // localRect() in a parent rectangle already known.
    [[nodiscard]] LocalRect localRect(const LocalRect& parent) const;

    // Places the object from the anchors (the layout pass; also at creation).
    void applyLayout();
    // The same in a parent rectangle already known (the layout pass, top down).
    void applyLayout(const LocalRect& parent);
    // Whether applyLayout(parent) would change nothing: nothing it reads changed since it last ran.
    [[nodiscard]] bool laidOutIn(const LocalRect& parent) const;

    void describe(FieldVisitor& fields) override;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    // What a layout reads, to tell whether the next would change anything.
    struct LayoutInputs {
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 pivot;
        Vec2 sizeDelta;
        Vec2 anchoredPosition;
        LocalRect parent;
    };

    // Where anchoredPosition (0, 0) puts the pivot, in the parent's units.
    [[nodiscard]] Vec2 anchorReference() const;
    [[nodiscard]] Vec2 anchorReference(const LocalRect& parent) const;
    [[nodiscard]] bool movedSinceLayout() const;
    [[nodiscard]] LayoutInputs inputs(const LocalRect& parent) const;
    // Sets a field the layout reads; tells the layout pass when its value changed.
    void store(Vec2& field, Vec2 value);
    // Something the layout or the hit test reads changed outside the pass.
    void layoutChanged() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    bool raycastTarget_ = true;
    bool insideSafeArea_ = false;
    bool counted_ = false;  // created: its object counts its placement changes for the pass
    Vec2 anchoredPosition_;
    Vec3 placedLocal_;  // the local position that the last layout wrote
    LayoutInputs laidOutWith_{};
    bool placed_ = false;
};

}  // namespace rf
