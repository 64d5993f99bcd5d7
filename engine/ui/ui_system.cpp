#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf {
namespace {

bool catchesPointer(const UiRect& rect) {
    if (!rect.raycastTarget() || !rect.isActiveAndEnabled()) return false;
    const SceneObject& object = rect.object();
    const auto* image = object.getComponent<UiImage>();
    return (image != nullptr && image->isActiveAndEnabled()) || UiEventSystem::hasHandler(object);
}

// Fainter washes (a tint over the field, a see-through rim) leave what is under them readable.
constexpr float kCoveringOpacity = 0.5f;

bool covers(const SceneObject& object) {
    if (const auto* image = object.getComponent<UiImage>(); image && image->enabled()) {
        if (image->color.a >= kCoveringOpacity) return true;
    }
    const auto* text = object.getComponent<UiText>();
    return text && text->enabled() && !text->text().empty() && text->color().a > 0.0f;
}

bool under(const SceneObject& object, const SceneObject* root) {
    if (root == nullptr) return false;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

// Whether the touch is up by the end of the frame (it may have begun in it too).
bool touchLetGo(const PointerInput& in) {
    const auto changes = in.changes();
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (it->isTouch()) return !it->isPress();
    }
    return false;
}

}  // namespace

UiSystem::UiSystem(const PointerInput& input) : input_(&input) {}

void UiSystem::addCanvas(UiCanvas& canvas) {
    removeCanvas(canvas);
    canvases_.emplace_back(&canvas);
    sortCanvases();
}

void UiSystem::sortCanvases() {
    std::erase_if(canvases_, [](const Ref<UiCanvas>& c) { return !c; });
    // Insertion sort: stable (equal orders keep the order they came in), no allocation, and a
    // scene has one or two canvases whose sortOrder may change at any time.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        for (std::size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; --j) {
            std::swap(canvases_[j], canvases_[j - 1]);
        }
    }
}

void UiSystem::removeCanvas(const UiCanvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<UiCanvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::beginFrame() {
    layout();
    // The frame's presses and releases one by one, so that a tap within one frame is a press, a
    // release and a click; then where the pointer ended up, for drags and hovering.
    const PointerFrame now = readPointer();
    if (now.source != PointerSource::None) {
        for (const PointerChange& change : input_->changes()) {
            if (change.isTouch() != (now.source == PointerSource::Touch)) continue;
            const bool press = change.isPress();
            dispatch({press, press, !press, true, now.touch, change.position});
        }
    }
    dispatch(now);
}

void UiSystem::gatherLayout(SceneObject& object, int parentEntry) {
    UiCanvas* canvas = parentEntry < 0 ? object.getComponent<UiCanvas>() : nullptr;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        // Hidden elements too, so that a panel shown during a frame is already in place.
        int own = -1;
        if (auto* rect = child.getComponent<UiRect>()) {
            own = static_cast<int>(layoutEntries_.size());
            layoutEntries_.push_back({rect, parentEntry, canvas, true});
        }
        gatherLayout(child, own);
    }
}

bool UiSystem::layoutEntriesCurrent() const {
    if (!layoutGathered_ || laidOutCanvases_.size() != canvases_.size()) return false;
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        const UiCanvas* canvas = canvases_[i].get();
        if (canvas != laidOutCanvases_[i] || canvas->scene().treeVersion() != layoutTreeVersion_) return false;
    }
    return true;
}

void UiSystem::layout() {
    sortCanvases();
    const bool regathered = !layoutEntriesCurrent();
    if (regathered) {
        layoutEntries_.clear();
        canvasEntryStart_.clear();
        laidOutCanvases_.clear();
        for (const auto& canvas : canvases_) {
            canvasEntryStart_.push_back(layoutEntries_.size());
            laidOutCanvases_.push_back(canvas.get());
            // A UiRect on the canvas's own object is its children's parent rectangle; the pass
            // does not place it.
            SceneObject& object = canvas->object();
            int own = -1;
            if (auto* rect = object.getComponent<UiRect>()) {
                own = static_cast<int>(layoutEntries_.size());
                layoutEntries_.push_back({rect, -1, nullptr, false});
            }
            gatherLayout(object, own);
        }
        layoutTreeVersion_ = canvases_.empty() ? 0 : canvases_.front()->scene().treeVersion();
        layoutGathered_ = true;
    }
    if (canvases_.empty()) return;
    bool refitted = false;
    for (const auto& canvas : canvases_) refitted |= canvas->fit(input_->screen());
    const Scene& scene = canvases_.front()->scene();
    // A new tree may have moved an element under another parent without moving it.
    if (passDone_ && !regathered && !refitted && passLayoutChanges_ == layoutChanges_ &&
        passPlacementCount_ == scene.placementCount()) {
        return;
    }
    entryRects_.resize(layoutEntries_.size());
    for (std::size_t c = 0; c < canvases_.size(); ++c) {
        const std::size_t end = c + 1 < canvases_.size() ? canvasEntryStart_[c + 1] : layoutEntries_.size();
        for (std::size_t i = canvasEntryStart_[c]; i < end; ++i) {
            const LayoutEntry& entry = layoutEntries_[i];
            UiRect& rect = *entry.rect;
            if (!entry.place) {
                entryRects_[i] = rect.localRect();
                continue;
            }
            LocalRect parent{};
            if (entry.parentEntry >= 0) {
                parent = entryRects_[static_cast<std::size_t>(entry.parentEntry)];
            } else if (entry.parentCanvas != nullptr) {
                parent = rect.insideSafeArea() ? entry.parentCanvas->safeRect() : entry.parentCanvas->rect();
            }
            if (!rect.laidOutIn(parent)) rect.applyLayout(parent);
            entryRects_[i] = rect.localRect(parent);
        }
    }
    // The pass's own placements are taken in: every element is laid out as it reads now.
    passLayoutChanges_ = layoutChanges_;
    passPlacementCount_ = scene.placementCount();
    passDone_ = true;
    ++layoutPasses_;
}

void UiSystem::collect(SceneObject& object, std::vector<UiRect*>& out) const {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        if (!child.activeSelf()) continue;
        if (auto* rect = child.getComponent<UiRect>()) out.push_back(rect);
        collect(child, out);
    }
}

const std::vector<UiRect*>& UiSystem::elementsInDrawOrder() {
    // Kept while the tree and the canvases, in their order, stay as they were.
    bool current = drawOrderGathered_ && drawCanvases_.size() == canvases_.size();
    for (std::size_t i = 0; current && i < canvases_.size(); ++i) {
        const UiCanvas* canvas = canvases_[i].get();
        current = canvas != nullptr && drawCanvases_[i].first == canvas &&
                  drawCanvases_[i].second == canvas->isActiveAndEnabled() &&
                  canvas->scene().treeVersion() == drawTreeVersion_;
    }
    if (current) return drawOrder_;
    drawOrder_.clear();
    drawCanvases_.clear();
    drawOrderGathered_ = true;
    ++drawOrderGathers_;
    for (const auto& canvas : canvases_) {
        const bool shown = canvas && canvas->isActiveAndEnabled();
        drawCanvases_.emplace_back(canvas.get(), shown);
        if (canvas) drawTreeVersion_ = canvas->scene().treeVersion();
        if (shown) collect(canvas->object(), drawOrder_);
    }
    return drawOrder_;
}

UiRect* UiSystem::hitTest(Vec2 pixels) {
    const auto& elements = elementsInDrawOrder();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiRect& rect = **it;
        // The cheap tests first; the result is the same in any order.
        if (!rect.raycastTarget() || !rect.isActiveAndEnabled() || !rect.containsScreenPoint(pixels)) continue;
        if (catchesPointer(rect)) return *it;
    }
    return nullptr;
}

bool UiSystem::drawsOver(Vec2 pixels, const SceneObject* except) {
    for (const UiRect* rect : elementsInDrawOrder()) {
        if (!rect->isActiveAndEnabled() || !rect->containsScreenPoint(pixels)) continue;
        if (covers(rect->object()) && !under(rect->object(), except)) return true;
    }
    return false;
}

SceneObject* UiSystem::eventTargetAt(Vec2 pixels) {
    UiRect* hit = hitTest(pixels);
    if (hit == nullptr) return nullptr;
    for (SceneObject* o = &hit->object(); o != nullptr; o = o->parent()) {
        if (o->getComponent<UiCanvas>() != nullptr) break;
        if (hasHandler(*o)) return o;
    }
    return nullptr;
}

SceneObject* UiSystem::targetUnder(Vec2 pixels) {
    static_cast<void>(elementsInDrawOrder());  // gathered again first if the canvases or the tree changed
    const Scene* scene = canvases_.empty() ? nullptr : &canvases_.front()->scene();
    TargetKey key{0, 0, 0, layoutChanges_, layoutPasses_, drawOrderGathers_, scene};
    if (scene != nullptr) {
        key.treeVersion = scene->treeVersion();
        key.placementCount = scene->placementCount();
        key.liveVersion = scene->liveVersion();
    }
    // The point bit for bit: the hit test would then compute the same.
    if (targetKnown_ && key == targetKey_ && std::memcmp(&pixels, &targetPixels_, sizeof pixels) == 0) {
        return target_.get();
    }
    SceneObject* target = eventTargetAt(pixels);
    targetKey_ = key;
    targetPixels_ = pixels;
    target_ = Ref<SceneObject>(target);
    targetKnown_ = true;
    return target;
}

// Where the pointer is at the end of the frame, and whether it is held: the mouse while its button
// went down, is held or went up this frame, otherwise the first touch. The presses and releases
// themselves come from the input's changes.
UiSystem::PointerFrame UiSystem::readPointer() const {
    PointerFrame frame;
    const PointerInput& in = *input_;
    if (in.mouseButtonDown() || in.mouseButton() || in.mouseButtonUp()) {
        frame = {false, in.mouseButton(), false, true, false, in.mousePosition()};
        frame.source = PointerSource::Mouse;
    } else if (in.touchCount() > 0) {
        frame = {false, !touchLetGo(in), false, true, true, in.touch().position};
        frame.source = PointerSource::Touch;
    } else {
        frame.present = in.mousePresent();
        frame.position = in.mousePosition();
    }
    return frame;
}

void UiSystem::dispatch(const PointerFrame& pointer) {
    PointerEventData event;
    event.position = pointer.position;
    event.pressPosition = pressing_ ? pressPosition_ : pointer.position;
    event.delta = pressing_ ? pointer.position - lastPosition_ : Vec2{};

    SceneObject* under = pointer.present ? targetUnder(pointer.position) : nullptr;

    if (pointer.down) {
        if (pressing_) endPress(event, nullptr);  // a second source took over the press
        hover(under, event);
        pressing_ = true;
        pressed_ = Ref<SceneObject>(under);
        pressPosition_ = pointer.position;
        lastPosition_ = pointer.position;
        event.pressPosition = pointer.position;
        event.delta = {};
        if (under != nullptr) send(*under, PointerEventType::Down, event);
        return;
    }
    if (pressing_ && pointer.up) {
        endPress(event, under);
        hover(pointer.touch ? nullptr : under, event);
        return;
    }
    if (pressing_ && pointer.held) {
        if (!(pointer.position == lastPosition_)) {
            lastPosition_ = pointer.position;
            if (SceneObject* target = pressed_.get()) send(*target, PointerEventType::Drag, event);
        }
        hover(under, event);
        return;
    }
    // No press of ours: a mouse hovering, or a touch whose press went unseen.
    hover(pointer.touch ? nullptr : under, event);
}

void UiSystem::endPress(const PointerEventData& event, SceneObject* under) {
    SceneObject* target = pressed_.get();
    pressing_ = false;
    pressed_.reset();
    if (target == nullptr) return;
    send(*target, PointerEventType::Up, event);
    if (target == under) send(*target, PointerEventType::Click, event);
}

void UiSystem::hover(SceneObject* target, const PointerEventData& event) {
    SceneObject* previous = hovered_.get();
    if (previous == target) return;
    hovered_ = Ref<SceneObject>(target);
    if (previous != nullptr) send(*previous, PointerEventType::Exit, event);
    if (target != nullptr) send(*target, PointerEventType::Enter, event);
}

}  // namespace rf
