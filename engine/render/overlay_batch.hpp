#pragma once
// Coloured quads for the overlay program, built on the CPU each frame: UI panels, texts, the
// joystick and the flash in screen pixels; trails, particles and world texts in world units.

#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/scene_snapshot.hpp"
#include "engine/render/text_layout.hpp"

namespace rf {

class FontAtlas;

struct OverlayVertex {
    float position[3];
    float local[2];  // rect-local units, atlas uv or disc coordinates, by mode
    float colour[4];
    float params[4];  // their meaning depends on the mode, which is w (shader_sources.hpp)
};

class OverlayBatch {
public:
    explicit OverlayBatch(const FontAtlas& font) : font_(&font) {}

    void clear() { vertices_.clear(); }
    [[nodiscard]] const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    [[nodiscard]] std::size_t quadCount() const { return vertices_.size() / 6; }

    // --- world space (the camera's right and up face billboards to the eye) ---
    void addTrails(const std::vector<TrailView>& trails, const Vec3& eye);
    void addParticles(const std::vector<ParticleSprite>& particles, const Vec3& right, const Vec3& up);
    void addLabels(const std::vector<WorldLabel>& labels);

    // --- screen pixels ---
    void addUi(const std::vector<UiDraw>& items);
    void addFlash(const Color& flash, float width, float height);

private:
    // Corners counter-clockwise from the bottom left, each with its local coordinates.
    void quad(const Vec3 (&corners)[4], const Vec2 (&local)[4], const Color& colour, const float (&params)[4]);
    void addImage(const UiDraw& item);
    void addText(const UiDraw& item);
    void addJoystick(const UiDraw& item);

    const FontAtlas* font_;
    std::vector<OverlayVertex> vertices_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace rf
