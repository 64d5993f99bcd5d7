/*
 * Turns trails, particles, world labels, UI items and a screen flash into one growing list of
 * triangle vertices. The add functions work out four corners, matching local coordinates, a colour
 * and four parameters, and hand them to quad, which appends two triangles. The last parameter
 * names the shader mode, so solid, disc, rounded rectangle and glyph quads can sit in the same
 * list. Vertices keep the order of the calls. Labels and UI text share one glyph list, which is
 * refilled for each piece of text.
 */
#include "engine/render/overlay_batch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/on_screen_joystick.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/ui/text_3d.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf {
namespace {

constexpr float kRimWidth = 0.11f;  // of the distance field's range, around every letter
constexpr float kRimAlpha = 0.8f;
constexpr float kParticleSoftness = 0.45f;

// Takes a point of an item's own rectangle, at z = 0, through its world matrix.
Vec3 flat(const Mat4& world, float x, float y) { return world.transformPoint({x, y, 0.0f}); }

}  // namespace

// Corners and local coordinates are paired by index and must go round the edge, because the split
// runs along the diagonal 0-2. Colour and parameters are repeated on the six vertices, so they
// stay constant across the quad.
void OverlayBatch::quad(const Vec3 (&corners)[4], const Vec2 (&local)[4], const Color& colour,
                        const float (&params)[4]) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (const int i : kOrder) {
        vertices_.push_back({{corners[i].x, corners[i].y, corners[i].z},
                             {local[i].x, local[i].y},
                             {colour.r, colour.g, colour.b, colour.a},
                             {params[0], params[1], params[2], params[3]}});
    }
}

void OverlayBatch::addTrails(const std::vector<TrailView>& trails, const Vec3& eye) {
    for (const TrailView& trail : trails) {
        const auto& pts = trail.points;
        // Keeps the divisions by the lifetime below away from zero.
        const float lifetime = std::max(trail.lifetime, 1e-3f);
        auto sideAt = [&](std::size_t i) {
            // The direction comes from the neighbours on both sides, or from one side at the ends.
            // With three points, the middle one uses point 2 minus point 0, and the first uses
            // point 1 minus point 0.
            const Vec3 along = pts[std::min(i + 1, pts.size() - 1)].position - pts[i == 0 ? 0 : i - 1].position;
            const float thin = std::clamp(1.0f - pts[i].age / lifetime, 0.0f, 1.0f);
            // Perpendicular to both the trail and the line of sight, so the ribbon turns its flat
            // side to the eye. At age 0.5 of a lifetime of 2 `thin` is 0.75, and a width of 0.2
            // gives a half-width of 0.075.
            return cross(along, eye - pts[i].position).normalized() * (trail.width * 0.5f * thin);
        };
        // Reads the first point before the loop, so a trail must hold at least one; a trail of
        // exactly one adds no quad.
        Vec3 sidePrev = sideAt(0);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3 sideNext = sideAt(i + 1);
            const Vec3& a = pts[i].position;
            const Vec3& b = pts[i + 1].position;
            // Oldest first: the tail fades out.
            Color colour = trail.colour;
            // The whole quad takes the age of its first point, so the fade goes in steps from quad
            // to quad while the width tapers smoothly.
            colour.a *= std::clamp(1.0f - pts[i].age / lifetime, 0.0f, 1.0f);
            const Vec3 corners[4] = {a - sidePrev, b - sideNext, b + sideNext, a + sidePrev};
            const Vec2 local[4] = {};
            quad(corners, local, colour, {0, 0, 0, shaders::kModeSolid});
            // Reusing the side vector makes neighbouring quads share an edge, so the ribbon has no
            // gaps at its bends.
            sidePrev = sideNext;
        }
    }
}

void OverlayBatch::addParticles(const std::vector<ParticleSprite>& particles, const Vec3& right, const Vec3& up) {
    for (const ParticleSprite& p : particles) {
        if (p.colour.a <= 0.0f || p.size <= 0.0f) continue;
        // Both axes are shared by the whole call, so the sprites lie parallel to one another.
        // Halving the size makes it the full width of the sprite when `right` and `up` have unit
        // length.
        const Vec3 r = right * (p.size * 0.5f);
        const Vec3 u = up * (p.size * 0.5f);
        const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        // Running from −1 to 1 puts the origin at the sprite's centre and the disc's edge at
        // distance 1.
        const Vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        quad(corners, local, p.colour, {0.0f, kParticleSoftness, 0.0f, shaders::kModeDisc});
    }
}

void OverlayBatch::addLabels(const std::vector<WorldLabel>& labels) {
    for (const WorldLabel& label : labels) {
        const Vec3& right = label.right;
        const Vec3& up = label.up;
        // Emptied first so that glyphs of the label before are not drawn again.
        glyphs_.clear();
        const TextStyle style{label.text->fontSize() * label.scale, label.text->alignment(),
                              VerticalAlignment::Middle, false};
        layoutText(*font_, label.text->text(), style, LocalRect{}, glyphs_);
        for (const PlacedGlyph& g : glyphs_) {
            // Layout coordinates are measured along the label's own axes from its position, which
            // puts the flat text into the world.
            auto at = [&](float x, float y) { return label.position + right * x + up * y; };
            const Vec3 corners[4] = {at(g.left, g.bottom), at(g.right, g.bottom), at(g.right, g.top),
                                     at(g.left, g.top)};
            // Same order as the corners: bottom left takes (u0, v0), top right (u1, v1). Changing
            // one list alone would mirror or twist the letters.
            const Vec2 local[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            quad(corners, local, label.text->color(), {kRimWidth, kRimAlpha, 0.0f, shaders::kModeGlyph});
        }
    }
}

void OverlayBatch::addUi(const std::vector<UiDraw>& items) {
    // Items are added in list order, so a later item's triangles follow those of an earlier one.
    for (const UiDraw& item : items) {
        switch (item.kind) {
            case UiDraw::Kind::Image: addImage(item); break;
            case UiDraw::Kind::Text: addText(item); break;
            case UiDraw::Kind::Joystick: addJoystick(item); break;
        }
    }
}

void OverlayBatch::addImage(const UiDraw& item) {
    const LocalRect& r = item.rect;
    // Besides saving invisible quads, this guarantees positive half sizes for the clamp of the
    // corner radius below.
    if (item.image->color.a <= 0.0f || r.size().x <= 0.0f || r.size().y <= 0.0f) return;
    const Vec3 corners[4] = {flat(item.world, r.min.x, r.min.y), flat(item.world, r.max.x, r.min.y),
                             flat(item.world, r.max.x, r.max.y), flat(item.world, r.min.x, r.max.y)};
    if (item.image->sprite == "circle") {
        // The unit square is stretched over the rectangle, so a rectangle that is not square shows
        // an ellipse.
        const Vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        quad(corners, local, item.image->color, {0.0f, 0.0f, 0.0f, shaders::kModeDisc});
        return;
    }
    const Vec2 half = r.size() * 0.5f;
    // A radius beyond half the shorter side would make the corners overlap. A 100 by 40 image with
    // a corner radius of 30 gets 20, which rounds its short ends completely.
    const float radius = std::clamp(item.image->cornerRadius, 0.0f, std::min(half.x, half.y));
    // Measured from the centre in the rectangle's own units, the same units as the half size and
    // radius passed as parameters.
    const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    quad(corners, local, item.image->color, {half.x, half.y, radius, shaders::kModeRoundedRect});
}

void OverlayBatch::addText(const UiDraw& item) {
    const UiText& text = *item.text;
    if (text.color().a <= 0.0f) return;
    glyphs_.clear();
    const TextStyle style{text.fontSize(), text.alignment(), text.verticalAlignment(), true};
    layoutText(*font_, text.text(), style, item.rect, glyphs_);
    for (const PlacedGlyph& g : glyphs_) {
        const Vec3 corners[4] = {flat(item.world, g.left, g.bottom), flat(item.world, g.right, g.bottom),
                                 flat(item.world, g.right, g.top), flat(item.world, g.left, g.top)};
        const Vec2 local[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
        quad(corners, local, text.color(), {kRimWidth, kRimAlpha, 0.0f, shaders::kModeGlyph});
    }
}

void OverlayBatch::addJoystick(const UiDraw& item) {
    const OnScreenJoystick& stick = *item.joystick;
    // Corners are used as given, with z = 0 and no matrix, so centre and radius must already be
    // transformed.
    auto disc = [&](Vec2 centre, float radius, const Color& colour, float inner) {
        const Vec3 corners[4] = {{centre.x - radius, centre.y - radius, 0},
                                 {centre.x + radius, centre.y - radius, 0},
                                 {centre.x + radius, centre.y + radius, 0},
                                 {centre.x - radius, centre.y + radius, 0}};
        const Vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        quad(corners, local, colour, {inner, 0.0f, 0.0f, shaders::kModeDisc});
    };
    // Drawn where its object is now, at the radius it has now: the joystick itself re-reads both
    // only on refresh().
    const Vec3 centre3 = item.world.transformPoint({});
    // The length of the transformed x axis in the plane is the object's current scale, whatever
    // its turn about z. A radius of 50 under a scale of 2 becomes 100.
    const Vec3 unitX = item.world.transformDirection({1, 0, 0});
    const float radius = stick.radius * std::sqrt(unitX.x * unitX.x + unitX.y * unitX.y);
    if (radius <= 0.0f) return;
    const Vec2 centre{centre3.x, centre3.y};
    const float stale = stick.radiusPixels();
    // The handle's offset is taken as a fraction of the radius it was measured with and applied to
    // the current one: 30 out of 60 becomes 50 at a radius of 100. With no stored radius the
    // handle sits at the centre, which avoids dividing by zero.
    const Vec2 handle = centre +
                        (stale > 0.0f ? (stick.handlePosition() - stick.centre()) / stale * radius : Vec2{});
    // Faint until grabbed, so that it shows where to press without hiding the platform.
    const float strength = stick.held() ? 1.0f : 0.55f;
    // The base goes in first and the handle last, so that the handle's triangles follow those it
    // overlaps. While not held, the alpha of 0.85 for the handle drops to about 0.47.
    disc(centre, radius, {1.0f, 1.0f, 1.0f, 0.18f * strength}, 0.0f);
    disc(centre, radius, {1.0f, 1.0f, 1.0f, 0.55f * strength}, 0.9f);
    disc(handle, radius * 0.42f, {1.0f, 1.0f, 1.0f, 0.85f * strength}, 0.0f);
}

void OverlayBatch::addFlash(const Color& flash, float width, float height) {
    if (flash.a <= 0.0f) return;
    // Spans the rectangle from the origin to (width, height) directly, without a world matrix.
    const Vec3 corners[4] = {{0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0}};
    const Vec2 local[4] = {};
    quad(corners, local, flash, {0, 0, 0, shaders::kModeSolid});
}

}  // namespace rf
