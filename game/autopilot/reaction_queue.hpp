#pragma once
// What the eye has taken in but the mind has not yet acted on: each sight waits a reaction time
// before it reaches the plan, in the order it was seen.

#include <deque>
#include <utility>

namespace rf::game::autopilot {

template <typename T>
class ReactionQueue {
public:
    explicit ReactionQueue(double reactionSeconds = 0.0) : reaction_(reactionSeconds) {}

    void push(double seenAt, T sight) { waiting_.push_back({seenAt, std::move(sight)}); }

    // Hands `take(seenAt, sight)` every sight that is a reaction old at `now`, oldest first.
    template <typename Take>
    void arrive(double now, Take&& take) {
        while (!waiting_.empty() && waiting_.front().first + reaction_ <= now + 1e-9) {
            take(waiting_.front().first, waiting_.front().second);
            waiting_.pop_front();
        }
    }

private:
    double reaction_;
    std::deque<std::pair<double, T>> waiting_;
};

}  // namespace rf::game::autopilot
