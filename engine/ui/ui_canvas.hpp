#pragma once
// A screen-space canvas: the root of a user interface laid out at a reference resolution and
// scaled to the screen. Its object is placed so that the world positions of everything under it
// are screen pixels (origin bottom-left, y up); one canvas unit is scaleFactor() pixels.
//
// Scaling: scaleFactor = (screen width ÷ reference width)^(1 − match) ×
// (screen height ÷ reference height)^match, so match 0 keeps the reference width across the
// screen (the default, for a portrait game: a taller phone shows more height) and match 1 keeps the
// reference height. The canvas spans the whole screen; children that set `insideSafeArea` are laid
// out inside it less the device's safe insets (notch at the top, home indicator at the bottom).

#include <cstdint>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/vec2.hpp"
#include "engine/input/screen_info.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace rf {

class UiCanvas : public ComponentOf<UiCanvas> {
public:
    static constexpr std::string_view kTypeName = "UiCanvas";

    // --- scene fields ---
    float referenceWidth = 1080.0f;
    float referenceHeight = 2340.0f;
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;  // higher canvases are drawn, and hit, above lower ones

    [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
    // The canvas in its own units, centred on its object.
    [[nodiscard]] Vec2 size() const { return size_; }
    [[nodiscard]] LocalRect rect() const { return {size_ * -0.5f, size_ * 0.5f}; }
    // The part of rect() outside the device's insets.
    [[nodiscard]] LocalRect safeRect() const { return safeRect_; }
    [[nodiscard]] const ScreenInfo& screen() const { return screen_; }

    // Fits the canvas to `screen` and places its object; true when anything changed.
    bool fit(const ScreenInfo& screen);

    void describe(FieldVisitor& fields) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    ScreenInfo screen_;
    float scaleFactor_ = 1.0f;
    Vec2 size_{1080.0f, 2340.0f};
    LocalRect safeRect_{{-540.0f, -1170.0f}, {540.0f, 1170.0f}};
    bool fitted_ = false;
    // What the last fit read, and its transform's version once placed: a fit from the same, to the
    // bit, would change nothing.
    float fittedReference_[3] = {};
    std::uint64_t fittedVersion_ = 0;
};

}  // namespace rf
