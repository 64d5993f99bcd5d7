/*
 * Sends pointer events to an object and checks which of its components hear them. Recorders write
 * a tagged word into a shared log, so the log shows both who was called and in what order, while
 * the return value of send gives the number of handlers reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/ui_event_system.hpp"

namespace rf {
namespace {

class Recorder : public ComponentOf<Recorder>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    // note() writes through this pointer, so a Recorder that is to receive events must be given a
    // log.
    explicit Recorder(std::vector<std::string>* log = nullptr, std::string tag = "")
        : log_(log), tag_(std::move(tag)) {}

    void onPointerEnter(const PointerEventData&) override { note("enter"); }
    void onPointerDown(const PointerEventData&) override { note("down"); }
    void onDrag(const PointerEventData&) override { note("drag"); }
    void onPointerUp(const PointerEventData&) override { note("up"); }
    void onPointerExit(const PointerEventData&) override { note("exit"); }
    void onPointerClick(const PointerEventData&) override { note("click"); }

private:
    void note(const char* what) { log_->push_back(tag_ + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// A component without the PointerHandler interface, there to be passed over and left out of the
// count.
class Plain : public ComponentOf<Plain> {
public:
    static constexpr std::string_view kTypeName = "Plain";
};

TEST(UiEventSystemTest, SendReachesEveryEnabledHandlerOnTheTargetOnly) {
    Engine engine;
    auto& events = engine.addSubsystem<UiEventSystem>();
    std::vector<std::string> log;
    SceneObject& target = engine.scene().createObject("Target");
    SceneObject& child = engine.scene().createObject("Child", &target);
    target.addComponent<Recorder>(&log, "a.");
    target.addComponent<Plain>();
    auto& second = target.addComponent<Recorder>(&log, "b.");
    child.addComponent<Recorder>(&log, "child.");

    // Two, although the target has three components and a child with a handler: events do not
    // travel down to children.
    EXPECT_EQ(events.send(target, PointerEventType::Down, {}), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "b.down"}));

    second.setEnabled(false);
    log.clear();
    EXPECT_EQ(events.send(target, PointerEventType::Click, {}), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.click"}));

    target.setActive(false);
    // The first recorder is still enabled itself, but an inactive object has no handlers to offer.
    EXPECT_EQ(events.send(target, PointerEventType::Up, {}), 0);
    EXPECT_FALSE(UiEventSystem::hasHandler(target));
}

}  // namespace
}  // namespace rf
