/*
 * Keeps the bot's picture of the level up to date and answers its questions from it. refresh()
 * drives it all: it waits until both platforms are in place, rereads the layout through
 * readLevel() when the first platform is a different object, then starts and updates the forecasts
 * for the current time. The walls of fence are read again only when the number of panels changes.
 * Whether sight_ exists decides where answers about ground, hazards, pickups and the baddie come
 * from: the forecasts and the scene without it, what has been seen with it.
 */
#include "game/autopilot/field_view.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/actors/baddie_bounce.hpp"
#include "game/actors/pickup_fence.hpp"
#include "game/autopilot/ground.hpp"
#include "game/autopilot/sight.hpp"
#include "game/flow/game_manager.hpp"
#include "game/guide/screen_view.hpp"
#include "game/levels/level_loader.hpp"
#include "game/levels/platform_crumble.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game::autopilot {
namespace {

// The farmer's capsule, and a little more: its centre this close to a trigger touches it.
constexpr float kTouchReach = 0.45f + 0.2f;

// Throws instead of returning null, so the pointers the constructor takes from it need no check
// later.
template <typename T>
T& found(Scene& scene, const char* path) {
    SceneObject* object = scene.find(path);
    T* component = object != nullptr ? object->getComponent<T>() : nullptr;
    if (component == nullptr) throw std::runtime_error(std::string("the autopilot needs ") + path);
    return *component;
}

// Null tells refresh() to wait. The rows must be filled as well, because the crumble forecast is
// built from them.
const PlatformCrumble* platformIn(const Ref<SceneObject>& holder) {
    if (!holder || holder->childCount() != 1) return nullptr;  // the old one is still going
    const auto* platform = holder->child(0).getComponent<PlatformCrumble>();
    return platform != nullptr && !platform->rows.empty() ? platform : nullptr;
}

// The box is lined up with the world's axes and covers the turned trigger, so it can be larger
// than the trigger itself. Growing it by kTouchReach lets routes treat the farmer as a point: a
// corner at x = 7 puts the edge at 7.65. With no trigger the box stays inside out, its min above
// its max.
Avoid reachOf(const SceneObject& pole) {
    Avoid reach{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const BoxCollider* box : pole.getComponents<BoxCollider>()) {
        if (!box->isTrigger()) continue;
        const Vec3 half = scale(box->size(), pole.transform().lossyScale()) * 0.5f;
        // Bit 0 of i picks the side in x and bit 1 the side in z, so 0 to 3 visit all four
        // corners.
        for (int i = 0; i < 4; ++i) {
            const Vec3 corner{box->center().x + ((i & 1) ? half.x : -half.x), box->center().y,
                              box->center().z + ((i & 2) ? half.z : -half.z)};
            const Vec2 g = groundPoint(pole.transform().transformPoint(corner));
            reach.min = {std::min(reach.min.x, g.x - kTouchReach), std::min(reach.min.y, g.y - kTouchReach)};
            reach.max = {std::max(reach.max.x, g.x + kTouchReach), std::max(reach.max.y, g.y + kTouchReach)};
        }
    }
    return reach;
}

void collectPoles(SceneObject& object, int layer, std::vector<Pole>& out) {
    if (object.layer() == layer && object.activeInHierarchy()) {
        out.push_back({Ref<SceneObject>(object), groundPoint(object.transform().position()), reachOf(object)});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collectPoles(object.child(i), layer, out);
}

}  // namespace

// Keeps pointers to the engine and the scene's components, so these must outlive the view. No
// level is read here; ready() stays false until refresh() finds both platforms.
FieldView::FieldView(Engine& engine, const Skill& skill) : engine_(&engine) {
    Scene& scene = engine.scene();
    farmer_ = &found<PlayerController>(scene, "/Player");
    manager_ = &found<GameManager>(scene, "/GameScripts");
    loader_ = &found<LevelLoader>(scene, "/GameScripts");
    if (skill.limited) sight_ = std::make_unique<Sight>(engine, skill);
}

// Defined here, where Sight is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
FieldView::~FieldView() = default;

// `zone` must be 1 or 2, since crumble() uses zone - 1 as an array index.
const GroundKnowledge& FieldView::ground(int zone) const {
    if (sight_) return sight_->ground(zone);
    return crumble(zone);
}

const HazardKnowledge& FieldView::hazards() const {
    if (sight_) return sight_->hazards();
    return hazards_;
}

bool FieldView::knows(const FencePickup& pickup) const { return !sight_ || sight_->knows(pickup); }

double FieldView::now() const { return engine_->time().time; }

Vec2 FieldView::farmerAt() const { return groundPoint(farmer_->transform().position()); }

// The border lies one unit before zone 2's near edge: with that edge at z = 30, zone 2 begins at
// 29. Before a level has been read the second forecast is not valid and the answer is 1.
int FieldView::farmerZone() const {
    const CrumbleForecast& two = ground_[1];
    return two.valid() && farmerAt().y >= two.min().y - 1.0f ? 2 : 1;
}

void FieldView::refresh() {
    const PlatformCrumble* one = platformIn(loader_->goPlatform1CubeHolder);
    const PlatformCrumble* two = platformIn(loader_->goPlatform2CubeHolder);
    // While a platform is missing nothing is updated, and the other members still describe the
    // last level read. Clearing ready_ forces a full read once both are back.
    if (one == nullptr || two == nullptr) {
        ready_ = false;
        return;
    }
    // A new level shows as a new platform object in zone 1. readLevel() must run before the starts
    // below, because it replaces both forecasts and clears the started flags.
    if (!ready_ || platform1_.get() != &one->object()) {
        platform1_ = &one->object();
        readLevel();
        ready_ = true;
    }
    const double t = now();
    // The crumble of each zone starts with play and with the first stop of the slide.
    if (!zone1Started_ && !manager_->GameOver) {
        // The flag lets startAt() run once per level; calling it each frame would keep moving the
        // schedule forward, and no cube would ever come due.
        zone1Started_ = true;
        ground_[0].startAt(t);
    }
    if (!zone2Started_ && farmer_->reachedZone2()) {
        zone2Started_ = true;
        ground_[1].startAt(t);
    }
    // These come after the starts, so a zone that began this frame is already observed on its
    // schedule.
    hazards_.observe(t);
    ground_[0].observe(t);
    ground_[1].observe(t);
    if (sight_) {
        // The sight is given the baddie's real state here, while baddieState() hands out only what
        // the sight makes of it.
        const BaddieBounce* b = baddie();
        sight_->look(t, baddieAsItIs(), b != nullptr ? bodyCentre(b->object()) : Vec3{});
    }
    const std::size_t panels = loader_->goFenceHolder ? loader_->goFenceHolder->childCount() : 0;
    // Comparing counts spares a walk through the whole scene each frame. It notices panels added
    // or removed, not ones that move.
    if (panels != panelsSeen_) {
        panelsSeen_ = panels;
        fence_.readWalls(engine_->scene());
    }
}

// Call only when platformIn() gives a platform for both holders, as refresh() checks: the results
// are dereferenced without a test.
void FieldView::readLevel() {
    ++serial_;
    const double t = now();
    ground_[0] = CrumbleForecast(*platformIn(loader_->goPlatform1CubeHolder));
    ground_[1] = CrumbleForecast(*platformIn(loader_->goPlatform2CubeHolder));
    zone1Started_ = false;
    zone2Started_ = false;
    hazards_.clear();
    pickups_.clear();
    int zone = 1;
    for (const Ref<SceneObject>* holder :
         {&loader_->goPlatform1PlacementHolder, &loader_->goPlatform2PlacementHolder}) {
        if (*holder) {
            hazards_.track(**holder, t);
            for (std::size_t i = 0; i < (*holder)->childCount(); ++i) {
                SceneObject& item = (*holder)->child(i);
                // An object waiting to be destroyed is still among the children, so it has to be
                // skipped by hand.
                if (item.destroyRequested()) continue;
                auto* pickup = item.getComponent<PickupFence>();
                if (pickup != nullptr && pickup->type == PickupType::PickupFence) {
                    pickups_.push_back({pickup, groundPoint(item.transform().position()), zone});
                }
            }
        }
        // Counts even when a holder is empty, so pickups of the second holder are still marked as
        // zone 2.
        ++zone;
    }
    std::vector<Pole> poles;
    const int layer = engine_->scene().layers().layerOf("FencePoles");
    if (layer >= 0) collectPoles(engine_->scene().root(), layer, poles);
    lines_.clear();
    // Pairs poles on opposite sides of x = 0 whose z differs by less than 0.1: (-7, 12) and (7,
    // 12.05) make a line. Putting the negative side first is what gives `left` and `right` their
    // meaning.
    for (const Pole& left : poles) {
        if (left.at.x >= 0.0f) continue;
        for (const Pole& right : poles) {
            if (right.at.x > 0.0f && std::abs(right.at.y - left.at.y) < 0.1f) lines_.push_back({left, right});
        }
    }
    // Noted together with the walls, so that refresh() does not read them a second time in the
    // same frame.
    panelsSeen_ = loader_->goFenceHolder ? loader_->goFenceHolder->childCount() : 0;
    fence_.readWalls(engine_->scene());
    // Last, because the sight is handed the hazards and pickups gathered above.
    if (sight_) {
        sight_->readLevel(*platformIn(loader_->goPlatform1CubeHolder), *platformIn(loader_->goPlatform2CubeHolder),
                          hazards_, pickups_);
    }
}

std::vector<Avoid> FieldView::poleReaches(const Pole* except1, const Pole* except2) const {
    std::vector<Avoid> out;
    for (const PoleLine& line : lines_) {
        for (const Pole* pole : {&line.left, &line.right}) {
            // Lines hold copies of their poles, so a pole is recognised by its scene object, not
            // by the address of the Pole.
            const bool excepted = (except1 != nullptr && except1->object == pole->object) ||
                                  (except2 != nullptr && except2->object == pole->object);
            if (!excepted) out.push_back(pole->reach);
        }
    }
    return out;
}

BaddieBounce* FieldView::baddie() const {
    const Ref<SceneObject>& holder = loader_->goBaddieHolder;
    if (!holder) return nullptr;
    // Goes from the last child back, so with several baddies in the holder the one added at the
    // end is taken.
    for (std::size_t i = holder->childCount(); i-- > 0;) {
        SceneObject& candidate = holder->child(i);
        if (candidate.destroyRequested()) continue;
        if (auto* baddie = candidate.getComponent<BaddieBounce>()) return baddie;
    }
    return nullptr;
}

std::optional<BaddieState> FieldView::baddieState() const {
    if (sight_) return sight_->baddie(now());
    return baddieAsItIs();
}

std::optional<BaddieState> FieldView::baddieAsItIs() const {
    const BaddieBounce* b = baddie();
    if (b == nullptr) return std::nullopt;
    const auto* body = b->object().getComponent<RigidBody>();
    BaddieState state;
    state.position = groundPoint(b->transform().position());
    // Without a body the baddie is taken to stand still. The vertical part of the velocity is
    // dropped, as forecasts run on the ground plane.
    state.velocity = body != nullptr ? groundPoint(body->velocity()) : Vec2{};
    state.time = now();
    return state;
}

// The middle of the platform's width at its far z edge: x from -7 to 7 and z up to 40 give (0,
// 40). It means something only once a level has been read.
Vec2 FieldView::slideEntry() const {
    const CrumbleForecast& one = ground_[0];
    return {(one.min().x + one.max().x) * 0.5f, one.max().y};
}

}  // namespace rf::game::autopilot
