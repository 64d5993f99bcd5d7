#pragma once
// Base of components steered by the primary pointer: tracks one press at a time (mouse button 0
// or the first touch) as start, previous and current screen positions, and classifies a screen
// vector into one of four or eight swipe directions.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/vec2.hpp"

namespace rf::game {

enum class Swipe : std::int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8,
};

// The eight reference directions. Diagonals are deliberately left at length √2: their larger dot
// products make every vector off the axes' cones land on its quadrant's diagonal.
struct CardinalDirection {
    static constexpr Vec2 Up{0.0f, 1.0f};
    static constexpr Vec2 Down{0.0f, -1.0f};
    static constexpr Vec2 Right{1.0f, 0.0f};
    static constexpr Vec2 Left{-1.0f, 0.0f};
    static constexpr Vec2 UpRight{1.0f, 1.0f};
    static constexpr Vec2 UpLeft{-1.0f, 1.0f};
    static constexpr Vec2 DownRight{1.0f, -1.0f};
    static constexpr Vec2 DownLeft{-1.0f, -1.0f};
};

class SwipeCommon : public Component {
public:
    static constexpr float fourDirAngle = 0.5f;
    static constexpr float eightDirAngle = 0.906f;
    static constexpr float defaultDPI = 72.0f;
    static constexpr float dpcmFactor = 2.54f;

    // Classification walks this table in order and takes the first direction that passes, so
    // the axes win over the diagonals wherever both pass.
    static constexpr std::array<std::pair<Swipe, Vec2>, 8> cardinalDirections{{
        {Swipe::Up, CardinalDirection::Up},
        {Swipe::Down, CardinalDirection::Down},
        {Swipe::Right, CardinalDirection::Right},
        {Swipe::Left, CardinalDirection::Left},
        {Swipe::UpRight, CardinalDirection::UpRight},
        {Swipe::UpLeft, CardinalDirection::UpLeft},
        {Swipe::DownRight, CardinalDirection::DownRight},
        {Swipe::DownLeft, CardinalDirection::DownLeft},
    }};

protected:
    // Runs CommonStart; a subclass with a first-frame step of its own replaces this one.
    void onFirstFrame() override;

    void CommonStart();
    // Each is true while its press lasts, including the frame it begins. A press that moved on
    // within its frame starts where it landed (startTouch and lastTouch there, currentTouch where
    // it went), so that the joystick is placed under the finger's first contact; a press and a
    // release in one frame are that press alone, and the next frame reports nothing.
    bool GetMouseInput();
    bool GetTouchInput();
    [[nodiscard]] bool IsDirection(Vec2 direction, Vec2 cardinalDirection, bool fourWay) const;
    [[nodiscard]] Swipe GetSwipeDirByTouch(Vec2 currentSwipe, bool fourWay) const;

    Vec2 startTouch{};    // where the press began; (0, 0) after a release
    Vec2 lastTouch{};     // the previous frame's position; the start on a press's first frame
    Vec2 currentTouch{};  // this frame's position
    bool touching = false;
    float dpcm = 0.0f;  // screen dots per centimetre, from CommonStart

public:
    // Slots for subclasses that steer by swipes; the farmer leaves them alone.
    Swipe swipeDirection = Swipe::None;
    Swipe lastSwipeDirection = Swipe::None;
};

}  // namespace rf::game
