/*
 * Finds a walk between two points over ground that changes with time. A straight line is tried
 * first; failing that, a best-first search crosses the grid cells, and its chain of centres is cut
 * down to a few corners. Each stage turns distance walked into an arrival time at `kSpeed`, so
 * that `open` judges a place at the moment the farmer would be there. The result therefore holds
 * only for the given start time. The free functions at the end read a finished route by time.
 */
#include "game/autopilot/route_planner.hpp"

#include <algorithm>
#include <cmath>
#include <queue>


namespace rf::game::autopilot {
namespace {

// The ground must still stand this long after the farmer is over it, around its feet.
constexpr double kGroundSpare = 0.8;
constexpr float kFoot = 0.4f;

// `cost` is the distance walked so far and `estimate` the straight distance left. Comparing their
// sum with `std::greater` puts the most promising node on top of the queue, which would otherwise
// yield the largest.
struct Node {
    float cost;
    float estimate;
    int index;
    bool operator>(const Node& other) const { return cost + estimate > other.cost + other.estimate; }
};

}  // namespace

std::vector<Avoid> leavingFrom(const std::vector<Avoid>& avoid, Vec2 p) {
    std::vector<Avoid> kept;
    for (const Avoid& a : avoid) {
        if (!a.contains(p)) kept.push_back(a);
    }
    return kept;
}

bool RoutePlanner::open(Vec2 p, double time) const {
    for (const Avoid& a : avoid_) {
        if (a.contains(p)) return false;
    }
    if (hazards_->underMower(p)) return false;
    // The centre alone could pass while the farmer's edge hangs over falling ground, so four
    // points around it must stand too.
    const Vec2 feet[5] = {p, p + Vec2{kFoot, 0}, p - Vec2{kFoot, 0}, p + Vec2{0, kFoot}, p - Vec2{0, kFoot}};
    for (const Vec2& f : feet) {
        if (!ground_->standsAt(f, time, kGroundSpare)) return false;
    }
    return true;
}

bool RoutePlanner::clearLine(Vec2 a, Vec2 b, double start) const {
    const float length = distance(a, b);
    // Samples lie at most a quarter unit apart, and there is at least one, so a walk of no length
    // still tests `b`. A walk of 1.1 units gets 5 samples, 0.22 apart. The start `a` is not
    // tested, as the farmer is already there.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / (kCell * 0.5f))));
    for (int i = 1; i <= samples; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(samples);
        if (!open(lerp(a, b, u), start + u * length / kSpeed)) return false;
    }
    return true;
}

std::optional<std::vector<Vec2>> RoutePlanner::route(Vec2 from, Vec2 to, double start) const {
    // The copy carries the reduced list of places to avoid, so every `open` test below uses it;
    // otherwise a farmer standing in such a place could find its first steps out blocked.
    const RoutePlanner leaving(*ground_, *hazards_, leavingFrom(avoid_, from));
    return leaving.routeFrom(from, to, start);
}

std::optional<std::vector<Vec2>> RoutePlanner::routeFrom(Vec2 from, Vec2 to, double start) const {
    if (clearLine(from, to, start)) return std::vector<Vec2>{to};
    const std::optional<std::vector<Vec2>> cells = cellsOnWay(from, to, start);
    if (!cells) return std::nullopt;
    // Within the cell it starts in, the goal is reached straight (a route always has a corner).
    if (cells->empty()) return std::vector<Vec2>{to};
    return straightened(from, *cells, start);
}

std::optional<std::vector<Vec2>> RoutePlanner::cellsOnWay(Vec2 from, Vec2 to, double start) const {
    const Vec2 low = ground_->min();
    const int columns = static_cast<int>(std::ceil((ground_->max().x - low.x) / kCell));
    const int rows = static_cast<int>(std::ceil((ground_->max().y - low.y) / kCell));
    if (columns <= 0 || rows <= 0) return std::nullopt;
    auto centre = [&](int index) {
        return Vec2{low.x + (static_cast<float>(index % columns) + 0.5f) * kCell,
                    low.y + (static_cast<float>(index / columns) + 0.5f) * kCell};
    };
    auto indexOf = [&](Vec2 p) {
        // Clamping gives points on or past the platform's edge the nearest border cell, keeping
        // the index within the arrays.
        const int c = std::clamp(static_cast<int>((p.x - low.x) / kCell), 0, columns - 1);
        const int r = std::clamp(static_cast<int>((p.y - low.y) / kCell), 0, rows - 1);
        return r * columns + c;
    };
    const int cells = columns * rows;
    std::vector<float> best(static_cast<std::size_t>(cells), 1e30f);
    std::vector<int> previous(static_cast<std::size_t>(cells), -1);
    std::priority_queue<Node, std::vector<Node>, std::greater<>> frontier;
    const int first = indexOf(from);
    const int goal = indexOf(to);
    best[static_cast<std::size_t>(first)] = distance(from, centre(first));
    frontier.push({best[static_cast<std::size_t>(first)], distance(centre(first), to), first});
    static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    bool found = false;
    while (!frontier.empty()) {
        const Node node = frontier.top();
        frontier.pop();
        // A cell is queued again whenever a cheaper way to it turns up, and its older entries stay
        // in the queue; they are dropped here.
        if (node.cost > best[static_cast<std::size_t>(node.index)] + 1e-4f) continue;
        if (node.index == goal) {
            found = true;
            break;
        }
        const int c = node.index % columns;
        const int r = node.index / columns;
        for (const auto& step : kSteps) {
            const int nc = c + step[0];
            const int nr = r + step[1];
            if (nc < 0 || nc >= columns || nr < 0 || nr >= rows) continue;
            const int next = nr * columns + nc;
            const float cost = node.cost + ((step[0] != 0 && step[1] != 0) ? 1.41421f : 1.0f) * kCell;
            if (cost >= best[static_cast<std::size_t>(next)]) continue;
            // The goal cell is exempt because its centre is replaced by `to` in the end. A way can
            // thus lead to a goal that is not open itself, while the cells before it must be open
            // on arrival.
            if (next != goal && !open(centre(next), start + cost / kSpeed)) continue;
            best[static_cast<std::size_t>(next)] = cost;
            previous[static_cast<std::size_t>(next)] = node.index;
            frontier.push({cost, distance(centre(next), to), next});
        }
    }
    if (!found) return std::nullopt;
    std::vector<Vec2> way;
    // Walks back from the goal and leaves the first cell out, so the way is empty when start and
    // goal share a cell.
    for (int at = goal; at != -1 && at != first; at = previous[static_cast<std::size_t>(at)]) {
        way.push_back(centre(at));
    }
    std::reverse(way.begin(), way.end());
    if (!way.empty()) way.back() = to;
    return way;
}

// From each corner, on to the farthest point still in a clear line.
std::vector<Vec2> RoutePlanner::straightened(Vec2 from, const std::vector<Vec2>& cells, double start) const {
    std::vector<Vec2> corners;
    Vec2 at = from;
    double when = start;
    std::size_t i = 0;
    while (i < cells.size()) {
        std::size_t far = i;
        // Runs from the last cell down to `i + 1`, so the first clear line found is the longest.
        // If none is clear, `far` stays at `i`, the next cell of the searched way, and the loop
        // still advances.
        for (std::size_t j = cells.size(); j-- > i + 1;) {
            if (clearLine(at, cells[j], when)) {
                far = j;
                break;
            }
        }
        // The next lines must be tested from the time this corner is reached, not from the start
        // of the route.
        when += distance(at, cells[far]) / kSpeed;
        at = cells[far];
        corners.push_back(at);
        i = far + 1;
    }
    return corners;
}

// Uses up the distance walked leg by leg. From (0, 0) over (3, 0) to (3, 4), one second is 5
// units: 3 go on the first leg and 2 of 4 on the second, giving (3, 2). An empty route returns
// `from`, and a repeated corner avoids a division by zero.
Vec2 pointAlong(Vec2 from, const std::vector<Vec2>& route, double seconds) {
    float left = static_cast<float>(seconds) * RoutePlanner::kSpeed;
    for (const Vec2& corner : route) {
        const float leg = distance(from, corner);
        if (left <= leg) return lerp(from, corner, leg > 1e-6f ? left / leg : 0.0f);
        left -= leg;
        from = corner;
    }
    return from;
}

double walkSeconds(Vec2 from, const std::vector<Vec2>& route) {
    double seconds = 0.0;
    for (const Vec2& corner : route) {
        seconds += distance(from, corner) / RoutePlanner::kSpeed;
        from = corner;
    }
    return seconds;
}

}  // namespace rf::game::autopilot
