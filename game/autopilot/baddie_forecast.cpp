/*
 * Steps a circle over the ground in fixed time steps, bouncing it off wall segments, to tell where
 * the baddie will be. Call readWalls() first: it turns the scene's fence boxes into the segments
 * in walls_, and both run() and ringed() work from that copy until it is read again. Neither
 * changes walls_, so a planner can try many plans against one reading, passing the walls of a
 * fence not yet laid as extra ones.
 */
#include "game/autopilot/baddie_forecast.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "game/actors/baddie_bounce.hpp"
#include "game/autopilot/crumble_forecast.hpp"

namespace rf::game::autopilot {
namespace {

// The outline is taken at the height of the box's centre and turned with the object, so a panel
// standing askew gives askew walls. The corners go round in order, which lets % 4 close the loop
// from corner 3 to corner 0.
void addBoxWalls(const SceneObject& object, const BoxCollider& box, std::vector<Wall>& out) {
    const Transform& t = object.transform();
    const Vec3 half = scale(box.size(), t.lossyScale()) * 0.5f;
    const Vec3 c = box.center();
    const Vec3 corners[4] = {{c.x - half.x, c.y, c.z - half.z},
                             {c.x + half.x, c.y, c.z - half.z},
                             {c.x + half.x, c.y, c.z + half.z},
                             {c.x - half.x, c.y, c.z + half.z}};
    Vec2 g[4];
    const Quat turn = t.rotation();
    const Vec3 at = t.position();
    for (int i = 0; i < 4; ++i) g[i] = groundPoint(at + turn * corners[i]);
    for (int i = 0; i < 4; ++i) out.push_back({g[i], g[(i + 1) % 4]});
}

void collectWalls(const SceneObject& object, int layer, std::vector<Wall>& out) {
    if (!object.activeInHierarchy()) return;
    if (object.layer() == layer && !object.destroyRequested()) {
        for (const BoxCollider* box : object.getComponents<BoxCollider>()) {
            if (!box->isTrigger() && box->enabled()) addBoxWalls(object, *box, out);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collectWalls(object.child(i), layer, out);
}

void rebound(Vec2& p, Vec2& v, const Wall& wall) {
    const Vec2 nearest = nearestOn(wall, p);
    const Vec2 away = p - nearest;
    const float gap = away.length();
    // At a gap near zero there is no direction to push in, and the division below would give no
    // usable normal.
    if (gap >= BaddieForecast::kRadius || gap < 1e-6f) return;
    const Vec2 n = away / gap;
    const float into = dot(v, n);
    // Only motion into the wall is mirrored: with n = (1, 0), v = (-3, 4) becomes (3, 4) at the
    // same speed. Mirroring a point already on its way out would send it back in.
    if (into < 0.0f) v -= n * (2.0f * into);
    p = nearest + n * BaddieForecast::kRadius;
}

}  // namespace

void BaddieForecast::readWalls(Scene& scene) {
    walls_.clear();
    const int fence = scene.layers().layerOf("Fence");
    if (fence >= 0) collectWalls(scene.root(), fence, walls_);
}

void BaddieForecast::run(BaddieState& state, double until, const CrumbleForecast* ground, const ExtraWalls& extra,
                         const std::function<bool(const BaddieState&)>& visit) const {
    std::vector<Wall> added;
    // The 1e-9 keeps rounding in the summed time from adding a step. The last step is not
    // shortened, so going on by 0.05 takes three steps and ends at 0.06.
    while (state.time + 1e-9 < until && !state.fallen) {
        state.time += kStep;
        state.position += state.velocity * static_cast<float>(kStep);
        for (const Wall& wall : walls_) rebound(state.position, state.velocity, wall);
        if (extra) {
            added.clear();
            extra(state.time, added);
            for (const Wall& wall : added) rebound(state.position, state.velocity, wall);
        }
        // Tested after the bounces, on the corrected position; `visit` below still sees the step
        // on which the baddie falls.
        if (ground != nullptr && ground->started() && !ground->standsAt(state.position, state.time)) {
            state.fallen = true;
        }
        if (visit && !visit(state)) return;
    }
}

// A single ray without fence in reach settles it as not ringed. Ray 0 points towards negative z,
// and a hit in either set of walls will do.
bool BaddieForecast::ringed(Vec2 p, const std::vector<Wall>& extra) const {
    for (int i = 0; i < BaddieBounce::kRingRays; ++i) {
        const float theta = static_cast<float>(i) * BaddieBounce::kRingRayStepDegrees * kDegToRad;
        const Vec2 direction{-std::sin(theta), -std::cos(theta)};
        bool hit = false;
        for (const std::vector<Wall>* set : {&walls_, &extra}) {
            for (const Wall& wall : *set) {
                const std::optional<float> along = rayHit(p, direction, wall);
                if (along && *along <= BaddieBounce::kRingReach) {
                    hit = true;
                    break;
                }
            }
            if (hit) break;
        }
        if (!hit) return false;
    }
    return true;
}

}  // namespace rf::game::autopilot
