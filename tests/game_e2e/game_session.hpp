#pragma once
// One whole game run inside the test process, run the way `ringfence sim` runs it: the game scene
// at a fixed 60 frames a second, pointer input from a script in the input-file format (JSON lines),
// and the event trace, log lines included, kept in memory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_runtime.hpp"
#include "engine/scene_file/input_script.hpp"
#include "engine/scene_file/json_value.hpp"

namespace rf::e2e {

inline constexpr double kFps = 60.0;
inline constexpr double kFrameSeconds = 1.0 / kFps;
// Trace times carry six significant digits: good to 1e-4 s in runs shorter than 100 s.
inline constexpr double kTraceTimeRounding = 1e-4;
// "Within a frame" of a time the trace shows.
inline constexpr double kOneFrame = kFrameSeconds + kTraceTimeRounding;

// One line of the trace.
struct TraceEvent {
    double t = 0.0;
    std::uint64_t frame = 0;
    std::string type;
    json::Value line;

    // A field of the line; throws when it is missing or of another kind.
    [[nodiscard]] std::string text(std::string_view field) const;
    [[nodiscard]] std::int64_t integer(std::string_view field) const;
    [[nodiscard]] double number(std::string_view field) const;
};

// The text of a script in tests/game_e2e/scripts/; throws when it cannot be read.
[[nodiscard]] std::string scriptText(std::string_view fileName);

// A folder of its own for the preference store and the other data files, removed afterwards.
class TempFolder {
public:
    TempFolder();  // named after the running test
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Back to an empty folder at the same path.
    void clear();

private:
    std::filesystem::path path_;
};

class GameSession {
public:
    // `level` is what the first tap plays, as `ringfence sim --level` gives it. The sound is
    // silent unless asked for.
    GameSession(std::string_view inputScript, const std::filesystem::path& dataDir, std::uint64_t seed = 1,
                int level = 1, app::SoundOutput sound = app::SoundOutput::Silent);

    // One frame, with the scripted events due by the game time it reaches.
    void frame();
    // Frames until the game time reaches `seconds`.
    void runUntil(double seconds);
    // Ends the run as `ringfence sim --seconds` and a closed window do; the trace stays readable.
    void shutDown() { runtime_.engine().shutdown(); }
    // After a frame, as the simulator does: a scene switch the game asked for happens.
    bool switchSceneIfAsked() { return runtime_.switchSceneIfAsked(); }

    [[nodiscard]] double time() { return runtime_.engine().time().time; }
    // Throws when there is no object at `path`.
    [[nodiscard]] SceneObject& object(std::string_view path);
    // The scene tree as `ringfence sim --dump` writes it, parsed.
    [[nodiscard]] json::Value dump();

    [[nodiscard]] const std::vector<std::string>& traceLines() { return runtime_.engine().trace().lines(); }
    [[nodiscard]] std::vector<TraceEvent> events(std::string_view type);
    // The first event of `type`; throws when there is none.
    [[nodiscard]] TraceEvent first(std::string_view type);

    [[nodiscard]] Engine& engine() { return runtime_.engine(); }
    [[nodiscard]] PointerInput& pointer() { return runtime_.pointer(); }

private:
    app::GameRuntime runtime_;
    InputScript script_;
    int level_ = 1;
};

}  // namespace rf::e2e
