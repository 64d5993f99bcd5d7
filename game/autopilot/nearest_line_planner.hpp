#pragma once
// A person's fence plan: no forecast of the baddie's bounces, only where it was last seen. Of the
// lines of poles that shut a small pen off against an end rail (or a fence already laid), the
// one nearest the farmer, preferring those with the baddie in their pen now; the farmer waits off
// the line on the far side of the pen and sets off when the baddie is deep enough inside it.

#include <optional>
#include <vector>

#include "game/autopilot/fence_planner.hpp"
#include "game/autopilot/skill.hpp"

namespace rf::game::autopilot {

class FieldView;

class NearestLinePlanner {
public:
    explicit NearestLinePlanner(const Skill& skill) : crossingGap_(skill.crossingGap) {}

    // Lines already fenced are left out; `sections` is the fence the farmer carries. The plan's
    // `go` is now when the baddie is seen deep in the pen, and never (infinity) until then.
    [[nodiscard]] std::optional<FencePlan> plan(const FieldView& view, const std::vector<std::size_t>& laid,
                                                int sections) const;

private:
    float crossingGap_;
};

}  // namespace rf::game::autopilot
