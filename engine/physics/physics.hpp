#pragma once
// Physics as the game sees it: rigid bodies, box and capsule colliders, triggers, collisions,
// ray casts and explosions, on a fixed step of 0.02 s with gravity (0, −9.81, 0).
//
// Rules the game can rely on:
// - Ownership. A collider belongs to the RigidBody on its own object. Any other collider (also
//   one on a child of a body's object) is static: it follows its object whenever game code or a
//   tween moves it, carrying its trigger along, and pushes dynamic bodies it moves into.
// - Scale. Sizes, radii and centres are scaled by the object's lossyScale (a capsule's radius by
//   the larger of x and z).
// - Poses. Dynamic bodies write their pose to their objects after each step. Setting a dynamic
//   body's position or rotation teleports it (it keeps its velocity). Kinematic bodies and static
//   colliders are moved to their objects before each step.
// - Triggers. Enter and leave once per pair of colliders in which at least one side has a rigid
//   body (dynamic or kinematic); two colliders without a body never meet. A body with two
//   colliders in one volume gives two pairs, and both objects hear of each pair.
// - Collisions. onCollisionBegin once per pair of solid colliders when they start touching, on
//   both sides, each with contact normals pointing out of the other collider towards its own. Two
//   colliders that no step moves (static or kinematic on both sides) never collide.
// - Leaving the world. A collider that is disabled, deactivated or destroyed while it overlaps
//   sends a trigger leave to both sides at once, during its removal; collisions end silently.
//   Coming back, it enters again at the next step if it still overlaps. Removing or adding a
//   rigid body only changes who owns its object's colliders: pairs that stop or start qualifying
//   leave or enter at the next step. Tearing the whole scene down (Scene::destroyEverything)
//   sends no leave, and RigidBody::leaveTriggersQuietly ends a body's trigger pairs untold.
// - Timing. Contacts are found from the poses a step starts with, so an event comes one step
//   after the step that made the overlap; all of a step's events come after its poses are written.
// - Layers. Pairs form only between layers that the scene's LayerTable lets touch; a change of
//   the matrix or of an object's layer takes effect at the next step.
// - Materials. Friction and bounciness combine by the stronger combine mode of the two colliders
//   (average < minimum < multiply < maximum). A body with several solid colliders uses the
//   material of its first. A contact closing faster than 0.2 m/s on surfaces that bounce leaves
//   at exactly their combined bounciness times its closing speed, however deep the step found it:
//   a bounciness of 1 keeps the speed, bounce after bounce.
// - Ray casts hit the nearest solid collider on the mask, never a trigger, and miss a collider
//   that the ray starts inside.
// - Determinism. The same scene built in the same order with the same inputs gives bit-identical
//   poses, run after run.

#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/material.hpp"
#include "engine/physics/physics_components.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
