/*
 * Checks how the tween pool uses its slots: no heap allocation within the reserve, cancelled slots
 * reused, and growth past the reserve with a single warning. The fixture captures log output and
 * counts warnings, and the tests compare that count with the pool's capacity and active tweens.
 * Objects are created before the tweens start, which keeps their own allocations out of the
 * measured part.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.hpp"
#include "tests/support/counting_new.hpp"
#include "tween_fixture.hpp"

namespace rf::test {
namespace {

class TweenPoolSize : public TweenTest {
protected:
    std::vector<SceneObject*> makeMany(int count) {
        std::vector<SceneObject*> objects;
        for (int i = 0; i < count; ++i) objects.push_back(&make("O" + std::to_string(i)));
        return objects;
    }

    // Declared before the capture that increments it, so it is initialized first and destroyed
    // last.
    int warnings = 0;
    log::Capture capture{[this](log::Level level, std::string_view) {
        if (level == log::Level::Warn) ++warnings;
    }};
};

TEST_F(TweenPoolSize, ReservedPoolRunsFiveHundredTweensWithoutGrowingOrAllocating) {
    tweens.reserve(500, 16);
    ASSERT_EQ(tweens.capacity(), 500u);
    const std::vector<SceneObject*> objects = makeMany(500);
    // Lets the new objects go through two frames first, so that work done once per object falls
    // outside the measured window.
    frames(2);
    int completions = 0;

    const AllocationWindow allocations;
    for (SceneObject* o : objects) {
        // A callback holding a Ref and a pointer, as game code does.
        tweens.move(*o, {1, 2, 3}, 0.5f)
            .ease(Ease::OutBounce)
            .onComplete([target = Ref<SceneObject>(o), &completions] {
                if (target) ++completions;
            });
    }
    // The tweens need 30 frames; going past that puts the completions and the release of the slots
    // inside the measured window too.
    frames(40);

    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(completions, 500);
    EXPECT_EQ(tweens.capacity(), 500u);
    EXPECT_EQ(warnings, 0);
}

TEST_F(TweenPoolSize, CancelledSlotsAreReusedBeforeThePoolGrows) {
    const std::size_t reserved = tweens.capacity();
    const std::vector<SceneObject*> objects = makeMany(static_cast<int>(reserved));
    // A level restart: everything is cancelled and started again between two frames.
    for (SceneObject* o : objects) tweens.move(*o, {1, 0, 0}, 1.0f);
    // No frame runs between cancelling and starting again, so the slots must be free at once and
    // not at the next update.
    for (SceneObject* o : objects) tweens.cancel(*o);
    for (SceneObject* o : objects) tweens.move(*o, {-1, 0, 0}, 1.0f);
    EXPECT_EQ(tweens.capacity(), reserved);
    EXPECT_EQ(tweens.activeCount(), reserved);
    EXPECT_EQ(warnings, 0);
}

TEST_F(TweenPoolSize, StartingPastTheReserveGrowsThePoolWithOneWarning) {
    const std::size_t reserved = tweens.capacity();
    const std::vector<SceneObject*> objects = makeMany(static_cast<int>(reserved));
    SceneObject& extra = make("Extra");
    int completions = 0;
    // The first tween's completion starts more tweens while every slot is still taken: the pool
    // grows in the middle of the update.
    tweens.move(*objects[0], {1, 0, 0}, 0.1f).onComplete([&] {
        ++completions;
        for (int i = 0; i < 100; ++i) {
            tweens.scale(extra, 2.0f, 0.1f).onComplete([&] { ++completions; });
        }
    });
    for (std::size_t i = 1; i < objects.size(); ++i) {
        tweens.move(*objects[i], {1, 0, 0}, 0.2f).onComplete([&] { ++completions; });
    }
    frames(30);
    // One completion for each of the reserved tweens, the first included, plus the 100 it started.
    EXPECT_EQ(completions, static_cast<int>(reserved) + 100);
    for (SceneObject* o : objects) {
        // Four tweens for each object need four times the reserve, which forces more growth, yet
        // the warning count below must stay at one.
        for (int i = 0; i < 4; ++i) tweens.move(*o, {2, 0, 0}, 0.1f);
    }
    EXPECT_GT(tweens.capacity(), reserved * 3);
    frames(10);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace rf::test
