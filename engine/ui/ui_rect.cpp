/*
 * Places an object inside its parent's rectangle from anchors, pivot, size and an offset, the
 * anchored position. Sizes are worked out on demand up the parent chain, while applyLayout()
 * writes the local position and remembers what it wrote. If the transform is later found
 * elsewhere, that move is taken over as a new anchored position, so code may move the object
 * directly. Setters that change a value report it through layoutChanged(), and laidOutIn() tells
 * whether laying out again would change anything.
 */
#include "engine/ui/ui_rect.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_fields.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf {
namespace {

// Below this scale an axis counts as collapsed, and the element can't be hit.
constexpr float kNoScale = 1e-6f;

Vec2 flat(const Vec3& v) { return {v.x, v.y}; }

// Bit for bit: a layout that would write the same bits is the one that may be skipped.
bool same(const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace

// The offset comes from anchoredPosition() and not from the field, so a move of the original since
// its last layout is carried over. counted_ isn't copied: the copy does its own counting in
// onCreate().
UiRect::UiRect(const UiRect& other)
    : ComponentOf<UiRect>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      raycastTarget_(other.raycastTarget_),
      insideSafeArea_(other.insideSafeArea_),
      anchoredPosition_(other.anchoredPosition()),
      // The copy's object starts with the original's local placement, so it counts as laid out
      // there: a copy placed elsewhere (instantiate at a position) keeps that position.
      placedLocal_(other.placed_ ? other.transform().localPosition() : Vec3{}),
      placed_(other.placed_) {}

void UiRect::describe(FieldVisitor& fields) {
    // Both snapshots use the same empty parent, so they can differ only through this rect's own
    // fields. insideSafeArea_ isn't among the inputs and is compared separately.
    const LayoutInputs fieldsBefore = inputs({});
    const bool insideBefore = insideSafeArea_;
    vec2Field(fields, "anchorMin", anchorMin_);
    vec2Field(fields, "anchorMax", anchorMax_);
    vec2Field(fields, "pivot", pivot_);
    vec2Field(fields, "sizeDelta", sizeDelta_);
    // Read after the anchors and pivot, because the offset of a moved object is measured from the
    // reference point they define.
    const Vec2 before = anchoredPosition();
    anchoredPosition_ = before;
    vec2Field(fields, "anchoredPosition", anchoredPosition_);
    if (placed_ && !(anchoredPosition_ == before)) applyLayout();
    field(fields, "raycastTarget", raycastTarget_);
    field(fields, "insideSafeArea", insideSafeArea_);
    const LayoutInputs fieldsAfter = inputs({});
    if (!same(&fieldsBefore, &fieldsAfter, sizeof fieldsAfter) || insideBefore != insideSafeArea_) layoutChanged();
}

void UiRect::onCreate() {
    object().countPlacement(true);
    counted_ = true;
    applyLayout(parentRect());  // a new component changes the tree: the pass knows of it already
}

void UiRect::onDestroy() {
    // A rect destroyed before onCreate() never added to the count, so it must not take anything
    // off it.
    if (counted_) object().countPlacement(false);
    counted_ = false;
}

void UiRect::layoutChanged() const {
    // Before onCreate the rect is in no pass yet; its creation changes the tree.
    if (!counted_) return;
    if (auto* ui = engine().subsystem<UiSystem>()) ui->layoutChanged();
}

// Only records the value and reports it; the object itself moves at the next applyLayout(). Since
// bits are compared, 0.0 and -0.0 count as different.
void UiRect::store(Vec2& field, Vec2 value) {
    if (same(&field, &value, sizeof value)) return;
    field = value;
    layoutChanged();
}

void UiRect::setAnchorMin(Vec2 anchor) { store(anchorMin_, anchor); }
void UiRect::setAnchorMax(Vec2 anchor) { store(anchorMax_, anchor); }

// With both anchors on one point the parent's size drops out, and the rect's size is sizeDelta
// alone.
void UiRect::setAnchors(Vec2 anchor) {
    setAnchorMin(anchor);
    setAnchorMax(anchor);
}

void UiRect::setPivot(Vec2 pivot) { store(pivot_, pivot); }
void UiRect::setSizeDelta(Vec2 sizeDelta) { store(sizeDelta_, sizeDelta); }

void UiRect::setRaycastTarget(bool target) {
    if (raycastTarget_ == target) return;
    raycastTarget_ = target;
    layoutChanged();  // the pointer's target may change
}

void UiRect::setInsideSafeArea(bool inside) {
    if (insideSafeArea_ == inside) return;
    insideSafeArea_ = inside;
    layoutChanged();
}

// A UiRect on the parent wins over a UiCanvas there, so insideSafeArea_ matters only directly
// below a canvas. With neither, the rectangle is empty and the size is sizeDelta alone.
LocalRect UiRect::parentRect() const {
    const SceneObject* parent = object().parent();
    if (parent == nullptr) return {};
    if (const auto* rect = parent->getComponent<UiRect>()) return rect->localRect();
    if (const auto* canvas = parent->getComponent<UiCanvas>()) {
        return insideSafeArea_ ? canvas->safeRect() : canvas->rect();
    }
    return {};
}

UiCanvas* UiRect::canvas() const {
    for (const SceneObject* o = object().parent(); o != nullptr; o = o->parent()) {
        if (auto* c = o->getComponent<UiCanvas>()) return c;
    }
    return nullptr;
}

// Under a parent 1080 wide, anchors from 0 to 1 and a sizeDelta of -40 give a width of 1040.
Vec2 UiRect::size() const { return scale(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_; }

LocalRect UiRect::localRect() const { return localRect(parentRect()); }

LocalRect UiRect::localRect(const LocalRect& parent) const {
    const Vec2 s = scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    // The pivot lies at the origin: a size of 200 by 100 with pivot (0.5, 0) runs from (-100, 0)
    // to (100, 100).
    return {-scale(pivot_, s), scale(Vec2::one() - pivot_, s)};
}

Vec2 UiRect::anchorReference() const { return anchorReference(parentRect()); }

Vec2 UiRect::anchorReference(const LocalRect& parent) const {
    // The pivot picks a point between the anchors. In a parent from x -540 to 540, anchors 0.25
    // and 0.75 with pivot 0 give 0.25, which is x = -270.
    return parent.at(anchorMin_ + scale(anchorMax_ - anchorMin_, pivot_));
}

// z isn't compared, as layout leaves it alone. Before the first placement there is nothing to
// compare with, so the answer is false.
bool UiRect::movedSinceLayout() const {
    if (!placed_) return false;
    const Vec3& local = transform().localPosition();
    return local.x != placedLocal_.x || local.y != placedLocal_.y;
}

Vec2 UiRect::anchoredPosition() const {
    // An object moved to local x -200 whose reference is -270 reports an offset of 70.
    if (movedSinceLayout()) return flat(transform().localPosition()) - anchorReference();
    return anchoredPosition_;
}

void UiRect::setAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    placed_ = false;  // nothing to take over from the transform
    applyLayout();
}

void UiRect::applyLayout() {
    applyLayout(parentRect());
    layoutChanged();  // what the pass kept of this rect may no longer hold
}

void UiRect::applyLayout(const LocalRect& parent) {
    const Vec2 reference = anchorReference(parent);
    // Must come before the target is computed: for a moved object the target then equals its
    // present position, so it stays put. An unmoved one keeps its offset and follows its anchors.
    if (movedSinceLayout()) anchoredPosition_ = flat(transform().localPosition()) - reference;
    const Vec2 target = reference + anchoredPosition_;
    Vec3 local = transform().localPosition();
    local.x = target.x;
    local.y = target.y;
    transform().setLocalPosition(local);
    placedLocal_ = local;
    placed_ = true;
    // Taken last, so that the record holds an anchored position just taken over from the
    // transform.
    laidOutWith_ = inputs(parent);
}

UiRect::LayoutInputs UiRect::inputs(const LocalRect& parent) const {
    return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_, parent};
}

// The parent's rectangle is one of the inputs, so a resized parent makes this false even when no
// field of this rect changed.
bool UiRect::laidOutIn(const LocalRect& parent) const {
    if (!placed_) return false;
    const Vec3& local = transform().localPosition();
    const LayoutInputs now = inputs(parent);
    return same(&local.x, &placedLocal_.x, sizeof(float)) && same(&local.y, &placedLocal_.y, sizeof(float)) &&
           same(&now, &laidOutWith_, sizeof now);
}

Vec2 UiRect::screenPosition() const { return flat(transform().position()); }

// Moves the transform first and lets applyLayout() turn the move into an anchored position. That
// takeover needs a rect that has already been placed. The depth is kept.
void UiRect::setScreenPosition(Vec2 pixels) {
    const float z = transform().position().z;
    transform().setPosition({pixels.x, pixels.y, z});
    applyLayout();
}

ScreenRect UiRect::screenRect() const {
    const LocalRect local = localRect();
    // All four corners are transformed because the object may be rotated: 200 by 100 turned by 90
    // degrees covers 100 by 200. The bounds start inverted, so the first corner sets both ends.
    const Vec2 corners[] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    constexpr float kFar = std::numeric_limits<float>::max();
    ScreenRect bounds{{kFar, kFar}, {-kFar, -kFar}};
    for (const Vec2& c : corners) {
        const Vec2 p = flat(transform().transformPoint({c.x, c.y, 0.0f}));
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

bool UiRect::containsScreenPoint(Vec2 pixels) const {
    const Vec3 worldScale = transform().lossyScale();
    // A collapsed axis has no usable inverse, so the test stops before inverseTransformPoint().
    if (std::abs(worldScale.x) < kNoScale || std::abs(worldScale.y) < kNoScale) return false;
    const Vec3 z = transform().position();
    // The point is tested in the element's own units, so a rotated element is hit on its real
    // shape and not on the wider box of screenRect().
    const Vec3 local = transform().inverseTransformPoint({pixels.x, pixels.y, z.z});
    return localRect().contains(flat(local));
}

}  // namespace rf
