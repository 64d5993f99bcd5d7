/*
 * Runs a live Engine and checks its scene: lookup by path, copying templates, component queries,
 * layer masks, placement changes and handles. A fixture test gets a fresh engine and log, and
 * probes given that log write their lifecycle calls into it. destroy() takes effect in a later
 * engine.frame(), so the tests step a frame before they expect an object to be gone.
 * takePlacementChanges() hands over what changed since it was last called, so the order of moves,
 * unwatches and takes decides what a check sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "probe.hpp"

namespace rf::test {
namespace {

struct SceneFixture : ::testing::Test {
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    // Bound from engine, so it must stay declared below it: members are initialised in declaration
    // order.
    Scene& scene = engine.scene();
};

TEST_F(SceneFixture, FindsObjectsByPathAndChildren) {
    auto& scripts = scene.createObject("GameScripts");
    auto& a = scene.createObject("A");
    auto& b = scene.createObject("B", &a);
    auto& b2 = scene.createObject("B", &a);
    EXPECT_EQ(scene.find("/GameScripts"), &scripts);
    EXPECT_EQ(scene.find("/A/B"), &b);  // the first of equal names
    EXPECT_EQ(scene.find("A/B"), &b);
    EXPECT_EQ(scene.find("/A/C"), nullptr);
    // The search starts at the top level and does not look deeper, so a nested B needs its full
    // path.
    EXPECT_EQ(scene.find("/B"), nullptr);
    EXPECT_EQ(scene.find(""), nullptr);
    EXPECT_EQ(a.childCount(), 2u);
    EXPECT_EQ(&a.child(1), &b2);
    EXPECT_EQ(a.findChild("B"), &b);
    EXPECT_EQ(b2.siblingIndex(), 1u);
    EXPECT_EQ(b.path(), "/A/B");
}

TEST_F(SceneFixture, TemplateCopiesPointTheirReferencesIntoTheCopy) {
    auto& prefab = scene.createObject("Fence", &scene.templates());
    auto& post = scene.createObject("Post", &prefab);
    post.transform().setLocalPosition({0, 1, 0});
    auto& outside = scene.createObject("Outside");
    auto& probe = prefab.addComponent<Probe>(&log, "t");
    auto& postProbe = post.addComponent<Probe>(&log, "t");
    // Three kinds of reference: to an object inside the template, to a component inside it, and to
    // an object outside. The first two must be redirected into the copy, the third must not.
    probe.target = Ref<SceneObject>(post);
    probe.peer = Ref<Probe>(postProbe);
    postProbe.target = Ref<SceneObject>(outside);
    EXPECT_EQ(log, (CallLog{"t:create", "t:create"}));  // templates never run
    // Emptied so that the check below sees just the calls made for the copy.
    log.clear();

    auto& holder = scene.createObject("Holder");
    auto& copy = scene.instantiate(prefab, {5, 0, 0}, Quat::euler(0, 90, 0), &holder);
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.name(), "Fence");
    auto* copyProbe = copy.getComponent<Probe>();
    auto* copyPost = copy.findChild("Post");
    ASSERT_NE(copyProbe, nullptr);
    ASSERT_NE(copyPost, nullptr);
    EXPECT_EQ(copyProbe->target.get(), copyPost);
    EXPECT_EQ(copyProbe->peer.get(), copyPost->getComponent<Probe>());
    EXPECT_EQ(copyPost->getComponent<Probe>()->target.get(), &outside);  // outside stays
    // Holder keeps its default placement, so the position and the quarter turn given to
    // instantiate() show up unchanged here.
    EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().forward().x, 1.0f, 1e-5f);
    // One probe is created and enabled before the next is created. Both log as "t", so this does
    // not tell which of them came first.
    EXPECT_EQ(log, (CallLog{"t:create", "t:enable", "t:create", "t:enable"}));  // before handing back
    EXPECT_EQ(prefab.childCount(), 1u);
}

TEST_F(SceneFixture, ComponentsAddedAndFoundAtRunTime) {
    auto& o = scene.createObject("O");
    auto& child = scene.createObject("C", &o);
    auto& inactive = scene.createObject("I", &o);
    inactive.setActive(false);
    o.addComponent<Probe>(nullptr);
    child.addComponent<Probe>(nullptr);
    inactive.addComponent<Probe>(nullptr);
    EXPECT_NE(o.getComponent<Probe>(), nullptr);
    // The object itself counts: O and C make two. Passing true also takes in the inactive I, which
    // makes three.
    EXPECT_EQ(o.getComponentsInChildren<Probe>().size(), 2u);
    EXPECT_EQ(o.getComponentsInChildren<Probe>(true).size(), 3u);
}

TEST_F(SceneFixture, LayersByNameAndMasks) {
    LayerTable& layers = scene.layers();
    layers.setName(8, "Player");
    layers.setName(31, "Fence");
    EXPECT_EQ(layers.layerOf("Player"), 8);
    EXPECT_EQ(layers.layerOf("Missing"), -1);
    // An unknown name adds no bit to the mask, although layerOf() gives -1 for it. Layer 31 is the
    // top bit of a 32-bit mask, hence the unsigned literals.
    EXPECT_EQ(layers.mask({"Player", "Fence", "Missing"}), (1u << 8) | (1u << 31));
    layers.setTouches(8, 31, false);
    // Set as (8, 31) and read as (31, 8): the setting holds in both directions.
    EXPECT_FALSE(layers.touches(31, 8));
    EXPECT_TRUE(layers.touches(8, 8));
}

TEST_F(SceneFixture, WatchedObjectsAreListedOnceWhenTheyOrAnAncestorMoveOrChangeLayer) {
    auto& zone = scene.createObject("Zone");
    auto& cube = scene.createObject("Cube", &zone);
    auto& post = scene.createObject("Post");
    auto& gone = scene.createObject("Gone");
    auto& quiet = scene.createObject("Quiet");  // moves, but nobody watches it
    PlacementWatch cubeWatch;
    PlacementWatch cubeSecondWatch;
    PlacementWatch postWatch;
    PlacementWatch goneWatch;
    cube.watchPlacement(cubeWatch);
    cube.watchPlacement(cubeSecondWatch);
    post.watchPlacement(postWatch);
    gone.watchPlacement(goneWatch);
    std::vector<SceneObject*> changed;

    post.setLayer(3);
    zone.transform().setLocalPosition({1, 0, 0});  // carries the cube
    cube.transform().setLocalScale({2, 2, 2});     // listed once all the same
    gone.transform().setLocalPosition({0, 1, 0});
    quiet.transform().setLocalPosition({0, 0, 1});
    scene.destroy(gone);
    engine.frame(0.0);  // the destroyed object leaves the list with its life
    scene.takePlacementChanges(changed);
    // Listed in the order they first changed: post by its layer, then cube through its parent. Two
    // watches and a second change do not list the cube twice.
    EXPECT_EQ(changed, (std::vector<SceneObject*>{&post, &cube}));

    scene.takePlacementChanges(changed);
    EXPECT_TRUE(changed.empty());
    zone.transform().setLocalPosition({1, 0, 0});  // the bits it holds: no move
    cube.unwatchPlacement(cubeWatch);
    cube.transform().setLocalPosition({0, 2, 0});  // still watched once
    post.transform().setLocalPosition({0, 3, 0});
    // The move just above had already put post on the list, so letting go of its last watch has to
    // take it off again.
    post.unwatchPlacement(postWatch);  // no longer watched: off the list
    scene.takePlacementChanges(changed);
    EXPECT_EQ(changed, (std::vector<SceneObject*>{&cube}));
    EXPECT_EQ(cube.placementWatches(), &cubeSecondWatch);
    cube.unwatchPlacement(cubeSecondWatch);
    EXPECT_EQ(cube.placementWatches(), nullptr);
}

// One UI rect counts its object once; 65,536 rects on one object still count it, and letting go
// of each leaves it uncounted.
TEST_F(SceneFixture, AnObjectCountedMoreThanSixteenBitsCountStillCounts) {
    auto& panel = scene.createObject("Panel");
    // 65,536 is 2^16: a 16-bit count would wrap to 0 here and the panel would pass for uncounted.
    constexpr int kCounts = 65'536;
    for (int i = 0; i < kCounts; ++i) panel.countPlacement(true);
    std::uint64_t before = scene.placementCount();
    panel.transform().setLocalPosition({1, 0, 0});
    EXPECT_GT(scene.placementCount(), before);
    for (int i = 0; i < kCounts; ++i) panel.countPlacement(false);
    before = scene.placementCount();
    // Must differ from the position set above, since setting an equal one is no move and the check
    // would then prove nothing.
    panel.transform().setLocalPosition({2, 0, 0});
    EXPECT_EQ(scene.placementCount(), before);
}

TEST(Handles, ReadEmptyOnceTheirTargetIsGone) {
    Engine engine;
    auto& o = engine.scene().createObject("O");
    auto& probe = o.addComponent<Probe>(nullptr);
    Ref<SceneObject> object(o);
    Ref<Probe> component(probe);
    Ref<Component> base = component;
    engine.scene().destroy(o);
    // destroy() has been called but the object lives until the next frame, so its handle still
    // reads as set.
    EXPECT_TRUE(object);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
}

}  // namespace
}  // namespace rf::test
