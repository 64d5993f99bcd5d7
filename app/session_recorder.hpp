#pragma once
// `play --record FILE`: the session's input in the --input format, frame by frame, so that
// `ringfence sim --input FILE` steps the same frames with the same events (a bug report is a
// file). Each pointer event the game's input receives is a line at the game time it arrives,
// each frame a "frame" line with its measured duration, each screen size a "screen" line.

#include <fstream>
#include <string>

#include "engine/platform/window.hpp"

namespace rf::app {

class SessionRecorder {
public:
    // Throws RunError when the file cannot be written.
    explicit SessionRecorder(const std::string& path);

    void screen(int width, int height, float dpi);
    void pointer(const PointerRecord& record, double gameTime);
    void frame(double seconds);

    [[nodiscard]] const std::string& path() const { return path_; }
    // Why the file stopped taking lines (a full disk), from the first line it refused on; empty
    // while every line is written.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    void write(const char* line);

    std::ofstream out_;
    std::string path_;
    std::string error_;
    int width_ = 0;
    int height_ = 0;
    float dpi_ = -1.0f;
};

}  // namespace rf::app
