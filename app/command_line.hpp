#pragma once
// What the command line asks for, parsed once in main.

#include <cstdint>
#include <optional>
#include <string>

namespace rf::app {

enum class Command { Play, Sim, Screenshot, Autoplay };

struct Options {
    Command command = Command::Play;
    std::string scene;  // empty: assets/scenes/game.json
    std::uint64_t seed = 1;
    double fps = 60.0;
    double seconds = 10.0;      // of game time
    bool secondsGiven = false;  // a recorded session otherwise runs exactly its own frames
    int screenWidth = 1080;
    int screenHeight = 2340;
    std::optional<int> level;  // the level the first tap plays
    std::string input;         // scripted pointer input (JSON lines)
    std::string trace;         // where to write the event trace
    std::string dump;          // where to write the scene tree at the end
    // The folder of the preferences and the analytics log. Empty: play uses $RINGFENCE_DATA_DIR,
    // else the user's data folder; sim and screenshot keep preferences in memory and log nothing.
    std::string dataDir;

    // play
    std::string record;     // write the session's input here, frame by frame
    bool headless = false;  // no window even when there is a display
    bool fullscreen = false;
    bool autopilot = false;        // the bot plays until the player touches, clicks or presses a key
    bool firstFrameOnly = false;   // end after the first frame, printing when it reached the screen
    float renderScale = 1.0f;      // the 3D scene's resolution, a fraction of the window's
    bool renderScaleAuto = false;  // instead: what the frame times say the machine sustains

    // autoplay: each level of the range with each seed of the range
    int levelFrom = 1;
    int levelTo = 5;
    std::uint64_t seedFrom = 1;
    std::uint64_t seedTo = 10;
    std::string traceDir;          // a trace file per run here
    std::string recordDir;         // an input recording per run here, for sim --input
    int backToBack = 0;            // instead: this many levels in one game, each outcome tapped on
    std::string skill = "expert";  // how well the bot plays: novice, casual or expert
    bool summary = false;          // a table per level instead of a row per run

    // screenshot
    std::string out;       // the PNG to write
    double at = 0.0;       // game time of the frame shown
    int pictureWidth = 0;  // 0: the screen's size
    int pictureHeight = 0;
};

struct ParseResult {
    std::optional<Options> options;  // set when the program should run
    int exitCode = 0;                // otherwise exit with this code (0 for --help and --version)
};

ParseResult parseCommandLine(int argc, char** argv);

}  // namespace rf::app
