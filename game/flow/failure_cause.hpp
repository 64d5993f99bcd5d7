#pragma once
// Why a level failed, named by the component that decides it and carried by GameManager::
// LevelFailed into the trace (`level_failed` {cause}) and onto the failed panel.

#include <array>
#include <string_view>

namespace rf::game {

enum class FailureCause {
    Fall,       // walked off the platform (the ground probe's fall)
    KillFloor,  // came down onto the water below, riding a dropping cube
    Hammer,
    Mower,
    Saw,
    Kick,              // the baddie's kick, or a fall or the water it threw the farmer into
    NoFenceAtZone2,    // left the slide carrying no fence
    LastFenceSection,  // laid the panel that used the last section
};

// What the trace, the failed panel and its picture call a cause.
struct FailureCauseWords {
    std::string_view traceName;  // `level_failed`'s `cause`, as the bot's table prints it
    std::string_view picture;    // the picture's object under the failed panel's pictures
    std::string_view caption;    // the panel's line: what happened, in a word or three
    std::string_view tip;        // the panel's smaller line: how to get through next time
};

inline constexpr std::array<FailureCauseWords, 8> kFailureCauseWords{{
    {"fall", "Fall", "FELL OFF!", "Keep clear of the edges."},
    {"kill floor", "KillFloor", "INTO THE WATER!", "Keep moving: the cubes drop."},
    {"hammer", "Hammer", "HIT BY A HAMMER!", "Pass while the hammer is up."},
    {"mower", "Mower", "MOWED DOWN!", "Give the mowers room."},
    {"saw", "Saw", "CUT BY A SAW!", "Cross once the saw has passed."},
    {"kick", "Kick", "KICKED!", "Never touch the baddie."},
    {"no fence at zone 2", "NoFence", "NO FENCE!", "Pick up fence before the slide."},
    {"last fence section", "OutOfFence", "OUT OF FENCE!", "Grab more, then walk straight across."},
}};

[[nodiscard]] constexpr const FailureCauseWords& wordsFor(FailureCause cause) {
    return kFailureCauseWords[static_cast<std::size_t>(cause)];
}

}  // namespace rf::game
