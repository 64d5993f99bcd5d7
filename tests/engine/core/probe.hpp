/*
 * Each callback appends "tag:event" to a log owned by the test, so probes that share one log show
 * the order of calls across objects. Frames and physics steps are also counted, with or without a
 * log. Both handles are passed to field visitors, which lets a test check where they point after
 * an object is copied.
 */
#pragma once
// A component that records every callback it gets, for lifecycle and frame-order tests.

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"

namespace rf::test {

using CallLog = std::vector<std::string>;

class Probe : public ComponentOf<Probe> {
public:
    static constexpr std::string_view kTypeName = "Probe";

    Probe() = default;
    explicit Probe(CallLog* log, std::string tag = "probe", int order = 0)
        : log_(log), tag_(std::move(tag)), order_(order) {}

    [[nodiscard]] int executionOrder() const override { return order_; }
    void describe(FieldVisitor& v) override {
        field(v, "target", target);
        field(v, "peer", peer);
    }

    Ref<SceneObject> target;
    Ref<Probe> peer;
    int frames = 0;
    int steps = 0;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstFrame() override { note("first"); }
    void onPhysicsStep() override {
        ++steps;
        note("step");
    }
    void onFrame(float) override {
        ++frames;
        note("frame");
    }
    void onAfterFrame() override { note("after"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (log_ != nullptr) log_->push_back(tag_ + ":" + what);
    }

    // Not owned: the log must outlive the probe's last callback. Null turns recording off and
    // leaves the counters running.
    CallLog* log_ = nullptr;
    std::string tag_;
    int order_ = 0;
};

}  // namespace rf::test
