/*
 * Scales and centres a canvas's object so that its children can work in reference units while
 * their world positions are pixels. UiSystem calls fit() on every layout pass that has canvases; a
 * fit from unchanged inputs returns early. Enabling and disabling add the canvas to that system
 * and remove it.
 */
#include "engine/ui/ui_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf {

void UiCanvas::describe(FieldVisitor& fields) {
    field(fields, "referenceWidth", referenceWidth, FieldRule::above(0));
    field(fields, "referenceHeight", referenceHeight, FieldRule::above(0));
    field(fields, "matchWidthOrHeight", matchWidthOrHeight, FieldRule::between(0, 1));
    field(fields, "sortOrder", sortOrder);
}

bool UiCanvas::fit(const ScreenInfo& screen) {
    const float reference[3] = {referenceWidth, referenceHeight, matchWidthOrHeight};
    // The transform's version is compared too, so a canvas object moved by other code is put back
    // by the next fit.
    if (fitted_ && screen == screen_ && std::memcmp(reference, fittedReference_, sizeof reference) == 0 &&
        transform().version() == fittedVersion_) {
        return false;
    }
    std::memcpy(fittedReference_, reference, sizeof reference);
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float factor = 1.0f;
    if (referenceWidth > 0.0f && referenceHeight > 0.0f && width > 0.0f && height > 0.0f) {
        // Blended in log space, so that match 0.5 of a screen twice as wide and half as tall stays 1.
        const float logWidth = std::log2(width / referenceWidth);
        const float logHeight = std::log2(height / referenceHeight);
        // With match 0, a 2160 by 2340 screen against 1080 by 2340 gives factor 2 and a canvas of
        // 1080 by 1170 units; match 0.5 gives 2^0.5, about 1.41.
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    const bool changed = !fitted_ || !(screen == screen_) || factor != scaleFactor_;
    screen_ = screen;
    scaleFactor_ = factor;
    size_ = Vec2{width, height} / factor;
    // rect() reads size_, so size_ must be set first. The insets are in pixels and are divided by
    // the factor to become canvas units.
    safeRect_ = rect();
    safeRect_.max.y -= screen.safeTop / factor;
    safeRect_.min.y += screen.safeBottom / factor;
    fitted_ = true;

    // The origin of the canvas's units is the screen's centre, one unit scaleFactor pixels.
    transform().setPosition({width * 0.5f, height * 0.5f, 0.0f});
    transform().setRotation(Quat::identity());
    transform().setLocalScale({factor, factor, 1.0f});
    // Read after the writes above; an earlier version would make the next fit take them for a
    // foreign move.
    fittedVersion_ = transform().version();
    return changed;
}

void UiCanvas::onCreate() {
    const auto* ui = engine().subsystem<UiSystem>();
    ScreenInfo screen;
    if (ui != nullptr) {
        screen = ui->input().screen();
    } else {
        // Without a UiSystem the screen is taken to be the reference size.
        screen.width = static_cast<int>(referenceWidth);
        screen.height = static_cast<int>(referenceHeight);
    }
    fit(screen);
}

void UiCanvas::onEnable() {
    if (auto* ui = engine().subsystem<UiSystem>()) ui->addCanvas(*this);
}

void UiCanvas::onDisable() {
    if (auto* ui = engine().subsystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace rf
